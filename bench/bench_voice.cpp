// Time from a request to the start of the sound, for one word, with Open JTalk and with
// espeak-ng (the desktop's voice as Debian sets it up) in the same run.
// Open JTalk: its program is started as the speech module starts it, its WAV file read and
// its leading silence cut, then played with Qt Multimedia: the time runs until the sound
// effect reports it is playing (with a sound server; without one, until the file is ready).
// espeak-ng: its program, with the Japanese voice speech-dispatcher's module uses, writing
// its samples as they come; the time runs until its first sample that is not silence.
// Each voice says the word ten times, one after the other; the median and the fastest are
// printed. Usage: bench_voice [word]
#include "speech/OpenJTalkFiles.h"
#include "speech/engine/Wav.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cstdio>

namespace
{

constexpr int kRuns = 10;

struct Figures {
    qint64 median = 0;
    qint64 fastest = 0;
};

Figures figuresOf(QList<qint64> times)
{
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.first()};
}

// Open JTalk, request to playing; the last time the file was ready, in *ready.
qint64 openJTalkOnce(const OpenJTalkFiles& files, const QString& word, const QString& folder,
                     int run, bool sound, qint64* ready)
{
    QElapsedTimer clock;
    clock.start();
    const QString file = folder + QStringLiteral("/%1.wav").arg(run);
    QProcess process;
    process.start(files.program, {QStringLiteral("-x"), files.dictionary, QStringLiteral("-m"),
                                  files.voice, QStringLiteral("-ow"), file});
    process.write(word.toUtf8() + '\n');
    process.closeWriteChannel();
    process.waitForFinished(-1);
    QFile wav(file);
    if (!wav.open(QIODevice::ReadWrite))
        return -1;
    const QByteArray trimmed = withoutLeadingSilence(wav.readAll());
    wav.resize(0);
    wav.seek(0);
    wav.write(trimmed);
    wav.close();
    *ready = clock.elapsed();
    if (!sound)
        return *ready;
    QSoundEffect effect;
    QEventLoop loop;
    qint64 playing = -1;
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (effect.isPlaying() && playing < 0) {
            playing = clock.elapsed();
            loop.quit();
        }
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(file));
    effect.play();
    loop.exec();
    effect.stop();
    return playing;
}

// espeak-ng, request to its first sample above silence.
qint64 espeakOnce(const QString& word)
{
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(QStringLiteral("espeak-ng"),
                  {QStringLiteral("-v"), QStringLiteral("ja"), QStringLiteral("--stdout"), word});
    QByteArray bytes;
    qsizetype at = 44; // after the WAV header
    while (process.waitForReadyRead(5000) || process.bytesAvailable() > 0) {
        bytes += process.readAllStandardOutput();
        for (; at + 1 < bytes.size(); at += 2) {
            const qint16 sample = qFromLittleEndian<qint16>(bytes.constData() + at);
            if (sample > 500 || sample < -500) {
                const qint64 time = clock.elapsed();
                process.kill();
                process.waitForFinished();
                return time;
            }
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString word = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("ガッコー");
    const OpenJTalkFiles files = openJTalkFiles();
    if (!files.complete()) {
        std::fprintf(stderr, "bench_voice: Open JTalk is missing (%s)\n",
                     qPrintable(files.missingPackages().join(QStringLiteral(", "))));
        return 1;
    }
    QTemporaryDir folder;
    const bool sound = !QMediaDevices::audioOutputs().isEmpty();
    QList<qint64> openJTalk;
    QList<qint64> openJTalkReady;
    QList<qint64> espeak;
    for (int run = 0; run < kRuns; ++run) {
        qint64 ready = 0;
        openJTalk << openJTalkOnce(files, word, folder.path(), run, sound, &ready);
        openJTalkReady << ready;
        espeak << espeakOnce(word);
    }
    if (openJTalk.contains(-1) || espeak.contains(-1)) {
        std::fprintf(stderr, "bench_voice: a voice gave no sound\n");
        return 1;
    }
    const Figures jtalk = figuresOf(openJTalk);
    const Figures file = figuresOf(openJTalkReady);
    const Figures espeakNg = figuresOf(espeak);
    std::printf("word: %s, %d runs each, milliseconds from the request\n", qPrintable(word), kRuns);
    std::printf("Open JTalk, file ready:        median %4lld  fastest %4lld\n",
                static_cast<long long>(file.median), static_cast<long long>(file.fastest));
    std::printf("Open JTalk, %s median %4lld  fastest %4lld\n",
                sound ? "playing:            " : "(no sound server)   ",
                static_cast<long long>(jtalk.median), static_cast<long long>(jtalk.fastest));
    std::printf("espeak-ng, first sound:        median %4lld  fastest %4lld\n",
                static_cast<long long>(espeakNg.median), static_cast<long long>(espeakNg.fastest));
    return 0;
}
