#include "platform/ItemMenu.h"

#include "platform/ListBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

namespace
{
class ItemMenu : public QObject
{
public:
    ItemMenu(ListBox* list, std::function<QList<ItemAction>()> actions,
             std::function<QString(int row)> hint)
        : QObject(list), m_list(list), m_viewport(list->viewport()), m_actions(std::move(actions)),
          m_hint(std::move(hint))
    {
        list->installEventFilter(this);
        m_viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only pointers are compared first: events come here while the list box is destroyed.
        if (watched != m_list && watched != m_viewport)
            return false;
        if (event->type() == QEvent::ContextMenu) {
            open(static_cast<QContextMenuEvent*>(event), watched == m_viewport);
            return true;
        }
        // The desktop's other key for a context menu, which Qt turns into a menu event
        // on Windows only.
        if (watched == m_list && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
                open(&menu, false);
                return true;
            }
        }
        if (watched == m_viewport && event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = m_list->indexAt(help->pos());
            if (index.isValid())
                QToolTip::showText(help->globalPos(), m_hint(index.row()), m_viewport,
                                   m_list->visualRect(index));
            else
                QToolTip::hideText();
            return true;
        }
        return false;
    }

private:
    void open(QContextMenuEvent* event, bool onViewport)
    {
        QPoint at;
        if (event->reason() == QContextMenuEvent::Mouse) {
            const QPoint inViewport =
                onViewport ? event->pos() : m_viewport->mapFrom(m_list, event->pos());
            const QModelIndex index = m_list->indexAt(inViewport);
            if (!index.isValid())
                return;
            if (index.row() != m_list->itemIndex()) {
                m_list->setItemIndex(index.row());
                m_list->click();
            }
            at = event->globalPos();
        } else {
            const int row = m_list->itemIndex();
            if (row < 0)
                return;
            at = m_viewport->mapToGlobal(m_list->visualItemRect(m_list->item(row)).center());
        }
        // The handlers run may have shown a message and changed the selection.
        if (m_list->itemIndex() < 0)
            return;
        QMenu menu(m_list);
        menu.setObjectName(QStringLiteral("ItemMenu"));
        addItemActions(&menu, m_actions());
        // Opened from the keyboard, the menu starts on its first entry, as a menu bar's
        // does, so that a screen reader says where the learner is.
        if (event->reason() != QContextMenuEvent::Mouse) {
            connect(&menu, &QMenu::aboutToShow, &menu, [&menu] {
                for (QAction* action : menu.actions()) {
                    if (action->isEnabled() && !action->isSeparator()) {
                        menu.setActiveAction(action);
                        return;
                    }
                }
            });
        }
        menu.exec(at);
    }

    ListBox* m_list;
    QWidget* m_viewport;
    std::function<QList<ItemAction>()> m_actions;
    std::function<QString(int row)> m_hint;
};
} // namespace

void addItemActions(QMenu* menu, const QList<ItemAction>& actions)
{
    menu->setToolTipsVisible(true);
    for (const ItemAction& entry : actions) {
        QAction* action = menu->addAction(entry.text, entry.run);
        if (!entry.refusal.isEmpty()) {
            action->setEnabled(false);
            action->setToolTip(entry.refusal);
            action->setStatusTip(entry.refusal);
        }
    }
}

void addItemMenu(ListBox* list, std::function<QList<ItemAction>()> actions,
                 std::function<QString(int row)> hint)
{
    new ItemMenu(list, std::move(actions), std::move(hint));
}
