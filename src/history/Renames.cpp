/*
 * Writes and reads the history's renaming lines and works out the name each key ends with after
 * later renamings. A renaming line has eight tab-separated fields: stamp, source, old key, the
 * token, an empty field, new key, an empty field, drill. forEachHistoryEvent passes each whole
 * line first to the answer reader, then to the renaming reader. finalKeys and copiesFinalKeys walk
 * events from the newest back and match keys through foldedKey, so a chain of renamings lands on
 * its last name.
 */
#include "history/Renames.h"

#include "rules/FoldedKey.h"

#include <QHash>
#include <array>

namespace
{

const char RenameToken[] = "renommé";

// Later renamings as the name each folded key ends with, walked from the last one back so
// that a chain (a to b, then b to c) ends at its last name.
QHash<QString, QString> endNames(const QList<KeyRename>& later)
{
    QHash<QString, QString> names;
    // Keys of the hash are folded; values keep the spelling the renaming wrote.
    for (qsizetype i = later.size() - 1; i >= 0; --i) {
        const auto& [from, to] = later[i];
        names.insert(foldedKey(from), names.value(foldedKey(to), to));
    }
    return names;
}

} // namespace

QByteArray formatRenameLine(const QDateTime& when, const QString& source, const QString& from,
                            const QString& to, HistoryDrill drill)
{
    // Fields 4 and 6 are left empty; readRenameLine requires them to be empty.
    return formatTimestamp(when) + '\t' + escapeField(source) + '\t' + escapeField(from) + '\t' +
           QByteArray(RenameToken) + "\t\t" + escapeField(to) + "\t\t" + drillToken(drill) + '\n';
}

std::optional<HistoryRenameView> readRenameLine(QByteArrayView line)
{
    // Eight fields at most: a line with a ninth field returns nullopt before it is stored.
    std::array<QByteArrayView, 8> fields;
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = line.indexOf('\t', start);
        if (count == qsizetype(fields.size()))
            return std::nullopt;
        // Without a further tab, the field runs to the end of the line.
        fields[size_t(count++)] = line.sliced(start, (tab < 0 ? line.size() : tab) - start);
        if (tab < 0)
            break;
        start = tab + 1;
    }
    // The drill closes the line, so that one torn before it is no renaming.
    if (count != 8 || fields[3] != QByteArrayView(RenameToken) || !fields[4].isEmpty() ||
        !fields[6].isEmpty() || fields[2].isEmpty() || fields[5].isEmpty() ||
        !drillFromToken(fields[7]))
        return std::nullopt;
    const std::optional<HistoryStamp> stamp = parseHistoryStamp(fields[0]);
    if (!stamp)
        return std::nullopt;
    // The fields are views into line, valid only as long as its bytes are.
    return HistoryRenameView{*stamp, fields[1], fields[2], fields[5], *drillFromToken(fields[7])};
}

void forEachHistoryEvent(
    QByteArrayView bytes,
    const std::function<void(QByteArrayView line, const HistoryLineView& answer)>& answer,
    const std::function<void(QByteArrayView line, const HistoryRenameView& rename)>& rename)
{
    forEachWholeLine(bytes, [&](QByteArrayView line) {
        // A line that is neither an answer nor a renaming is skipped.
        if (const std::optional<HistoryLineView> read = readHistoryLine(line))
            answer(line, *read);
        else if (const std::optional<HistoryRenameView> renamed = readRenameLine(line))
            rename(line, *renamed);
    });
}

QStringList finalKeys(const QList<KeyEvent>& events, const QList<KeyRename>& later)
{
    QHash<QString, QString> names = endNames(later);
    QStringList keys(events.size());
    // Example: events [answer a, rename a to b] with later {b to c}. Index 1 maps a to c, and
    // index 0, an answer under a, then also gets c.
    for (qsizetype i = events.size() - 1; i >= 0; --i) {
        const KeyEvent& event = events[i];
        if (event.renamedTo) {
            const QString end = names.value(foldedKey(*event.renamedTo), *event.renamedTo);
            names.insert(foldedKey(event.key), end);
            keys[i] = end;
        } else {
            keys[i] = names.value(foldedKey(event.key), event.key);
        }
    }
    return keys;
}

QString renamedKey(const QString& key, const QList<KeyRename>& later)
{
    // With no later renamings the key is returned unchanged, and the hash is not built.
    if (later.isEmpty())
        return key;
    return endNames(later).value(foldedKey(key), key);
}

CopiesNames copiesFinalKeys(const QList<KeyEvent>& here, const QList<bool>& commonHere,
                            const QList<KeyEvent>& there, const QList<bool>& commonThere)
{
    // A renaming counts as this copy's own when its index is not marked common; an index past the
    // end of common reads as false.
    const auto ownRenamings = [](const QList<KeyEvent>& events, const QList<bool>& common) {
        QList<KeyRename> renamings;
        for (qsizetype i = 0; i < events.size(); ++i) {
            if (events[i].renamedTo && !common.value(i))
                renamings.append({events[i].key, *events[i].renamedTo});
        }
        return renamings;
    };
    CopiesNames names;
    names.hereOnly = ownRenamings(here, commonHere);
    names.thereOnly = ownRenamings(there, commonThere);
    // Each copy's keys also pass through the renamings made only in the other copy, so a renaming
    // done on one side reaches answers recorded on the other.
    names.here = finalKeys(here, names.thereOnly);
    names.there = finalKeys(there, names.hereOnly);
    return names;
}
