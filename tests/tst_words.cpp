// The words window's work without a window: decoding and splitting text files, their
// header lines and HTML fields, reading KVTML 1 and 2, choosing columns, planning an
// import and its report, export.
#include "support/TestDir.h"
#include "words/HtmlText.h"
#include "words/ImportText.h"
#include "words/Kvtml.h"
#include "words/WordsExport.h"
#include "words/WordsImport.h"

#include <QFile>
#include <QTest>

namespace
{
// Records as "line:field|field|…", one string per record.
QStringList shown(const QList<TextRecord>& records)
{
    // A record whose quote never closed shows "unclosed " and its raw source instead of fields.
    // Fields are joined with "|", so an empty field shows as nothing beside a bar, as in "1:|b".
    QStringList texts;
    for (const TextRecord& record : records)
        texts << QString::number(record.line) + u':' +
                     (record.unclosedQuote ? QStringLiteral("unclosed ") + record.source
                                           : record.fields.join(u'|'));
    return texts;
}

// Pairs as "French|Japanese", with "|points" when they bring some.
QStringList shown(const QList<ImportPair>& pairs)
{
    // Points are appended only when nonzero. A pair with 0 points and a pair with no points both
    // show as "k|l", so these tests cannot tell them apart through this helper.
    QStringList texts;
    for (const ImportPair& pair : pairs)
        texts << pair.french + u'|' + pair.japanese +
                     (pair.points ? u'|' + QString::number(pair.points) : QString());
    return texts;
}

// Skipped lines as "where: reason".
QStringList shown(const QList<SkippedLine>& skipped)
{
    // where holds labels such as "ligne 3" or "entrée 2", and reason holds the French message. The
    // source text that SkippedLine also carries, which the report test fills in, is left out here.
    QStringList texts;
    for (const SkippedLine& line : skipped)
        texts << line.where + QStringLiteral(": ") + line.reason;
    return texts;
}

// A chooser that must not be reached: the file names its languages.
const LanguageChooser NoChoice = [](const QList<KvtmlLanguage>&, int, int) {
    // qFatal ends the whole test run, so a planImport row that falls back to asking the learner
    // fails at once instead of getting an arbitrary answer. The return after it only gives the
    // lambda the result type a chooser must have.
    qFatal("the learner was asked for the languages");
    return std::optional<std::pair<int, int>>();
};

QByteArray kvtml(const QByteArray& identifiers, const QByteArray& entries)
{
    // Builds a minimal KVTML 2.0 document that declares UTF-8. Identifiers and entries are pasted
    // in unescaped, so callers can put entities and markup in the words, or cut the result short
    // to break it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE kvtml "
           "PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
           "<kvtml version=\"2.0\">\n<information><title>t</title></information>\n"
           "<identifiers>" +
           identifiers + "</identifiers>\n<entries>" + entries + "</entries>\n</kvtml>\n";
}

QByteArray identifier(int id, const QByteArray& name, const QByteArray& locale)
{
    // A null locale such as QByteArray() leaves out the locale element entirely, so rows can test
    // files that name their languages only by name.
    return "<identifier id=\"" + QByteArray::number(id) + "\"><name>" + name + "</name>" +
           (locale.isNull() ? QByteArray() : "<locale>" + locale + "</locale>") + "</identifier>";
}

QByteArray entry(int id, const QByteArray& first, const QByteArray& second)
{
    // The first word goes to translation 0, and the second to translation 1, which also gets a
    // comment. Which language each one is depends on the identifier order: with Japanese declared
    // as identifier 0, entry(0, "neko", "chat") imports as "chat|neko".
    return "<entry id=\"" + QByteArray::number(id) + "\"><translation id=\"0\"><text>" + first +
           "</text></translation><translation id=\"1\"><text>" + second +
           "</text><comment>c</comment></translation></entry>";
}
} // namespace

// Each slot that has a _data partner runs once per added row and reads that row's columns by name
// with QFETCH.
class TestWords : public QObject
{
    Q_OBJECT
private slots:
    void decodeText_data();
    void decodeText();
    void guessSeparator_data();
    void guessSeparator();
    void parseDelimited_data();
    void parseDelimited();
    void readTextHeader_data();
    void readTextHeader();
    void htmlToPlainText_data();
    void htmlToPlainText();
    void textColumns_data();
    void textColumns();
    void importedPoints_data();
    void importedPoints();
    void findLanguage_data();
    void findLanguage();
    void planImport_data();
    void planImport();
    void kvtmlLanguagesChosenByTheLearner();
    void kvtmlChoiceCancelled();
    void kvtmlSameColumnTwiceRefused();
    void brokenKvtmlNamesTheLineWhereReadingStopped();
    void refusedFiles_data();
    void refusedFiles();
    void fixtureFiles_data();
    void fixtureFiles();
    void realKdeExampleImportsWhole();
    void exportReadsBack();
    void report();
};

// Each row's bytes must come back as exactly this text. The rows expect a byte-order mark to be
// dropped rather than kept as a character, and bytes that are not valid UTF-8 to be read as
// windows-1252.
void TestWords::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addRow("ascii") << QByteArray("chat\tneko") << "chat\tneko";
    QTest::addRow("utf-8") << QByteArray("\xC3\xA9t\xC3\xA9\tnatsu") << "été\tnatsu";
    QTest::addRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9") << "été";
    QTest::addRow("utf-8 kana") << QByteArray("chat\t\xE3\x81\xAD\xE3\x81\x93") << "chat\tねこ";
    QTest::addRow("windows-1252") << QByteArray("\xE9t\xE9\tnatsu") << "été\tnatsu";
    QTest::addRow("windows-1252 with euro and oe") << QByteArray("\x80 \x9C"
                                                                 "uf")
                                                   << QStringLiteral("€ œuf");
    // The explicit length 6 keeps the zero bytes, which would otherwise end a C string early. The
    // two UTF-16 rows differ only in their mark and byte order, and both must decode to the same
    // text.
    QTest::addRow("utf-16 le with bom") << QByteArray("\xFF\xFE\xE9\x00t\x00", 6) << "ét";
    QTest::addRow("utf-16 be with bom") << QByteArray("\xFE\xFF\x00\xE9\x00t", 6) << "ét";
}

void TestWords::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(::decodeText(bytes), text);
}

// The rows expect the separator to be judged over several lines, not just the first. Header lines
// starting with # and blank lines are passed over, a title line with no separator is outvoted, and
// separators inside quotes are not counted.
void TestWords::guessSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addRow("tab") << "chat\tneko, le chat"
                         << "\t";
    QTest::addRow("comma") << "chat,neko"
                           << ",";
    QTest::addRow("semicolon, French spreadsheet") << "chat;neko;\"1,5\""
                                                   << ";";
    QTest::addRow("comma inside quotes not counted") << "\"a,b,c\";x"
                                                     << ";";
    QTest::addRow("after a flashcard header") << "#separator:tab\n#html:false\nchat\tneko"
                                              << "\t";
    QTest::addRow("blank first line") << "\n\nchat,neko"
                                      << ",";
    // A quote left open while counting must not swallow the rest of the text: the semicolons on
    // the following lines still decide the separator.
    QTest::addRow("stray quote on the first line") << "\"chat;neko;1\nchien;inu;2\noiseau;tori;3"
                                                   << ";";
    QTest::addRow("stray quote on the second line") << "chat;neko;1\n\"chien;inu;2\noiseau;tori;3"
                                                    << ";";
    QTest::addRow("first line without separator") << "Vocabulaire\nchat;neko\nchien;inu"
                                                  << ";";
    // The first line has two commas and only one tab, yet tab wins, because the second line has a
    // tab and no comma.
    QTest::addRow("commas in the words of a tab export")
        << "chat\tneko, le chat, un chat\nchien\tinu"
        << "\t";
    QTest::addRow("field over two lines") << "\"une\nphrase\";x\nchat;neko"
                                          << ";";
    // A comma found on one line only loses to a semicolon found on every line.
    QTest::addRow("one comma among semicolons") << "a,b;c\nchat;neko\nchien;inu"
                                                << ";";
    // Every line opens a quote that never closes, so nothing can be counted, and the row expects a
    // comma.
    QTest::addRow("only unclosed quotes") << "\"a;b\n\"c;d"
                                          << ",";
}

void TestWords::guessSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QCOMPARE(QString(::guessSeparator(text)), separator);
}

// Record numbers are the physical line where a record starts, and CR LF, LF and a lone CR each
// count as one break. Blank and whitespace-only lines give no record but still advance the count,
// so "c\td" after two such lines is record 4.
void TestWords::parseDelimited_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("records");
    QTest::addRow("tsv, LF") << "chat\tneko\nchien\tinu\n"
                             << "\t" << QStringList{"1:chat|neko", "2:chien|inu"};
    QTest::addRow("tsv, CR LF, no last break") << "chat\tneko\r\nchien\tinu"
                                               << "\t" << QStringList{"1:chat|neko", "2:chien|inu"};
    QTest::addRow("old Mac CR") << "a\tb\rc\td\r"
                                << "\t" << QStringList{"1:a|b", "2:c|d"};
    QTest::addRow("blank lines skipped, numbers kept") << "a\tb\n\n  \nc\td\n"
                                                       << "\t" << QStringList{"1:a|b", "4:c|d"};
    QTest::addRow("more columns") << "a\tb\tc\td"
                                  << "\t" << QStringList{"1:a|b|c|d"};
    QTest::addRow("one column") << "seul\n"
                                << "\t" << QStringList{"1:seul"};
    QTest::addRow("empty fields") << "\tb\na\t\n"
                                  << "\t" << QStringList{"1:|b", "2:a|"};
    QTest::addRow("csv quoted comma") << "\"chat, le\",neko\n"
                                      << "," << QStringList{"1:chat, le|neko"};
    QTest::addRow("csv doubled quote") << "\"dit \"\"oui\"\"\",hai"
                                       << "," << QStringList{"1:dit \"oui\"|hai"};
    QTest::addRow("csv line break in quotes, lines counted")
        << "\"a\nb\",x\r\n\"c\r\nd\",y\nz,w"
        << "," << QStringList{"1:a\nb|x", "3:c\r\nd|y", "5:z|w"};
    QTest::addRow("csv empty quoted field") << "\"\",x"
                                            << "," << QStringList{"1:|x"};
    // A quote opens a quoted field only at the start of a field; inside an unquoted field it is an
    // ordinary character. Text after a closing quote is appended to the field, which gives "ab" in
    // the next row.
    QTest::addRow("quote inside unquoted field kept") << "l'\"ami\",tomo"
                                                      << "," << QStringList{"1:l'\"ami\"|tomo"};
    QTest::addRow("text after closing quote kept") << "\"a\"b,c"
                                                   << "," << QStringList{"1:ab|c"};
    // An unclosed quote does not consume the rest of the file. Its own line becomes an unclosed
    // record holding the raw source, and parsing starts again on the next line.
    QTest::addRow("unclosed quote: its line alone, the next lines read")
        << "x,y\n\"a,b\nc,d\ne,f\n"
        << "," << QStringList{"1:x|y", "2:unclosed \"a,b", "3:c|d", "4:e|f"};
    QTest::addRow("unclosed quote on the last line")
        << "a,b\nc,\"d"
        << "," << QStringList{"1:a|b", "2:unclosed c,\"d"};
    QTest::addRow("semicolons") << "chat;neko\n"
                                << ";" << QStringList{"1:chat|neko"};
    // Header lines are skipped only at the top, but they are still counted, so the first record is
    // numbered 3. Further down, a line starting with # is data.
    QTest::addRow("flashcard header lines") << "#separator:tab\n#html:false\nchat\tneko\n"
                                            << "\t" << QStringList{"3:chat|neko"};
    QTest::addRow("hash line after the top is a record")
        << "a\tb\n#x:y\tz\n"
        << "\t" << QStringList{"1:a|b", "2:#x:y|z"};
    QTest::addRow("tsv quoted tab") << "\"a\tb\"\tc\n"
                                    << "\t" << QStringList{"1:a\tb|c"};
}

void TestWords::parseDelimited()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, records);
    QCOMPARE(shown(::parseDelimited(text, separator.front())), records);
}

// other lists the header's guid, note type, deck and tags columns converted from 1-based to
// 0-based. So columns 1, 2, 3 and 6 become 0, 1, 2 and 5, while a 0 or a non-number is ignored.
void TestWords::readTextHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<int>>("other");
    QTest::addRow("no header, guessed") << "chat;neko\n"
                                        << ";" << false << QStringList{} << QList<int>{};
    QTest::addRow("export with every option")
        << "#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n"
           "#tags column:6\na\tb\tc\td\te\tf\n"
        << "\t" << true << QStringList{} << QList<int>{0, 1, 2, 5};
    // Separator names match in any case and win over what the data suggests, as the Semicolon row
    // shows with its commas. An unknown name falls back to guessing from the data.
    QTest::addRow("named separators, any case") << "#separator:Pipe\na|b"
                                                << "|" << false << QStringList{} << QList<int>{};
    QTest::addRow("semicolon named, though the line has commas")
        << "#separator:Semicolon\na,1;b,2"
        << ";" << false << QStringList{} << QList<int>{};
    QTest::addRow("separator given as itself") << "#separator:,\na,b"
                                               << "," << false << QStringList{} << QList<int>{};
    QTest::addRow("space") << "#separator:Space\na b"
                           << " " << false << QStringList{} << QList<int>{};
    QTest::addRow("unknown separator name: guessed")
        << "#separator:virgule\na;b"
        << ";" << false << QStringList{} << QList<int>{};
    QTest::addRow("html false") << "#html:false\na\tb"
                                << "\t" << false << QStringList{} << QList<int>{};
    // #columns is split at the header's separator and each name is trimmed, so " Back" becomes
    // "Back". The next row expects the split to work even when #columns comes before the
    // #separator line.
    QTest::addRow("columns split at the separator, given after it")
        << "#separator:Comma\n#columns:Front, Back,Tags\na,b,c"
        << "," << false << QStringList{"Front", "Back", "Tags"} << QList<int>{};
    QTest::addRow("columns before the separator line")
        << "#columns:fr;ja\n#separator:semicolon\na;b"
        << ";" << false << QStringList{"fr", "ja"} << QList<int>{};
    // Once a data line has been seen, later # lines are no longer header lines, so html stays
    // false here.
    QTest::addRow("header lines only at the top") << "a\tb\n#html:true\n"
                                                  << "\t" << false << QStringList{} << QList<int>{};
    QTest::addRow("column 0 or text ignored") << "#tags column:0\n#deck column:x\na\tb"
                                              << "\t" << false << QStringList{} << QList<int>{};
}

void TestWords::readTextHeader()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, html);
    QFETCH(QStringList, columns);
    QFETCH(QList<int>, other);
    const TextHeader header = ::readTextHeader(text);
    QCOMPARE(QString(header.separator), separator);
    QCOMPARE(header.html, html);
    QCOMPARE(header.columns, columns);
    QCOMPARE(header.otherColumns, other);
}

// The rows expect tags removed, line breaks and block ends turned into single spaces, entities
// decoded, and runs of ASCII blanks collapsed and trimmed. Anything that cannot be read as markup
// or as a valid entity is left as written.
void TestWords::htmlToPlainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addRow("bold") << "<b>chat</b>"
                          << "chat";
    QTest::addRow("nbsp at the end") << "chien&nbsp;"
                                     << "chien";
    QTest::addRow("nbsp inside") << "pomme&nbsp;de&nbsp;terre"
                                 << "pomme de terre";
    QTest::addRow("line break") << "pomme<br>(fruit)"
                                << "pomme (fruit)";
    QTest::addRow("line break, closed and upper case") << "a<br/>b<BR />c"
                                                       << "a b c";
    QTest::addRow("hex entity") << "l&#x27;eau"
                                << "l'eau";
    QTest::addRow("decimal entity") << "l&#39;eau"
                                    << "l'eau";
    QTest::addRow("named French letters") << "&eacute;t&eacute; &amp; &oelig;uf"
                                          << "été & œuf";
    QTest::addRow("kana as a numeric entity") << "&#12397;&#x3053;"
                                              << "ねこ";
    QTest::addRow("escaped markup") << "a &lt;b&gt; c"
                                    << "a <b> c";
    QTest::addRow("blocks") << "<div>un</div><div>deux</div>"
                            << "un deux";
    QTest::addRow("blanks collapsed, ends trimmed") << "  a \n\t b  "
                                                    << "a b";
    // The ideographic space U+3000 is not treated as a blank to collapse or trim.
    QTest::addRow("ideographic space kept") << "ね\u3000こ"
                                            << "ね\u3000こ";
    // A > inside a quoted attribute value, in single or double quotes, does not end the tag.
    QTest::addRow("attributes, quoted >") << "<span style=\"color: red\" title='a>b'>rouge</span>"
                                          << "rouge";
    QTest::addRow("picture alone") << "<img src=\"paste-1.jpg\">"
                                   << "";
    // Comments, and the contents of style and script elements, are dropped along with their tags.
    QTest::addRow("comment") << "a<!-- <b>x</b> -->b"
                             << "ab";
    QTest::addRow("style and script") << "<style>.x{}</style>a<script>b()</script>"
                                      << "a";
    // The rt reading and the rp parentheses are dropped when the ruby is well formed. When the rt
    // is never closed, its text is kept, as the next row shows.
    QTest::addRow("ruby reading left out") << "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>"
                                           << "漢字";
    QTest::addRow("unclosed reading kept") << "<ruby>漢<rt>かん</ruby>"
                                           << "漢かん";
    // Anything that does not parse is returned as typed: a < that does not start a tag, an
    // unfinished tag, an unknown entity name, an & with no semicolon, and numeric entities for
    // zero or for a lone surrogate.
    QTest::addRow("lone < kept") << "a < b, 3<4"
                                 << "a < b, 3<4";
    QTest::addRow("unfinished tag kept") << "a <b"
                                         << "a <b";
    QTest::addRow("unknown or bare & kept") << "AT&T &foo; &amp"
                                            << "AT&T &foo; &amp";
    QTest::addRow("NUL and surrogate entities kept") << "&#0;&#xD800;"
                                                     << "&#0;&#xD800;";
    // Bracketed media references are plain text to this function and pass through unchanged.
    QTest::addRow("sound reference untouched") << "[sound:neko.mp3]"
                                               << "[sound:neko.mp3]";
}

void TestWords::htmlToPlainText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(::htmlToPlainText(html), text);
}

// columns is "french,japanese,points" as 0-based indexes, with -1 for none, plus ",header" when
// the first row names the columns rather than holding words.
void TestWords::textColumns_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<QString>("columns"); // french,japanese,points[,header]
    // With no header row, the words are columns 0 and 1 and points default to column 2, even
    // though this row has only two fields.
    QTest::addRow("plain pairs") << "" << QStringList{"chat", "neko"} << "0,1,2";
    // A header that names only the two languages gives no points column, so points is -1.
    QTest::addRow("French spreadsheet header")
        << "" << QStringList{"Français", "Japonais"} << "0,1,-1,header";
    QTest::addRow("English header, other case, with points")
        << "" << QStringList{"FRENCH", "japanese", "Points"} << "0,1,2,header";
    QTest::addRow("Front, Back") << "" << QStringList{"Front", "Back"} << "0,1,-1,header";
    QTest::addRow("Recto, Verso") << "" << QStringList{" Recto ", "Verso"} << "0,1,-1,header";
    QTest::addRow("Japanese first")
        << "" << QStringList{"Japonais", "Français", "Score"} << "1,0,2,header";
    // Language codes count as names. The kana column is neither language and is passed over, so
    // French is 2 and Japanese is 0.
    QTest::addRow("codes, with a reading column")
        << "" << QStringList{"ja", "kana", "fr"} << "2,0,-1,header";
    // A first row is a header only when one field names French and another names Japanese. One
    // name alone, or two names for Japanese, leaves the row as data with the default 0,1,2.
    QTest::addRow("only one side named: a pair")
        << "" << QStringList{"français", "furansugo"} << "0,1,2";
    QTest::addRow("both names on one side: a pair")
        << "" << QStringList{"Japonais", "Japanese"} << "0,1,2";
    // The #columns names differ from the first row, so that row is data and the languages come
    // from the names: fr at 1, ja at 2, and no points because none is named.
    QTest::addRow("columns line names the columns, first row is data")
        << "#columns:id\tfr\tja\tromaji\n"
        << QStringList{"1", "chat", "neko", "neko"} << "1,2,-1";
    // The first row repeats the #columns names, here with different case and an extra empty field,
    // so it is the header row and is not imported.
    QTest::addRow("columns line repeated as the first row")
        << "#columns:Front\tBack\tTags\n"
        << QStringList{"front", "Back", "Tags", ""} << "0,1,-1,header";
    // The names A and B match the first row, so it is a header, but they name no language, so the
    // default columns 0,1,2 remain.
    QTest::addRow("unnamed columns line repeated as the first row")
        << "#columns:A\tB\n"
        << QStringList{"A", "B"} << "0,1,2,header";
    // Columns 0, 1, 2 and 5 are taken by guid, note type, deck and tags. The first free columns, 3
    // and 4, hold the words, and the next free one, 6, holds the points.
    QTest::addRow("columns given to other things skipped")
        << "#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n"
        << QStringList{"x", "Basique", "Deck", "chat", "neko", "tags"} << "3,4,6";
    // With tags at index 1, the words are columns 0 and 2 and the points are column 3.
    QTest::addRow("tags between the words") << "#tags column:2\n"
                                            << QStringList{"chat", "t", "neko", "3"} << "0,2,3";
}

void TestWords::textColumns()
{
    QFETCH(QString, head);
    QFETCH(QStringList, firstRow);
    QFETCH(QString, columns);
    // "x\ty\n" is appended so the header text is followed by a data line, as in a real file.
    // firstRow is passed separately and is not parsed from that text.
    const TextColumns found =
        ::textColumns(::readTextHeader(head + QStringLiteral("x\ty\n")), firstRow);
    QCOMPARE(QStringLiteral("%1,%2,%3").arg(found.french).arg(found.japanese).arg(found.points) +
                 (found.headerRow ? QStringLiteral(",header") : QString()),
             columns);
}

// The rows expect only a plain decimal from 0 to 10 after trimming blanks. A sign, a hex prefix, a
// fraction, digits of another script or text all give none, and "0010" is refused even though "07"
// is accepted.
void TestWords::importedPoints_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("points"); // -1: none
    QTest::addRow("0") << "0" << 0;
    QTest::addRow("10") << "10" << 10;
    QTest::addRow("blanks around") << " 7 " << 7;
    QTest::addRow("leading zero") << "07" << 7;
    QTest::addRow("11") << "11" << -1;
    QTest::addRow("negative") << "-2" << -1;
    QTest::addRow("plus sign") << "+3" << -1;
    QTest::addRow("hexadecimal") << "$A" << -1;
    QTest::addRow("decimal") << "2.5" << -1;
    QTest::addRow("long") << "0010" << -1;
    QTest::addRow("tags") << "animaux" << -1;
    QTest::addRow("empty") << "" << -1;
    QTest::addRow("arabic-indic digit") << QStringLiteral("\u0663") << -1;
}

void TestWords::importedPoints()
{
    QFETCH(QString, field);
    QFETCH(int, points);
    const std::optional<qint32> found = ::importedPoints(field);
    // In the table, -1 stands for no value.
    QCOMPARE(found.has_value() ? *found : -1, points);
}

// Each string is "name/locale", and an empty part means the language has only a locale or only a
// name. The expected values are indexes into the list, with -1 for not found.
void TestWords::findLanguage_data()
{
    QTest::addColumn<QStringList>("languages"); // "name/locale" each
    QTest::addColumn<int>("french");
    QTest::addColumn<int>("japanese");
    QTest::addRow("codes") << QStringList{"A/ja", "B/fr"} << 1 << 0;
    QTest::addRow("codes with region") << QStringList{"A/fr_FR", "B/ja-JP"} << 0 << 1;
    QTest::addRow("three-letter codes") << QStringList{"A/jpn", "B/fra"} << 1 << 0;
    QTest::addRow("names") << QStringList{"Français/", "Japonais/"} << 0 << 1;
    QTest::addRow("names in the locale") << QStringList{"1/Japanese", "2/French"} << 1 << 0;
    QTest::addRow("names with a qualifier")
        << QStringList{"French (France)/", "Japanese - kana/"} << 0 << 1;
    // Both locales are fr, so they cannot tell the languages apart, and the names decide.
    QTest::addRow("the desktop's locale on both: the names decide")
        << QStringList{"Japonais/fr", "Français/fr"} << 1 << 0;
    QTest::addRow("日本語") << QStringList{"日本語/", "French/"} << 1 << 0;
    QTest::addRow("none") << QStringList{"Deutsch/de", "English/en"} << -1 << -1;
    // A name must match as a whole word: Frenchy, Japanesque and the codes fro and jav match
    // neither language.
    QTest::addRow("not a prefix of a longer word")
        << QStringList{"Frenchy/", "Japanesque/", "fro/", "jav/"} << -1 << -1;
}

void TestWords::findLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(int, french);
    QFETCH(int, japanese);
    QList<KvtmlLanguage> list;
    for (const QString& language : languages)
        list << KvtmlLanguage{QString(), language.section(u'/', 0, 0), language.section(u'/', 1)};
    // The same list is searched once per language: true asks for French and false asks for
    // Japanese.
    QCOMPARE(::findLanguage(list, true), french);
    QCOMPARE(::findLanguage(list, false), japanese);
}

// Each row runs raw bytes and a file name through decoding, format detection and column choice,
// then checks the pairs, the skipped lines with their French reasons, and the error. In every row
// with an error, the pairs are empty.
void TestWords::planImport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QString>("error");

    const QString noFrench = QStringLiteral("il manque le mot français");
    const QString noJapanese = QStringLiteral("il manque le mot japonais");
    // The third field, animaux, is not a number, so it brings no points and does not cause the
    // line to be skipped.
    QTest::addRow("tsv export of a flashcard program")
        << "cartes.txt"
        << QByteArray("#separator:tab\n#html:false\nchat\tねこ\tanimaux\nchien\tinu\n")
        << QStringList{"chat|ねこ", "chien|inu"} << QStringList{} << QString();
    QTest::addRow("blanks around words trimmed")
        << "a.txt" << QByteArray(" chat \t neko\n") << QStringList{"chat|neko"} << QStringList{}
        << QString();
    // A leading ; or [ is refused only in the French word, so the eighth line keeps ";a" as its
    // Japanese word. The = sign is refused on both sides, * only in French, and "\t\t3" lacks both
    // words.
    QTest::addRow("lines that cannot be a pair, each with its reason")
        << "a.txt"
        << QByteArray("chat\tneko\n\tinu\nchien\t\nseul\na=b\tc\na*b\tc\n;a\tb\nb\t;a\nx\ty=z\n"
                      "[bois]\tki\n\t\t3\nz\x01\ty\n")
        << QStringList{"chat|neko", "b|;a"}
        << QStringList{"ligne 2: " + noFrench,
                       "ligne 3: " + noJapanese,
                       "ligne 4: " + noJapanese,
                       "ligne 5: mot français\u00A0: le signe «\u00A0=\u00A0» n'est pas permis "
                       "dans un mot",
                       "ligne 6: mot français\u00A0: le signe «\u00A0*\u00A0» n'est pas permis "
                       "dans un mot "
                       "français",
                       "ligne 7: mot français\u00A0: un mot français ne peut pas commencer par "
                       "«\u00A0;\u00A0»",
                       "ligne 9: mot japonais\u00A0: le signe «\u00A0=\u00A0» n'est pas permis "
                       "dans un mot",
                       "ligne 10: mot français\u00A0: un mot français ne peut pas commencer par "
                       "«\u00A0[\u00A0»",
                       "ligne 11: les deux mots manquent",
                       "ligne 12: mot français\u00A0: le caractère de contrôle U+0001 n'est pas "
                       "permis"}
        << QString();
    // 256 characters is one more than allowed. With its only line skipped the file has no pair, so
    // the plan fails with the error that explains the expected column order.
    QTest::addRow("a word too long")
        << "a.txt" << QByteArray(256, 'a') + "\tb\n"
        << QStringList{}
        << QStringList{"ligne 1: mot français\u00A0: un mot ne peut pas dépasser 255 caractères"}
        << "Aucun couple de mots n'a été trouvé dans ce fichier\u00A0: la première colonne doit "
           "être "
           "le mot français, la deuxième le mot japonais";
    QTest::addRow("csv with quotes, commas and line breaks")
        << "excel.csv"
        << QByteArray("\"chat, le\",neko\r\n\"deux\r\nlignes\",x\r\n\"dit \"\"oui\"\"\",hai\r\n")
        << QStringList{"chat, le|neko", "deux lignes|x", "dit \"oui\"|hai"} << QStringList{}
        << QString();
    // The quoted tab and line breaks survive parsing, and each run of blanks in the imported word
    // becomes one space, which gives "ryoku cha".
    QTest::addRow("quoted tab and line breaks become one space")
        << "a.txt" << QByteArray("\"thé\tvert\"\t\"ryoku \r\n\r\n cha\"\n")
        << QStringList{"thé vert|ryoku cha"} << QStringList{} << QString();
    QTest::addRow("a stray quote loses its line only")
        << "a.csv" << QByteArray("chat,neko\n\"chien,inu\nlapin,usagi\n")
        << QStringList{"chat|neko", "lapin|usagi"}
        << QStringList{"ligne 2: un guillemet ouvert n'est jamais refermé"} << QString();
    QTest::addRow("csv of a French spreadsheet, windows-1252")
        << "liste.csv" << QByteArray("\xE9t\xE9;natsu\r\nhiver;fuyu\r\n")
        << QStringList{"été|natsu", "hiver|fuyu"} << QStringList{} << QString();
    // The header row is recognised after windows-1252 decoding, is not imported, and is not listed
    // as skipped.
    QTest::addRow("header row of a spreadsheet")
        << "liste.csv"
        << QByteArray("Fran\xE7"
                      "ais;Japonais\r\nhiver;fuyu\r\n")
        << QStringList{"hiver|fuyu"} << QStringList{} << QString();
    QTest::addRow("header row, English, commas")
        << "l.csv" << QByteArray("French,Japanese\nwinter,fuyu\n") << QStringList{"winter|fuyu"}
        << QStringList{} << QString();
    // A header naming Japanese first swaps the columns, so "fuyu,hiver" imports as "hiver|fuyu".
    QTest::addRow("header row names Japanese first")
        << "l.csv" << QByteArray("Japonais,Français\nfuyu,hiver\n") << QStringList{"hiver|fuyu"}
        << QStringList{} << QString();
    QTest::addRow("utf-8 with bom")
        << "l.csv" << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9,natsu\n")
        << QStringList{"été|natsu"} << QStringList{} << QString();
    QTest::addRow("utf-8 without bom")
        << "l.csv" << QByteArray("\xC3\xA9t\xC3\xA9,\xE3\x81\xAA\xE3\x81\xA4\n")
        << QStringList{"été|なつ"} << QStringList{} << QString();
    QTest::addRow("windows-1252 with bom-less accents, tab")
        << "l.txt" << QByteArray("caf\xE9\tk\xF4hii\n") << QStringList{"café|kôhii"}
        << QStringList{} << QString();
    QTest::addRow("utf-16 spreadsheet text") << "l.txt"
                                             << QByteArray("\xFF\xFE"
                                                           "a\0\t\0b\0\n\0",
                                                           10)
                                             << QStringList{"a|b"} << QStringList{} << QString();
    // Points above 10 skip the line with a reason, while -1 and text just bring no points. The 0
    // on the last line is kept, but shown() does not display it.
    QTest::addRow("points of an export come back, 0 to 10 only")
        << "l.txt" << QByteArray("a\tb\t3\nc\td\t10\ne\tf\t11\ng\th\t-1\ni\tj\tanimaux\nk\tl\t0\n")
        << QStringList{"a|b|3", "c|d|10", "g|h", "i|j", "k|l"}
        << QStringList{"ligne 3: 11 points, au-delà de 10"} << QString();
    // In a column named Points, "0100" counts as a number past 10 and the line is skipped, rather
    // than the points being read as 0.
    QTest::addRow("csv points past 10 skipped, not read as 0")
        << "l.csv"
        << QByteArray("Français;Japonais;Points\nchat;neko;12\nchien;inu;0100\nbois;ki;2\n")
        << QStringList{"bois|ki|2"}
        << QStringList{"ligne 2: 12 points, au-delà de 10", "ligne 3: 0100 points, au-delà de 10"}
        << QString();
    // With #html:true each field goes through htmlToPlainText. The picture-only field becomes
    // empty, so the seventh line has no French word.
    QTest::addRow("html export")
        << "anki.txt"
        << QByteArray("#separator:tab\n#html:true\n<b>chat</b>\tneko\nchien&nbsp;\tinu\n"
                      "pomme<br>(fruit)\tringo\nl&#x27;eau\tmizu\n<img src=\"a.jpg\">\te\n")
        << QStringList{"chat|neko", "chien|inu", "pomme (fruit)|ringo", "l'eau|mizu"}
        << QStringList{"ligne 7: " + noFrench} << QString();
    QTest::addRow("markup kept as typed without the html header")
        << "a.txt" << QByteArray("<b>chat</b>\tneko\n") << QStringList{"<b>chat</b>|neko"}
        << QStringList{} << QString();
    QTest::addRow("separator named by the header")
        << "a.txt" << QByteArray("#separator:Pipe\nchat, le|neko\n") << QStringList{"chat, le|neko"}
        << QStringList{} << QString();
    // The #columns names put Japanese at 1 and French at 2. The row repeating those names is the
    // header and is not imported.
    QTest::addRow("columns named by the header, and repeated as the first row")
        << "a.txt"
        << QByteArray("#separator:semicolon\n#columns:Tags;ja;fr\nTags;ja;fr\n"
                      "animaux;neko;chat\n")
        << QStringList{"chat|neko"} << QStringList{} << QString();
    // Identifier 0 is Japanese here, so the first text of each entry is the Japanese word. Skipped
    // KVTML entries are labelled by their entry id.
    QTest::addRow("kvtml with locales")
        << "v.kvtml"
        << kvtml(identifier(0, "Japanese", "ja") + identifier(1, "French", "fr"),
                 entry(0, "neko", "chat") + entry(1, "inu", "chien") + entry(2, "", "vide"))
        << QStringList{"chat|neko", "chien|inu"} << QStringList{"entrée 2: " + noJapanese}
        << QString();
    // An entry with no id or a blank id is labelled by its rank in the file, as 1re and 3e. The
    // entry with id 1 imports, so it is not listed.
    QTest::addRow("kvtml entries without a number, named by their rank")
        << "v.kvtml"
        << kvtml(identifier(0, "French", "fr") + identifier(1, "Japanese", "ja"),
                 "<entry><translation id=\"1\"><text>neko</text></translation></entry>" +
                     entry(1, "chien", "inu") +
                     "<entry id=\" \"><translation id=\"0\"><text>chat</text></translation>"
                     "</entry>")
        << QStringList{"chien|inu"}
        << QStringList{"1re entrée du fichier (sans numéro): " + noFrench,
                       "3e entrée du fichier (sans numéro): " + noJapanese}
        << QString();
    QTest::addRow("kvtml with locales fr_FR and ja_JP")
        << "v.kvtml"
        << kvtml(identifier(0, "A", "fr_FR") + identifier(1, "B", "ja_JP"),
                 entry(0, "chat", "neko"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    QTest::addRow("kvtml with language names as locales")
        << "v.kvtml"
        << kvtml(identifier(0, "Langue 1", "Japanese") + identifier(1, "Langue 2", "French"),
                 entry(0, "neko", "chat"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    QTest::addRow("kvtml with language names only")
        << "v.kvtml"
        << kvtml(identifier(0, "Français", QByteArray()) + identifier(1, "Japonais", QByteArray()),
                 entry(0, "chat", "neko"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    QTest::addRow("kvtml with the desktop's locale on both languages")
        << "v.kvtml"
        << kvtml(identifier(0, "Japonais", "fr") + identifier(1, "Français", "fr"),
                 entry(0, "neko", "chat"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    // The .xml name does not matter: the content is recognised as KVTML and read.
    QTest::addRow("kvtml named otherwise, read for its content")
        << "v.xml"
        << kvtml(identifier(0, "French", "fr") + identifier(1, "Japanese", "ja"),
                 entry(0, "chat", "neko"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    // Entities are decoded, and markup inside a text element is reduced to its text.
    QTest::addRow("kvtml with entities and markup")
        << "v.kvtml"
        << kvtml(identifier(0, "French", "fr") + identifier(1, "Japanese", "ja"),
                 entry(0, "chat &amp; chien", "neko <b>to</b> inu"))
        << QStringList{"chat & chien|neko to inu"} << QStringList{} << QString();
    // The languages are taken from the l attributes on the first entry, and later entries without
    // l use the same columns. The third entry has no t element, which holds the French word here.
    QTest::addRow("kvtml 1 with language codes")
        << "v.kvtml"
        << QByteArray("<?xml version=\"1.0\"?>\n<kvtml generator=\"kvoctrain\" cols=\"2\">\n"
                      "<e><o l=\"ja\">neko</o><t l=\"fr\">chat</t></e>\n"
                      "<e><o>inu</o><t>chien</t></e>\n<e><o>uma</o></e>\n</kvtml>\n")
        << QStringList{"chat|neko", "chien|inu"} << QStringList{"entrée 3: " + noFrench}
        << QString();
    QTest::addRow("kvtml 1 with a version number")
        << "v.kvtml"
        << QByteArray("<kvtml version=\"1.0\"><e><o l=\"fr\">a</o><t l=\"ja\">b</t></e></kvtml>")
        << QStringList{"a|b"} << QStringList{} << QString();
    // An empty file and a file holding only blanks and line breaks give the same error.
    QTest::addRow("empty file") << "vide.txt" << QByteArray() << QStringList{} << QStringList{}
                                << "Ce fichier est vide";
    QTest::addRow("blank file") << "vide.csv" << QByteArray(" \r\n\n") << QStringList{}
                                << QStringList{} << "Ce fichier est vide";
    QTest::addRow("binary garbage")
        << "image.png" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << QStringList{}
        << QStringList{} << "Ce fichier n'est pas un fichier texte";
    // Each line has a single field, so every line is skipped for a missing Japanese word, and the
    // plan then fails with the column-order hint.
    QTest::addRow("text garbage") << "notes.txt"
                                  << QByteArray("Lorem ipsum dolor sit amet\nconsectetur\n")
                                  << QStringList{}
                                  << QStringList{"ligne 1: " + noJapanese, "ligne 2: " + noJapanese}
                                  << "Aucun couple de mots n'a été trouvé dans ce fichier\u00A0: "
                                     "la première colonne doit être "
                                     "le mot français, la deuxième le mot japonais";
    // A header row alone is not a skipped line, and the error lacks the column-order hint that the
    // rows with skipped lines get.
    QTest::addRow("header row alone")
        << "l.csv" << QByteArray("Front,Back\n") << QStringList{} << QStringList{}
        << "Aucun couple de mots n'a été trouvé dans ce fichier";
    // The document is cut to 200 bytes, so the XML ends unclosed, and the error names the line
    // where reading stopped.
    QTest::addRow("broken kvtml") << "v.kvtml" << kvtml(identifier(0, "French", "fr"), "").left(200)
                                  << QStringList{} << QStringList{}
                                  << "Ce fichier KVTML est abîmé ou incomplet (ligne 5)";
    QTest::addRow("kvtml of a later version")
        << "v.kvtml" << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"3.0\"></kvtml>")
        << QStringList{} << QStringList{}
        << "Ce fichier KVTML est d'une version que ce programme ne lit pas (version 3.0)\u00A0: "
           "seules les versions 1 et 2 sont lues";
    QTest::addRow("other xml") << "v.xml" << QByteArray("<?xml version=\"1.0\"?><html/>")
                               << QStringList{} << QStringList{}
                               << "Ce fichier XML n'est pas un fichier KVTML";
    QTest::addRow("kvtml with one language")
        << "v.kvtml"
        << kvtml(identifier(0, "French", "fr"),
                 "<entry id=\"0\"><translation id=\"0\"><text>a</text></translation></entry>")
        << QStringList{} << QStringList{} << "Ce fichier KVTML ne contient pas deux langues";
}

void TestWords::planImport()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, skipped);
    QFETCH(QString, error);
    // NoChoice is passed, so every row here must let the plan find both languages without asking.
    const ImportPlan plan = ::planImport(bytes, name, NoChoice);
    QCOMPARE(plan.error, error);
    QCOMPARE(shown(plan.pairs), pairs);
    QCOMPARE(shown(plan.skipped), skipped);
}

// The chooser is given the languages and what the file names: here only Japanese.
void TestWords::kvtmlLanguagesChosenByTheLearner()
{
    // Neither identifier has a locale and "Langue 1" names no language, so French is unknown (-1)
    // while Nihongo is found at index 1.
    const QByteArray bytes =
        kvtml(identifier(0, "Langue 1", QByteArray()) + identifier(1, "Nihongo", QByteArray()),
              entry(0, "chat", "neko"));
    QList<KvtmlLanguage> offered;
    QList<int> known;
    const ImportPlan plan =
        ::planImport(bytes, QStringLiteral("v.kvtml"),
                     [&](const QList<KvtmlLanguage>& languages, int french, int japanese) {
                         offered = languages;
                         known = {french, japanese};
                         // The chooser keeps the Japanese column it was given and picks 0 for
                         // French, and the plan uses these columns.
                         return std::optional<std::pair<int, int>>({0, japanese});
                     });
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[0].name, QStringLiteral("Langue 1"));
    QCOMPARE(known, (QList<int>{-1, 1}));
    QCOMPARE(shown(plan.pairs), QStringList{"chat|neko"});
}

void TestWords::kvtmlChoiceCancelled()
{
    const QByteArray bytes =
        kvtml(identifier(0, "A", "de") + identifier(1, "B", "en"), entry(0, "Katze", "cat"));
    // Returning no choice cancels the plan: cancelled is set and no pair is produced.
    const ImportPlan plan =
        ::planImport(bytes, QStringLiteral("v.kvtml"),
                     [](const QList<KvtmlLanguage>&, int, int) { return std::nullopt; });
    QVERIFY(plan.cancelled);
    QVERIFY(plan.pairs.isEmpty());
}

// One column for both words would give pairs such as "cane*cane": the plan refuses it,
// whatever the chooser answers.
void TestWords::kvtmlSameColumnTwiceRefused()
{
    const QByteArray bytes = kvtml(identifier(0, "Italiano", "it") + identifier(1, "English", "en"),
                                   entry(0, "cane", "dog"));
    // {0, 2} names a column that a two-language file does not have. All three answers must give
    // the same error.
    for (const auto& [french, japanese] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{0, 2}}) {
        const ImportPlan plan = ::planImport(bytes, QStringLiteral("v.kvtml"),
                                             [&](const QList<KvtmlLanguage>&, int, int) {
                                                 return std::optional(std::pair{french, japanese});
                                             });
        QCOMPARE(plan.error, QStringLiteral("Le français et le japonais doivent être deux "
                                            "langues différentes du fichier"));
        QVERIFY(plan.pairs.isEmpty());
    }
}

// The line given is the one where the reader stopped: a byte that the declared UTF-8
// cannot hold stops it before it has counted any line.
void TestWords::brokenKvtmlNamesTheLineWhereReadingStopped()
{
    QByteArray entries;
    for (int i = 0; i < 100; ++i)
        entries += entry(i, "chat", "neko") + '\n';
    const QByteArray good = kvtml(identifier(0, "French", "fr") + identifier(1, "Japanese", "ja"),
                                  entries + entry(100, "BAD", "inu") + '\n');
    // The expected line is one more than the number of newlines before the marker.
    const int line = int(good.left(good.indexOf("BAD")).count('\n')) + 1;
    QVERIFY(line > 100);
    QByteArray latin1 = good;
    // The marker is replaced by bytes that are not valid UTF-8 under the declared encoding, which
    // must give the encoding error naming that line.
    latin1.replace("BAD", "caf\xE9");
    QCOMPARE(::planImport(latin1, QStringLiteral("v.kvtml"), NoChoice).error,
             QStringLiteral("Ce fichier KVTML contient des caractères qui ne sont pas en UTF-8 "
                            "(ligne %1)")
                 .arg(line));
    QByteArray mismatched = good;
    // A mismatched end tag on the same line must give the broken-file error with the same line.
    mismatched.replace("BAD</text>", "x</txt>");
    QCOMPARE(::planImport(mismatched, QStringLiteral("v.kvtml"), NoChoice).error,
             QStringLiteral("Ce fichier KVTML est abîmé ou incomplet (ligne %1)").arg(line));
    // Declared in Latin-1, the same byte is a letter.
    latin1.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    QCOMPARE(shown(::planImport(latin1, QStringLiteral("v.kvtml"), NoChoice).pairs).last(),
             QStringLiteral("café|inu"));
}

void TestWords::refusedFiles_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("error");
    // The 50 MB file is over the 10 Mo limit named in the message.
    QTest::addRow("50 MB")
        << "big"
        << "Le fichier «\u00A0big.txt\u00A0» est trop gros pour être importé (plus de "
           "10 Mo)";
    QTest::addRow("a folder") << "folder"
                              << "Impossible de lire le fichier «\u00A0dossier\u00A0»\u00A0: "
                                 "c'est un dossier";
    QTest::addRow("missing") << "missing"
                             << "Impossible de lire le fichier «\u00A0absent.txt\u00A0»\u00A0: "
                                "le fichier ou le dossier n'existe pas";
    QTest::addRow("fifo") << "fifo"
                          << "Impossible de lire le fichier «\u00A0tube\u00A0»\u00A0: ce n'est "
                             "pas un fichier ordinaire";
}

// Files refused before their content is looked at; the 50 MB one is never read whole.
void TestWords::refusedFiles()
{
    QFETCH(QString, what);
    QFETCH(QString, error);
    // dir stays alive for the whole test, and the paths below are relative.
    TestDir dir;
    QString path;
    if (what == u"big") {
        path = QStringLiteral("big.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("chat\tneko\n"));
        // resize grows the file to 50 MiB after its one real line, so only its size puts it over
        // the limit.
        QVERIFY(file.resize(50 * 1024 * 1024));
    } else if (what == u"folder") {
        path = QStringLiteral("dossier");
        makeDir(path);
    } else if (what == u"missing") {
        path = QStringLiteral("absent.txt");
    } else {
        path = QStringLiteral("tube");
        // The shell's mkfifo makes a named pipe, which is neither a regular file nor a folder. A
        // nonzero exit status fails the row.
        QCOMPARE(::system("mkfifo tube"), 0);
    }
    // Opening a FIFO for reading waits for a writer, so this row would hang if the pipe were
    // opened to read its content.
    const ImportPlan plan = planImportFile(path, NoChoice);
    QCOMPARE(plan.error, error);
    QVERIFY(plan.pairs.isEmpty());
}

void TestWords::fixtureFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QString>("header");
    QTest::addRow("kvtml of a KDE trainer, locales")
        << "animaux.kvtml"
        << QStringList{"chat|ねこ", "chien|いぬ", "oiseau|とり", "poisson|さかな"}
        << QStringList{"entrée 2: il manque le mot français"} << QString();
    QTest::addRow("kvtml 1 of a KDE trainer, codes on the first entry")
        << "ancien.kvtml" << QStringList{"rouge|あか", "bleu|あお", "vert & jaune|みどり と きいろ"}
        << QStringList{"entrée 3: il manque le mot japonais"} << QString();
    QTest::addRow("tsv export of a flashcard program")
        << "cartes.txt"
        << QStringList{"bonjour|konnichiwa", "merci|arigatou", "au revoir|sayounara"}
        << QStringList{} << QString();
    QTest::addRow("html export of a flashcard program, every column")
        << "anki.txt"
        << QStringList{"chat|ねこ", "chien|いぬ", "pomme (fruit)|りんご", "l'eau|みず",
                       "thé vert|りょくちゃ (お茶)"}
        << QStringList{"ligne 13: il manque le mot français"} << QString();
    QTest::addRow("csv of a spreadsheet")
        << "tableur.csv"
        << QStringList{"pomme|ringo", "fruit, en général|kudamono", "deux lignes|x",
                       "dit « \"oui\" »|hai"}
        << QStringList{} << QString();
    QTest::addRow("csv of a French spreadsheet with a header row and points")
        << "entete.csv" << QStringList{"été|natsu|3", "hiver|fuyu|10"}
        << QStringList{"ligne 4: 12 points, au-delà de 10", "ligne 5: il manque le mot français"}
        << "ligne 1";
}

void TestWords::fixtureFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, skipped);
    QFETCH(QString, header);
    // QFINDTESTDATA gives an empty string when data/ plus the file name cannot be found, hence the
    // check before reading.
    const QString path = QFINDTESTDATA("data/" + file);
    QVERIFY(!path.isEmpty());
    const ImportPlan plan = planImportFile(path, NoChoice);
    QCOMPARE(plan.error, QString());
    QCOMPARE(shown(plan.pairs), pairs);
    QCOMPARE(shown(plan.skipped), skipped);
    // header holds the label of the row that named the columns, or is absent. Only the spreadsheet
    // with a header row expects "ligne 1".
    QCOMPARE(plan.header ? plan.header->where : QString(), header);
}

// A word list of the KDE trainers as Debian ships it (kdeedu-kvtml-data, which the KDE
// flashcard trainer's package pulls in), when it is installed: one language named by its
// locale, and a second column of hints that no identifier declares. The learner's choice
// of the two columns is scripted; every entry must come in.
void TestWords::realKdeExampleImportsWhole()
{
    const QString path = QStringLiteral("/usr/share/apps/kvtml/fr/animals.kvtml");
    if (!QFile::exists(path))
        QSKIP("the KDE trainers' word lists are not installed (apt-get install kdeedu-kvtml-data)");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each "<entry " in the raw bytes is counted, so every entry must end up either as a pair or
    // as a skipped line.
    const qsizetype entries = file.readAll().count("<entry ");
    QList<KvtmlLanguage> offered;
    const ImportPlan plan =
        planImportFile(path, [&](const QList<KvtmlLanguage>& languages, int, int) {
            offered = languages;
            // Columns 0 and 1 are chosen. Column 1 holds the hints, so the first pair joins a word
            // with its hint.
            return std::optional<std::pair<int, int>>({0, 1});
        });
    QCOMPARE(plan.error, QString());
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[0].locale, QStringLiteral("fr"));
    QVERIFY(entries > 50);
    QCOMPARE(plan.pairs.size() + plan.skipped.size(), entries);
    QCOMPARE(plan.skipped.size(), 0);
    QCOMPARE(shown(plan.pairs).first(), QStringLiteral("chat|Animal domestique"));
}

void TestWords::exportReadsBack()
{
    TestDir dir;
    // The last member is the points: 3 and 10 come back, 0 comes back but is not shown, and -2
    // does not come back. The words include a quote, a * in the Japanese word and a leading #, and
    // all must survive the round trip.
    const QList<WordEntry> words = {
        {"chat*neko", "chat", "neko", 3},
        {"\"guillemets\"*in*yo", "\"guillemets\"", "in*yo", 10},
        {"#tag:x*y", "#tag:x", "y", 0},
        {"été*なつ", "été", "なつ", -2},
    };
    QVERIFY(writeExport(QStringLiteral("export.txt"), words));
    // The first 13 bytes are one tab-separated line with its points and a line break, followed by
    // the start of the second line, which opens with a quote.
    QCOMPARE(readBytes(QStringLiteral("export.txt")).left(13), QByteArray("chat\tneko\t3\n\""));
    const ImportPlan plan = planImportFile(QStringLiteral("export.txt"), NoChoice);
    QCOMPARE(plan.error, QString());
    // The points come back when they are a word's points: 0 to 10.
    QCOMPARE(shown(plan.pairs),
             (QStringList{"chat|neko|3", "\"guillemets\"|in*yo|10", "#tag:x|y", "été|なつ"}));
}

// Seven lines are skipped, the first with an 80-character source. The report lists five, cuts a
// source to 60 characters plus an ellipsis, writes each tab as an arrow, sums up the rest as "… et
// 2 de plus", and ends with the header row. Lines are joined by CR.
void TestWords::report()
{
    ImportPlan plan;
    for (int line = 1; line <= 7; ++line)
        plan.skipped << SkippedLine{QStringLiteral("ligne %1").arg(line + 1),
                                    line == 1 ? QString(80, u'x') : QStringLiteral("\tb"),
                                    QStringLiteral("il manque le mot français")};
    plan.header =
        SkippedLine{QStringLiteral("ligne 1"), QStringLiteral("Français\tJaponais"), QString()};
    QCOMPARE(
        importReport({12, 1}, plan),
        QStringLiteral("12 couples de mots importés, 1 déjà présent, 7 lignes ignorées\u00A0:\r"
                       "ligne 2\u00A0: «\u00A0") +
            QString(60, u'x') +
            QStringLiteral(
                "…\u00A0» — il manque le mot français\r"
                "ligne 3\u00A0: «\u00A0 → b\u00A0» — il manque le mot français\r"
                "ligne 4\u00A0: «\u00A0 → b\u00A0» — il manque le mot français\r"
                "ligne 5\u00A0: «\u00A0 → b\u00A0» — il manque le mot français\r"
                "ligne 6\u00A0: «\u00A0 → b\u00A0» — il manque le mot français\r"
                "… et 2 de plus\r"
                "La ligne 1, «\u00A0Français → Japonais\u00A0», nomme les colonnes\u00A0: elle "
                "n'a pas été importée."));
    // With counts 1 and 0 the wording is singular, including "0 ligne ignorée". With nothing
    // skipped, no list follows and the sentence ends with a full stop.
    QCOMPARE(importReport({1, 0}, ImportPlan()),
             QStringLiteral("1 couple de mots importé, 0 déjà présent, 0 ligne ignorée."));
    ImportPlan kvtml;
    // entries switches the wording from lines to entries. The source's trailing tab shows as an
    // arrow followed by the empty Japanese word.
    kvtml.entries = true;
    kvtml.skipped << SkippedLine{QStringLiteral("entrée 4"), QStringLiteral("uma\t"),
                                 QStringLiteral("il manque le mot japonais")};
    QCOMPARE(importReport({2, 0}, kvtml),
             QStringLiteral("2 couples de mots importés, 0 déjà présent, 1 entrée ignorée\u00A0:\r"
                            "entrée 4\u00A0: «\u00A0uma → \u00A0» — il manque le mot japonais"));
}

// QTEST_MAIN creates the application object and runs each private slot in turn. A slot ending in
// _data supplies the rows for the slot of the same name.
QTEST_MAIN(TestWords)
#include "tst_words.moc"
