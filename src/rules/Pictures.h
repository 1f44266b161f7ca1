// What makes a file a picture of a set, and the reading a picture's name asks for.
#pragma once

#include <QString>
#include <QStringView>
#include <array>

// The endings of the file names that count as pictures of a set, in the order tried.
inline constexpr std::array<QStringView, 4> ExtensionsImage{u"png", u"jpg", u"jpeg", u"bmp"};

// True when the name ends with one of ExtensionsImage, letters a to z compared
// without regard to case; no dot is looked for.
bool EstExtensionImage(const QString& name);
// True when the text is one of ExtensionsImage, compared as EstExtensionImage does.
bool isPictureExtension(QStringView extension);

// The text without its digits 0 to 9.
QString withoutDigits(QStringView text);
// The reading the review expects for a picture: its name before the first ".",
// without its digits; empty for a name without a dot.
QString pictureReading(const QString& name);
