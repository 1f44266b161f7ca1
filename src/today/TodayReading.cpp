/*
 * Reads the working folder into TodaySources: the catalogue from the two folders, each score
 * file's words and summary, and each history digested through a cache keyed by path. A cached
 * digest is reused only while both the file's stamp and the model are unchanged, so an answer
 * written since, or a new learner model, means a fresh read. The cache and the read count share
 * one mutex, held only around lookups and inserts, never while a file is read or digested.
 */
#include "today/TodayReading.h"

#include "Paths.h"
#include "history/HistoryFile.h"
#include "review/LearnerModel.h"
#include "rules/Summary.h"
#include "store/FileReplace.h"
#include "store/IniContent.h"
#include "store/IniFile.h"
#include "sync/ConflictCopies.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace
{

// A history larger than this is left to the progress view, as the due words leave it.
constexpr qint64 MaxDigestBytes = 256 * 1024 * 1024;

// One cached digest and what it was made from. The digest is held as shared_ptr to const, so the
// cached copy is never changed.
struct Digested {
    FileStamp stamp;
    fsrs::Model model;
    std::shared_ptr<const HistoryDigest> digest;
};

QMutex cacheMutex;
QHash<QString, Digested> cache;
int reads = 0;

HistoryDigest digestOf(const QString& path, const fsrs::Model& model)
{
    const FileStamp before = fileStamp(path);
    // A stamp with a size of 0 or below gives an empty digest without a read or a cache entry.
    if (before.size <= 0)
        return {};
    {
        QMutexLocker lock(&cacheMutex);
        const auto known = cache.constFind(path);
        if (known != cache.cend() && known->stamp == before && known->model == model)
            return *known->digest;
    }
    QByteArray bytes;
    FileStamp stamp;
    // The stamp stored is the one readPlainFile took with the bytes, not the one above, so the
    // entry keys what was actually read. Any result but Read gives an empty digest and caches
    // nothing.
    if (readPlainFile(path, bytes, MaxDigestBytes, nullptr, &stamp) != PlainFileRead::Read)
        return {};
    // Digested outside the lock, so two threads may digest the same file at once; the later insert
    // replaces the earlier one.
    auto digest = std::make_shared<const HistoryDigest>(digestHistory(bytes, model));
    QMutexLocker lock(&cacheMutex);
    ++reads;
    cache.insert(path, {stamp, model, digest});
    return *digest;
}

} // namespace

Catalogue readCatalogue()
{
    Catalogue catalogue;
    // Every subfolder of ./kana, hidden ones included, is a set; names are sorted without regard
    // to case.
    catalogue.sets = QDir(QStringLiteral("./kana"))
                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                    QDir::Name | QDir::IgnoreCase);
    for (const QString& file : QDir(QStringLiteral("./vocabulaire"))
                                   .entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden,
                                              QDir::Name | QDir::IgnoreCase)) {
        // Names parseConflictName recognises are left out; chopped(4) drops ".ini".
        if (!parseConflictName(file))
            catalogue.lists << file.chopped(4);
    }
    return catalogue;
}

TodaySource readTodaySource(bool pictures, const QString& name, const fsrs::Model& model)
{
    TodaySource source;
    source.pictures = pictures;
    source.name = name;
    // Read as bytes, without the lock a writer takes: the reminder writes nothing, not even
    // a lock file.
    QByteArray bytes;
    readPlainFile(pictures ? setScoreFile(name) : listScoreFile(name), bytes, MaxScoreFileBytes);
    source.words = ScoreFile::wordsIn(bytes);
    const IniContent content = IniContent::parse(bytes);
    const auto general = [&content](const QString& key) {
        const IniLine* line = content.findKey(QStringLiteral("General"), key);
        return line ? content.value(*line) : QString();
    };
    const QString count = general(QStringLiteral("Nombre"));
    // A missing Nombre is passed as the text "0"; a value that is not an integer is passed as its
    // text with the number 0.
    const Summary summary =
        summarize(count.isNull() ? QStringLiteral("0") : count, parseIniInteger(count).value_or(0),
                  parseIniInteger(general(QStringLiteral("Score"))).value_or(0));
    // A summary that reports an error gives an empty score.
    source.score = summary.error.isEmpty() ? summary.percentage : QString();
    source.own = digestOf(historyFile(pictures, name), model);
    // seen starts with the own history's path, so a drill that shares that file, or a path already
    // met, is not counted twice.
    QStringList seen{historyFile(pictures, name)};
    for (const HistoryDrill drill : historyDrills()) {
        const QString path = historyFile(drill, pictures, name);
        if (seen.contains(path))
            continue;
        seen << path;
        HistoryDigest digest = digestOf(path, model);
        digest.memories.clear(); // another drill's points: its answers count, not its schedule
        source.drills << digest;
    }
    return source;
}

QList<TodaySource> readTodaySources(const Catalogue& catalogue)
{
    QList<TodaySource> sources;
    // The model is read once per call, so every digest in one call is made and cached with the
    // same model.
    const fsrs::Model model = learnerModel();
    for (const QString& set : catalogue.sets)
        sources << readTodaySource(true, set, model);
    for (const QString& list : catalogue.lists)
        sources << readTodaySource(false, list, model);
    return sources;
}

int historyReadsSoFar()
{
    QMutexLocker lock(&cacheMutex);
    return reads;
}
