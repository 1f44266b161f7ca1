// Open JTalk's voice: each text synthesised by the open_jtalk program into a WAV file of
// a private temporary folder (removed with the engine), its leading silence cut, then
// played through Qt Multimedia. A new text cuts short the one before, whether it is
// still being synthesised or already heard.
#pragma once

#include "speech/SpeechEngine.h"

#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>

class QProcess;
class QSoundEffect;

class OpenJTalkEngine : public QObject, public SpeechEngine
{
public:
    OpenJTalkEngine(QString program, QString dictionary, QString voice);
    ~OpenJTalkEngine() override;

    bool isValid() const { return m_folder.isValid(); }

    void say(const QString& text, const QLocale& language) override;
    void stop() override;

private:
    void synthesised(int serial, const QString& file);

    QString m_program;
    QString m_dictionary;
    QString m_voice;
    QTemporaryDir m_folder;
    QProcess* m_process = nullptr;
    QSoundEffect* m_sound = nullptr;
    int m_serial = 0;
    QString m_playing;
};
