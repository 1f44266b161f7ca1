// A list written out as tab-separated UTF-8 text (French, Japanese, points), the shape
// the import reads back.
#pragma once

#include "words/WordsStore.h"

#include <QByteArray>

QByteArray exportText(const QList<WordEntry>& words);
// Writes the file whole or not at all; false when it could not be written.
bool writeExport(const QString& path, const QList<WordEntry>& words);
