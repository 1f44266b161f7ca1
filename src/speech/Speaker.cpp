#include "speech/Speaker.h"

#include "speech/DesktopSpeaker.h"
#include "speech/OpenJTalkFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QSettings>

namespace
{
Speaker* g_replacement = nullptr;
QPointer<DesktopSpeaker> g_desktop;

const QString kVoiceKey = QStringLiteral("parole/voix");
const QString kOpenJTalk = QStringLiteral("open-jtalk");
const QString kDesktop = QStringLiteral("bureau");

// Whether the desktop's voice has what it needs installed: Qt's plugin for
// speech-dispatcher and speech-dispatcher's espeak-ng module.
bool desktopVoicePackages()
{
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/texttospeech/libqtexttospeech_speechd.so");
    return QFileInfo::exists(plugin) &&
           QFileInfo::exists(QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"));
}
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

QList<Voice> Speaker::voices() const
{
    return available().value_or(false) ? QList<Voice>{Voice::Desktop} : QList<Voice>{};
}

Voice Speaker::voice() const
{
    const std::optional<Voice> chosen = chosenVoice();
    const QList<Voice> found = voices();
    if (!found.isEmpty())
        return chosen && found.contains(*chosen) ? *chosen : found.first();
    if (chosen)
        return *chosen;
    return openJTalkFiles().complete() ? Voice::OpenJTalk : Voice::Desktop;
}

QLocale japanese()
{
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

QString missingVoiceAdvice()
{
    return missingVoiceAdvice(desktopVoicePackages(), openJTalkFiles().missingPackages());
}

QString missingVoiceAdvice(bool desktopPackages, const QStringList& openJTalkMissing)
{
    const QString openJTalk =
        openJTalkMissing.isEmpty()
            ? QStringLiteral("Open JTalk est installé mais n'a pas pu être utilisé.")
            : QStringLiteral("Pour la voix naturelle Open JTalk, installez %1 (la voix "
                             "hts-voice-nitech-jp-atr503-m001 est dans la section contrib de "
                             "Debian, à activer dans les sources d'APT).")
                  .arg(openJTalkMissing.join(QStringLiteral(", ")));
    if (!desktopPackages)
        return QStringLiteral("Aucune voix japonaise n'a été trouvée sur cet ordinateur\u00A0: "
                              "aucun paquet de synthèse vocale japonaise n'est installé. ") +
               openJTalk +
               QStringLiteral(" Pour la voix du bureau, installez les paquets "
                              "speech-dispatcher-espeak-ng et qt6-speech-speechd-plugin (par "
                              "exemple\u00A0: sudo apt install speech-dispatcher-espeak-ng "
                              "qt6-speech-speechd-plugin), puis relancez Mirabanto.");
    return QStringLiteral("Aucune voix japonaise n'a été trouvée sur cet ordinateur\u00A0: les "
                          "paquets de la voix du bureau sont installés, mais speech-dispatcher "
                          "n'offre aucune voix japonaise (il n'est pas configuré, ou ne démarre "
                          "pas\u00A0; essayez «\u00A0spd-say -l ja こんにちは\u00A0» et "
                          "«\u00A0spd-conf\u00A0»). ") +
           openJTalk + QStringLiteral(" Puis relancez Mirabanto.");
}

QString voiceName(Voice voice)
{
    return voice == Voice::OpenJTalk ? QStringLiteral("Open JTalk")
                                     : QStringLiteral("voix du bureau");
}

std::optional<Voice> chosenVoice()
{
    const QSettings settings(QStringLiteral("Mirabanto"), QStringLiteral("Mirabanto"));
    const QString value = settings.value(kVoiceKey).toString();
    if (value == kOpenJTalk)
        return Voice::OpenJTalk;
    if (value == kDesktop)
        return Voice::Desktop;
    return std::nullopt;
}

void chooseVoice(Voice voice)
{
    QSettings settings(QStringLiteral("Mirabanto"), QStringLiteral("Mirabanto"));
    settings.setValue(kVoiceKey, voice == Voice::OpenJTalk ? kOpenJTalk : kDesktop);
}
