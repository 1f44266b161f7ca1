#include "speech/OpenJTalkFiles.h"

#include "accent/NaistDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
const QString kVoices = QStringLiteral("/usr/share/hts-voice");
const QString kNitech = QStringLiteral("nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice");
} // namespace

bool OpenJTalkFiles::complete() const
{
    return !program.isEmpty() && !dictionary.isEmpty() && !voice.isEmpty();
}

QStringList OpenJTalkFiles::missingPackages() const
{
    QStringList packages;
    if (program.isEmpty())
        packages << QStringLiteral("open-jtalk");
    if (dictionary.isEmpty())
        packages << QStringLiteral("open-jtalk-mecab-naist-jdic");
    if (voice.isEmpty())
        packages << QStringLiteral("hts-voice-nitech-jp-atr503-m001");
    return packages;
}

OpenJTalkFiles openJTalkFiles()
{
    OpenJTalkFiles files;
    files.program = QStandardPaths::findExecutable(QStringLiteral("open_jtalk"));
    const QString dictionary = NaistDictionary::defaultFolder();
    if (QFileInfo::exists(dictionary + QStringLiteral("/sys.dic")))
        files.dictionary = dictionary;
    // The voice Debian ships, else any other one installed beside it.
    const QDir voices(kVoices);
    if (QFileInfo::exists(voices.filePath(kNitech))) {
        files.voice = voices.filePath(kNitech);
    } else {
        for (const QString& folder :
             voices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir inside(voices.filePath(folder));
            const QStringList found =
                inside.entryList({QStringLiteral("*.htsvoice")}, QDir::Files, QDir::Name);
            if (!found.isEmpty()) {
                files.voice = inside.filePath(found.first());
                break;
            }
        }
    }
    return files;
}
