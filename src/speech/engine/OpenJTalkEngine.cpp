#include "speech/engine/OpenJTalkEngine.h"

#include "speech/engine/Wav.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSoundEffect>
#include <QUrl>
#include <utility>

OpenJTalkEngine::OpenJTalkEngine(QString program, QString dictionary, QString voice)
    : m_program(std::move(program)), m_dictionary(std::move(dictionary)), m_voice(std::move(voice)),
      m_folder(QDir::tempPath() + QStringLiteral("/mirabanto-XXXXXX"))
{
    m_sound = new QSoundEffect(this);
}

OpenJTalkEngine::~OpenJTalkEngine()
{
    stop();
}

void OpenJTalkEngine::say(const QString& text, const QLocale&)
{
    stop();
    const int serial = ++m_serial;
    const QString file = m_folder.filePath(QStringLiteral("%1.wav").arg(serial));
    m_process = new QProcess(this);
    m_process->setProgram(m_program);
    m_process->setArguments({QStringLiteral("-x"), m_dictionary, QStringLiteral("-m"), m_voice,
                             QStringLiteral("-ow"), file});
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    QProcess* process = m_process;
    connect(process, &QProcess::finished, this,
            [this, process, serial, file](int code, QProcess::ExitStatus status) {
                process->deleteLater();
                if (m_process == process)
                    m_process = nullptr;
                if (status == QProcess::NormalExit && code == 0 && serial == m_serial)
                    synthesised(serial, file);
                else
                    QFile::remove(file);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        if (m_process == process)
            m_process = nullptr;
    });
    process->start();
    // A text is one line for Open JTalk: line breaks inside it would make it several.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    process->write(line.toUtf8() + '\n');
    process->closeWriteChannel();
}

void OpenJTalkEngine::synthesised(int serial, const QString& file)
{
    QFile wav(file);
    if (!wav.open(QIODevice::ReadWrite))
        return;
    const QByteArray trimmed = withoutLeadingSilence(wav.readAll());
    wav.resize(0);
    wav.seek(0);
    wav.write(trimmed);
    wav.close();
    if (serial != m_serial)
        return;
    const QString before = std::exchange(m_playing, file);
    m_sound->setSource(QUrl::fromLocalFile(file));
    m_sound->play();
    if (!before.isEmpty())
        QFile::remove(before);
}

void OpenJTalkEngine::stop()
{
    ++m_serial;
    if (m_process) {
        QProcess* process = std::exchange(m_process, nullptr);
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
        delete process;
    }
    m_sound->stop();
}
