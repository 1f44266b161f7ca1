#include "speech/engine/Wav.h"

#include <QtEndian>
#include <algorithm>

namespace
{

quint32 readU32(const char* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

quint16 readU16(const char* bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

// A sample louder than this (about -36 dB) is sound.
constexpr int kThreshold = 500;
constexpr int kKeptMilliseconds = 10;

} // namespace

QByteArray withoutLeadingSilence(const QByteArray& wav)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return wav;
    QByteArray format;
    qsizetype dataAt = -1;
    qsizetype dataSize = 0;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype size = readU32(wav.constData() + at + 4);
        if (size > wav.size() - at - 8)
            return wav;
        if (id == "fmt ")
            format = wav.mid(at + 8, size);
        else if (id == "data") {
            dataAt = at + 8;
            dataSize = size;
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (format.size() < 16 || dataAt < 0)
        return wav;
    const quint16 encoding = readU16(format.constData());
    const quint16 channels = readU16(format.constData() + 2);
    const quint32 rate = readU32(format.constData() + 4);
    const quint16 bits = readU16(format.constData() + 14);
    if (encoding != 1 || bits != 16 || channels == 0 || rate == 0)
        return wav;
    const qsizetype frame = 2 * channels;
    const qsizetype frames = dataSize / frame;
    qsizetype first = frames;
    for (qsizetype i = 0; i < frames * channels && first == frames; ++i) {
        const qint16 sample = qFromLittleEndian<qint16>(wav.constData() + dataAt + 2 * i);
        if (sample > kThreshold || sample < -kThreshold)
            first = i / channels;
    }
    if (first == frames)
        return wav;
    first = std::max<qsizetype>(0, first - qsizetype(rate) * kKeptMilliseconds / 1000);
    const QByteArray samples = wav.mid(dataAt + first * frame, (frames - first) * frame);
    QByteArray out;
    const auto u32 = [&out](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    out.append("RIFF");
    u32(quint32(4 + 8 + format.size() + 8 + samples.size()));
    out.append("WAVEfmt ");
    u32(quint32(format.size()));
    out.append(format);
    out.append("data");
    u32(quint32(samples.size()));
    out.append(samples);
    return out;
}
