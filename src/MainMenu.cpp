/*
 * Adds a menu bar holding a "Réviser" menu and an "Aide" menu to the main window, and makes room
 * for it by moving every direct child down by the bar's height and growing the fixed window size.
 * The "Réviser" menu is rebuilt on each aboutToShow from the entries callback, for the list box
 * the learner last clicked or focused. That list box is tracked through a Click connection and an
 * event filter. The bar's height is stored as a window property so clientTop can tell other code
 * where the client area starts.
 */
#include "MainMenu.h"

#include "platform/Dialogs.h"
#include "platform/ListBox.h"
#include "today/TodaySettings.h"
#include "today/TodayWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace
{

// Property name under which the bar height is stored; clientTop reads it back and gets 0 when it
// was never set.
const char* const ClientTop = "mirabantoClientTop";

QString keysText()
{
    return QStringLiteral(
        "Fenêtre principale\u00A0:\r"
        "  Tab, Maj+Tab\u00A0: d'une commande à l'autre\u202F; flèches\u00A0: choisir une série "
        "ou une liste\r"
        "  Entrée ou double-clic\u00A0: mots et progrès\u202F; touche Menu ou Maj+F10\u00A0: menu "
        "de l'élément\r"
        "  Alt+R\u00A0: menu Réviser\u202F; Alt+A\u00A0: Aide\u202F; Alt+R puis J\u00A0: "
        "Aujourd'hui\r"
        "Révisions\u00A0:\r"
        "  Entrée\u00A0: valider la réponse\u202F; F5\u00A0: réécouter (à l'écoute)\u202F; 1 à "
        "6\u00A0: choisir une image (dans l'autre sens)\r"
        "Mots et progrès\u00A0:\r"
        "  Alt+V\u00A0: menu Réviser\u202F; Alt+P\u00A0: Progrès\u202F; Ctrl+Z, Ctrl+Y\u00A0: "
        "annuler, rétablir\u202F; Échap\u00A0: fermer\r"
        "Aujourd'hui\u00A0:\r"
        "  Entrée sur une série ou une liste\u00A0: réviser ses mots à revoir\u202F; Échap\u00A0: "
        "fermer");
}

QString filesText()
{
    const QString here = QDir::toNativeSeparators(QDir::currentPath());
    return QStringLiteral("Dossier de travail\u00A0: %1\r"
                          "  kana/<série>/infos.ini\u00A0: les images d'une série et leurs points\r"
                          "  vocabulaire/<liste>.ini\u00A0: une liste de vocabulaire\r"
                          "  historique/\u00A0: les réponses de chaque série et liste\r"
                          "Réglages d'Aujourd'hui\u00A0: %2")
        .arg(here, QDir::toNativeSeparators(todaySettingsPath()));
}

QString aboutText()
{
    return QStringLiteral("Mirabanto %1\r"
                          "Révision des kana par l'image et du vocabulaire japonais.\r"
                          "Copyright © 2026 Équipe Mirabanto\r"
                          "Licence GPL-3.0 ou ultérieure\u00A0: "
                          "https://www.gnu.org/licenses/gpl-3.0.html\r"
                          "Ce programme est un logiciel libre, fourni sans aucune garantie.")
        .arg(QCoreApplication::applicationVersion());
}

} // namespace

// m_current starts at the first list box, or null when lists is empty, since value(0) falls back
// to a default-constructed pointer.
MainMenu::MainMenu(QWidget* window, QList<ListBox*> lists,
                   std::function<QList<ItemAction>(ListBox*)> entries)
    : QObject(window), m_window(window), m_bar(new QMenuBar(window)),
      m_drills(m_bar->addMenu(QStringLiteral("&Réviser"))), m_lists(std::move(lists)),
      m_current(m_lists.value(0)), m_entries(std::move(entries))
{
    m_bar->setObjectName(QStringLiteral("MenuBar"));
    // In the window whatever the desktop: a bar taken to a global menu would leave the
    // window shorter than the controls placed for it.
    m_bar->setNativeMenuBar(false);
    m_drills->setObjectName(QStringLiteral("DrillsMenu"));
    connect(m_drills, &QMenu::aboutToShow, this, &MainMenu::fillDrills);
    // Filled once here as well, so its actions exist before the menu is first opened.
    fillDrills();
    addHelp();
    for (ListBox* list : m_lists) {
        // The filter catches keyboard focus arriving; the Click connection catches the mouse. Both
        // make that list the current one.
        list->installEventFilter(this);
        connect(list, &ListBox::Click, this, [this, list] { m_current = list; });
    }

    // The client area moves down by the bar's height, every control with it.
    const int top = m_bar->sizeHint().height();
    // Direct children only: nested controls move with their parent. The bar itself stays at the
    // top.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != m_bar)
            child->move(child->x(), child->y() + top);
    }
    const QSize client = window->size();
    // E.g. a 713 x 493 window with a 24-pixel bar becomes 713 x 517, keeping the controls' client
    // area intact.
    window->setFixedSize(client.width(), client.height() + top);
    m_bar->setGeometry(0, 0, client.width(), top);
    window->setProperty(ClientTop, top);
}

int MainMenu::clientTop(const QWidget* window)
{
    return window->property(ClientTop).toInt();
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* list = qobject_cast<ListBox*>(watched); list && m_lists.contains(list))
            m_current = list;
    }
    // Never consumes the event, so the list box still gets its focus.
    return QObject::eventFilter(watched, event);
}

// Built afresh each time it opens, for the item selected then: the due count in its
// entry, and what cannot apply disabled with the reason.
void MainMenu::fillDrills()
{
    m_drills->clear();
    ListBox* list = m_current;
    // Nothing selected where the learner was: the other list's item, if it has one.
    if (list && list->itemIndex() < 0) {
        // The last list in m_lists that has a selection wins.
        for (ListBox* other : m_lists) {
            if (other->itemIndex() >= 0)
                list = other;
        }
    }
    QList<ItemAction> entries = m_entries(list);
    // With no selection anywhere, every entry carries the same refusal, and no section header is
    // added.
    if (list->itemIndex() < 0) {
        for (ItemAction& entry : entries)
            entry.refusal = QStringLiteral("Choisissez d'abord une série ou une liste");
    } else {
        m_drills->addSection(list->selectedText());
    }
    addItemActions(m_drills, entries);
    m_drills->addSeparator();
    // Runs through runHandler like the help entries; m_window is the context object of the
    // connection.
    QAction* today = m_drills->addAction(QStringLiteral("Au&jourd'hui…"), m_window, [this] {
        runHandler([this] { showTodayWindow(m_window); });
    });
    today->setObjectName(QStringLiteral("TodayAction"));
}

void MainMenu::addHelp()
{
    QMenu* help = m_bar->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    // These connections have no context object; each one shows a fixed text built when it fires.
    help->addAction(QStringLiteral("&Touches du clavier…"),
                    [] { runHandler([] { showMessage(keysText()); }); });
    help->addAction(QStringLiteral("&Emplacement des fichiers…"),
                    [] { runHandler([] { showMessage(filesText()); }); });
    help->addAction(QStringLiteral("À &propos de Mirabanto…"),
                    [] { runHandler([] { showMessage(aboutText()); }); });
}
