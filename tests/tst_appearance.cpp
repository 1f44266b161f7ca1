// Colours on a light and on a dark desktop: the contrast rule and the colours chosen from
// a palette, as tables, then the contrast measured on pictures of every window, text by
// text: the two main windows stay as they are drawn on a light desktop, and every text
// and mark of the words window reads on whatever ground it is drawn.
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Appearance.h"
#include "platform/Contrast.h"
#include "platform/Dialogs.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/Random.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"
#include "words/WordsColours.h"
#include "words/WordsModels.h"
#include "words/WordsWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{
// Adwaita's dark colours, as a GTK desktop with a dark theme gives them to Qt.
QPalette adwaitaDark()
{
    QPalette palette(QColor(53, 53, 53), QColor(53, 53, 53));
    const QColor text(238, 238, 236);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, QColor(45, 45, 45));
    palette.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    palette.setColor(QPalette::Highlight, QColor(21, 83, 158));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(146, 149, 149));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(146, 149, 149));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(146, 149, 149));
    return palette;
}

// Breeze Dark, KDE's: a bluish grey, a lighter alternate row.
QPalette breezeDark()
{
    QPalette palette(QColor(49, 54, 59), QColor(49, 54, 59));
    const QColor text(239, 240, 241);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, QColor(35, 38, 41));
    palette.setColor(QPalette::AlternateBase, QColor(49, 54, 59));
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, QColor(239, 240, 241));
    return palette;
}

// The application's palette for the life of the object.
class DesktopPalette
{
public:
    explicit DesktopPalette(const QPalette& palette) : m_saved(QGuiApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~DesktopPalette() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// A text or a mark measured on a picture of its window: the ground is the colour most
// pixels of its place have, the ink the pixel farthest from it.
struct Measured {
    QColor ground;
    QColor ink;
    double ratio = 1;
};

Measured measure(const QImage& shot, const QRect& place)
{
    QHash<QRgb, int> counts;
    const QRect inside = place & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    Measured result;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            result.ground = QColor::fromRgb(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor::fromRgb(it.key()), result.ground);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.ink = QColor::fromRgb(it.key());
        }
    }
    return result;
}

// A text, measured over its place; or a mark, two pixels that must stand apart.
struct Place {
    QString name;
    QRect rect;     // in the window
    double minimum; // what the text or mark needs
    QPoint mark{};
    QPoint beside{};
};

QRect placeOf(QWidget* widget, QWidget* window, const QRect& rect)
{
    return rect.translated(widget->mapTo(window, QPoint()));
}

// Where a points cell draws its bar and its number, as the table's delegate lays it out.
void pointsPlaces(QList<Place>& places, const QString& row, const QRect& cell, int points)
{
    const QRect inner = cell.adjusted(4, 4, -4, -4);
    const int barWidth = std::min(inner.width() / 3, 60);
    const QRect bar(inner.left(), inner.top() + inner.height() / 4, barWidth, inner.height() / 2);
    places << Place{row + QStringLiteral(" points"), inner.adjusted(barWidth + 8, 0, 0, 0),
                    TextContrast};
    const int middle = bar.center().y();
    const QPoint rowGround(bar.center().x(), bar.top() - 2);
    // The frame against the row; the filling against the empty part, or the row.
    places << Place{row + QStringLiteral(" bar frame"), QRect(), MarkContrast,
                    QPoint(bar.center().x(), bar.top()), rowGround};
    if (points > 0)
        places << Place{row + QStringLiteral(" bar filling"), QRect(), MarkContrast,
                        QPoint(bar.left() + 2, middle),
                        points < 10 ? QPoint(bar.right() - 2, middle) : rowGround};
}

// Every text of a window, and the marks that carry meaning, where they are drawn.
QList<Place> placesOf(QWidget* window)
{
    QList<Place> places;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Controls that cannot be used need no contrast, as the guidelines say.
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || widget->width() < 4)
            continue;
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
            places << Place{name + u' ' + label->text(), placeOf(widget, window, widget->rect()),
                            TextContrast};
        else if (auto* field = qobject_cast<QLineEdit*>(widget);
                 field && !(field->text().isEmpty() && field->placeholderText().isEmpty())) {
            const int frame = field->hasFrame() ? 3 : 1;
            places << Place{
                name, placeOf(widget, window, widget->rect().adjusted(frame, frame, -24, -frame)),
                TextContrast};
        } else if (auto* button = qobject_cast<QPushButton*>(widget))
            places << Place{name + u' ' + button->text(),
                            placeOf(widget, window, widget->rect().adjusted(4, 4, -4, -4)),
                            TextContrast};
        else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            places << Place{name + u' ' + group->title(), placeOf(widget, window, title),
                            TextContrast};
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget);
                   memo && !memo->toPlainText().isEmpty())
            places << Place{name, placeOf(memo->viewport(), window, QRect(0, 0, 200, 18)),
                            TextContrast};
        else if (auto* list = qobject_cast<ListBox*>(widget)) {
            for (int row = 0; row < std::min(2, list->count()); ++row)
                places << Place{
                    name + QStringLiteral(" row %1").arg(row),
                    placeOf(list->viewport(), window, list->visualItemRect(list->item(row))),
                    TextContrast};
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            for (int section = 0; section < header->count(); ++section)
                places << Place{QStringLiteral("header %1").arg(section),
                                placeOf(header->viewport(), window,
                                        QRect(header->sectionViewportPosition(section), 0,
                                              header->sectionSize(section), header->height())),
                                TextContrast};
        } else if (auto* table = qobject_cast<QTableView*>(widget)) {
            // A plain row, an alternate row and a selected one.
            for (int row = 0; row < std::min(3, table->model()->rowCount()); ++row) {
                const QString rowName = QStringLiteral("row %1").arg(row);
                for (int column = 0; column < 2; ++column)
                    places << Place{rowName + QStringLiteral(" column %1").arg(column),
                                    placeOf(table->viewport(), window,
                                            table->visualRect(table->model()->index(row, column))),
                                    TextContrast};
                const QModelIndex points = table->model()->index(row, 2);
                pointsPlaces(places, rowName,
                             placeOf(table->viewport(), window, table->visualRect(points)),
                             points.data(PointsRole).toInt());
            }
        } else if (auto* grid = qobject_cast<QListView*>(widget);
                   grid && grid->objectName() == u"PicturesGrid") {
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QRect cell = placeOf(grid->viewport(), window,
                                           grid->visualRect(grid->model()->index(row, 0)))
                                       .adjusted(3, 3, -3, -3);
                const int reading = cell.top() + 4 + PicturesModel::ThumbnailSize + 2;
                const QString picture = QStringLiteral("picture %1").arg(row);
                places << Place{picture + QStringLiteral(" reading"),
                                QRect(cell.left() + 4, reading, cell.width() - 8, 18),
                                TextContrast};
                places << Place{picture + QStringLiteral(" points"),
                                QRect(cell.left() + 8, reading + 20, cell.width() - 16, 16),
                                TextContrast};
            }
        }
    }
    return places;
}

void writeDemo()
{
    makeDir(QStringLiteral("kana/Hiragana"));
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int i = 4; i < 28; ++i)
        picture.setPixelColor(i, 16, Qt::black);
    for (const char* name : {"ka.png", "shi.png", "tsu.png"})
        QVERIFY(picture.save(QStringLiteral("kana/Hiragana/") + QLatin1String(name)));
    writeBytes(QStringLiteral("kana/Hiragana/infos.ini"),
               crlf({"[General]", "Nombre=3", "Score=15", "[Mots]", "ka.png=0", "shi.png=5",
                     "tsu.png=10"}));
    makeDir(QStringLiteral("vocabulaire"));
    writeBytes(QStringLiteral("vocabulaire/animaux.ini"),
               crlf({"[General]", "Nombre=3", "Score=14", "[Mots]", "chat*neko=4", "chien*inu=10",
                     "oiseau*tori=0"}));
}

// One window of the program, built on the desktop palette of the moment, shown and
// drawn; grab() gives its picture.
struct Scene {
    TestDir dir;
    FakeDialogs dialogs;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> review;
    std::unique_ptr<WordsWindow> words;
    QWidget* window = nullptr;
    bool fixedColours = false; // the two main windows, whose colours are given

    explicit Scene(const QString& which)
    {
        writeDemo();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        review = std::make_unique<TForm2>();
        Form2 = review.get();
        if (which == u"main window") {
            form->ListBox2->setItemIndex(0);
            form->ListBox2->click();
            window = form.get();
            fixedColours = true;
        } else if (which == u"review window") {
            form->ListBox2->setItemIndex(0);
            setRandomSeed(3);
            form->Button2->click();
            review->Edit1->setText(QStringLiteral("faux"));
            review->Button8->click();
            review->Edit1->setText(QStringLiteral("inu"));
            window = review.get();
            fixedColours = true;
        } else {
            const bool set = which == u"set window";
            words = std::make_unique<WordsWindow>(
                set ? WordsSource{true, QStringLiteral("Hiragana"),
                                  QStringLiteral("./kana/Hiragana/infos.ini"),
                                  QStringLiteral("./kana/Hiragana")}
                    : WordsSource{false, QStringLiteral("animaux"),
                                  QStringLiteral("./vocabulaire/animaux.ini"), QString()},
                std::function<void()>());
            window = words.get();
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    ~Scene()
    {
        words.reset();
        Form2 = nullptr;
        review.reset();
        Form1 = nullptr;
        form.reset();
    }
};

// Selections are the desktop's own pair of colours: taken off the fields before the picture.
void clearSelections(QWidget* window)
{
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        field->deselect();
}

// The program's own dialogs, which follow the desktop like any dialog.
QImage dialogShot(const QString& which, QList<Place>& places)
{
    QImage shot;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        clearSelections(dialog);
        shot = dialog->grab().toImage();
        places = placesOf(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    if (which == u"message box")
        systemDialogs().message(QStringLiteral("Vous n'avez selectionné aucune liste"));
    else if (which == u"error display")
        systemDialogs().error(QStringLiteral("Impossible d'écrire dans ./vocabulaire/a.ini."));
    else
        systemDialogs().input(QStringLiteral("Nouvelle liste"), QStringLiteral("Nom de la liste :"),
                              QStringLiteral("ma liste"));
    return shot;
}

struct WindowShot {
    QImage image;
    QList<Place> places;
    bool fixedColours = false;
};

WindowShot shoot(const QString& which)
{
    WindowShot shot;
    if (which == u"message box" || which == u"error display" || which == u"input dialog") {
        shot.image = dialogShot(which, shot.places);
        return shot;
    }
    Scene scene(which);
    clearSelections(scene.window);
    shot.image = scene.window->grab().toImage();
    shot.places = placesOf(scene.window);
    shot.fixedColours = scene.fixedColours;
    return shot;
}

// A selected row is drawn in the desktop's selection colours, a pair of its own choosing.
bool isSelection(const Measured& m, const QPalette& desktop)
{
    return m.ground == desktop.color(QPalette::Highlight);
}

Measured measure(const QImage& shot, const Place& place)
{
    if (!place.rect.isEmpty())
        return measure(shot, place.rect);
    const QColor mark = shot.pixelColor(place.mark);
    const QColor beside = shot.pixelColor(place.beside);
    return {beside, mark, contrastRatio(mark, beside)};
}

QString describe(const Measured& m)
{
    return QStringLiteral("%1 on %2: %3:1")
        .arg(m.ink.name(), m.ground.name())
        .arg(m.ratio, 0, 'f', 2);
}
} // namespace

class TestAppearance : public QObject
{
    Q_OBJECT
private slots:
    void contrastRatios_data();
    void contrastRatios();
    void readableColours_data();
    void readableColours();
    void mainWindowsKeepTheirColoursOnDarkDesktops_data();
    void mainWindowsKeepTheirColoursOnDarkDesktops();
    void wordsColoursFollowTheDesktop_data();
    void wordsColoursFollowTheDesktop();
    void everyWindowReads_data();
    void everyWindowReads();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
};

void TestAppearance::contrastRatios_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::addRow("same colour") << QColor(128, 0, 128) << QColor(128, 0, 128) << 1.0;
    QTest::addRow("order does not matter") << QColor(Qt::white) << QColor(0, 0, 128) << 16.0;
    QTest::addRow("grey on white") << QColor(128, 128, 128) << QColor(Qt::white) << 3.95;
    QTest::addRow("green on white") << QColor(0, 128, 0) << QColor(Qt::white) << 5.14;
    QTest::addRow("red on white") << QColor(255, 0, 0) << QColor(Qt::white) << 4.0;
    QTest::addRow("navy on dark grey") << QColor(0, 0, 128) << QColor(53, 53, 53) << 1.31;
}

void TestAppearance::contrastRatios()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(contrastRatio(a, b))));
}

void TestAppearance::readableColours_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QList<QColor>>("grounds");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("kept");
    const QColor white(Qt::white);
    const QColor dark(53, 53, 53);
    QTest::addRow("navy on white is kept") << QColor(0, 0, 128) << QList{white} << 4.5 << true;
    QTest::addRow("grey on white darkens") << QColor(128, 128, 128) << QList{white} << 4.5 << false;
    QTest::addRow("navy on dark lightens") << QColor(0, 0, 128) << QList{dark} << 4.5 << false;
    QTest::addRow("yellow badge darkens")
        << QColor::fromHsv(60, 210, 215) << QList{white} << 4.5 << false;
    QTest::addRow("green on two rows")
        << QColor(0, 128, 0) << QList{QColor(45, 45, 45), QColor(53, 53, 53)} << 3.0 << false;
    QTest::addRow("grey as a mark on white is kept")
        << QColor(128, 128, 128) << QList{white} << 3.0 << true;
    QTest::addRow("mark between a light face and a dark window")
        << QColor(0, 0, 128) << QList{QColor(239, 239, 239), QColor(53, 53, 53)} << 3.0 << false;
}

// The colour reaches the minimum on every ground, keeps its hue, and moves no further
// than it must: one step less would not do.
void TestAppearance::readableColours()
{
    QFETCH(QColor, wanted);
    QFETCH(QList<QColor>, grounds);
    QFETCH(double, minimum);
    QFETCH(bool, kept);
    const QColor chosen = readableOn(wanted, grounds, minimum);
    QCOMPARE(chosen == wanted, kept);
    for (const QColor& ground : grounds)
        QVERIFY2(contrastRatio(chosen, ground) >= minimum,
                 qPrintable(chosen.name() + u' ' + ground.name()));
    if (kept)
        return;
    if (wanted.hslSaturation() > 0 && chosen.hslSaturation() > 0)
        QVERIFY2(qAbs(chosen.hslHue() - wanted.hslHue()) <= 2, qPrintable(chosen.name()));
    const int towards = chosen.lightness() < wanted.lightness() ? 1 : -1;
    const QColor closer =
        QColor::fromHsl(std::max(wanted.toHsl().hslHue(), 0), wanted.toHsl().hslSaturation(),
                        chosen.toHsl().lightness() + towards);
    bool allReach = true;
    for (const QColor& ground : grounds)
        allReach = allReach && contrastRatio(closer, ground) >= minimum;
    QVERIFY2(!allReach, qPrintable(closer.name()));
}

void TestAppearance::mainWindowsKeepTheirColoursOnDarkDesktops_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addRow("Adwaita dark") << adwaitaDark();
    QTest::addRow("Breeze dark") << breezeDark();
}

// On a dark desktop the two windows get light system colours, with the desktop's
// selection and tooltips; a light desktop's colours are used as they are.
void TestAppearance::mainWindowsKeepTheirColoursOnDarkDesktops()
{
    QFETCH(QPalette, desktop);
    const QPalette light = QGuiApplication::palette();
    QVERIFY(!isDarkPalette(light));
    QVERIFY(systemColours(light) == light);
    QVERIFY(isDarkPalette(desktop));
    const QPalette chosen = systemColours(desktop);
    QVERIFY(!isDarkPalette(chosen));
    QCOMPARE(chosen.color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(chosen.color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(chosen.color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(chosen.color(QPalette::Text), QColor(Qt::black));
    QVERIFY(contrastRatio(chosen.color(QPalette::ButtonText), chosen.color(QPalette::Button)) >=
            TextContrast);
    QVERIFY(contrastRatio(chosen.color(QPalette::Disabled, QPalette::ButtonText),
                          chosen.color(QPalette::Button)) > 2.5);
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText, QPalette::ToolTipBase,
                            QPalette::ToolTipText})
        QCOMPARE(chosen.color(role), desktop.color(role));
}

void TestAppearance::wordsColoursFollowTheDesktop_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addRow("light") << QGuiApplication::palette();
    QTest::addRow("Adwaita dark") << adwaitaDark();
    QTest::addRow("Breeze dark") << breezeDark();
}

// White on a light desktop, the desktop's own ground on a dark one; texts and marks
// reach their contrast on it; the badges of the grid hold white text from 0 to 10.
void TestAppearance::wordsColoursFollowTheDesktop()
{
    QFETCH(QPalette, desktop);
    const QPalette palette = wordsPalette(desktop);
    const bool dark = isDarkPalette(desktop);
    QCOMPARE(palette.color(QPalette::Window),
             dark ? desktop.color(QPalette::Window) : QColor(Qt::white));
    QCOMPARE(palette.color(QPalette::Base),
             dark ? desktop.color(QPalette::Base) : QColor(Qt::white));
    QCOMPARE(palette.color(QPalette::Text), desktop.color(QPalette::Text));
    const QList<QColor> rows{palette.color(QPalette::Base), palette.color(QPalette::AlternateBase)};
    for (const QColor& row : rows) {
        QVERIFY(contrastRatio(palette.color(QPalette::PlaceholderText), row) >= TextContrast ||
                row != palette.color(QPalette::Base));
        for (const bool memorised : {false, true}) {
            const PointsBarColours bar = pointsBarColours(palette, memorised);
            QVERIFY(contrastRatio(bar.text, row) >= TextContrast);
            QVERIFY(contrastRatio(bar.frame, row) >= MarkContrast);
            QVERIFY(contrastRatio(bar.filling, bar.empty) >= MarkContrast);
        }
    }
    for (const QColor& wanted : {Colours::Navy, Colours::Gray})
        QVERIFY(contrastRatio(textOn(palette, QPalette::Window, wanted),
                              palette.color(QPalette::Window)) >= TextContrast);
    QVERIFY(contrastRatio(textOn(palette, QPalette::Button, Colours::Navy),
                          palette.color(QPalette::Button)) >= TextContrast);
    if (!dark) {
        // What already read on white stays as it was.
        QCOMPARE(textOn(palette, QPalette::Window, Colours::Navy), Colours::Navy);
        QCOMPARE(pointsBarColours(palette, false).filling, Colours::Navy);
        QCOMPARE(pointsBarColours(palette, true).text, Colours::Green);
    }
    for (int points = 0; points <= 10; ++points) {
        QVERIFY(contrastRatio(pointsColour(points), Colours::White) >= TextContrast);
        QVERIFY(contrastRatio(pointsColour(points), CardGround) >= MarkContrast);
    }
    QVERIFY(contrastRatio(cardMutedText(), CardGround) >= TextContrast);
    QVERIFY(contrastRatio(focusRingColour(palette), palette.color(QPalette::Button)) >=
            MarkContrast);
    QVERIFY(contrastRatio(focusRingColour(palette), palette.color(QPalette::Window)) >=
            MarkContrast);
}

void TestAppearance::everyWindowReads_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"main window", "review window", "list window", "set window",
                               "message box", "error display", "input dialog"})
        QTest::addRow("%s", window) << QString::fromLatin1(window);
}

// Each text is measured on a picture of its window under a light desktop, then under
// two dark ones. The two main windows look the same on all three, their given colours
// included; everything else reaches its contrast on each.
void TestAppearance::everyWindowReads()
{
    QFETCH(QString, window);
    const WindowShot light = shoot(window);
    QVERIFY(!light.image.isNull());
    QVERIFY(!light.places.isEmpty());
    QHash<QString, Measured> onLight;
    for (const Place& place : light.places) {
        const Measured m = measure(light.image, place);
        onLight.insert(place.name, m);
        qInfo("light  %-40s %s", qPrintable(place.name), qPrintable(describe(m)));
        if (!light.fixedColours && !isSelection(m, QGuiApplication::palette()))
            QVERIFY2(m.ratio >= place.minimum, qPrintable(place.name + u' ' + describe(m)));
    }
    for (const QPalette& desktop : {adwaitaDark(), breezeDark()}) {
        DesktopPalette dark(desktop);
        const WindowShot shot = shoot(window);
        QCOMPARE(shot.places.size(), light.places.size());
        for (const Place& place : shot.places) {
            const Measured m = measure(shot.image, place);
            qInfo("dark   %-40s %s", qPrintable(place.name), qPrintable(describe(m)));
            const Measured before = onLight.value(place.name);
            if (isSelection(m, desktop)) {
                continue;
            } else if (!shot.fixedColours) {
                QVERIFY2(m.ratio >= place.minimum, qPrintable(place.name + u' ' + describe(m)));
            } else if (m.ground != before.ground || m.ink != before.ink) {
                // Only the desktop's selection may differ, and it reads.
                QVERIFY2(m.ratio >= std::min(before.ratio, TextContrast),
                         qPrintable(place.name + u' ' + describe(m)));
            }
        }
    }
}

void TestAppearance::focusRingStandsOut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPalette>("desktop");
    for (const char* window : {"main window", "list window"}) {
        QTest::addRow("%s, light", window)
            << QString::fromLatin1(window) << QGuiApplication::palette();
        QTest::addRow("%s, dark", window) << QString::fromLatin1(window) << adwaitaDark();
    }
}

// Once the keyboard has moved the focus, the focused button's edge changes by at least
// 3:1 from how it looks unfocused.
void TestAppearance::focusRingStandsOut()
{
    QFETCH(QString, window);
    QFETCH(QPalette, desktop);
    DesktopPalette palette(desktop);
    Scene scene(window);
    PushButton* button = nullptr;
    for (PushButton* candidate : scene.window->findChildren<PushButton*>()) {
        if (!button && candidate->isEnabled())
            button = candidate;
    }
    QVERIFY(button);
    scene.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(scene.window));
    const QImage unfocused = button->grab().toImage();
    scene.window->setAttribute(Qt::WA_KeyboardFocusChange);
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    const QImage focused = button->grab().toImage();
    const int w = focused.width();
    const int h = focused.height();
    double weakest = 21;
    // The edges, away from the text, which a narrow button may draw up to its border.
    for (const QPoint at :
         {QPoint(0, 3), QPoint(1, 3), QPoint(w - 1, 3), QPoint(w - 2, 3), QPoint(w / 2, 0),
          QPoint(w / 2, 1), QPoint(w / 2, h - 1), QPoint(w / 2, h - 2)})
        weakest =
            std::min(weakest, contrastRatio(focused.pixelColor(at), unfocused.pixelColor(at)));
    qInfo("focus ring: %.2f:1 against the unfocused button", weakest);
    QVERIFY2(weakest >= MarkContrast, qPrintable(QString::number(weakest)));
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
