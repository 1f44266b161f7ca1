// The catalogue's list box: sorting, selection, the Click signal from mouse and
// keyboard (typed prefix with a controlled clock), and how rows are painted.
#include "platform/Errors.h"
#include "platform/ListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace
{
// A shown list box of the catalogue's size holding items, with a clock the test sets.
struct ShownList {
    // Items go in through addSorted, so they end up in sorted order. The clock lambda captures
    // this, so the list reads this object's now each time it asks. A copied or moved ShownList
    // would still point at the old object.
    explicit ShownList(const QStringList& texts)
    {
        list.resize(297, 265);
        for (const QString& text : texts)
            list.addSorted(text);
        // The list calls this clock while it handles a key, so press() can put exact times such as
        // 499 or 500 in front of each key.
        list.setClock([this] { return now; });
        // Shown, so that key and mouse events reach the list and visualItemRect and grab have real
        // geometry.
        list.show();
    }
    ListBox list;
    qint64 now = 0;
};

// A step of typing: a character, or '\b' for Backspace, and when it is pressed.
void press(ShownList& shown, QChar key, qint64 at)
{
    // This must be set before the event is sent, because the list reads the clock while it handles
    // that key.
    shown.now = at;
    // Backspace is sent with its real key code. Every other character is sent as Key_unknown
    // carrying only its text, so the list has to match on the event's text. That covers letters
    // such as 'é'.
    if (key == QLatin1Char('\b'))
        QTest::keyClick(&shown.list, Qt::Key_Backspace);
    else
        QTest::sendKeyEvent(QTest::Click, &shown.list, Qt::Key_unknown, QString(key),
                            Qt::NoModifier);
}

// The rightmost column of a row that differs from the row's background.
int inkRight(const QImage& image, const QRect& row)
{
    // The background is sampled at the row's right edge, where no text is expected. The scan runs
    // column by column from the right, so the first differing pixel is the rightmost ink. It
    // returns -1 if the whole row is one colour.
    const QRgb background = image.pixel(row.right(), row.center().y());
    for (int x = row.right(); x >= row.left(); --x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}
} // namespace

class TestListBox : public QObject
{
    Q_OBJECT
private slots:
    void sortsWithoutRegardToCase_data();
    void sortsWithoutRegardToCase();
    void addingKeepsTheSelection();
    void selectionAndDeletion();
    void selectedTextWithNothingSelectedThrows();
    void typedPrefix_data();
    void typedPrefix();
    void backspaceInEmptyListClicksWithNothingSelected();
    void navigationKeys_data();
    void navigationKeys();
    void mouseClickOnItemEmitsClick();
    void clickRunsHandlersDirectly();
    void opensTheSelectedItem_data();
    void opensTheSelectedItem();
    void rowsAreSixteenPixelsHigh();
    void paintsRowsFlatWithAmpersandAsText();
    void neverScrollsSideways();
};

// Each row lists the insertion order and the expected order. In prefix_before_longer, "Kana" is a
// case-blind prefix of "kana1", so it comes first. Texts that are equal apart from case keep the
// order they were added in: abc, ABC, then Abc.
void TestListBox::sortsWithoutRegardToCase_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("already_sorted") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"};
    QTest::addRow("reversed") << QStringList{"c", "b", "a"} << QStringList{"a", "b", "c"};
    QTest::addRow("capitals_mixed_in") << QStringList{"hiragana", "Katakana", "Kanji", "animaux"}
                                       << QStringList{"animaux", "hiragana", "Kanji", "Katakana"};
    QTest::addRow("prefix_before_longer")
        << QStringList{"kana2", "Kana", "kana1"} << QStringList{"Kana", "kana1", "kana2"};
    QTest::addRow("same_text_keeps_insertion_order")
        << QStringList{"abc", "ABC", "b", "Abc"} << QStringList{"abc", "ABC", "Abc", "b"};
    QTest::addRow("ampersand_kept")
        << QStringList{"R&D", "a&b", "&"} << QStringList{"&", "a&b", "R&D"};
    // "Zèbre" sorts before "été" because z is below é once case is ignored. The order goes by
    // character value, not by language rules, and the kana come after all the Latin text.
    QTest::addRow("accents_and_kana") << QStringList{"été", "Zèbre", "Été", "あ", "ア", "ÉTÉ"}
                                      << QStringList{"Zèbre", "été", "Été", "ÉTÉ", "あ", "ア"};
    // Letters whose folding is not their lower case, and letters beyond the 16-bit range
    // (written as two units) beside letters just below the surrogates.
    QTest::addRow("special_foldings")
        << QStringList{"ſ", "s", "ß", "ss", "µ", "μ", "İ", "i", "\u212A", "k", "ﬀ", "ff"}
        << QStringList{"ff", "i", "\u212A", "k", "ſ", "s", "ss", "ß", "İ", "µ", "μ", "ﬀ"};
    QTest::addRow("beyond_16_bits")
        << QStringList{"\U00010428", "\U00010400x", "\uFFFD", "\uD7FF", "\U0001F600"}
        << QStringList{"\uD7FF", "\U00010428", "\U00010400x", "\U0001F600", "\uFFFD"};
}

// Both ways of filling must give the same order. The second list starts with "gone" to show that
// setSortedItems replaces what was there instead of adding to it.
void TestListBox::sortsWithoutRegardToCase()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    ListBox list;
    for (const QString& text : added)
        list.addSorted(text);
    QCOMPARE(list.items(), expected);
    // Filled in one pass, as the catalogue is at start-up: the same order.
    ListBox filled;
    filled.addSorted(QStringLiteral("gone"));
    filled.setSortedItems(added);
    QCOMPARE(filled.items(), expected);
}

// Adding an item never selects one, so the index stays -1. Once "z" is selected at 1, inserting
// "a" in front of it moves it to 2, and the selection follows the item, not the position.
void TestListBox::addingKeepsTheSelection()
{
    ListBox list;
    list.addSorted("m");
    QCOMPARE(list.itemIndex(), -1);
    list.addSorted("z");
    list.setItemIndex(1);
    list.addSorted("a");
    QCOMPARE(list.itemIndex(), 2);
    QCOMPARE(list.selectedText(), QString("z"));
}

// After deleteSelected nothing is selected. Setting the index to -1 clears a selection the same
// way.
void TestListBox::selectionAndDeletion()
{
    ListBox list;
    for (const char* text : {"a", "b", "c"})
        list.addSorted(text);
    list.setItemIndex(1);
    QCOMPARE(list.selectedText(), QString("b"));
    list.deleteSelected();
    QCOMPARE(list.items(), (QStringList{"a", "c"}));
    QCOMPARE(list.itemIndex(), -1);
    list.setItemIndex(0);
    list.setItemIndex(-1);
    QCOMPARE(list.itemIndex(), -1);
    list.clearItems();
    QVERIFY(list.items().isEmpty());
}

// With index -1, selectedText throws EListError, and the message carries that index.
void TestListBox::selectedTextWithNothingSelectedThrows()
{
    ListBox list;
    list.addSorted("a");
    try {
        list.selectedText();
        QFAIL("no error raised");
    } catch (const EListError& error) {
        QCOMPARE(error.message(), QString("Indice de liste hors limites (-1)"));
    }
}

// Each key has its own clock time. A gap of 500 or more starts a new prefix, while 499 still
// extends the old one. In just_under_pause, "k" at 0 selects "ka" and clicks; "s" at 499 makes
// "ks", which matches nothing, so "ka" stays selected with no click. In pause_starts_new_prefix,
// "s" at 500 starts afresh and selects "sa" at index 3.
void TestListBox::typedPrefix_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<int>("expectedClicks");

    const QStringList kana{"ka", "kana", "ki", "sa", "Shi"};
    QTest::addRow("first_letter") << kana << "k" << QList<qint64>{0} << 0 << 1;
    QTest::addRow("quick_keys_extend_prefix") << kana << "ki" << QList<qint64>{0, 100} << 2 << 2;
    QTest::addRow("longer_prefix") << kana << "kan" << QList<qint64>{0, 100, 200} << 1 << 3;
    QTest::addRow("just_under_pause") << kana << "ks" << QList<qint64>{0, 499} << 0 << 1;
    QTest::addRow("pause_starts_new_prefix") << kana << "ks" << QList<qint64>{0, 500} << 3 << 2;
    QTest::addRow("case_blind") << kana << "SH" << QList<qint64>{0, 10} << 4 << 2;
    // Reselecting the same item still emits Click. Compare the navigation keys, which stay silent
    // when the index does not move.
    QTest::addRow("same_item_again_clicks") << kana << "kk" << QList<qint64>{0, 900} << 0 << 2;
    QTest::addRow("no_match_keeps_selection") << kana << "kz" << QList<qint64>{0, 10} << 0 << 1;
    QTest::addRow("no_match_selects_nothing") << kana << "z" << QList<qint64>{0} << -1 << 0;
    // "kz" matches nothing, and Backspace cuts it back to "k", which reselects "ka" and clicks a
    // second time.
    QTest::addRow("backspace_shortens_prefix")
        << kana << "kz\b" << QList<qint64>{0, 10, 20} << 0 << 2;
    QTest::addRow("backspace_then_retype")
        << kana << "kz\bi" << QList<qint64>{0, 10, 20, 30} << 2 << 3;
    // An empty prefix, whether reached by Backspace or by a Backspace after a pause, selects the
    // first item and clicks.
    QTest::addRow("backspace_to_empty_selects_first")
        << kana << "s\b" << QList<qint64>{0, 10} << 0 << 2;
    QTest::addRow("backspace_after_pause_selects_first")
        << kana << "sh\b" << QList<qint64>{0, 10, 700} << 0 << 3;
    QTest::addRow("backspace_alone_selects_first") << kana << "\b" << QList<qint64>{0} << 0 << 1;
    QTest::addRow("accented_letter")
        << QStringList{"école", "élève"} << "él" << QList<qint64>{0, 10} << 1 << 2;
    // Typing in an empty list emits nothing. Backspace in an empty list does click, as the next
    // test shows.
    QTest::addRow("typing_in_empty_list") << QStringList{} << "k" << QList<qint64>{0} << -1 << 0;
}

void TestListBox::typedPrefix()
{
    QFETCH(QStringList, items);
    QFETCH(QString, keys);
    QFETCH(QList<qint64>, times);
    QFETCH(int, expectedIndex);
    QFETCH(int, expectedClicks);
    ShownList shown(items);
    QSignalSpy clicks(&shown.list, &ListBox::Click);
    // times runs alongside keys, so every row needs one time for each key.
    for (qsizetype i = 0; i < keys.size(); ++i)
        press(shown, keys[i], times[i]);
    QCOMPARE(shown.list.itemIndex(), expectedIndex);
    QCOMPARE(clicks.count(), expectedClicks);
}

// Backspace in an empty list still emits Click, with index -1. A handler that calls selectedText
// then receives EListError and has to deal with it.
void TestListBox::backspaceInEmptyListClicksWithNothingSelected()
{
    ShownList shown({});
    int indexSeen = 0;
    QString messageSeen;
    connect(&shown.list, &ListBox::Click, this, [&] {
        indexSeen = shown.list.itemIndex();
        try {
            shown.list.selectedText();
        } catch (const EListError& error) {
            messageSeen = error.message();
        }
    });
    press(shown, QLatin1Char('\b'), 0);
    QCOMPARE(indexSeen, -1);
    QCOMPARE(messageSeen, QString("Indice de liste hors limites (-1)"));
}

// There are four items, a to d. Page keys stop at the first or last item. A key that leaves the
// index unchanged, such as Down on the last item, emits no Click.
void TestListBox::navigationKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<int>("expectedClicks");
    QTest::addRow("down_from_nothing") << -1 << int(Qt::Key_Down) << 0 << 1;
    QTest::addRow("down") << 0 << int(Qt::Key_Down) << 1 << 1;
    QTest::addRow("down_at_end") << 3 << int(Qt::Key_Down) << 3 << 0;
    QTest::addRow("up") << 2 << int(Qt::Key_Up) << 1 << 1;
    QTest::addRow("up_at_top") << 0 << int(Qt::Key_Up) << 0 << 0;
    QTest::addRow("home") << 2 << int(Qt::Key_Home) << 0 << 1;
    QTest::addRow("end") << 0 << int(Qt::Key_End) << 3 << 1;
    QTest::addRow("page_down_stops_at_last") << 1 << int(Qt::Key_PageDown) << 3 << 1;
    QTest::addRow("page_up_stops_at_first") << 2 << int(Qt::Key_PageUp) << 0 << 1;
}

void TestListBox::navigationKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expectedIndex);
    QFETCH(int, expectedClicks);
    ShownList shown({"a", "b", "c", "d"});
    shown.list.setItemIndex(start);
    QSignalSpy clicks(&shown.list, &ListBox::Click);
    QTest::keyClick(&shown.list, Qt::Key(key));
    QCOMPARE(shown.list.itemIndex(), expectedIndex);
    QCOMPARE(clicks.count(), expectedClicks);
}

// Clicking the already selected row clicks again. The point (10, 200) lies below the three
// 16-pixel rows, which end at 48, so it emits nothing and keeps the selection.
void TestListBox::mouseClickOnItemEmitsClick()
{
    ShownList shown({"a", "b", "c"});
    QSignalSpy clicks(&shown.list, &ListBox::Click);
    const QPoint onB = shown.list.visualItemRect(shown.list.item(1)).center();
    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, onB);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(shown.list.selectedText(), QString("b"));

    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, onB);
    QCOMPARE(clicks.count(), 2);

    QTest::mouseClick(shown.list.viewport(), Qt::LeftButton, {}, QPoint(10, 200));
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(shown.list.itemIndex(), 1);
}

// click() emits Click with no items and without showing the list.
void TestListBox::clickRunsHandlersDirectly()
{
    ListBox list;
    QSignalSpy clicks(&list, &ListBox::Click);
    list.click();
    QCOMPARE(clicks.count(), 1);
}

void TestListBox::opensTheSelectedItem_data()
{
    QTest::addColumn<int>("selected");
    // A key press opens only when it comes with no modifier, or with the keypad modifier alone;
    // Ctrl or Shift stop it. Right-button double-clicks never open.
    QTest::addColumn<int>("doubleClickedRow"); // -1 below the rows; -2 for a key instead
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opened");
    const int left = Qt::LeftButton;
    const int none = Qt::NoModifier;
    QTest::addRow("double_click_on_the_selected_row") << 1 << 1 << left << 0 << none << true;
    // The first click of a real double-click selects the row; a double-click event on
    // another row means that click changed nothing.
    QTest::addRow("double_click_on_another_row") << 0 << 1 << left << 0 << none << false;
    QTest::addRow("double_click_below_the_rows") << 1 << -1 << left << 0 << none << false;
    QTest::addRow("right_double_click") << 1 << 1 << int(Qt::RightButton) << 0 << none << false;
    QTest::addRow("return") << 1 << -2 << 0 << int(Qt::Key_Return) << none << true;
    QTest::addRow("keypad_enter") << 2 << -2 << 0 << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << true;
    QTest::addRow("return_with_nothing_selected")
        << -1 << -2 << 0 << int(Qt::Key_Return) << none << false;
    QTest::addRow("ctrl_return") << 1 << -2 << 0 << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                 << false;
    QTest::addRow("shift_enter") << 1 << -2 << 0 << int(Qt::Key_Enter) << int(Qt::ShiftModifier)
                                 << false;
}

// Opening asks for the selected item alone, and leaves the selection as it was.
void TestListBox::opensTheSelectedItem()
{
    QFETCH(int, selected);
    QFETCH(int, doubleClickedRow);
    QFETCH(int, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opened);
    ShownList shown({"a", "b", "c"});
    shown.list.setItemIndex(selected);
    // Only openRequested is counted here; Click is not watched.
    QSignalSpy opens(&shown.list, &ListBox::openRequested);
    if (doubleClickedRow == -2) {
        QTest::keyClick(&shown.list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else {
        QWidget* viewport = shown.list.viewport();
        const QPoint at =
            doubleClickedRow < 0
                ? QPoint(10, 200)
                : shown.list.visualItemRect(shown.list.item(doubleClickedRow)).center();
        // The double-click event is built directly, with no first click before it. So the
        // selection made by setItemIndex stays as it is, and a double-click on another row opens
        // nothing.
        QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                          Qt::MouseButton(button), Qt::MouseButton(button), Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    QCOMPARE(opens.count(), opened ? 1 : 0);
    // The selection is compared only when something opened; opening must not move it.
    if (opened)
        QCOMPARE(shown.list.itemIndex(), selected);
}

// Rows are exactly 16 pixels high and start at the top, so row n begins at 16 × n.
void TestListBox::rowsAreSixteenPixelsHigh()
{
    ShownList shown({"a", "b", "c"});
    for (int row = 0; row < 3; ++row) {
        const QRect rect = shown.list.visualItemRect(shown.list.item(row));
        QCOMPARE(rect.height(), 16);
        QCOMPARE(rect.top(), row * 16);
    }
}

// "x" is selected. The samples are taken near the right edge, away from text: y 8 is the middle of
// row 0, 40 is the middle of row 2, and 100 is below the rows. Unselected rows and the empty area
// below share the same silver, and the selected row takes the palette's highlight.
void TestListBox::paintsRowsFlatWithAmpersandAsText()
{
    ShownList shown({"R&D", "RD", "x"});
    shown.list.setItemIndex(2);
    const QImage image = shown.list.viewport()->grab().toImage();
    const QColor silver(192, 192, 192);
    const QColor highlight = shown.list.palette().color(QPalette::Active, QPalette::Highlight);
    const int right = shown.list.viewport()->width() - 2;
    QCOMPARE(image.pixelColor(right, 8), silver);
    QCOMPARE(image.pixelColor(right, 2 * 16 + 8), highlight);
    QCOMPARE(image.pixelColor(right, 100), silver);

    // "&" is drawn, not taken as a mnemonic marker, so "R&D" is wider than "RD".
    const QRect firstRow = shown.list.visualItemRect(shown.list.item(0));
    const QRect secondRow = shown.list.visualItemRect(shown.list.item(1));
    // The margin of 3 makes sure the drawn "&" adds real width, not just a difference of a pixel
    // or so.
    QVERIFY(inkRight(image, firstRow) > inkRight(image, secondRow) + 3);
}

void TestListBox::neverScrollsSideways()
{
    // Two hundred 'w' characters are far wider than the 297-pixel list. Even after scrollToItem,
    // the horizontal bar stays hidden and at 0, and the row still starts at x 0.
    ShownList shown({QString(200, QLatin1Char('w')), "b"});
    shown.list.setItemIndex(0);
    shown.list.scrollToItem(shown.list.item(0));
    QVERIFY(!shown.list.horizontalScrollBar()->isVisible());
    QCOMPARE(shown.list.horizontalScrollBar()->value(), 0);
    QCOMPARE(shown.list.visualItemRect(shown.list.item(0)).left(), 0);
}

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
