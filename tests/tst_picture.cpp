// The review window's picture display: the size rule, kinds by extension, the
// errors for pictures that cannot be shown, bitmap transparency and placement.
#include "platform/Errors.h"
#include "platform/PictureBox.h"
#include "support/SpecialFiles.h"
#include "support/TestDir.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTest>
#include <QtEndian>

namespace
{
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A smooth gradient, so that lossy and lossless encodings both have real content.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

QImage filled(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Four quadrants of an 8 x 8 picture: top-left, top-right, bottom-left, bottom-right.
QImage quadrants(const QList<QColor>& colours)
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 4, 4, colours[0]);
    painter.fillRect(4, 0, 4, 4, colours[1]);
    painter.fillRect(0, 4, 4, 4, colours[2]);
    painter.fillRect(4, 4, 4, 4, colours[3]);
    return image;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A real small PNG whose header announces another size, with a valid header checksum.
QByteArray pngAnnouncing(int width, int height)
{
    QByteArray png = encoded(filled(2, 2, Qt::red), "png");
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    qToBigEndian<quint32>(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

QByteArray bmpAnnouncing(int width, int height)
{
    QByteArray bmp = encoded(filled(2, 2, Qt::red), "bmp");
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    qToLittleEndian<qint32>(height, bmp.data() + 22);
    return bmp;
}

// A bitmap whose headers are changed: field at offset (from the file's start) set to value.
QByteArray bmpWith(QByteArray bmp, std::initializer_list<std::pair<int, quint32>> fields)
{
    for (const auto& [offset, value] : fields)
        qToLittleEndian<quint32>(value, bmp.data() + offset);
    return bmp;
}

// A real bitmap of the size, its information header grown to headerSize bytes (zeros
// after the first 40, as the later versions' colour fields may be).
QByteArray bmpWithHeaderSize(QSize size, quint32 headerSize)
{
    QByteArray bmp = encoded(gradient(size.width(), size.height()), "bmp");
    const quint32 extra = headerSize - 40;
    bmp.insert(54, QByteArray(extra, '\0'));
    return bmpWith(bmp, {{2, quint32(bmp.size())},
                         {10, qFromLittleEndian<quint32>(bmp.constData() + 10) + extra},
                         {14, headerSize}});
}

// A 24-bit bitmap with the 12-byte OS/2 core header.
QByteArray coreBitmap(QSize size)
{
    const int rowBytes = (size.width() * 3 + 3) / 4 * 4;
    QByteArray bmp(14 + 12 + rowBytes * size.height(), '\x40');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian<quint32>(bmp.size(), bmp.data() + 2);
    qToLittleEndian<quint32>(0, bmp.data() + 6);
    qToLittleEndian<quint32>(26, bmp.data() + 10);
    qToLittleEndian<quint32>(12, bmp.data() + 14);
    qToLittleEndian<quint16>(size.width(), bmp.data() + 18);
    qToLittleEndian<quint16>(size.height(), bmp.data() + 20);
    qToLittleEndian<quint16>(1, bmp.data() + 22);
    qToLittleEndian<quint16>(24, bmp.data() + 24);
    return bmp;
}

// A display of the review window's size, already showing a picture.
struct ShownPicture {
    ShownPicture()
    {
        box.resize(161, 113);
        writeBytes("old.png", encoded(filled(10, 10, Qt::green), "png"));
        box.loadFromFile("old.png");
    }
    QColor shownAt(int x, int y) { return box.grab().toImage().pixelColor(x, y); }

    PictureBox box;
};

const QColor White(255, 255, 255);
} // namespace

class TestPicture : public QObject
{
    Q_OBJECT
private slots:
    void fittedSize_data();
    void fittedSize();
    void kindFromExtension_data();
    void kindFromExtension();
    void bitmapHeaderVersions_data();
    void bitmapHeaderVersions();
    void unreadablePictureKeepsTheOldOne_data();
    void unreadablePictureKeepsTheOldOne();
    void fileThatCannotBeOpened_data();
    void fileThatCannotBeOpened();
    void fileBeyondTheCapIsRefused();
    void bitmapTransparency_data();
    void bitmapTransparency();
    void twoColourBitmapHasWhiteTransparent();
    void drawnFromTopLeftOnWhite();
    void sharpOnHighDensityScreens();
    void clearing();
};

void TestPicture::fittedSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("expected");
    QTest::addRow("square_enlarged") << QSize(32, 32) << QSize(113, 113);
    QTest::addRow("wide") << QSize(200, 100) << QSize(161, 80);
    QTest::addRow("tall") << QSize(100, 200) << QSize(56, 113);
    QTest::addRow("wide_but_limited_by_height") << QSize(64, 48) << QSize(150, 113);
    QTest::addRow("tall_narrow") << QSize(48, 64) << QSize(84, 113);
    QTest::addRow("exactly_the_area") << QSize(161, 113) << QSize(161, 113);
    QTest::addRow("twice_the_area") << QSize(322, 226) << QSize(161, 113);
    QTest::addRow("one_row_taller") << QSize(161, 114) << QSize(159, 113);
    QTest::addRow("one_column_wider") << QSize(162, 113) << QSize(161, 112);
    QTest::addRow("very_tall") << QSize(1, 1000) << QSize(0, 113);
    QTest::addRow("very_wide") << QSize(1000, 1) << QSize(161, 0);
    QTest::addRow("single_pixel") << QSize(1, 1) << QSize(113, 113);
    QTest::addRow("huge_square") << QSize(20000, 20000) << QSize(113, 113);
    // Whole-number results that floating point would put just below the whole number.
    QTest::addRow("natural_height_narrow") << QSize(31, 113) << QSize(31, 113);
    QTest::addRow("natural_width_low") << QSize(161, 39) << QSize(161, 39);
    QTest::addRow("half_scale") << QSize(62, 226) << QSize(31, 113);
    QTest::addRow("empty") << QSize(0, 0) << QSize(0, 0);
}

void TestPicture::fittedSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, expected);
    QCOMPARE(::fittedSize(picture), expected);
}

void TestPicture::kindFromExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addRow("bmp") << "x.bmp" << QByteArray("bmp") << QSize(40, 30);
    QTest::addRow("bmp_capitals") << "x.BMP" << QByteArray("bmp") << QSize(40, 30);
    QTest::addRow("png_mixed_case") << "x.Png" << QByteArray("png") << QSize(30, 40);
    QTest::addRow("jpg") << "x.jpg" << QByteArray("jpeg") << QSize(16, 16);
    QTest::addRow("jpeg_capitals") << "x.JPEG" << QByteArray("jpeg") << QSize(17, 9);
    QTest::addRow("dotted_folders") << "./kana/set.v2/ka.png" << QByteArray("png") << QSize(8, 8);
    QTest::addRow("large_picture") << "large.png" << QByteArray("png") << QSize(4000, 4000);
}

void TestPicture::kindFromExtension()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    TestDir dir;
    makeDir(QFileInfo(path).path());
    writeBytes(path, encoded(gradient(size.width(), size.height()), format.constData()));
    PictureBox box;
    box.loadFromFile(path);
    QCOMPARE(box.picture().size(), size);
}

void TestPicture::bitmapHeaderVersions_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QTest::addRow("os2_core_header") << coreBitmap(QSize(5, 3)) << QSize(5, 3);
    QTest::addRow("version_4_header") << bmpWithHeaderSize(QSize(7, 4), 108) << QSize(7, 4);
    QTest::addRow("version_5_header") << bmpWithHeaderSize(QSize(6, 9), 124) << QSize(6, 9);
}

void TestPicture::bitmapHeaderVersions()
{
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    TestDir dir;
    writeBytes("x.bmp", content);
    PictureBox box;
    box.loadFromFile("x.bmp");
    QCOMPARE(box.picture().size(), size);
}

void TestPicture::unreadablePictureKeepsTheOldOne_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QByteArray bmp = encoded(gradient(16, 16), "bmp");
    const QByteArray png = encoded(gradient(64, 48), "png");
    const QByteArray jpeg = encoded(gradient(256, 256), "jpeg");
    const QString badBitmap = "Image bitmap incorrecte";
    const QString badPng = "Image PNG incorrecte";
    const QString badJpeg = "Image JPEG incorrecte";
    const QString tooLarge = "Image trop grande (20000 × 20000 pixels)";

    QTest::addRow("unknown_extension")
        << "x.gif" << png << "Extension de fichier image inconnue (.gif)";
    QTest::addRow("unknown_extension_as_written")
        << "x.GiF" << png << "Extension de fichier image inconnue (.GiF)";
    QTest::addRow("key_without_dot_reaches_into_folders")
        << "./kana/set.v2/ka" << QByteArray() << "Extension de fichier image inconnue (.v2/ka)";
    QTest::addRow("unknown_extension_of_missing_file")
        << "absent.ico" << QByteArray() << "Extension de fichier image inconnue (.ico)";
    QTest::addRow("bmp_garbage") << "x.bmp" << QByteArray("not a bitmap at all") << badBitmap;
    QTest::addRow("bmp_zero_bytes") << "x.bmp" << QByteArray("") << badBitmap;
    QTest::addRow("bmp_truncated") << "x.bmp" << bmp.left(bmp.size() - 10) << badBitmap;
    QTest::addRow("bmp_header_only") << "x.bmp" << bmp.left(54) << badBitmap;
    QTest::addRow("png_content_named_bmp") << "x.bmp" << png << badBitmap;
    QTest::addRow("png_zero_bytes") << "x.png" << QByteArray("") << badPng;
    QTest::addRow("png_truncated") << "x.png" << png.left(png.size() / 2) << badPng;
    QTest::addRow("png_garbage") << "x.png" << QByteArray(100, 'x') << badPng;
    QTest::addRow("bmp_content_named_png") << "x.png" << bmp << badPng;
    QTest::addRow("jpeg_zero_bytes") << "x.jpg" << QByteArray("") << badJpeg;
    QTest::addRow("jpeg_truncated") << "x.jpg" << jpeg.left(jpeg.size() / 2) << badJpeg;
    QTest::addRow("jpeg_without_end") << "x.jpeg" << jpeg.left(jpeg.size() - 2) << badJpeg;
    QTest::addRow("png_huge") << "x.png" << pngAnnouncing(20000, 20000) << tooLarge;
    QTest::addRow("bmp_huge") << "x.bmp" << bmpAnnouncing(20000, 20000) << tooLarge;
    // Headers that cannot be right: their numbers are no size to refuse.
    QTest::addRow("bmp_text_after_signature")
        << "x.bmp"
        << "BM" + QByteArray("not a picture at all, just some text").repeated(20) << badBitmap;
    QTest::addRow("bmp_huge_with_unknown_header_size")
        << "x.bmp" << bmpWith(bmpAnnouncing(20000, 20000), {{14, 1000}}) << badBitmap;
    QTest::addRow("bmp_unknown_header_size") << "x.bmp" << bmpWith(bmp, {{14, 41}}) << badBitmap;
    QTest::addRow("bmp_huge_without_colour_plane")
        << "x.bmp" << bmpWith(bmpAnnouncing(20000, 20000), {{26, 0x180000}}) << badBitmap;
    QTest::addRow("bmp_huge_with_unknown_bit_count")
        << "x.bmp" << bmpWith(bmpAnnouncing(20000, 20000), {{26, 0x70001}}) << badBitmap;
}

void TestPicture::unreadablePictureKeepsTheOldOne()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TestDir dir;
    ShownPicture display;
    const QImage before = display.box.picture();
    if (!content.isNull()) {
        makeDir(QFileInfo(path).path());
        writeBytes(path, content);
    }
    try {
        display.box.loadFromFile(path);
        QFAIL("no error raised");
    } catch (const EInvalidGraphic& error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(display.box.picture(), before);
    QCOMPARE(display.shownAt(5, 5), QColor(Qt::green));
}

void TestPicture::fileThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("fromWorkingDir");
    QTest::addColumn<QString>("cause");
    QTest::addRow("missing") << "missing.png"
                             << ""
                             << "missing.png"
                             << "Le fichier spécifié est introuvable";
    QTest::addRow("missing_folder") << "./kana/set/ka.bmp"
                                    << ""
                                    << "kana/set/ka.bmp"
                                    << "Le chemin d'accès spécifié est introuvable";
    QTest::addRow("folder") << "x.png"
                            << "folder"
                            << "x.png"
                            << "Accès refusé";
    // Nothing that is not a plain file is waited on or read without end.
    QTest::addRow("fifo") << "./ka.png"
                          << "fifo"
                          << "ka.png"
                          << "Accès refusé";
    QTest::addRow("link_to_fifo") << "ka.bmp"
                                  << "link_to_fifo"
                                  << "ka.bmp"
                                  << "Accès refusé";
    QTest::addRow("socket") << "ka.jpg"
                            << "socket"
                            << "ka.jpg"
                            << "Accès refusé";
    QTest::addRow("link_to_dev_zero") << "ka.bmp"
                                      << "/dev/zero"
                                      << "ka.bmp"
                                      << "Accès refusé";
    QTest::addRow("link_to_dev_urandom") << "ka.png"
                                         << "/dev/urandom"
                                         << "ka.png"
                                         << "Accès refusé";
}

void TestPicture::fileThatCannotBeOpened()
{
    QFETCH(QString, path);
    QFETCH(QString, make);
    QFETCH(QString, fromWorkingDir);
    QFETCH(QString, cause);
    TestDir dir;
    ShownPicture display;
    const QImage before = display.box.picture();
    if (make == "folder") {
        makeDir(path);
    } else if (make == "fifo") {
        makeFifo(path);
    } else if (make == "link_to_fifo") {
        makeFifo("fifo");
        makeLink("fifo", path);
    } else if (make == "socket") {
        makeSocket(path);
    } else if (make.startsWith("/dev/")) {
        makeLink(make, path);
    }
    const QString start =
        "Impossible d'ouvrir le fichier \"" + QDir::currentPath() + "/" + fromWorkingDir + "\". ";
    try {
        display.box.loadFromFile(path);
        QFAIL("no error raised");
    } catch (const EFOpenError& error) {
        QCOMPARE(error.message(), start + cause);
    }
    QCOMPARE(display.box.picture(), before);
}

// Read up to the cap and refused beyond it, before anything is decoded. The file is
// sparse: it takes no room on the disk.
void TestPicture::fileBeyondTheCapIsRefused()
{
    TestDir dir;
    ShownPicture display;
    writeBytes("ka.png", encoded(quadrants({Qt::black, Qt::red, Qt::black, Qt::blue}), "png"));
    display.box.loadFromFile("ka.png");
    const QImage before = display.box.picture();
    QFile big("grand.png");
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(encoded(quadrants({Qt::black, Qt::red, Qt::black, Qt::blue}), "png"));
    QVERIFY(big.resize(32 * 1024 * 1024 + 1));
    big.close();
    try {
        display.box.loadFromFile("grand.png");
        QFAIL("no error raised");
    } catch (const EInvalidGraphic& error) {
        QCOMPARE(error.message(), "Fichier image trop volumineux (plus de 32 Mo)");
    }
    QCOMPARE(display.box.picture(), before);
}

void TestPicture::bitmapTransparency_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QList<QColor>>("picture");
    QTest::addColumn<QList<QColor>>("shown");
    const QColor black(0, 0, 0), red(255, 0, 0), blue(0, 0, 255);
    QTest::addRow("bmp_black_corner") << QByteArray("bmp") << QList<QColor>{black, red, black, blue}
                                      << QList<QColor>{White, red, White, blue};
    QTest::addRow("bmp_red_corner") << QByteArray("bmp") << QList<QColor>{black, red, red, blue}
                                    << QList<QColor>{black, White, White, blue};
    QTest::addRow("png_is_opaque") << QByteArray("png") << QList<QColor>{black, red, black, blue}
                                   << QList<QColor>{black, red, black, blue};
}

void TestPicture::bitmapTransparency()
{
    QFETCH(QByteArray, format);
    QFETCH(QList<QColor>, picture);
    QFETCH(QList<QColor>, shown);
    TestDir dir;
    const QString path = "q." + format;
    writeBytes(path, encoded(quadrants(picture), format.constData()));
    PictureBox box;
    box.resize(161, 113);
    box.loadFromFile(path);
    const QImage image = box.grab().toImage();
    // The 8 x 8 picture is drawn 113 x 113: quadrant centres at 28 and 84.
    QCOMPARE(image.pixelColor(28, 28), shown[0]);
    QCOMPARE(image.pixelColor(84, 28), shown[1]);
    QCOMPARE(image.pixelColor(28, 84), shown[2]);
    QCOMPARE(image.pixelColor(84, 84), shown[3]);
}

void TestPicture::twoColourBitmapHasWhiteTransparent()
{
    TestDir dir;
    QImage mono(8, 8, QImage::Format_Mono);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            mono.setPixel(x, y, 1);
    writeBytes("mono.bmp", encoded(mono, "bmp"));
    PictureBox box;
    box.resize(161, 113);
    box.loadFromFile("mono.bmp");
    // The bottom-left pixel is black, yet white is the transparent colour.
    QCOMPARE(qAlpha(box.picture().pixel(7, 0)), 0);
    QCOMPARE(box.grab().toImage().pixelColor(28, 84), QColor(0, 0, 0));
}

void TestPicture::drawnFromTopLeftOnWhite()
{
    TestDir dir;
    writeBytes("wide.png", encoded(filled(200, 100, Qt::red), "png"));
    PictureBox box;
    box.resize(161, 113);
    box.loadFromFile("wide.png");
    const QImage image = box.grab().toImage();
    const QColor red(255, 0, 0);
    QCOMPARE(image.pixelColor(0, 0), red);
    QCOMPARE(image.pixelColor(160, 0), red);
    QCOMPARE(image.pixelColor(0, 79), red);
    QCOMPARE(image.pixelColor(0, 80), White);
    QCOMPARE(image.pixelColor(0, 90), White);
    QCOMPARE(image.pixelColor(160, 112), White);
}

void TestPicture::sharpOnHighDensityScreens()
{
    // Columns alternating black and red at twice the area's size: at a device pixel
    // ratio of 2 each column lands on one device pixel, unless it was scaled down first.
    TestDir dir;
    QImage stripes(322, 226, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
    writeBytes("stripes.png", encoded(stripes, "png"));
    PictureBox box;
    box.resize(161, 113);
    box.loadFromFile("stripes.png");
    QImage device(322, 226, QImage::Format_RGB32);
    device.setDevicePixelRatio(2);
    box.render(&device);
    QCOMPARE(device.pixelColor(100, 50), QColor(0, 0, 0));
    QCOMPARE(device.pixelColor(101, 50), QColor(255, 0, 0));
}

void TestPicture::clearing()
{
    TestDir dir;
    ShownPicture display;
    QVERIFY(display.box.hasPicture());
    display.box.clearPicture();
    QVERIFY(!display.box.hasPicture());
    QCOMPARE(display.shownAt(5, 5), White);
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
