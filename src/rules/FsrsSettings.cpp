/*
 * Reads, writes and merges the scheduler settings as "key=value" lines, in three independent
 * parts: the fit, the learner's choice of defaults, and the retention. serialise writes a part
 * only once it exists, and parseSchedulerSettings keeps a part only when every key of it reads and
 * passes its checks; otherwise the part keeps its default. merged then takes each part separately
 * from one of two parsed copies. modelOf and fitIsDue read the result.
 */
#include "rules/FsrsSettings.h"

#include "rules/FsrsFit.h"

#include <QList>
#include <QString>
#include <cmath>

namespace fsrs
{

namespace
{

const QByteArray WeightsKey = "poids";
const QByteArray ItemsKey = "elements";
const QByteArray FittedAtKey = "ajuste-le";
const QByteArray DefaultsKey = "par-defaut";
const QByteArray DefaultsAtKey = "par-defaut-le";
const QByteArray RetentionKey = "retention";
const QByteArray RetentionAtKey = "retention-le";

// NaN is checked for apart from the bounds: every comparison with NaN is false, so a NaN weight
// would otherwise pass both bound tests.
bool withinBounds(const Weights& w)
{
    for (size_t i = 0; i < w.size(); ++i) {
        if (!std::isfinite(w[i]) || w[i] < weightBounds().low[i] || w[i] > weightBounds().high[i])
            return false;
    }
    return true;
}

// The slack of 1e-9 lets a retention that equals a bound only up to rounding still count, such as
// one written with six significant digits and read back.
bool validRetention(double retention)
{
    return std::isfinite(retention) && retention >= LowestRetention - 1e-9 &&
           retention <= HighestRetention + 1e-9;
}

} // namespace

Model modelOf(const SchedulerSettings& settings)
{
    Model model;
    // Retention is taken whatever the fit; unless a valid one was parsed, it is DesiredRetention.
    if (settings.fitted && !settings.useDefaults)
        model.weights = settings.weights;
    model.retention = settings.retention;
    return model;
}

QByteArray serialise(const SchedulerSettings& settings)
{
    QByteArray bytes = "# Planification des révisions (FSRS-6) : poids ajustés aux réponses et "
                       "rétention choisie. Écrit par Mirabanto.\r\n";
    auto line = [&bytes](const QByteArray& key, const QByteArray& value) {
        bytes += key + '=' + value + "\r\n";
    };
    // A part is written only once it exists. A zero moment means the learner never chose, and such
    // a part is read back as its default.
    if (settings.fitted) {
        QByteArrayList weights;
        for (const double w : settings.weights)
            weights << QByteArray::number(w, 'g', 17);
        line(WeightsKey, weights.join(','));
        line(ItemsKey, QByteArray::number(settings.items));
        line(FittedAtKey, QByteArray::number(settings.fittedAt));
    }
    if (settings.defaultsChosenAt != 0) {
        line(DefaultsKey, settings.useDefaults ? "1" : "0");
        line(DefaultsAtKey, QByteArray::number(settings.defaultsChosenAt));
    }
    if (settings.retentionChosenAt != 0) {
        line(RetentionKey, QByteArray::number(settings.retention, 'g', 6));
        line(RetentionAtKey, QByteArray::number(settings.retentionChosenAt));
    }
    return bytes;
}

SchedulerSettings parseSchedulerSettings(const QByteArray& bytes)
{
    QHash<QByteArray, QByteArray> values;
    // Trimming drops the CR of each CR LF line. Only the first '=' splits, so a value may hold
    // '='. A line with no key (equals 0) or no '=' is skipped, and a repeated key keeps its last
    // value.
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('#') || equals <= 0)
            continue;
        values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    // into is written only on success; an absent key yields an empty array, which does not parse.
    auto number = [&values](const QByteArray& key, qint64& into) {
        bool ok = false;
        const qint64 value = values.value(key).toLongLong(&ok);
        if (ok)
            into = value;
        return ok;
    };
    SchedulerSettings settings;
    const QByteArrayList weights = values.value(WeightsKey).split(',');
    Weights w{};
    // An absent key splits into one empty field, so the size test fails and no fit is read.
    bool ok = weights.size() == qsizetype(w.size());
    for (qsizetype i = 0; ok && i < weights.size(); ++i)
        w[size_t(i)] = weights[i].trimmed().toDouble(&ok);
    qint64 items = 0, fittedAt = 0;
    // The fit is all or nothing: without readable items and fittedAt, fitted stays false and the
    // weights stay the defaults.
    if (ok && withinBounds(w) && number(ItemsKey, items) && items >= 0 &&
        number(FittedAtKey, fittedAt)) {
        settings.fitted = true;
        settings.weights = w;
        settings.items = items;
        settings.fittedAt = fittedAt;
    }
    qint64 when = 0;
    const QByteArray defaults = values.value(DefaultsKey);
    if ((defaults == "0" || defaults == "1") && number(DefaultsAtKey, when)) {
        settings.useDefaults = defaults == "1";
        settings.defaultsChosenAt = when;
    }
    bool retentionOk = false;
    // A retention without its moment is dropped, so that merged always has a moment to compare.
    const double retention = values.value(RetentionKey).toDouble(&retentionOk);
    if (retentionOk && validRetention(retention) && number(RetentionAtKey, when)) {
        settings.retention = retention;
        settings.retentionChosenAt = when;
    }
    return settings;
}

// Each part is decided on its own. For the fit, a: 100 items and b: 90 items made later keeps a's
// fit; on equal items the later moment wins. A choice passes to b only when strictly later, so a
// full tie keeps a.
SchedulerSettings merged(const SchedulerSettings& a, const SchedulerSettings& b)
{
    SchedulerSettings result = a;
    const bool bFit = b.fitted && (!a.fitted || b.items > a.items ||
                                   (b.items == a.items && b.fittedAt > a.fittedAt));
    if (bFit) {
        result.fitted = true;
        result.weights = b.weights;
        result.items = b.items;
        result.fittedAt = b.fittedAt;
    }
    if (b.defaultsChosenAt > a.defaultsChosenAt) {
        result.useDefaults = b.useDefaults;
        result.defaultsChosenAt = b.defaultsChosenAt;
    }
    if (b.retentionChosenAt > a.retentionChosenAt) {
        result.retention = b.retention;
        result.retentionChosenAt = b.retentionChosenAt;
    }
    return result;
}

// After a fit on 100 items, the next is due at 150 (150·2 ≥ 100·3). With no fit, it is due as soon
// as the scope leaves Defaults.
bool fitIsDue(const SchedulerSettings& settings, qint64 items)
{
    if (fitScope(items) == FitScope::Defaults)
        return false;
    return !settings.fitted || items * 2 >= settings.items * 3;
}

} // namespace fsrs
