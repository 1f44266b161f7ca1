#include "rules/Pictures.h"

#include <algorithm>

namespace
{
bool endsWithAsciiCaseBlind(QStringView text, QStringView ending)
{
    const auto lower = [](QChar c) {
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
    };
    if (text.size() < ending.size())
        return false;
    const QStringView end = text.last(ending.size());
    return std::equal(end.begin(), end.end(), ending.begin(),
                      [&](QChar a, QChar b) { return lower(a) == b; });
}
} // namespace

bool EstExtensionImage(const QString& name)
{
    return std::any_of(ExtensionsImage.begin(), ExtensionsImage.end(), [&](QStringView extension) {
        return endsWithAsciiCaseBlind(name, extension);
    });
}

bool isPictureExtension(QStringView extension)
{
    return std::any_of(ExtensionsImage.begin(), ExtensionsImage.end(), [&](QStringView known) {
        return extension.size() == known.size() && endsWithAsciiCaseBlind(extension, known);
    });
}

QString withoutDigits(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            result += c;
    }
    return result;
}

QString pictureReading(const QString& name)
{
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QString() : withoutDigits(QStringView(name).first(dot));
}
