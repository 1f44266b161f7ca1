// Generates the demo working directory: the two syllabaries as PNG picture sets, a
// small BMP set that shows the transparent background colour, and vocabulary lists.
// Run by hand (make_demo <demo folder>); its output is committed, so that running the
// program needs no Japanese font. Drawing needs Debian's fonts-ipafont-gothic.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringEncoder>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace
{

const char* const kFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// Larger than the 161 x 113 display area, so that pictures stay sharp on screens
// scaled by 2.
const int kSide = 256;

struct Kana {
    const char* reading; // file name: a second kana of the same reading carries "2"
    const char* hiragana;
    const char* katakana;
};

// The 46 basic kana in gojūon order with their Hepburn readings.
const Kana kKana[] = {
    {"a", "あ", "ア"},   {"i", "い", "イ"},   {"u", "う", "ウ"},  {"e", "え", "エ"},
    {"o", "お", "オ"},   {"ka", "か", "カ"},  {"ki", "き", "キ"}, {"ku", "く", "ク"},
    {"ke", "け", "ケ"},  {"ko", "こ", "コ"},  {"sa", "さ", "サ"}, {"shi", "し", "シ"},
    {"su", "す", "ス"},  {"se", "せ", "セ"},  {"so", "そ", "ソ"}, {"ta", "た", "タ"},
    {"chi", "ち", "チ"}, {"tsu", "つ", "ツ"}, {"te", "て", "テ"}, {"to", "と", "ト"},
    {"na", "な", "ナ"},  {"ni", "に", "ニ"},  {"nu", "ぬ", "ヌ"}, {"ne", "ね", "ネ"},
    {"no", "の", "ノ"},  {"ha", "は", "ハ"},  {"hi", "ひ", "ヒ"}, {"fu", "ふ", "フ"},
    {"he", "へ", "ヘ"},  {"ho", "ほ", "ホ"},  {"ma", "ま", "マ"}, {"mi", "み", "ミ"},
    {"mu", "む", "ム"},  {"me", "め", "メ"},  {"mo", "も", "モ"}, {"ya", "や", "ヤ"},
    {"yu", "ゆ", "ユ"},  {"yo", "よ", "ヨ"},  {"ra", "ら", "ラ"}, {"ri", "り", "リ"},
    {"ru", "る", "ル"},  {"re", "れ", "レ"},  {"ro", "ろ", "ロ"}, {"wa", "わ", "ワ"},
    {"o2", "を", "ヲ"},  {"n", "ん", "ン"},
};

// The vowels of the BMP set, each on a background of its own colour.
const struct {
    const char* reading;
    const char* kana;
    QRgb background;
    QRgb disc;
} kBmpKana[] = {
    {"a", "あ", qRgb(255, 0, 255), qRgb(255, 220, 120)},
    {"i", "い", qRgb(0, 200, 0), qRgb(160, 210, 255)},
    {"u", "う", qRgb(0, 160, 255), qRgb(255, 190, 200)},
    {"e", "え", qRgb(255, 128, 0), qRgb(200, 240, 170)},
    {"o", "お", qRgb(128, 0, 255), qRgb(255, 240, 150)},
};

struct Pair {
    const char* french;
    const char* japanese;
};

const Pair kAnimaux[] = {
    {"chat", "neko"},        {"chien", "inu"},   {"oiseau", "tori"},    {"poisson", "sakana"},
    {"cheval", "uma"},       {"vache", "ushi"},  {"cochon", "buta"},    {"souris", "nezumi"},
    {"lapin", "usagi"},      {"singe", "saru"},  {"ours", "kuma"},      {"renard", "kitsune"},
    {"éléphant", "zou"},     {"tigre", "tora"},  {"lion", "raion"},     {"serpent", "hebi"},
    {"grenouille", "kaeru"}, {"tortue", "kame"}, {"mouton", "hitsuji"}, {"canard", "ahiru"},
};

const Pair kCouleurs[] = {
    {"rouge", "aka"},       {"bleu", "ao"},
    {"blanc", "shiro"},     {"noir", "kuro"},
    {"jaune", "kiiro"},     {"vert", "midori"},
    {"marron", "chairo"},   {"rose", "pinku"},
    {"violet", "murasaki"}, {"gris", "haiiro"},
    {"orange", "orenji"},   {"doré", "kiniro"},
    {"argenté", "giniro"},  {"bleu clair", "mizuiro"},
    {"couleur", "iro"},
};

const Pair kNombres[] = {
    {"zéro", "zero"},       {"un", "ichi"},     {"deux", "ni"},       {"trois", "san"},
    {"quatre", "yon"},      {"cinq", "go"},     {"six", "roku"},      {"sept", "nana"},
    {"huit", "hachi"},      {"neuf", "kyuu"},   {"dix", "juu"},       {"onze", "juuichi"},
    {"douze", "juuni"},     {"vingt", "nijuu"}, {"trente", "sanjuu"}, {"quarante", "yonjuu"},
    {"cinquante", "gojuu"}, {"cent", "hyaku"},  {"mille", "sen"},     {"dix mille", "man"},
};

const Pair kAnimauxKana[] = {
    {"chat", "ねこ"},   {"chien", "いぬ"},   {"oiseau", "とり"},   {"poisson", "さかな"},
    {"cheval", "うま"}, {"vache", "うし"},   {"souris", "ねずみ"}, {"lapin", "うさぎ"},
    {"singe", "さる"},  {"ours", "くま"},    {"renard", "きつね"}, {"éléphant", "ぞう"},
    {"tigre", "とら"},  {"serpent", "へび"}, {"tortue", "かめ"},
};

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "make_demo: %s\n", qPrintable(what));
    std::exit(1);
}

void save(const QImage& image, const QString& path, const char* format)
{
    if (!image.save(path, format))
        fail(QStringLiteral("cannot write %1").arg(path));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

void drawGlyph(QPainter& painter, const QFont& font, const char* kana)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, QString::fromUtf8(kana));
}

QImage kanaPicture(const QFont& font, const char* kana)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawGlyph(painter, font, kana);
    return image;
}

// No antialiasing: the background must stay one exact colour up to the disc and the
// glyph, or a fringe of blended pixels would survive the transparency.
QImage bmpPicture(const QFont& font, const char* kana, QRgb background, QRgb disc)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(disc));
    painter.drawEllipse(QRect(kSide / 12, kSide / 12, kSide * 5 / 6, kSide * 5 / 6));
    drawGlyph(painter, crisp, kana);
    return image;
}

QByteArray crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// A set's score file as a first refresh leaves it: every picture at 0 points.
void writeSetScores(const QString& folder, const QStringList& keys)
{
    QStringList lines{QStringLiteral("[Mots]")};
    for (const QString& key : keys)
        lines << key + QStringLiteral("=0");
    lines << QStringLiteral("[General]") << QStringLiteral("Score=0")
          << QStringLiteral("Nombre=%1").arg(keys.size());
    writeBytes(folder + QStringLiteral("/infos.ini"), crlf(lines));
}

template <std::size_t N> void writeList(const QString& path, const Pair (&pairs)[N])
{
    QStringList lines{QStringLiteral("[General]"), QStringLiteral("Nombre=%1").arg(N),
                      QStringLiteral("Score=0"), QStringLiteral("[Mots]")};
    for (const Pair& pair : pairs)
        lines << QString::fromUtf8(pair.french) + u'*' + QString::fromUtf8(pair.japanese) +
                     QStringLiteral("=0");
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");

    // Windows-1252 where it can hold the text, as the program itself writes; UTF-8 with
    // a byte-order mark otherwise (kana).
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    writeBytes(path, bytes);
}

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create %1").arg(path));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        fail(QStringLiteral("usage: make_demo <demo folder>"));
    const QString root = QString::fromLocal8Bit(argv[1]);

    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
    if (id < 0)
        fail(QStringLiteral("cannot load %1 (Debian package fonts-ipafont-gothic)").arg(kFontFile));
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(kSide * 3 / 4);

    for (const bool katakana : {false, true}) {
        const QString folder = root + (katakana ? "/kana/Katakana" : "/kana/Hiragana");
        makeFolder(folder);
        QStringList keys;
        for (const Kana& kana : kKana) {
            const QString name = QString::fromLatin1(kana.reading) + QStringLiteral(".png");
            save(kanaPicture(font, katakana ? kana.katakana : kana.hiragana), folder + u'/' + name,
                 "PNG");
            keys << name;
        }
        writeSetScores(folder, keys);
    }

    const QString bmpFolder = root + QStringLiteral("/kana/Voyelles BMP");
    makeFolder(bmpFolder);
    QStringList bmpKeys;
    for (const auto& kana : kBmpKana) {
        const QString name = QString::fromLatin1(kana.reading) + QStringLiteral(".bmp");
        save(bmpPicture(font, kana.kana, kana.background, kana.disc), bmpFolder + u'/' + name,
             "BMP");
        bmpKeys << name;
    }
    writeSetScores(bmpFolder, bmpKeys);

    const QString lists = root + QStringLiteral("/vocabulaire");
    makeFolder(lists);
    writeList(lists + QStringLiteral("/Animaux.ini"), kAnimaux);
    writeList(lists + QStringLiteral("/Couleurs.ini"), kCouleurs);
    writeList(lists + QStringLiteral("/Nombres.ini"), kNombres);
    writeList(lists + QStringLiteral("/Animaux (kana).ini"), kAnimauxKana);
    return 0;
}
