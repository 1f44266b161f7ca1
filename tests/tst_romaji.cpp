// Rōmaji typed as kana: the conversion rules as tables, the answer field's filter
// (typing, Backspace, input-method text, the final "n"), and answers through the
// review window.
#include "Unit1.h"
#include "Unit2.h"
#include "input/Romaji.h"
#include "input/RomajiInput.h"
#include "platform/Random.h"
#include "store/IniFile.h"
#include "support/ProgramWindows.h"
#include "support/TestDir.h"

#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using romaji::Script;

namespace
{

// Each kana with every spelling that gives it (space-separated), in both scripts:
// the 46 basic kana, the 25 voiced and semi-voiced ones, the 33 combined ones and ぢゃ…,
// the kana of loanwords, the small ones.
const struct {
    const char* spellings;
    const char* hiragana;
    const char* katakana;
} Kana[] = {
    {"a", "あ", "ア"},
    {"i", "い", "イ"},
    {"u", "う", "ウ"},
    {"e", "え", "エ"},
    {"o", "お", "オ"},
    {"ka", "か", "カ"},
    {"ki", "き", "キ"},
    {"ku", "く", "ク"},
    {"ke", "け", "ケ"},
    {"ko", "こ", "コ"},
    {"sa", "さ", "サ"},
    {"shi si", "し", "シ"},
    {"su", "す", "ス"},
    {"se", "せ", "セ"},
    {"so", "そ", "ソ"},
    {"ta", "た", "タ"},
    {"chi ti", "ち", "チ"},
    {"tsu tu", "つ", "ツ"},
    {"te", "て", "テ"},
    {"to", "と", "ト"},
    {"na", "な", "ナ"},
    {"ni", "に", "ニ"},
    {"nu", "ぬ", "ヌ"},
    {"ne", "ね", "ネ"},
    {"no", "の", "ノ"},
    {"ha", "は", "ハ"},
    {"hi", "ひ", "ヒ"},
    {"fu hu", "ふ", "フ"},
    {"he", "へ", "ヘ"},
    {"ho", "ほ", "ホ"},
    {"ma", "ま", "マ"},
    {"mi", "み", "ミ"},
    {"mu", "む", "ム"},
    {"me", "め", "メ"},
    {"mo", "も", "モ"},
    {"ya", "や", "ヤ"},
    {"yu", "ゆ", "ユ"},
    {"yo", "よ", "ヨ"},
    {"ra", "ら", "ラ"},
    {"ri", "り", "リ"},
    {"ru", "る", "ル"},
    {"re", "れ", "レ"},
    {"ro", "ろ", "ロ"},
    {"wa", "わ", "ワ"},
    {"wo", "を", "ヲ"},
    {"n' n’", "ん", "ン"},
    {"ga", "が", "ガ"},
    {"gi", "ぎ", "ギ"},
    {"gu", "ぐ", "グ"},
    {"ge", "げ", "ゲ"},
    {"go", "ご", "ゴ"},
    {"za", "ざ", "ザ"},
    {"ji zi", "じ", "ジ"},
    {"zu", "ず", "ズ"},
    {"ze", "ぜ", "ゼ"},
    {"zo", "ぞ", "ゾ"},
    {"da", "だ", "ダ"},
    {"di", "ぢ", "ヂ"},
    {"du", "づ", "ヅ"},
    {"de", "で", "デ"},
    {"do", "ど", "ド"},
    {"ba", "ば", "バ"},
    {"bi", "び", "ビ"},
    {"bu", "ぶ", "ブ"},
    {"be", "べ", "ベ"},
    {"bo", "ぼ", "ボ"},
    {"pa", "ぱ", "パ"},
    {"pi", "ぴ", "ピ"},
    {"pu", "ぷ", "プ"},
    {"pe", "ぺ", "ペ"},
    {"po", "ぽ", "ポ"},
    {"kya", "きゃ", "キャ"},
    {"kyu", "きゅ", "キュ"},
    {"kyo", "きょ", "キョ"},
    {"gya", "ぎゃ", "ギャ"},
    {"gyu", "ぎゅ", "ギュ"},
    {"gyo", "ぎょ", "ギョ"},
    {"sha sya", "しゃ", "シャ"},
    {"shu syu", "しゅ", "シュ"},
    {"sho syo", "しょ", "ショ"},
    {"ja zya jya", "じゃ", "ジャ"},
    {"ju zyu jyu", "じゅ", "ジュ"},
    {"jo zyo jyo", "じょ", "ジョ"},
    {"cha tya", "ちゃ", "チャ"},
    {"chu tyu", "ちゅ", "チュ"},
    {"cho tyo", "ちょ", "チョ"},
    {"dya", "ぢゃ", "ヂャ"},
    {"dyu", "ぢゅ", "ヂュ"},
    {"dyo", "ぢょ", "ヂョ"},
    {"nya", "にゃ", "ニャ"},
    {"nyu", "にゅ", "ニュ"},
    {"nyo", "にょ", "ニョ"},
    {"hya", "ひゃ", "ヒャ"},
    {"hyu", "ひゅ", "ヒュ"},
    {"hyo", "ひょ", "ヒョ"},
    {"bya", "びゃ", "ビャ"},
    {"byu", "びゅ", "ビュ"},
    {"byo", "びょ", "ビョ"},
    {"pya", "ぴゃ", "ピャ"},
    {"pyu", "ぴゅ", "ピュ"},
    {"pyo", "ぴょ", "ピョ"},
    {"mya", "みゃ", "ミャ"},
    {"myu", "みゅ", "ミュ"},
    {"myo", "みょ", "ミョ"},
    {"rya", "りゃ", "リャ"},
    {"ryu", "りゅ", "リュ"},
    {"ryo", "りょ", "リョ"},
    // Loanword kana.
    {"she sye", "しぇ", "シェ"},
    {"je zye jye", "じぇ", "ジェ"},
    {"che tye", "ちぇ", "チェ"},
    {"tsa", "つぁ", "ツァ"},
    {"tsi", "つぃ", "ツィ"},
    {"tse", "つぇ", "ツェ"},
    {"tso", "つぉ", "ツォ"},
    {"fa", "ふぁ", "ファ"},
    {"fi", "ふぃ", "フィ"},
    {"fe", "ふぇ", "フェ"},
    {"fo", "ふぉ", "フォ"},
    {"fya", "ふゃ", "フャ"},
    {"fyu", "ふゅ", "フュ"},
    {"fyo", "ふょ", "フョ"},
    {"tha", "てゃ", "テャ"},
    {"thi", "てぃ", "ティ"},
    {"thu", "てゅ", "テュ"},
    {"the", "てぇ", "テェ"},
    {"tho", "てょ", "テョ"},
    {"dha", "でゃ", "デャ"},
    {"dhi", "でぃ", "ディ"},
    {"dhu", "でゅ", "デュ"},
    {"dhe", "でぇ", "デェ"},
    {"dho", "でょ", "デョ"},
    {"twu", "とぅ", "トゥ"},
    {"dwu", "どぅ", "ドゥ"},
    {"kwa", "くぁ", "クァ"},
    {"kwi", "くぃ", "クィ"},
    {"kwe", "くぇ", "クェ"},
    {"kwo", "くぉ", "クォ"},
    {"gwa", "ぐぁ", "グァ"},
    {"gwi", "ぐぃ", "グィ"},
    {"gwe", "ぐぇ", "グェ"},
    {"gwo", "ぐぉ", "グォ"},
    {"wha", "うぁ", "ウァ"},
    {"wi whi", "うぃ", "ウィ"},
    {"we whe", "うぇ", "ウェ"},
    {"who", "うぉ", "ウォ"},
    {"ye", "いぇ", "イェ"},
    {"kye", "きぇ", "キェ"},
    {"gye", "ぎぇ", "ギェ"},
    {"nye", "にぇ", "ニェ"},
    {"hye", "ひぇ", "ヒェ"},
    {"mye", "みぇ", "ミェ"},
    {"rye", "りぇ", "リェ"},
    {"bye", "びぇ", "ビェ"},
    {"pye", "ぴぇ", "ピェ"},
    {"vu", "ゔ", "ヴ"},
    {"va", "ゔぁ", "ヴァ"},
    {"vi", "ゔぃ", "ヴィ"},
    {"ve", "ゔぇ", "ヴェ"},
    {"vo", "ゔぉ", "ヴォ"},
    {"vya", "ゔゃ", "ヴャ"},
    {"vyu", "ゔゅ", "ヴュ"},
    {"vyo", "ゔょ", "ヴョ"},
    // Small kana, and the long-vowel mark.
    {"xa la", "ぁ", "ァ"},
    {"xi li", "ぃ", "ィ"},
    {"xu lu", "ぅ", "ゥ"},
    {"xe le", "ぇ", "ェ"},
    {"xo lo", "ぉ", "ォ"},
    {"xya lya", "ゃ", "ャ"},
    {"xyu lyu", "ゅ", "ュ"},
    {"xyo lyo", "ょ", "ョ"},
    {"xtsu ltsu xtu ltu", "っ", "ッ"},
    {"xwa lwa", "ゎ", "ヮ"},
    {"-", "ー", "ー"},
};

QString scriptName(Script script)
{
    return script == Script::Hiragana ? QStringLiteral("hiragana") : QStringLiteral("katakana");
}

// A field whose expected answer the test sets, as the review window's answer field.
struct Field {
    QString answer;
    QLineEdit edit;
    RomajiInput* input = new RomajiInput(&edit, [this] { return answer; });

    explicit Field(const QString& expected) : answer(expected) {}
};

} // namespace

class TestRomaji : public QObject
{
    Q_OBJECT

private slots:
    void everyKana_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("script");
        QTest::addColumn<QString>("kana");
        for (const auto& row : Kana)
            for (const QString& spelling : QString::fromUtf8(row.spellings).split(u' '))
                for (const Script script : {Script::Hiragana, Script::Katakana})
                    QTest::addRow("%s_%s", qPrintable(spelling), qPrintable(scriptName(script)))
                        << spelling << int(script)
                        << QString::fromUtf8(script == Script::Hiragana ? row.hiragana
                                                                        : row.katakana);
    }

    // Each spelling gives its kana as soon as it is typed, and again in capitals.
    void everyKana()
    {
        QFETCH(QString, typed);
        QFETCH(int, script);
        QFETCH(QString, kana);
        QCOMPARE(romaji::toKana(typed, Script(script)), kana);
        QCOMPARE(romaji::toKana(typed.toUpper(), Script(script)), kana);
    }

    void words_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("script");
        QTest::addColumn<bool>("final");
        QTest::addColumn<QString>("expected");
        const int hira = int(Script::Hiragana);
        const int kata = int(Script::Katakana);
        QTest::addRow("neko") << "neko" << hira << false << "ねこ";
        QTest::addRow("long_vowel_mark") << "ko-hi-" << kata << false << "コーヒー";
        // "n", "nn" and "n'".
        QTest::addRow("n_before_consonant") << "kanji" << hira << false << "かんじ";
        QTest::addRow("nn_before_vowel") << "kanna" << hira << false << "かんな";
        QTest::addRow("single_n_before_vowel") << "kana" << hira << false << "かな";
        QTest::addRow("nya") << "nya" << hira << false << "にゃ";
        QTest::addRow("n_apostrophe_ya") << "n'ya" << hira << false << "んや";
        QTest::addRow("kon_apostrophe_ya") << "kon'ya" << hira << false << "こんや";
        QTest::addRow("nnya") << "konnyaku" << hira << false << "こんにゃく";
        QTest::addRow("konnichiwa") << "konnichiwa" << hira << false << "こんにちわ";
        QTest::addRow("nnn_before_vowel") << "onnna" << hira << false << "おんな";
        QTest::addRow("nn_before_consonant") << "kannji" << hira << false << "かんじ";
        QTest::addRow("n_before_hyphen") << "n-" << kata << false << "ンー";
        QTest::addRow("trailing_n_waits") << "hon" << hira << false << "ほn";
        QTest::addRow("trailing_nn_waits") << "kann" << hira << false << "かnn";
        QTest::addRow("trailing_n_judged") << "hon" << hira << true << "ほん";
        QTest::addRow("trailing_nn_judged") << "kann" << hira << true << "かん";
        QTest::addRow("trailing_n_katakana") << "pan" << kata << true << "パン";
        QTest::addRow("n_before_blank") << "konban wa" << hira << false << "こんばん わ";
        QTest::addRow("n_before_trailing_blank") << "hon " << hira << false << "ほん ";
        QTest::addRow("n_before_point") << "pan." << kata << false << "パン.";
        QTest::addRow("n_before_japanese_comma") << "hon、" << hira << false << "ほん、";
        QTest::addRow("nn_before_blank") << "kann ni" << hira << false << "かん に";
        QTest::addRow("nn_apostrophe_is_one_n") << "nn'" << hira << false << "ん";
        QTest::addRow("konn_apostrophe_ya") << "konn'ya" << hira << false << "こんや";
        QTest::addRow("curly_apostrophe") << "kon’ya" << hira << false << "こんや";
        QTest::addRow("nn_curly_apostrophe") << "kinn’youbi" << hira << false << "きんようび";
        QTest::addRow("curly_apostrophe_alone") << "a’" << hira << false << "あ’";
        QTest::addRow("nye_one_kana") << "nyeko" << hira << false << "にぇこ";
        QTest::addRow("n_apostrophe_ye") << "n'ye" << kata << false << "ンイェ";
        QTest::addRow("m_before_b") << "shimbun" << hira << true << "しんぶん";
        QTest::addRow("m_before_p") << "tempura" << hira << false << "てんぷら";
        // Doubled consonants.
        QTest::addRow("kk") << "gakkou" << hira << false << "がっこう";
        QTest::addRow("tt") << "kitte" << hira << false << "きって";
        QTest::addRow("pp_katakana") << "kippu" << kata << false << "キップ";
        QTest::addRow("ssh") << "zasshi" << hira << false << "ざっし";
        QTest::addRow("tch") << "matcha" << hira << false << "まっちゃ";
        QTest::addRow("cch") << "maccha" << hira << false << "まっちゃ";
        QTest::addRow("ttya") << "mattya" << hira << false << "まっちゃ";
        QTest::addRow("doubled_waits") << "kk" << hira << false << "っk";
        // Loanword kana in katakana.
        QTest::addRow("fa") << "fairu" << kata << false << "ファイル";
        QTest::addRow("thi") << "pa-thi-" << kata << false << "パーティー";
        QTest::addRow("va") << "vaiorin" << kata << true << "ヴァイオリン";
        QTest::addRow("we") << "weito" << kata << false << "ウェイト";
        QTest::addRow("small_kana_in_word") << "uxeito" << kata << false << "ウェイト";
        QTest::addRow("she") << "shefu" << kata << false << "シェフ";
        QTest::addRow("tsa") << "mo-tsaruto" << kata << false << "モーツァルト";
        QTest::addRow("fyu") << "fyu-jon" << kata << true << "フュージョン";
        QTest::addRow("kwo") << "kwo-tsu" << kata << false << "クォーツ";
        QTest::addRow("dhu") << "dhuo" << kata << false << "デュオ";
        QTest::addRow("ti_is_chi") << "ti-mu" << kata << false << "チーム";
        QTest::addRow("whi") << "whisuki-" << kata << false << "ウィスキー";
        QTest::addRow("doubled_before_loanword") << "wwhi" << kata << false << "ッウィ";
        QTest::addRow("pending_wh") << "wh" << kata << false << "wh";
        QTest::addRow("pending_fy") << "fy" << kata << false << "fy";
        // What stays as typed.
        QTest::addRow("pending_k") << "k" << hira << false << "k";
        QTest::addRow("pending_ky") << "ky" << hira << false << "ky";
        QTest::addRow("pending_ts") << "ts" << hira << false << "ts";
        QTest::addRow("pending_tc") << "tc" << hira << false << "tc";
        QTest::addRow("left_letters_judged") << "ky" << hira << true << "ky";
        QTest::addRow("q_begins_nothing") << "qa" << hira << false << "qあ";
        QTest::addRow("apostrophe_alone") << "a'" << hira << false << "あ'";
        QTest::addRow("capitals") << "NeKo" << hira << false << "ねこ";
        QTest::addRow("kana_and_blanks_kept") << "ねko ne" << hira << false << "ねこ ね";
    }

    void words()
    {
        QFETCH(QString, typed);
        QFETCH(int, script);
        QFETCH(bool, final);
        QFETCH(QString, expected);
        QCOMPARE(romaji::toKana(typed, Script(script), final), expected);
    }

    void kanaOnly_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("kanaOnly");
        QTest::addColumn<int>("script");
        QTest::addRow("hiragana") << "ねこ" << true << int(Script::Hiragana);
        QTest::addRow("katakana") << "コーヒー" << true << int(Script::Katakana);
        QTest::addRow("mark_first") << "ーア" << true << int(Script::Katakana);
        QTest::addRow("mixed_first_wins") << "ピンクいろ" << true << int(Script::Katakana);
        QTest::addRow("romaji") << "neko" << false << int(Script::Hiragana);
        QTest::addRow("kanji") << "猫" << false << int(Script::Hiragana);
        QTest::addRow("kana_and_blank") << "ね こ" << false << int(Script::Hiragana);
        QTest::addRow("middle_dot") << "ア・イ" << false << int(Script::Katakana);
        QTest::addRow("empty") << "" << false << int(Script::Hiragana);
    }

    void kanaOnly()
    {
        QFETCH(QString, answer);
        QFETCH(bool, kanaOnly);
        QFETCH(int, script);
        QCOMPARE(romaji::isKanaOnly(answer), kanaOnly);
        QCOMPARE(int(romaji::scriptOf(answer)), script);
    }

    // Typed one letter at a time, a word reads as converted whole: the field shows
    // every step, pending letters included.
    void typingLetterByLetter_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addRow("neko") << "ねこ"
                              << "neko" << QStringList{"n", "ね", "ねk", "ねこ"};
        QTest::addRow("kanna") << "かんな"
                               << "kanna" << QStringList{"k", "か", "かn", "かnn", "かんな"};
        QTest::addRow("kanji") << "かんじ"
                               << "kanji" << QStringList{"k", "か", "かn", "かんj", "かんじ"};
        QTest::addRow("n_apostrophe") << "んや"
                                      << "n'ya" << QStringList{"n", "ん", "んy", "んや"};
        QTest::addRow("kitte") << "きって"
                               << "kitte" << QStringList{"k", "き", "きt", "きっt", "きって"};
        QTest::addRow("katakana") << "コーヒー"
                                  << "ko-hi-"
                                  << QStringList{"k", "コ", "コー", "コーh", "コーヒ", "コーヒー"};
        QTest::addRow("n_then_blank")
            << "ほん"
            << "hon wa" << QStringList{"h", "ほ", "ほn", "ほん ", "ほん w", "ほん わ"};
        QTest::addRow("nn_then_point") << "ほん"
                                       << "honn." << QStringList{"h", "ほ", "ほn", "ほnn", "ほん."};
        QTest::addRow("nn_apostrophe")
            << "こんや"
            << "konn'ya" << QStringList{"k", "こ", "こn", "こnn", "こん", "こんy", "こんや"};
        QTest::addRow("tsa") << "ツァ"
                             << "tsa" << QStringList{"t", "ts", "ツァ"};
        QTest::addRow("romaji_answer") << "neko"
                                       << "neko" << QStringList{"n", "ne", "nek", "neko"};
        QTest::addRow("romaji_answer_blank")
            << "hon wa"
            << "hon w" << QStringList{"h", "ho", "hon", "hon ", "hon w"};
        QTest::addRow("no_answer") << ""
                                   << "neko" << QStringList{"n", "ne", "nek", "neko"};
    }

    void typingLetterByLetter()
    {
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        Field field(answer);
        for (qsizetype i = 0; i < typed.size(); ++i) {
            QTest::keyClicks(&field.edit, typed.mid(i, 1));
            QCOMPARE(field.edit.text(), steps.at(i));
        }
        QCOMPARE(field.edit.cursorPosition(), field.edit.text().size());
    }

    // Backspace takes one kana (a combined kana is two), or one pending letter.
    void backspace_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterOne");
        QTest::addColumn<QString>("thenTyped");
        QTest::addColumn<QString>("result");
        QTest::addRow("kana") << "neko"
                              << "ね"
                              << "ko"
                              << "ねこ";
        QTest::addRow("combined_kana") << "kyo"
                                       << "き"
                                       << "ya"
                                       << "きや";
        QTest::addRow("pending_letter") << "nek"
                                        << "ね"
                                        << "ko"
                                        << "ねこ";
        QTest::addRow("one_of_two_pending") << "ky"
                                            << "k"
                                            << "a"
                                            << "か";
        QTest::addRow("after_n") << "kann"
                                 << "かn"
                                 << "a"
                                 << "かな";
    }

    void backspace()
    {
        QFETCH(QString, typed);
        QFETCH(QString, afterOne);
        QFETCH(QString, thenTyped);
        QFETCH(QString, result);
        Field field(QStringLiteral("ねこ"));
        QTest::keyClicks(&field.edit, typed);
        QTest::keyClick(&field.edit, Qt::Key_Backspace);
        QCOMPARE(field.edit.text(), afterOne);
        QTest::keyClicks(&field.edit, thenTyped);
        QCOMPARE(field.edit.text(), result);
    }

    // Letters written by an input method stay letters, before and after judging;
    // kana it writes stay too, and letters typed after them convert.
    void inputMethodTextIsLeftAlone()
    {
        Field field(QStringLiteral("ねこ"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("neko"));
        QCoreApplication::sendEvent(&field.edit, &commit);
        QCOMPARE(field.edit.text(), QString("neko"));
        field.input->finish();
        QCOMPARE(field.edit.text(), QString("neko"));

        field.edit.clear();
        commit.setCommitString(QStringLiteral("ne"));
        QCoreApplication::sendEvent(&field.edit, &commit);
        QTest::keyClicks(&field.edit, "ko");
        QCOMPARE(field.edit.text(), QString("neこ"));

        field.edit.clear();
        commit.setCommitString(QStringLiteral("ね"));
        QCoreApplication::sendEvent(&field.edit, &commit);
        QTest::keyClicks(&field.edit, "ko");
        QCOMPARE(field.edit.text(), QString("ねこ"));
    }

    // Only a trailing "n" or "nn" changes when the answer is judged, and only for a
    // kana answer.
    void finishTurnsTrailingN_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("judged");
        QTest::addRow("n") << "ほん"
                           << "hon"
                           << "ほん";
        QTest::addRow("nn") << "ほん"
                            << "honn"
                            << "ほん";
        QTest::addRow("katakana") << "パン"
                                  << "pan"
                                  << "パン";
        QTest::addRow("other_letters_stay") << "ほん"
                                            << "hok"
                                            << "ほk";
        QTest::addRow("romaji_answer") << "hon"
                                       << "hon"
                                       << "hon";
    }

    void finishTurnsTrailingN()
    {
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(QString, judged);
        Field field(answer);
        QTest::keyClicks(&field.edit, typed);
        RomajiInput::finishIn(&field.edit);
        QCOMPARE(field.edit.text(), judged);
    }

    // An "n" typed back before a blank waits, as at the end, until the answer is judged.
    void finishTurnsNBeforeBlank()
    {
        Field field(QStringLiteral("こんばんは"));
        QTest::keyClicks(&field.edit, "konba wa");
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(&field.edit, Qt::Key_Left);
        QTest::keyClicks(&field.edit, "n");
        QCOMPARE(field.edit.text(), QString("こんばn わ"));
        field.input->finish();
        QCOMPARE(field.edit.text(), QString("こんばん わ"));
    }

    void shortcutsAndReadOnlyFieldsAreLeftAlone()
    {
        Field field(QStringLiteral("ねこ"));
        QTest::keyClicks(&field.edit, "neko");
        QTest::keyClick(&field.edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field.edit.selectedText(), QString("ねこ"));
        QTest::keyClicks(&field.edit, "i");
        QCOMPARE(field.edit.text(), QString("い"));

        field.edit.setReadOnly(true);
        QTest::keyClicks(&field.edit, "ka");
        QCOMPARE(field.edit.text(), QString("い"));
    }

    void reviewWindow_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pointTo");
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::addRow("kana_list_neko")
            << bom + crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*ねこ=0"}) << "neko"
            << false << "ねこ"
            << "chat*ねこ";
        QTest::addRow("romaji_list_unchanged")
            << crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*neko=0"}) << "neko"
            << false << "neko"
            << "chat*neko";
        QTest::addRow("katakana_list")
            << bom + crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "café*コーヒー=0"})
            << "ko-hi-" << false << "コーヒー"
            << "café*コーヒー";
        QTest::addRow("trailing_n_by_enter")
            << bom + crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "livre*ほん=0"}) << "hon"
            << false << "ほn"
            << "livre*ほん";
        QTest::addRow("trailing_n_by_click")
            << bom + crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "pain*パン=0"}) << "pan"
            << true << "パn"
            << "pain*パン";
        // The drawn word is なな or しち: either spelling earns a point.
        QTest::addRow("synonym_in_kana") << bom + crlf({"[General]", "Nombre=2", "Score=0",
                                                        "[Mots]", "sept*なな=0", "sept*しち=0"})
                                         << "shichi" << false << "しち"
                                         << "sept*しち";
    }

    // The answer typed in rōmaji is judged as the kana the field shows, the trailing
    // "n" included, and its point is written.
    void reviewWindow()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(bool, byClick);
        QFETCH(QString, field);
        QFETCH(QString, pointTo);
        TestDir dir;
        makeDir("vocabulaire");
        writeBytes("vocabulaire/Liste.ini", file);
        ProgramWindows windows;
        Form1->ListBox2->setItemIndex(0);
        setRandomSeed(7);
        Form1->Button2->click();

        QTest::keyClicks(Form2->Edit1, typed);
        QCOMPARE(Form2->Edit1->text(), field);
        if (byClick)
            QTest::mouseClick(Form2->Button8, Qt::LeftButton);
        else
            QTest::keyClick(Form2->Edit1, Qt::Key_Return);

        QCOMPARE(Form2->Memo1->toPlainText(), QString("Correct !\nCe mot atteint 1 points"));
        QCOMPARE(TIniFile("vocabulaire/Liste.ini").ReadInteger("Mots", pointTo, -1), 1);
        QVERIFY(readBytes("vocabulaire/Liste.ini").contains((pointTo + "=1\r\n").toUtf8()));
    }

    // Picture mode keeps what is typed, even for a picture named in kana.
    void pictureModeIsUnchanged()
    {
        TestDir dir;
        makeDir("kana/Set");
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save("kana/Set/ね.png"));
        writeBytes("kana/Set/infos.ini", "\xEF\xBB\xBF" + crlf({"[Mots]", "ね.png=0"}));
        ProgramWindows windows;
        Form1->ListBox1->setItemIndex(0);
        Form1->Button1->click();
        QCOMPARE(ListeMots.value(0).Reponse, QString("ね"));

        QTest::keyClicks(Form2->Edit1, "ne");
        QCOMPARE(Form2->Edit1->text(), QString("ne"));
        QTest::keyClick(Form2->Edit1, Qt::Key_Return);
        QCOMPARE(Form2->Memo1->toPlainText(), QString("Incorrect !\nLa réponse était : ね"));
    }
};

QTEST_MAIN(TestRomaji)
#include "tst_romaji.moc"
