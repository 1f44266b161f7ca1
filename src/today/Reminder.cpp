/*
 * Writes, reads back and removes the systemd user service and timer that remind the learner, and
 * runs the reminder itself. The unit name comes from a hash of the working folder's canonical
 * path, so each folder has its own pair of files. installReminder writes both files, links the
 * timer into timers.target.wants and then asks systemctl to reload and restart; removeReminder
 * stops the timer first and reloads after deleting. runReminder sums the day's figures, sends one
 * notification over the session bus and runs the event loop until the notification is acted on or
 * closed, or the hour-long wait ends.
 */
#include "today/Reminder.h"

#include "today/TodayReading.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace
{

// A notification left open longer is forgotten: the run ends, as a missed day does.
constexpr int ActionWaitMs = 60 * 60 * 1000;

// A value of a unit file: the specifier character doubled, so that systemd reads it as
// written.
QString unitValue(const QString& text)
{
    // For example, a folder named "Notes 100%" is written "Notes 100%%".
    QString value = text;
    return value.replace(u'%', QStringLiteral("%%"));
}

// One word of a command line of a unit file, quoted.
QString unitWord(const QString& text)
{
    QString word = unitValue(text);
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just added before each quote. For example, a"b becomes "a\"b".
    word.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + word + u'"';
}

// The unit file with that suffix (".service" or ".timer"), named after the working folder.
QString unitPath(const QString& suffix)
{
    return systemdUserFolder() + u'/' + reminderUnitName() + suffix;
}

// The link whose presence enables the timer for the session's timers.target.
QString wantsLink()
{
    return systemdUserFolder() + QStringLiteral("/timers.target.wants/") + reminderUnitName() +
           QStringLiteral(".timer");
}

bool saveText(const QString& path, const QString& text, QString* error)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire «\u00A0%1\u00A0» (%2).")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

// Asks the session's systemd; a session without one (or without systemctl) takes the
// files at its next start.
void systemctl(const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    // With no systemctl on the PATH there is nothing to ask; the files alone carry the setting.
    if (program.isEmpty())
        return;
    QProcess process;
    process.start(program, QStringList{QStringLiteral("--user")} + arguments);
    // Waits at most ten seconds. The exit status is not read, so the callers' results depend only
    // on the files.
    process.waitForFinished(10000);
}

// "Hiragana", "Hiragana et Animaux", "Hiragana, Katakana et Animaux".
QString joinedNames(const QStringList& names)
{
    // Zero names give an empty string and one name gives that name; otherwise every name but the
    // last is joined by commas, and the last follows " et ".
    if (names.size() <= 1)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") +
           names.last();
}

// Waits for what the learner does with the notification: its action opens the program
// in this working folder; the run ends with the notification.
class NotificationListener : public QObject
{
    Q_OBJECT
public:
    void setId(uint id) { m_id = id; }

public slots:
    void actionInvoked(uint id, const QString& action)
    {
        // The bus carries every program's notifications; only the id this run was given counts.
        if (id != m_id)
            return;
        // The action keyed "default" (labelled "Réviser" by runReminder) starts the program
        // detached in the current folder; any action ends the run.
        if (action == u"default")
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {},
                                    QDir::currentPath());
        QCoreApplication::quit();
    }
    void closed(uint id, uint)
    {
        // Closed for any reason (the unnamed second argument): the run ends.
        if (id == m_id)
            QCoreApplication::quit();
    }

private:
    uint m_id = 0;
};

} // namespace

QString systemdUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/systemd/user");
}

QString reminderUnitName()
{
    // The first 8 hex digits of the SHA-256 of the canonical path in UTF-8. The same folder
    // reached through a link or a relative path therefore gives the same name.
    const QByteArray folder = QDir::current().canonicalPath().toUtf8();
    return QStringLiteral("mirabanto-rappel-") +
           QString::fromLatin1(
               QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(8));
}

QString reminderServiceText(const QString& program, const QString& folder)
{
    // Type=oneshot: the service is done when the process exits, that is when runReminder returns.
    // The three-argument arg() fills every placeholder in one pass, so a "%1" inside a folder name
    // is not filled again.
    return QStringLiteral("[Unit]\n"
                          "Description=Mirabanto : rappel des révisions de %1\n"
                          "\n"
                          "[Service]\n"
                          "Type=oneshot\n"
                          "WorkingDirectory=%2\n"
                          "ExecStart=%3 --rappel\n")
        .arg(unitValue(QFileInfo(folder).fileName()), unitValue(folder), unitWord(program));
}

QString reminderTimerText(QTime time)
{
    // Persistent=true runs a missed trigger when the timer next starts. The seconds are always
    // :00, so 18:30 gives "OnCalendar=*-*-* 18:30:00", the form installedReminder reads back.
    return QStringLiteral("[Unit]\n"
                          "Description=Mirabanto : rappel quotidien des révisions\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=*-*-* %1\n"
                          "Persistent=true\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n")
        .arg(time.toString(QStringLiteral("HH:mm:00")));
}

std::optional<QTime> installedReminder()
{
    QFile timer(unitPath(QStringLiteral(".timer")));
    // No timer file means no reminder.
    if (!timer.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first 4096 bytes are searched, for a line that starts with the form
    // reminderTimerText writes; a timer edited by hand into another form reads as no reminder.
    static const QRegularExpression calendar(
        QStringLiteral("^OnCalendar=\\*-\\*-\\* (\\d\\d:\\d\\d)"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = calendar.match(QString::fromUtf8(timer.read(4096)));
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time = QTime::fromString(match.captured(1), QStringLiteral("HH:mm"));
    // "25:00" fits the pattern but is not a valid time, and counts as none.
    return time.isValid() ? std::optional(time) : std::nullopt;
}

bool installReminder(QTime time, QString* error)
{
    const QString folder = QDir::current().canonicalPath();
    // A newline in either path would end its line in the unit file and start a new setting, so
    // such paths are refused before anything is written.
    if (folder.contains(u'\n') || QCoreApplication::applicationFilePath().contains(u'\n')) {
        if (error)
            *error = QStringLiteral("Le chemin du dossier de travail ne peut pas servir à un "
                                    "rappel (il contient un saut de ligne).");
        return false;
    }
    // Making the wants folder also makes systemd/user above it.
    if (!QDir().mkpath(systemdUserFolder() + QStringLiteral("/timers.target.wants"))) {
        if (error)
            *error = QStringLiteral("Impossible de créer le dossier «\u00A0%1\u00A0».")
                         .arg(QDir::toNativeSeparators(systemdUserFolder()));
        return false;
    }
    // The service is written before the timer, so a timer is never left without its service. Each
    // write replaces its file atomically, so a failed write leaves any earlier file whole.
    if (!saveText(unitPath(QStringLiteral(".service")),
                  reminderServiceText(QCoreApplication::applicationFilePath(), folder), error) ||
        !saveText(unitPath(QStringLiteral(".timer")), reminderTimerText(time), error))
        return false;
    // What "systemctl --user enable" makes, made here so that a session whose systemd does
    // not answer now still starts the timer at its next start.
    QFile::remove(wantsLink());
    // The link is relative to the wants folder. It is removed just above because QFile::link does
    // not replace an existing file.
    QFile::link(QStringLiteral("../") + reminderUnitName() + QStringLiteral(".timer"), wantsLink());
    systemctl({QStringLiteral("daemon-reload")});
    // restart rather than start, so that a timer already running takes its new time.
    systemctl({QStringLiteral("restart"), reminderUnitName() + QStringLiteral(".timer")});
    return true;
}

bool removeReminder(QString* error)
{
    // Stopped while its unit still exists, then unlinked and deleted.
    systemctl({QStringLiteral("stop"), reminderUnitName() + QStringLiteral(".timer")});
    QFile::remove(wantsLink());
    for (const QString& path :
         {unitPath(QStringLiteral(".timer")), unitPath(QStringLiteral(".service"))}) {
        // A file already gone is no failure; the first file that stays ends the call before the
        // daemon-reload.
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            if (error)
                *error = QStringLiteral("Impossible de supprimer «\u00A0%1\u00A0».")
                             .arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    systemctl({QStringLiteral("daemon-reload")});
    return true;
}

QString reminderText(const TodaySummary& summary)
{
    // Nothing is said on a day already answered, however much is still due.
    if (summary.answeredToday)
        return QString();
    QStringList names;
    int due = 0;
    // Only sets and lists with due words are named, in the summary's order: the most due first.
    for (const TodayItem& item : summary.items) {
        if (item.due > 0) {
            names << item.name;
            due += item.due;
        }
    }
    if (due == 0)
        return QString();
    // The plural's %1 is filled first, leaving %2 as the lowest placeholder for the names; in the
    // singular, %2 is the only one. For example, 12 due words give "12 mots à revoir dans Hiragana
    // et Animaux".
    return (due == 1 ? QStringLiteral("1 mot à revoir dans %2")
                     : QStringLiteral("%1 mots à revoir dans %2").arg(due))
        .arg(joinedNames(names));
}

int runReminder()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = reminderText(summarizeDay(readTodaySources(readCatalogue()),
                                                   now.toSecsSinceEpoch(), now.offsetFromUtc()));
    // Exit code 0 and no notification when there is nothing to say.
    if (text.isEmpty())
        return 0;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    const QString path = QStringLiteral("/org/freedesktop/Notifications");
    // Listening before the notification shows, so that no answer to it is missed.
    NotificationListener listener;
    bus.connect(service, path, service, QStringLiteral("ActionInvoked"), &listener,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(service, path, service, QStringLiteral("NotificationClosed"), &listener,
                SLOT(closed(uint, uint)));
    QDBusMessage notify =
        QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("mirabanto")},
                            {QStringLiteral("category"), QStringLiteral("reminder")}};
    // Notify takes its arguments in this order: app name, replaces_id 0 (a new notification),
    // icon, summary, body, the actions as key/label pairs, hints, and timeout -1 (the server's
    // default).
    notify << QStringLiteral("Mirabanto") << 0u << QStringLiteral("mirabanto")
           << QStringLiteral("Mirabanto") << text
           << QStringList{QStringLiteral("default"), QStringLiteral("Réviser")} << hints << -1;
    const QDBusReply<uint> id = bus.call(notify);
    // No notification server, or a refused call: the error goes to stderr and the exit code is 1.
    if (!id.isValid()) {
        std::fprintf(stderr, "mirabanto: %s\n", qUtf8Printable(id.error().message()));
        return 1;
    }
    // The id the server gave, the one both slots compare against.
    listener.setId(id.value());
    // After ActionWaitMs (one hour) the loop ends even if the notification is still open.
    QTimer::singleShot(ActionWaitMs, &listener, [] { QCoreApplication::quit(); });
    // The exit code is the event loop's own.
    return QCoreApplication::exec();
}

#include "Reminder.moc"
