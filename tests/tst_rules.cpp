// The rules under every window, driven without one: points, totals at the ends of the
// 32-bit range, the summary of a set or list, the pair key, a picture's reading and
// extensions, the names a key may hold.
#include "rules/KanaReading.h"
#include "rules/LookAlikes.h"
#include "rules/Names.h"
#include "rules/PairKey.h"
#include "rules/Pictures.h"
#include "rules/Points.h"
#include "rules/Summary.h"

#include <QTest>

#include <limits>

namespace
{
// The two ends of the 32-bit range that points and totals are driven against; each row using them
// checks that a step never wraps round.
constexpr qint32 Highest = std::numeric_limits<qint32>::max();
constexpr qint32 Lowest = std::numeric_limits<qint32>::min();
} // namespace

// QtTest runs each slot once for every row its matching _data slot adds, and QFETCH reads a column
// by the name given to addColumn, so names and types must match exactly.
class TestRules : public QObject
{
    Q_OBJECT
private slots:
    void points_data();
    void points();
    void totals_data();
    void totals();
    void sumOfPoints_data();
    void sumOfPoints();
    void summary_data();
    void summary();
    void pairKey_data();
    void pairKey();
    void pictureExtensions_data();
    void pictureExtensions();
    void knownExtensions_data();
    void knownExtensions();
    void pictureReadingAsTheReview_data();
    void pictureReadingAsTheReview();
    void listNames_data();
    void listNames();
    void wordRefusal_data();
    void wordRefusal();
    void lookAlikes_data();
    void lookAlikes();
    void kanaOfAPicture_data();
    void kanaOfAPicture();
};

void TestRules::points_data()
{
    // Each row gives the points before an answer and the points expected after a right and after a
    // wrong answer.
    QTest::addColumn<qint32>("before");
    QTest::addColumn<qint32>("right");
    QTest::addColumn<qint32>("wrong");
    QTest::addColumn<bool>("memorised"); // before the answer
    // Read backwards from the points after a right and after a wrong answer.
    QTest::addColumn<qint32>("beforeRight");
    QTest::addColumn<qint32>("beforeWrong");
    // The rows fit one pattern: a right answer adds one, and a wrong one takes three away but
    // never goes below zero. For example, 5 becomes 6 or 2, and 2 becomes 3 or 0.
    QTest::addRow("new word") << 0 << 1 << 0 << false << 0 << 0;
    // After a wrong answer, 2 and 3 both fall to 0, so reading back from 0 can only give 0;
    // beforeWrong is 0 here, not 2.
    QTest::addRow("below three") << 2 << 3 << 0 << false << 2 << 0;
    QTest::addRow("three") << 3 << 4 << 0 << false << 3 << 0;
    QTest::addRow("middle") << 5 << 6 << 2 << false << 5 << 5;
    // The rows put the memorised mark at 10: 9 is not memorised, but one right answer takes it to
    // 10, which is.
    QTest::addRow("one short of memorised") << 9 << 10 << 6 << false << 9 << 9;
    QTest::addRow("memorised") << 10 << 11 << 7 << true << 10 << 10;
    // Points above the mark, as a hand-edited file may hold, follow the same steps: 13 gives 14 or
    // 10.
    QTest::addRow("hand-edited above") << 13 << 14 << 10 << true << 13 << 13;
    // Negative points still gain one on a right answer, but a wrong answer lifts them to 0 instead
    // of lowering them.
    QTest::addRow("hand-edited negative") << -5 << -4 << 0 << false << -5 << 0;
    // At Highest a right answer cannot add one, so the points stay at Highest. Reading back from
    // Highest takes one away and gives Highest - 1, so that step is not undone exactly at this
    // end.
    QTest::addRow("highest") << Highest << Highest << Highest - 3 << true << Highest - 1 << Highest;
    // At Lowest a right answer gives Lowest + 1, and reading it back gives Lowest again; a wrong
    // answer gives 0, as for any negative.
    QTest::addRow("lowest") << Lowest << Lowest + 1 << 0 << false << Lowest << 0;
}

void TestRules::points()
{
    QFETCH(qint32, before);
    QFETCH(qint32, right);
    QFETCH(qint32, wrong);
    QFETCH(bool, memorised);
    QCOMPARE(pointsAfterRight(before), right);
    QCOMPARE(pointsAfterWrong(before), wrong);
    QCOMPARE(isMemorised(before), memorised);
    // One right answer makes a word memorised only if it was already memorised or held exactly
    // MemorisedPoints - 1, as the 9 to 10 row does.
    QCOMPARE(isMemorised(pointsAfterRight(before)), memorised || before == MemorisedPoints - 1);
    QFETCH(qint32, beforeRight);
    QFETCH(qint32, beforeWrong);
    // The backward readings start from the expected results, not from before, so each row checks
    // that one step and its reading back agree.
    QCOMPARE(pointsBeforeRight(right), beforeRight);
    QCOMPARE(pointsBeforeWrong(wrong), beforeWrong);
    // The same rule by verdict, as the drill, the history and the merge use it.
    QCOMPARE(pointsAfterAnswer(Verdict::Right, before), right);
    QCOMPARE(pointsAfterAnswer(Verdict::Wrong, before), wrong);
    // A memorised synonym leaves the points unchanged, forwards and backwards, whatever they are.
    QCOMPARE(pointsAfterAnswer(Verdict::MemorisedSynonym, before), before);
    // With the third argument true, a right answer on a memorised word keeps its points: 10 stays
    // 10, while 5 still becomes 6.
    QCOMPARE(pointsAfterAnswer(Verdict::Right, before, true), memorised ? before : right);
    QCOMPARE(pointsBeforeAnswer(Verdict::Right, right), beforeRight);
    QCOMPARE(pointsBeforeAnswer(Verdict::Wrong, wrong), beforeWrong);
    QCOMPARE(pointsBeforeAnswer(Verdict::MemorisedSynonym, before), before);
}

void TestRules::totals_data()
{
    // The sum is given in 64 bits, and total is what it must become once clamped into 32 bits.
    QTest::addColumn<qint64>("sum"); // as summed in 64 bits
    QTest::addColumn<qint32>("total");
    QTest::addRow("inside") << qint64(14) << 14;
    QTest::addRow("negative inside") << qint64(-3) << -3;
    QTest::addRow("highest") << qint64(Highest) << Highest;
    QTest::addRow("above highest") << qint64(Highest) + 5 << Highest;
    // Three times Highest is far past the end, yet it still clamps to Highest and does not wrap
    // round.
    QTest::addRow("far above") << qint64(Highest) * 3 << Highest;
    QTest::addRow("lowest") << qint64(Lowest) << Lowest;
    QTest::addRow("below lowest") << qint64(Lowest) - 4 << Lowest;
}

// One behaviour at the ends: a sum stops there, whether it is made at once or a change
// at a time (the answers of a review).
void TestRules::totals()
{
    QFETCH(qint64, sum);
    QFETCH(qint32, total);
    QCOMPARE(clampedTotal(sum), total);
    // The start lies one step inside the end toward which the sum goes, so that the 64-bit change
    // sum - start overshoots that end. For "below lowest" the start is Lowest + 1 and the change
    // is -5, which addToTotal must stop at Lowest.
    const qint32 start = sum > 0 ? Highest - 1 : Lowest + 1;
    QCOMPARE(addToTotal(start, sum - start), total);
}

void TestRules::sumOfPoints_data()
{
    QTest::addColumn<QList<qint32>>("points");
    QTest::addColumn<qint32>("total");
    // An empty list sums to 0.
    QTest::addRow("none") << QList<qint32>{} << 0;
    QTest::addRow("plain") << QList<qint32>{4, 10, 0} << 14;
    QTest::addRow("above highest") << QList<qint32>{Highest, 5, 1} << Highest;
    // The exact running sum is Highest + 5 - 10 = Highest - 5. Clamping after each value would
    // instead give Highest - 10, and the row tells the two apart.
    QTest::addRow("back inside") << QList<qint32>{Highest, 5, -10} << Highest - 5;
    QTest::addRow("below lowest") << QList<qint32>{Lowest, -5, 1} << Lowest;
    // Highest + Lowest is -1, and adding Highest gives Highest - 1; no step in between is cut at
    // an end.
    QTest::addRow("both ends") << QList<qint32>{Highest, Lowest, Highest} << Highest - 1;
}

// The sum stays exact while it is made; only the stored total stops at an end.
void TestRules::sumOfPoints()
{
    QFETCH(QList<qint32>, points);
    QFETCH(qint32, total);
    PointsTotal sum;
    for (const qint32 value : points)
        sum.add(value);
    QCOMPARE(sum.value(), total);
}

void TestRules::summary_data()
{
    // stored is the Nombre text exactly as in the file, count the number it reads as, and error
    // the message expected instead of a percentage.
    QTest::addColumn<QString>("stored"); // "Nombre" as stored
    QTest::addColumn<qint32>("count");
    QTest::addColumn<qint32>("score");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("error");
    const QString none;
    const QString zeroDivide = QStringLiteral("Division par zéro en virgule flottante");
    const QString invalid = QStringLiteral("Opération en virgule flottante incorrecte");
    // The rows fit score × 10 ÷ count, written with 15 significant digits: 7 × 10 ÷ 3 gives
    // 23.3333333333333.
    QTest::addRow("seven of thirty") << "3" << 3 << 7 << "23.3333333333333 %" << none;
    // 20 × 10 ÷ 3 is 66.666…, and the fifteenth digit is rounded up to 7.
    QTest::addRow("rounded up") << "3" << 3 << 20 << "66.6666666666667 %" << none;
    QTest::addRow("whole number") << "10" << 10 << 5 << "5 %" << none;
    QTest::addRow("above hundred") << "2" << 2 << 25 << "125 %" << none;
    QTest::addRow("negative score") << "3" << 3 << -3 << "-10 %" << none;
    // Leading zeros and a "$" hexadecimal prefix are read as numbers: "03" is 3 and "$A" is 10.
    QTest::addRow("leading zero") << "03" << 3 << 7 << "23.3333333333333 %" << none;
    QTest::addRow("hexadecimal") << "$A" << 10 << 5 << "5 %" << none;
    // Highest × 10 goes past 32 bits, and the expected text keeps every digit of 21474836470.
    QTest::addRow("highest score") << "1" << 1 << Highest << "21474836470 %" << none;
    QTest::addRow("lowest score") << "1" << 1 << Lowest << "-21474836480 %" << none;
    // 1 × 10 ÷ 2147483647 is written in exponent form, as 4.6566128752458E-9.
    QTest::addRow("tiny") << "2147483647" << Highest << 1 << "4.6566128752458E-9 %" << none;
    // The stored text decides, before any division: no error for a zero count written "0".
    QTest::addRow("zero count") << "0" << 0 << 7 << "0 %" << none;
    // "00", "" and "-0" all read as a count of 0 but are not the text "0", so each one gives the
    // division error and an empty percentage.
    QTest::addRow("zero written twice") << "00" << 0 << 4 << QString() << zeroDivide;
    QTest::addRow("empty count") << "" << 0 << 2 << QString() << zeroDivide;
    QTest::addRow("negative zero") << "-0" << 0 << -1 << QString() << zeroDivide;
    // Text that is no number gives the invalid-operation message instead of the division one.
    QTest::addRow("count not a number") << "abc" << 0 << 0 << QString() << invalid;
}

void TestRules::summary()
{
    QFETCH(QString, stored);
    QFETCH(qint32, count);
    QFETCH(qint32, score);
    QFETCH(QString, percentage);
    QFETCH(QString, error);
    const Summary summary = summarize(stored, count, score);
    // The summary keeps the stored text as its count, not the number read from it.
    QCOMPARE(summary.count, stored);
    QCOMPARE(summary.percentage, percentage);
    QCOMPARE(summary.error, error);
}

void TestRules::pairKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<bool>("built"); // pairKey(french, japanese) gives the key back
    QTest::addColumn<QString>("label");
    // The key joins the French and the Japanese word with a star, and its label joins them with "
    // — ".
    QTest::addRow("plain") << "chat*neko"
                           << "chat"
                           << "neko" << true << "chat — neko";
    QTest::addRow("kana") << "chat*ねこ"
                          << "chat"
                          << "ねこ" << true << "chat — ねこ";
    // The key splits at its first star, so any later star stays in the Japanese word, and joining
    // the two words gives the key back.
    QTest::addRow("star in japanese") << "a*b*c"
                                      << "a"
                                      << "b*c" << true << "a — b*c";
    QTest::addRow("empty french") << "*neko"
                                  << ""
                                  << "neko" << true << " — neko";
    QTest::addRow("empty japanese") << "chat*"
                                    << "chat"
                                    << "" << true << "chat — ";
    // With no star, the whole key is taken as the Japanese word. Joining again would give "*neko",
    // which is not the key, and the label is the key alone.
    QTest::addRow("no star") << "neko"
                             << ""
                             << "neko" << false << "neko";
}

void TestRules::pairKey()
{
    QFETCH(QString, key);
    QFETCH(QString, french);
    QFETCH(QString, japanese);
    QFETCH(bool, built);
    QFETCH(QString, label);
    const PairWords words = splitPairKey(key);
    QCOMPARE(words.french, french);
    QCOMPARE(words.japanese, japanese);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide inside the class.
    QCOMPARE(::pairKey(french, japanese) == key, built);
    QCOMPARE(pairLabel(key), label);
}

void TestRules::pictureExtensions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    // Only the end of the name is compared, ignoring ASCII case, against png, jpg, jpeg and bmp;
    // no dot is needed, so "epng" and "jpeg" pass.
    QTest::addRow("png") << "a.png" << true;
    QTest::addRow("upper_case") << "KA.PNG" << true;
    QTest::addRow("mixed_case_jpeg") << "shi.JpEg" << true;
    QTest::addRow("jpg") << "tsu.jpg" << true;
    QTest::addRow("bmp") << "n.Bmp" << true;
    QTest::addRow("no_dot") << "epng" << true;
    QTest::addRow("extension_alone") << "jpeg" << true;
    // "pn" is shorter than any of the extensions, and the empty name fails too.
    QTest::addRow("shorter_than_extension") << "pn" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("gif") << "a.gif" << false;
    QTest::addRow("score_file") << "infos.ini" << false;
    // A trailing blank or a further extension such as .bak means the name no longer ends with a
    // listed extension.
    QTest::addRow("trailing_blank") << "a.png " << false;
    QTest::addRow("backup") << "a.png.bak" << false;
    // Full-width letters and an accented e do not count as the ASCII letters they resemble.
    QTest::addRow("full_width_letters") << QStringLiteral("a.ｐｎｇ") << false;
    QTest::addRow("accented_e") << QStringLiteral("a.jpég") << false;
}

void TestRules::pictureExtensions()
{
    QFETCH(QString, name);
    QFETCH(bool, picture);
    QCOMPARE(EstExtensionImage(name), picture);
}

void TestRules::knownExtensions_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("known");
    // The extension is given without its dot, so ".png" is refused while "PNG" and "JpEg" are
    // known.
    QTest::addRow("bmp") << "bmp" << true;
    QTest::addRow("png_capitals") << "PNG" << true;
    QTest::addRow("jpg") << "jpg" << true;
    QTest::addRow("jpeg_mixed_case") << "JpEg" << true;
    QTest::addRow("gif") << "gif" << false;
    QTest::addRow("icon") << "ico" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("with_dot") << ".png" << false;
}

void TestRules::knownExtensions()
{
    QFETCH(QString, extension);
    QFETCH(bool, known);
    QCOMPARE(isPictureExtension(extension), known);
}

void TestRules::pictureReadingAsTheReview_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reading");
    // The reading is the name up to its first dot, with ASCII digits at its end taken off:
    // "shi2.bmp" gives "shi" and "tsu.old.bmp" gives "tsu".
    QTest::addRow("plain") << "ka.bmp"
                           << "ka";
    QTest::addRow("digits") << "shi2.bmp"
                            << "shi";
    QTest::addRow("two dots") << "tsu.old.bmp"
                              << "tsu";
    QTest::addRow("upper case") << "Ka.bmp"
                                << "Ka";
    // A name that is all digits, has no dot, or starts with its dot gives an empty reading.
    QTest::addRow("only digits") << "12.bmp"
                                 << "";
    QTest::addRow("no dot") << "ka"
                            << "";
    QTest::addRow("dot first") << ".png"
                               << "";
    // Only ASCII digits are taken off: the blank in "か 1" and the full-width digit in "ka１" both
    // stay in the reading.
    QTest::addRow("kana and blanks kept") << "か 1.png"
                                          << "か ";
    QTest::addRow("fullwidth digit kept") << "ka１.png"
                                          << "ka１";
}

// The answer the review expects for a picture, which the words window's grid shows too.
void TestRules::pictureReadingAsTheReview()
{
    QFETCH(QString, key);
    QFETCH(QString, reading);
    QCOMPARE(pictureReading(key), reading);
}

void TestRules::listNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("permitted");
    // control is what hasControlCharacter should say, and permitted is whether the text may name a
    // list.
    QTest::addRow("plain") << "ma liste" << false << true;
    QTest::addRow("accents and kana") << "verbes à apprendre ね" << false << true;
    // Dots inside a name are allowed; only "." and ".." as whole names are refused, along with
    // either slash.
    QTest::addRow("dots inside") << "a..b" << false << true;
    QTest::addRow("slash") << "a/b" << false << false;
    QTest::addRow("backslash") << "a\\b" << false << false;
    QTest::addRow("dot") << "." << false << false;
    QTest::addRow("dot dot") << ".." << false << false;
    QTest::addRow("tab") << "a\tb" << true << false;
    QTest::addRow("carriage return") << "a\rb" << true << false;
    // DEL and the unit separator count as control characters, while the no-break space does not
    // and is allowed.
    QTest::addRow("delete") << QString("a\x7f") << true << false;
    QTest::addRow("unit separator") << QString("a\x1f") << true << false;
    QTest::addRow("no-break space kept") << QStringLiteral("a\u00a0b") << false << true;
}

void TestRules::listNames()
{
    QFETCH(QString, name);
    QFETCH(bool, control);
    QFETCH(bool, permitted);
    QCOMPARE(hasControlCharacter(name), control);
    QCOMPARE(isPermittedListName(name), permitted);
}

void TestRules::wordRefusal_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("french");
    // refusal is the message expected for the word, or an empty string when the word is accepted.
    QTest::addColumn<QString>("refusal");
    const QString control =
        QStringLiteral("Les caractères de contrôle ne sont pas permis dans un mot");
    const QString equals = QStringLiteral("Le signe «\u00A0=\u00A0» n'est pas permis dans un mot");
    const QString star =
        QStringLiteral("Le signe «\u00A0*\u00A0» n'est pas permis dans un mot français");
    const QString semicolon =
        QStringLiteral("Un mot français ne peut pas commencer par «\u00A0;\u00A0»");
    QTest::addRow("plain french") << "chat" << true << QString();
    QTest::addRow("kana") << "ねこ" << false << QString();
    // A control character or an equals sign is refused in either language.
    QTest::addRow("tab") << "a\tb" << true << control;
    QTest::addRow("delete char") << QString("a\x7f") << false << control;
    QTest::addRow("equals french") << "a=b" << true << equals;
    QTest::addRow("equals japanese") << "a=b" << false << equals;
    // A star and a leading ";" or "[" are refused only in a French word; in the middle of a word
    // they are kept.
    QTest::addRow("star french") << "a*b" << true << star;
    QTest::addRow("star japanese kept") << "a*b" << false << QString();
    QTest::addRow("semicolon first french") << ";a" << true << semicolon;
    QTest::addRow("semicolon first japanese kept") << ";a" << false << QString();
    QTest::addRow("semicolon inside french kept") << "a;b" << true << QString();
    // "[bois]*ki=0" would begin a section for other INI readers.
    QTest::addRow("bracket first french")
        << "[bois]" << true
        << QStringLiteral("Un mot français ne peut pas commencer par «\u00A0[\u00A0»");
    QTest::addRow("bracket first japanese kept") << "[ki]" << false << QString();
    QTest::addRow("bracket inside french kept") << "bois [m]" << true << QString();
    // 255 characters is the longest word accepted, and one more is refused.
    QTest::addRow("255 characters") << QString(255, u'a') << true << QString();
    QTest::addRow("256 characters") << QString(256, u'a') << true
                                    << QStringLiteral("Un mot ne peut pas dépasser 255 caractères");
}

void TestRules::wordRefusal()
{
    QFETCH(QString, word);
    QFETCH(bool, french);
    QFETCH(QString, refusal);
    QCOMPARE(::wordRefusal(word, french), refusal);
}

void TestRules::lookAlikes_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("alike");
    // Kana pairs in the same look-alike group are alike in either order. ツ and ン are each alike to
    // another kana, but they sit in different groups, so they are not alike to each other.
    QTest::addRow("shi tsu") << "シ"
                             << "ツ" << true;
    QTest::addRow("either way") << "ツ"
                                << "シ" << true;
    QTest::addRow("so n") << "ソ"
                          << "ン" << true;
    QTest::addRow("tsu n, two groups apart") << "ツ"
                                             << "ン" << false;
    QTest::addRow("ku ke ta, one group") << "タ"
                                         << "ケ" << true;
    QTest::addRow("ne wa") << "ね"
                           << "わ" << true;
    QTest::addRow("ki sa in hiragana") << "き"
                                       << "さ" << true;
    // The groups depend on the script: き and さ are alike, but キ and サ are not.
    QTest::addRow("ki sa not in katakana") << "キ"
                                           << "サ" << false;
    QTest::addRow("scripts apart") << "シ"
                                   << "つ" << false;
    // The same kana or the same word is never a look-alike of itself.
    QTest::addRow("same kana") << "か"
                               << "か" << false;
    QTest::addRow("dakuten and handakuten") << "ぶ"
                                            << "ぷ" << true;
    // Words of the same length are alike when they differ and every position that differs holds a
    // look-alike pair. "びゃ" and "ぴゅ" fail because ゃ and ゅ are not a pair.
    QTest::addRow("one position apart") << "びゃ"
                                        << "ぴゃ" << true;
    QTest::addRow("two look-alike positions") << "シソ"
                                              << "ツン" << true;
    QTest::addRow("one position unlike") << "びゃ"
                                         << "ぴゅ" << false;
    QTest::addRow("lengths differ") << "か"
                                    << "かさ" << false;
    QTest::addRow("same word") << "きゃ"
                               << "きゃ" << false;
    QTest::addRow("empty") << ""
                           << "" << false;
}

void TestRules::lookAlikes()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, alike);
    QCOMPARE(wordsLookAlike(a, b), alike);
    // Single-kana rows also check the per-character test against the same expectation.
    if (a.size() == 1 && b.size() == 1)
        QCOMPARE(kanaLookAlike(a[0], b[0]), alike);
}

// This main runs the tests without creating a QApplication, since none of these rules opens a
// window.
QTEST_APPLESS_MAIN(TestRules)
// A reading that stands for two kana shows both, named, unless the set holds a single
// picture of it.
void TestRules::kanaOfAPicture_data()
{
    // usual is the picture's usual reading, pictures is the number of its pictures in the set, and
    // expected lists each kana shown with its name.
    QTest::addColumn<QString>("usual");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QStringList>("expected"); // each kana, "|", its name
    // With a single picture, the kana is shown alone with an empty name, even where it has a twin.
    QTest::addRow("o_alone_in_its_set") << "お" << 1 << QStringList{"お|"};
    QTest::addRow("o_beside_wo") << "お" << 2 << QStringList{"お|o", "を|wo"};
    QTest::addRow("ji_beside_di") << "じ" << 2 << QStringList{"じ|ji", "ぢ|di"};
    QTest::addRow("zu_beside_du") << "ず" << 2 << QStringList{"ず|zu", "づ|du"};
    QTest::addRow("e_beside_we") << "え" << 2 << QStringList{"え|e", "ゑ|we"};
    QTest::addRow("i_beside_wi") << "い" << 2 << QStringList{"い|i", "ゐ|wi"};
    QTest::addRow("katakana_o") << "オ" << 2 << QStringList{"オ|o", "ヲ|wo"};
    // Three pictures still show just the two kana of the pair.
    QTest::addRow("katakana_zu") << "ズ" << 3 << QStringList{"ズ|zu", "ヅ|du"};
    // Named by its own twin too: a set may write を as the reading "wo".
    QTest::addRow("wo_itself") << "を" << 2 << QStringList{"お|o", "を|wo"};
    // A kana with no twin, or a whole word, comes back alone with no name, and an empty reading
    // gives no kana at all.
    QTest::addRow("no_twin") << "か" << 2 << QStringList{"か|"};
    QTest::addRow("a_word") << "ねこ" << 2 << QStringList{"ねこ|"};
    QTest::addRow("no_kana") << "" << 2 << QStringList{};
}

void TestRules::kanaOfAPicture()
{
    QFETCH(QString, usual);
    QFETCH(int, pictures);
    QStringList shown;
    // Each kana is joined to its name with "|", so an empty name leaves the kana followed by a
    // bare "|".
    for (const NamedKana& kana : kanaOfPicture(usual, pictures))
        shown << kana.kana + u'|' + kana.name;
    // QTEST fetches the expected column itself and compares it with what was built.
    QTEST(shown, "expected");
}

#include "tst_rules.moc"
