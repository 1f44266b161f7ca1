#include "speech/Speaker.h"

#include "speech/DesktopSpeaker.h"

#include <QCoreApplication>
#include <QPointer>

namespace
{
Speaker* g_replacement = nullptr;
QPointer<DesktopSpeaker> g_desktop;
} // namespace

Speaker& speaker()
{
    if (g_replacement)
        return *g_replacement;
    // Owned by the application object, so that its thread ends before the program does.
    if (!g_desktop)
        g_desktop = new DesktopSpeaker(QCoreApplication::instance());
    return *g_desktop;
}

void setSpeaker(Speaker* replacement)
{
    g_replacement = replacement;
}

QString Speaker::unavailableAdvice() const
{
    return missingVoiceAdvice();
}

QLocale japanese()
{
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

QString missingVoiceAdvice()
{
    return QStringLiteral("Aucune voix japonaise n'a été trouvée sur cet ordinateur. Installez "
                          "les paquets speech-dispatcher-espeak-ng et qt6-speech-speechd-plugin "
                          "(par exemple\u00A0: sudo apt install speech-dispatcher-espeak-ng "
                          "qt6-speech-speechd-plugin), puis relancez Mirabanto.");
}
