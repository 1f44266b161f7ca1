// The plain text of a field written in HTML, as flashcard programs export fields that
// hold formatting: what a learner reads on the card, on one line.
#pragma once

#include <QString>
#include <QStringView>

// Tags are dropped, entities decoded ("&amp;", "&nbsp;", "&#x27;", "&eacute;"...), the
// text of comments, scripts, styles and of a reading written above a word (ruby) left
// out; a line break (<br>, the end of a block) and every run of blanks become one space;
// no space at either end. An "<" that opens no tag, or an "&" that opens no known
// entity, stays as it is.
QString htmlToPlainText(QStringView html);
