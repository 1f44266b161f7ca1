// The call back: once a day, at a time the learner chose, a systemd user timer runs
// "mirabanto --rappel" in the working folder; when words are due and nothing was answered
// today, that run shows one desktop notification whose action opens the program. The
// timer and its service are two files of ~/.config/systemd/user named after the working
// folder, written when the learner turns the reminder on and removed when it is turned
// off: their presence is the setting.
#pragma once

#include "today/TodayFigures.h"

#include <QString>
#include <QTime>
#include <optional>

// "$XDG_CONFIG_HOME/systemd/user" ("~/.config/systemd/user").
QString systemdUserFolder();
// "mirabanto-rappel-<8 hexadecimal digits of the working folder's path>".
QString reminderUnitName();

// The files' text: the service runs the program in the folder; the timer starts it every
// day at that time, and at the next start of the session when it was missed.
QString reminderServiceText(const QString& program, const QString& folder);
QString reminderTimerText(QTime time);

// The time of the working folder's reminder, when there is one.
std::optional<QTime> installedReminder();
// Writes (each file in one atomic replace) and enables the timer, then asks the user's
// systemd to start it; a session without systemd takes it at its next start. False, with
// the reason in French, when the files could not be written.
bool installReminder(QTime time, QString* error);
// Disables the timer and removes both files. False, with the reason, when one stays.
bool removeReminder(QString* error);

// "12 mots à revoir dans Hiragana et Animaux"; empty when nothing is due or something was
// answered today.
QString reminderText(const TodaySummary& summary);

// "mirabanto --rappel": reads the working folder's histories, writes nothing; notifies when
// reminderText() says something, then waits for the notification's action (opening the
// program) or its closing. Returns the process's exit code.
int runReminder();
