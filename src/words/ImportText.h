// Reading delimited text made by other programs: tab-separated text (the plain-text
// export of flashcard programs, with its header lines), and CSV as spreadsheets write
// it. Pure functions: bytes in, records out.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text of a file: UTF-8 with or without its byte-order mark, UTF-16 with its mark
// (a spreadsheet's "Unicode text"), otherwise Windows-1252. Bytes that are valid UTF-8
// are read as UTF-8, since Windows-1252 text with accents almost never is.
QString decodeText(const QByteArray& bytes);

// One record of a delimited file, with the line it starts on (from 1).
struct TextRecord {
    int line = 0;
    QStringList fields;
    QString source; // the record as it stands in the text
    // A quote opened on this line and never closed: the record is that line alone, and
    // the lines after it are read on their own.
    bool unclosedQuote = false;
};

// The separator of a delimited text, from its first 20 lines whose quotes close (all
// lines when none do): a tab when half of them hold one (outside quotes), otherwise
// whichever of ";" (spreadsheets under French settings) and "," stands on more lines,
// then more often; "," when nothing tells.
QChar guessSeparator(QStringView text);

// Splits the text into records: fields separated by the separator; a field that begins
// with a double quote runs to the matching quote, holding separators and line breaks,
// with "" standing for one quote. Records end at CR LF, LF or CR. Blank lines give no
// record. Lines "#name:value" at the top (the header of a flashcard program's export)
// are not records. A quote that the text never closes makes its line a record of its own
// (marked), so that one stray quote does not swallow the rest of the file.
QList<TextRecord> parseDelimited(QStringView text, QChar separator);

// The header lines "#name:value" at the top of a flashcard program's plain-text export,
// as that program documents them, and what they say about the columns.
struct TextHeader {
    QChar separator;     // "#separator:" (Tab, Comma, Semicolon, Space, Pipe, Colon or the
                         // character itself), otherwise guessed from the first record
    bool html = false;   // "#html:true": fields are written in HTML
    QStringList columns; // "#columns:" names, split at the separator
    // Columns (from 0) that hold no word: "#guid column:", "#notetype column:",
    // "#deck column:", "#tags column:" (numbered from 1 there).
    QList<int> otherColumns;
};
TextHeader readTextHeader(QStringView text);
