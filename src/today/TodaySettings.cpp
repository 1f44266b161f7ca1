/*
 * Reads and writes the day window's two choices in the section Aujourd'hui of its own file, and
 * clamps the goal to 0..MaxDailyGoal both on reading and on writing.
 */
#include "today/TodaySettings.h"

#include "store/IniFile.h"

#include <algorithm>

namespace
{
const QString Section = QStringLiteral("Aujourd'hui");
const QString AtStart = QStringLiteral("AuDemarrage");
const QString Goal = QStringLiteral("Objectif");
} // namespace

QString todaySettingsPath()
{
    return QStringLiteral("./aujourdhui.ini");
}

TodaySettings readTodaySettings()
{
    TodaySettings settings;
    // No file: the defaults, and no file is made.
    if (!FileExists(todaySettingsPath()))
        return settings;
    try {
        const TIniFile file(todaySettingsPath());
        // Any nonzero value is true. A goal of, for example, 5000 becomes 1000, and -3 becomes 0.
        settings.showAtStart = file.ReadInteger(Section, AtStart, 1) != 0;
        settings.goal = std::clamp(file.ReadInteger(Section, Goal, 0), 0, MaxDailyGoal);
    } catch (const Exception&) {
        // Any exception while reading gives all the defaults rather than a mix of read and default
        // values.
        return TodaySettings{};
    }
    return settings;
}

void writeTodaySettings(const TodaySettings& settings)
{
    TIniFile file(todaySettingsPath());
    // Both keys are set in one batch and committed together.
    file.beginBatch();
    file.WriteInteger(Section, AtStart, settings.showAtStart ? 1 : 0);
    file.WriteInteger(Section, Goal, std::clamp(settings.goal, 0, MaxDailyGoal));
    file.commitBatch();
}
