/*
 * Reads Open JTalk's dictionary through MeCab's C interface. open runs at most once: it links the
 * four dictionary files into a temporary folder, writes a dicrc and an empty mecabrc next to them,
 * and builds the model, tagger and lattice. wholeEntries asks the model for the nodes that start
 * at the text's first byte and keeps those spanning every byte, turning each node's features into
 * a NaistEntry with entryOf. wordCount parses the text with the tagger. Both methods share the
 * single lattice, clearing it before and after they use it.
 */
#include "accent/NaistDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <mecab.h>

namespace
{

// The settings MeCab needs to read the dictionary: the features of the sentence's two
// ends and the texts' encoding. Written by the program; the dictionary has none.
constexpr char kSettings[] = "cost-factor = 800\n"
                             "bos-feature = BOS/EOS,*,*,*,*,*,*,*,*\n"
                             "config-charset = UTF-8\n";

// The features of an entry: part of speech and its three refinements, conjugation type
// and form, dictionary form, reading, pronunciation, accent as "nucleus/morae".
constexpr int kWritten = 6;
constexpr int kReading = 7;
constexpr int kPronunciation = 8;
// entryOf needs at least kAccent + 1, that is 10, fields.
constexpr int kAccent = 9;

NaistEntry entryOf(const mecab_node_t* node)
{
    const QStringList fields = QString::fromUtf8(node->feature).split(QLatin1Char(','));
    NaistEntry entry;
    if (fields.size() <= kAccent)
        return entry;
    entry.written = fields.at(kWritten);
    entry.reading = fields.at(kReading);
    entry.pronunciation = fields.at(kPronunciation);
    // The first six fields: part of speech, its three refinements, conjugation type and form;
    // ownWord in the word module reads form as field 5.
    entry.partOfSpeech = fields.mid(0, 6).join(QLatin1Char(','));
    const QStringList accent = fields.at(kAccent).split(QLatin1Char('/'));
    bool nucleusRead = false;
    bool moraeRead = false;
    if (accent.size() == 2) {
        entry.nucleus = accent.at(0).toInt(&nucleusRead);
        entry.morae = accent.at(1).toInt(&moraeRead);
    }
    // Only 0 ≤ nucleus ≤ morae with morae > 0 is kept: "3/4" gives nucleus 3 of 4; "5/4", "3" or
    // "x/4" leave morae 0, which callers drop.
    if (!nucleusRead || !moraeRead || entry.morae <= 0 || entry.nucleus < 0 ||
        entry.nucleus > entry.morae)
        entry.morae = 0;
    return entry;
}

} // namespace

NaistDictionary::NaistDictionary(QString folder) : m_folder(std::move(folder)) {}

// The lattice and tagger are freed before the model they came from.
NaistDictionary::~NaistDictionary()
{
    if (m_lattice)
        mecab_lattice_destroy(m_lattice);
    if (m_tagger)
        mecab_destroy(m_tagger);
    if (m_model)
        mecab_model_destroy(m_model);
}

bool NaistDictionary::open()
{
    // A failed first try is remembered: later calls answer false without trying again.
    if (m_tried)
        return m_model != nullptr;
    m_tried = true;
    if (!QFile::exists(m_folder + QStringLiteral("/sys.dic")))
        return false;
    // The folder and its links are removed when open returns, whether it succeeded or not.
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    for (const char* name : {"sys.dic", "unk.dic", "char.bin", "matrix.bin"}) {
        const QString file = QString::fromLatin1(name);
        if (!QFile::link(m_folder + QLatin1Char('/') + file, folder.filePath(file)))
            return false;
    }
    QFile settings(folder.filePath(QStringLiteral("dicrc")));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(kSettings) < 0 || !settings.flush())
        return false;
    settings.close();
    // An empty settings file of MeCab's own, so that the system's (which names another
    // dictionary) is not read.
    QFile rc(folder.filePath(QStringLiteral("mecabrc")));
    if (!rc.open(QIODevice::WriteOnly))
        return false;
    rc.close();
    QByteArray dictionary = QFile::encodeName(folder.path());
    QByteArray rcFile = QFile::encodeName(rc.fileName());
    QByteArray program = "mecab";
    QByteArray dashD = "-d";
    QByteArray dashR = "-r";
    // MeCab's command line: -r the empty rc file, -d the folder; the byte arrays must outlive
    // mecab_model_new.
    char* argv[] = {program.data(), dashR.data(), rcFile.data(), dashD.data(), dictionary.data()};
    m_model = mecab_model_new(5, argv);
    if (!m_model)
        return false;
    m_tagger = mecab_model_new_tagger(m_model);
    m_lattice = mecab_model_new_lattice(m_model);
    if (!m_tagger || !m_lattice) {
        mecab_model_destroy(m_model);
        // With m_model null, open answers false and every look-up comes back empty from then on.
        m_model = nullptr;
        return false;
    }
    return true;
}

QList<NaistEntry> NaistDictionary::wholeEntries(const QString& text)
{
    QList<NaistEntry> entries;
    if (text.isEmpty() || !open())
        return entries;
    const QByteArray bytes = text.toUtf8();
    mecab_lattice_clear(m_lattice);
    mecab_lattice_set_sentence2(m_lattice, bytes.constData(), size_t(bytes.size()));
    // The model's look-up gives the dictionary nodes beginning at the text's first byte, chained
    // through bnext.
    for (const mecab_node_t* node = mecab_model_lookup(m_model, bytes.constData(),
                                                       bytes.constData() + bytes.size(), m_lattice);
         node; node = node->bnext) {
        // Length is in bytes: for いぬ (6 bytes) the node い (3 bytes) is skipped, and only a node
        // spanning all 6 is kept.
        if (node->stat != MECAB_NOR_NODE || node->length != unsigned(bytes.size()))
            continue;
        const NaistEntry entry = entryOf(node);
        if (entry.morae > 0)
            entries << entry;
    }
    mecab_lattice_clear(m_lattice);
    return entries;
}

int NaistDictionary::wordCount(const QString& text)
{
    if (text.isEmpty() || !open())
        return 0;
    const QByteArray bytes = text.toUtf8();
    mecab_lattice_clear(m_lattice);
    mecab_lattice_set_sentence2(m_lattice, bytes.constData(), size_t(bytes.size()));
    int count = 0;
    if (mecab_parse_lattice(m_tagger, m_lattice)) {
        for (const mecab_node_t* node = mecab_lattice_get_bos_node(m_lattice); node;
             node = node->next) {
            // Only normal and unknown nodes are counted, so the sentence's two end nodes are not;
            // a failed parse gives 0.
            if (node->stat == MECAB_NOR_NODE || node->stat == MECAB_UNK_NODE)
                ++count;
        }
    }
    mecab_lattice_clear(m_lattice);
    return count;
}
