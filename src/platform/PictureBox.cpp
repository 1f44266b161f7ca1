#include "platform/PictureBox.h"

#include "platform/Appearance.h"
#include "platform/Errors.h"
#include "rules/Pictures.h"
#include "store/FileReplace.h"
#include "store/SystemError.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace
{
// Larger pictures are refused before decoding: 25 million pixels is far beyond any
// kana picture and stays well inside the reader's own memory limit.
constexpr qint64 MaxPixels = 25'000'000;
// A file is read up to this many bytes: far beyond any kana picture in any of the kinds.
constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;

enum class Kind { Bmp, Png, Jpeg };

const char* formatOf(Kind kind)
{
    return kind == Kind::Bmp ? "bmp" : kind == Kind::Png ? "png" : "jpeg";
}

QString badContent(Kind kind)
{
    return kind == Kind::Bmp   ? QStringLiteral("Image bitmap incorrecte")
           : kind == Kind::Png ? QStringLiteral("Image PNG incorrecte")
                               : QStringLiteral("Image JPEG incorrecte");
}

// The part after the last "."; slashes do not end it, so a name without a dot
// takes part of its folders along.
QString extensionPart(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1);
}

Kind kindOf(const QString& path)
{
    const QString extension = extensionPart(path);
    if (!isPictureExtension(extension))
        throw EInvalidGraphic(
            QStringLiteral("Extension de fichier image inconnue (.%1)").arg(extension));
    if (extension.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        return Kind::Bmp;
    if (extension.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        return Kind::Png;
    return Kind::Jpeg;
}

QString withoutTrailingBlanksAndStops(QString text)
{
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Why a picture file could not be opened, in the learner's language: the usual three as
// the desktop the program was written for words them, the others from the French table
// of system errors.
QString openFailureCause(const QString& path, int error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return info.absoluteDir().exists()
                   ? QStringLiteral("Le fichier spécifié est introuvable")
                   : QStringLiteral("Le chemin d'accès spécifié est introuvable");
    }
    if (info.isDir() || !info.isReadable())
        return QStringLiteral("Accès refusé");
    return withoutTrailingBlanksAndStops(asSentence(systemErrorText(error)));
}

quint32 littleEndian32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// What a bitmap's headers announce: its size and where and how long its pixels are.
struct BitmapLayout {
    bool valid = false;
    qint64 width = 0, height = 0, pixelsAt = 0, pixelBytes = 0;
};

constexpr int BitmapHeadersSize = 14 + 40;

// The header sizes that bitmap versions have: the OS/2 core header (12), the Windows
// information header (40) and its later versions, and the OS/2 2.x header (64).
bool isBitmapHeaderSize(quint32 size)
{
    for (const quint32 known : {12, 40, 52, 56, 64, 108, 124}) {
        if (size == known)
            return true;
    }
    return false;
}

// A bit count of a bitmap version; none at all only for a bitmap that holds a JPEG or
// PNG picture.
bool isBitmapBitCount(qint64 bitCount, qint64 compression)
{
    constexpr qint64 Jpeg = 4, Png = 5;
    if (bitCount == 0)
        return compression == Jpeg || compression == Png;
    return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
           bitCount == 24 || bitCount == 32;
}

// The layout, valid only when the headers can be right: a known header size, one colour
// plane, a known bit count and a picture at least one pixel wide and high. Garbage
// after "BM" is refused here, before its numbers are taken for a size.
BitmapLayout bitmapLayout(const QByteArray& bytes)
{
    constexpr int FileHeader = 14;
    if (bytes.size() < FileHeader + 4 || !bytes.startsWith("BM"))
        return {};
    const quint32 infoSize = littleEndian32(bytes, FileHeader);
    if (!isBitmapHeaderSize(infoSize))
        return {};
    BitmapLayout layout;
    qint64 planes = 0, bitCount = 0, compression = 0, compressedSize = 0;
    if (infoSize == 12 && bytes.size() >= FileHeader + 12) {
        layout.width = qFromLittleEndian<quint16>(bytes.constData() + 18);
        layout.height = qFromLittleEndian<quint16>(bytes.constData() + 20);
        planes = qFromLittleEndian<quint16>(bytes.constData() + 22);
        bitCount = qFromLittleEndian<quint16>(bytes.constData() + 24);
    } else if (infoSize >= 40 && bytes.size() >= FileHeader + 40) {
        layout.width = qFromLittleEndian<qint32>(bytes.constData() + 18);
        layout.height = std::abs(qint64(qFromLittleEndian<qint32>(bytes.constData() + 22)));
        planes = qFromLittleEndian<quint16>(bytes.constData() + 26);
        bitCount = qFromLittleEndian<quint16>(bytes.constData() + 28);
        compression = littleEndian32(bytes, 30);
        compressedSize = littleEndian32(bytes, 34);
    } else {
        return {};
    }
    constexpr quint32 Rle8 = 1, Rle4 = 2;
    layout.valid = layout.width > 0 && layout.height > 0 && planes == 1 &&
                   isBitmapBitCount(bitCount, compression);
    layout.pixelsAt = littleEndian32(bytes, 10);
    layout.pixelBytes = (compression == Rle8 || compression == Rle4)
                            ? compressedSize
                            : (layout.width * bitCount + 31) / 32 * 4 * layout.height;
    return layout;
}

// The size the file announces, read from its headers alone. The bitmap decoder
// does not tell the size of the very large bitmaps it will not read, so bitmaps
// are measured here.
QSize announcedSize(QIODevice* file, Kind kind)
{
    if (kind == Kind::Bmp) {
        const BitmapLayout layout = bitmapLayout(file->peek(BitmapHeadersSize));
        if (!layout.valid)
            return {};
        return {int(qMin<qint64>(layout.width, INT_MAX)),
                int(qMin<qint64>(layout.height, INT_MAX))};
    }
    QImageReader header(file, formatOf(kind));
    header.setAutoDetectImageFormat(false);
    const QSize size = header.size();
    file->seek(0);
    return size;
}

void refuseHugePicture(QSize size)
{
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        throw EInvalidGraphic(QStringLiteral("Image trop grande (%1 × %2 pixels)")
                                  .arg(size.width())
                                  .arg(size.height()));
}

// The decoder fills a bitmap cut short with blank rows; a file that does not hold
// all the pixels its header announces is refused instead.
bool bitmapIsComplete(const QByteArray& bytes)
{
    const BitmapLayout layout = bitmapLayout(bytes);
    return layout.valid && layout.pixelsAt + layout.pixelBytes <= bytes.size();
}

// The decoder makes up an end for a JPEG cut short; the last scan must be followed
// by a real end-of-image marker. Scan data never holds these two markers, as every
// 0xFF byte in it is stuffed.
bool jpegIsComplete(const QByteArray& bytes)
{
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA"));
    return lastScan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9"), lastScan) >= 0;
}

QImage decode(const QByteArray& bytes, Kind kind)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatOf(kind));
    reader.setAutoDetectImageFormat(false);
    QImage image;
    const bool complete = (kind != Kind::Bmp || bitmapIsComplete(bytes)) &&
                          (kind != Kind::Jpeg || jpegIsComplete(bytes));
    if (!complete || !reader.read(&image))
        throw EInvalidGraphic(badContent(kind));
    return image;
}

// Only a plain file is read, and never waited on: a FIFO, a device or a socket (or a
// link to one) is refused as a folder is, before it is opened. The reading stops past
// MaxFileBytes, so an endless or enormous file cannot fill the memory.
QByteArray readPictureFile(const QString& path)
{
    QByteArray bytes;
    int error = 0;
    switch (readPlainFile(path, bytes, MaxFileBytes, &error)) {
    case PlainFileRead::Read:
        return bytes;
    case PlainFileRead::Missing:
    case PlainFileRead::Refused:
        throw EFOpenError(QFileInfo(path).absoluteFilePath(), openFailureCause(path, error));
    case PlainFileRead::Folder:
    case PlainFileRead::NotPlain:
        throw EFOpenError(QFileInfo(path).absoluteFilePath(), QStringLiteral("Accès refusé"));
    case PlainFileRead::TooLarge:
        break;
    }
    throw EInvalidGraphic(QStringLiteral("Fichier image trop volumineux (plus de %1 Mo)")
                              .arg(MaxFileBytes / (1024 * 1024)));
}
} // namespace

// In a bitmap every pixel of the bottom-left pixel's colour is transparent; a
// two-colour bitmap uses white. PNG keeps its own alpha channel; JPEG has none and
// stays opaque.
QImage withBitmapTransparency(const QImage& bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent =
        bitmap.depth() == 1 ? qRgb(255, 255, 255) : image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + image.width(), transparent, QRgb(0));
    }
    return image;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Colours::White);
    setPalette(white);
    setAutoFillBackground(true);
}

void PictureBox::loadFromFile(const QString& path)
{
    const Kind kind = kindOf(path);
    const QByteArray bytes = readPictureFile(path);
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    refuseHugePicture(announcedSize(&file, kind));
    const QImage image = decode(bytes, kind);
    m_image = kind == Kind::Bmp ? withBitmapTransparency(image) : image;
    update();
}

void PictureBox::clearPicture()
{
    m_image = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    // The full-resolution picture is scaled at paint time, so it stays sharp on
    // high-density screens.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), fittedSize(m_image.size(), size())), m_image);
}

// The proportional fit, worked in whole numbers: w / (w / h) in floating point
// can land just below a whole result (a 31 x 113 picture would shrink to 30 x 113).
QSize fittedSize(QSize picture, QSize area)
{
    const qint64 w = picture.width(), h = picture.height();
    const qint64 areaW = area.width(), areaH = area.height();
    if (w <= 0 || h <= 0)
        return {0, 0};
    qint64 fitW = 0, fitH = 0;
    if (w > h) {
        fitW = areaW;
        fitH = areaW * h / w;
        if (fitH > areaH) {
            fitH = areaH;
            fitW = areaH * w / h;
        }
    } else {
        fitH = areaH;
        fitW = areaH * w / h;
        if (fitW > areaW) {
            fitW = areaW;
            fitH = areaW * h / w;
        }
    }
    return {int(fitW), int(fitH)};
}
