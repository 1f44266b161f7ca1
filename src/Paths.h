// The paths of the working directory, formed from a set's or a list's name as it
// stands in its list box; both windows build every path through these.
#pragma once

#include <QString>

QString setFolder(const QString& set);
QString setScoreFile(const QString& set);
QString listScoreFile(const QString& list);
