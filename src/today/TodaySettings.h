// The learner's choices for the day's window, in a small file of the program's own in the
// working folder ("./aujourdhui.ini"), never in a score file. Nothing is written until the
// learner changes a choice; a missing or unreadable file gives the defaults.
#pragma once

#include <QString>

struct TodaySettings {
    bool showAtStart = true; // the window opens at the start when words are due
    int goal = 0;            // answers a day; 0: no goal
};

inline constexpr int MaxDailyGoal = 1000;

QString todaySettingsPath();
TodaySettings readTodaySettings();
// Replaces the file whole, in one atomic replace under the score files' lock; throws
// EIniFileException when it cannot be written.
void writeTodaySettings(const TodaySettings& settings);
