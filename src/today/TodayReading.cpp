#include "today/TodayReading.h"

#include "Paths.h"
#include "history/HistoryFile.h"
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

struct Digested {
    FileStamp stamp;
    std::shared_ptr<const HistoryDigest> digest;
};

QMutex cacheMutex;
QHash<QString, Digested> cache;
int reads = 0;

HistoryDigest digestOf(const QString& path)
{
    const FileStamp before = fileStamp(path);
    if (before.size <= 0)
        return {};
    {
        QMutexLocker lock(&cacheMutex);
        const auto known = cache.constFind(path);
        if (known != cache.cend() && known->stamp == before)
            return *known->digest;
    }
    QByteArray bytes;
    FileStamp stamp;
    if (readPlainFile(path, bytes, MaxDigestBytes, nullptr, &stamp) != PlainFileRead::Read)
        return {};
    auto digest = std::make_shared<const HistoryDigest>(digestHistory(bytes));
    QMutexLocker lock(&cacheMutex);
    ++reads;
    cache.insert(path, {stamp, digest});
    return *digest;
}

} // namespace

Catalogue readCatalogue()
{
    Catalogue catalogue;
    catalogue.sets = QDir(QStringLiteral("./kana"))
                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                    QDir::Name | QDir::IgnoreCase);
    for (const QString& file : QDir(QStringLiteral("./vocabulaire"))
                                   .entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden,
                                              QDir::Name | QDir::IgnoreCase)) {
        if (!parseConflictName(file))
            catalogue.lists << file.chopped(4);
    }
    return catalogue;
}

TodaySource readTodaySource(bool pictures, const QString& name)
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
    const Summary summary =
        summarize(count.isNull() ? QStringLiteral("0") : count, parseIniInteger(count).value_or(0),
                  parseIniInteger(general(QStringLiteral("Score"))).value_or(0));
    source.score = summary.error.isEmpty() ? summary.percentage : QString();
    source.own = digestOf(historyFile(pictures, name));
    QStringList seen{historyFile(pictures, name)};
    for (const HistoryDrill drill : historyDrills()) {
        const QString path = historyFile(drill, pictures, name);
        if (seen.contains(path))
            continue;
        seen << path;
        HistoryDigest digest = digestOf(path);
        digest.memories.clear(); // another drill's points: its answers count, not its schedule
        source.drills << digest;
    }
    return source;
}

QList<TodaySource> readTodaySources(const Catalogue& catalogue)
{
    QList<TodaySource> sources;
    for (const QString& set : catalogue.sets)
        sources << readTodaySource(true, set);
    for (const QString& list : catalogue.lists)
        sources << readTodaySource(false, list);
    return sources;
}

int historyReadsSoFar()
{
    QMutexLocker lock(&cacheMutex);
    return reads;
}
