#include "words/WordsExport.h"

#include <QSaveFile>

namespace
{
// Quoted as the import reads quotes: a field that begins with a quote or holds a tab or
// a line break (words edited into the file by hand may) comes back whole.
QString field(const QString& text)
{
    if (!text.startsWith(u'"') && !text.startsWith(u'#') && !text.contains(u'\t') &&
        !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

QByteArray exportText(const QList<WordEntry>& words)
{
    QString text;
    for (const WordEntry& word : words)
        text += field(word.french) + u'\t' + field(word.japanese) + u'\t' +
                QString::number(word.points) + u'\n';
    return text.toUtf8();
}

bool writeExport(const QString& path, const QList<WordEntry>& words)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(exportText(words)) >= 0 && file.commit();
}
