/*
 * Builds the "Aujourd'hui" window and keeps it in step with the files. Figures are read on the
 * thread pool by readInBackground and handed back on the main thread. reload lets only one read
 * run at a time and runs one more after it when asked again meanwhile; every activation after the
 * first figures asks for one. showFigures fills the table, labels, goal bar, forecast chart and
 * retention line from one TodaySummary and keeps it for showGoal. The check boxes write the
 * settings file or the systemd units at once, and the two settings are written only when the
 * choice differs from the file.
 */
#include "today/TodayWindow.h"

#include "platform/Dialogs.h"
#include "review/DrillWindow.h"
#include "today/ForecastChart.h"
#include "today/Reminder.h"
#include "today/TodayReading.h"
#include "today/TodaySettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThreadPool>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

// Under Qt::UserRole, the name column holds whether the row is a set, and the due column holds its
// due count.
enum Column { NameColumn, DueColumn, AnswersColumn, ScoreColumn };

QString answersText(int count)
{
    return count == 1 ? QStringLiteral("1 réponse") : QStringLiteral("%1 réponses").arg(count);
}

QString daysText(int count)
{
    return count == 1 ? QStringLiteral("1 jour") : QStringLiteral("%1 jours").arg(count);
}

// Reads off the calling thread, then hands the figures to the window if it still exists.
void readInBackground(QObject* receiver, std::function<void(const TodaySummary&)> done)
{
    // QPointer becomes null when the receiver is destroyed, so a window closed during the read
    // drops the result.
    QPointer<QObject> target(receiver);
    // Only the files are read on the pool thread; no widget is touched there.
    QThreadPool::globalInstance()->start([target, done = std::move(done)] {
        const TodaySummary summary = readToday();
        // Handed over on the window's thread, where the window is known to live or not.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, done, summary] {
                if (target)
                    done(summary);
            },
            Qt::QueuedConnection);
    });
}

} // namespace

TodaySummary readToday()
{
    const QDateTime now = QDateTime::currentDateTime();
    return summarizeDay(readTodaySources(readCatalogue()), now.toSecsSinceEpoch(),
                        now.offsetFromUtc());
}

TodayWindow::TodayWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("TodayWindow"));
    setWindowTitle(QStringLiteral("Aujourd'hui"));
    // Deleted on close, so showTodayWindow makes a new one next time and readInBackground's
    // QPointer sees the old one gone.
    setAttribute(Qt::WA_DeleteOnClose);

    m_day = new QLabel(QStringLiteral("Lecture des historiques…"));
    m_streak = new QLabel;
    m_day->setObjectName(QStringLiteral("DayLabel"));
    m_streak->setObjectName(QStringLiteral("StreakLabel"));

    m_table = new QTreeWidget;
    m_table->setObjectName(QStringLiteral("TodayTable"));
    m_table->setAccessibleName(QStringLiteral("Séries et listes"));
    m_table->setRootIsDecorated(false);
    m_table->setAllColumnsShowFocus(true);
    m_table->setHeaderLabels({QStringLiteral("Série ou liste"), QStringLiteral("À revoir"),
                              QStringLiteral("Réponses aujourd'hui"), QStringLiteral("Score")});
    m_table->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_table->header()->setStretchLastSection(false);
    for (int column : {DueColumn, AnswersColumn, ScoreColumn})
        m_table->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_table->setMinimumSize(420, 180);
    // Enter or a double click on a row starts the review of its due words, as the button does.
    connect(m_table, &QTreeWidget::itemActivated, this, [this] { startDue(); });
    // Rows only appear in showFigures, after m_start exists, so this lambda never sees it null.
    connect(m_table, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_start->setEnabled(item && item->data(DueColumn, Qt::UserRole).toInt() > 0);
    });

    m_start = new QPushButton(QStringLiteral("&Réviser les mots à revoir"));
    m_start->setObjectName(QStringLiteral("StartDue"));
    m_start->setEnabled(false);
    connect(m_start, &QPushButton::clicked, this, [this] { startDue(); });

    const TodaySettings settings = readTodaySettings();
    m_goalOn = new QCheckBox(QStringLiteral("&Objectif quotidien"));
    m_goalOn->setObjectName(QStringLiteral("GoalOn"));
    m_goal = new QSpinBox;
    m_goal->setObjectName(QStringLiteral("Goal"));
    m_goal->setAccessibleName(QStringLiteral("Réponses par jour"));
    m_goal->setRange(1, MaxDailyGoal);
    m_goal->setSuffix(QStringLiteral(" réponses"));
    // The spin box always holds a goal of 1 or more; "no goal" is the unchecked box, stored as 0.
    // 20 is offered when none was set.
    m_goal->setValue(settings.goal > 0 ? settings.goal : 20);
    m_goalOn->setChecked(settings.goal > 0);
    m_goal->setEnabled(settings.goal > 0);
    m_goalProgress = new QProgressBar;
    m_goalProgress->setObjectName(QStringLiteral("GoalProgress"));
    m_goalProgress->setAccessibleName(QStringLiteral("Objectif du jour"));
    connect(m_goalOn, &QCheckBox::toggled, this, [this] { goalChanged(); });
    connect(m_goal, &QSpinBox::editingFinished, this, [this] { goalChanged(); });

    m_forecastTitle =
        new QLabel(QStringLiteral("Mots à revoir les %1 prochains jours").arg(ForecastDays));
    m_forecast = new QWidget;
    m_forecast->setObjectName(QStringLiteral("Forecast"));
    m_forecast->setLayout(new QVBoxLayout);
    m_forecast->layout()->setContentsMargins(0, 0, 0, 0);
    m_forecast->setMinimumHeight(150);
    m_retention = new QLabel;
    m_retention->setObjectName(QStringLiteral("RetentionLabel"));

    m_atStart = new QCheckBox(
        QStringLiteral("Ouvrir cette fenêtre au &démarrage quand des mots sont à revoir"));
    m_atStart->setObjectName(QStringLiteral("AtStart"));
    m_atStart->setChecked(settings.showAtStart);
    connect(m_atStart, &QCheckBox::toggled, this, [this] { atStartChanged(); });

    // The box follows the timer file as it is now: its time, or 18:00 when there is none.
    const std::optional<QTime> reminder = installedReminder();
    m_reminder = new QCheckBox(QStringLiteral("Me rappeler mes ré&visions à"));
    m_reminder->setObjectName(QStringLiteral("Reminder"));
    m_reminder->setChecked(reminder.has_value());
    m_reminderTime = new QTimeEdit(reminder.value_or(QTime(18, 0)));
    m_reminderTime->setObjectName(QStringLiteral("ReminderTime"));
    m_reminderTime->setAccessibleName(QStringLiteral("Heure du rappel"));
    m_reminderTime->setDisplayFormat(QStringLiteral("HH:mm"));
    connect(m_reminder, &QCheckBox::toggled, this, [this] { reminderChanged(); });
    // A new time rewrites the files only while the reminder is on.
    connect(m_reminderTime, &QTimeEdit::editingFinished, this, [this] {
        if (m_reminder->isChecked())
            reminderChanged();
    });

    auto* close = new QPushButton(QStringLiteral("&Fermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(m_day, 1);
    top->addWidget(m_streak);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(m_start);
    startRow->addStretch();
    layout->addLayout(startRow);
    auto* goalRow = new QHBoxLayout;
    goalRow->addWidget(m_goalOn);
    goalRow->addWidget(m_goal);
    goalRow->addWidget(m_goalProgress, 1);
    layout->addLayout(goalRow);
    layout->addWidget(m_forecastTitle);
    layout->addWidget(m_forecast);
    layout->addWidget(m_retention);
    layout->addWidget(m_atStart);
    auto* reminderRow = new QHBoxLayout;
    reminderRow->addWidget(m_reminder);
    reminderRow->addWidget(m_reminderTime);
    reminderRow->addStretch();
    reminderRow->addWidget(close);
    layout->addLayout(reminderRow);
    m_forecastTitle->setBuddy(m_forecast);
    // Before any figures arrive, m_summary is empty, so the bar shows 0 against the goal.
    showGoal();
    resize(560, 560);
    // The first read; m_loaded stays false until it ends, so the first activation does not ask for
    // a second one.
    reload();
}

void TodayWindow::reload()
{
    // A reload asked during a read is kept as a single flag, however many times it is asked; the
    // next read picks up every change since.
    if (m_loading) {
        m_reloadAgain = true;
        return;
    }
    m_loading = true;
    readInBackground(this, [this](const TodaySummary& summary) {
        m_loading = false;
        showFigures(summary);
        if (m_reloadAgain) {
            m_reloadAgain = false;
            reload();
        }
    });
}

bool TodayWindow::event(QEvent* event)
{
    // Back from a review: the figures of its answers.
    if (event->type() == QEvent::WindowActivate && m_loaded)
        reload();
    return QWidget::event(event);
}

void TodayWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TodayWindow::showFigures(const TodaySummary& summary)
{
    m_summary = summary;
    m_loaded = true;
    // The current row is remembered by name and kind because clear() deletes the items; a set and
    // a list with the same name stay apart.
    const QString current =
        m_table->currentItem() ? m_table->currentItem()->text(NameColumn) : QString();
    const bool currentPictures =
        m_table->currentItem() && m_table->currentItem()->data(NameColumn, Qt::UserRole).toBool();
    m_table->clear();
    QTreeWidgetItem* again = nullptr;
    for (const TodayItem& item : summary.items) {
        auto* row = new QTreeWidgetItem(m_table, {item.name, QString::number(item.due),
                                                  QString::number(item.answersToday), item.score});
        row->setData(NameColumn, Qt::UserRole, item.pictures);
        row->setData(DueColumn, Qt::UserRole, item.due);
        row->setToolTip(NameColumn, item.pictures ? QStringLiteral("Série de kana")
                                                  : QStringLiteral("Liste de vocabulaire"));
        for (int column : {DueColumn, AnswersColumn, ScoreColumn})
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (item.name == current && item.pictures == currentPictures)
            again = row;
    }
    // When that row is gone, the first row, the one with the most due; with an empty table there
    // is none, and the button is off.
    if (!again)
        again = m_table->topLevelItem(0);
    m_table->setCurrentItem(again);
    m_start->setEnabled(again && again->data(DueColumn, Qt::UserRole).toInt() > 0);

    const QString share = shareText(summary.today);
    m_day->setText(summary.today.answers == 0
                       ? QStringLiteral("Aujourd'hui\u00A0: aucune réponse pour l'instant")
                       : QStringLiteral("Aujourd'hui\u00A0: %1, %2 justes")
                             .arg(answersText(summary.today.answers), share));
    m_streak->setText(QStringLiteral("Jours d'affilée\u00A0: %1").arg(daysText(summary.streak)));
    showGoal();

    QStringList days;
    for (int i = 0; i < ForecastDays; ++i)
        days << QString::number(summary.forecast[size_t(i)]);
    // For example, a forecast of 5, 2, 0, … gives "Aujourd'hui 5, demain 2, puis 0, …". This is
    // both the chart's accessible description and the label shown when no chart can be made.
    const QString forecastText =
        QStringLiteral("Aujourd'hui %1, demain %2, puis %3")
            .arg(days.value(0), days.value(1), days.mid(2).join(QStringLiteral(", ")));
    m_forecast->setAccessibleName(m_forecastTitle->text());
    m_forecast->setAccessibleDescription(forecastText);
    // The old chart or label is the layout's only item, so deleting it first keeps just one.
    QLayoutItem* old = m_forecast->layout()->takeAt(0);
    if (old) {
        delete old->widget();
        delete old;
    }
    QString error;
    QWidget* chart = makeForecastChart(summary.forecast, QDate::currentDate(), m_forecast, &error);
    if (!chart) {
        // Without the module, the figures are shown as text, with the reason on the line below.
        auto* label = new QLabel(forecastText + (error.isEmpty() ? QString() : u'\n' + error));
        label->setWordWrap(true);
        chart = label;
    }
    chart->setAccessibleName(m_forecastTitle->text());
    chart->setAccessibleDescription(forecastText);
    m_forecast->layout()->addWidget(chart);

    // arg(RetentionDays) fills %1 first, then the two-argument arg fills %2 and %3. For example,
    // 45 right out of 50 gives "90 % (50 revus à leur échéance)".
    m_retention->setText(
        summary.dueReviews.answers == 0
            ? QStringLiteral("Rétention réelle sur %1 jours\u00A0: aucun mot revu à son échéance")
                  .arg(RetentionDays)
            : QStringLiteral("Rétention réelle sur %1 jours\u00A0: %2 (%3 revus à leur échéance)")
                  .arg(RetentionDays)
                  .arg(shareText(summary.dueReviews), QString::number(summary.dueReviews.answers)));
    // Emitted last, once every part shows the new figures.
    emit figuresShown();
}

void TodayWindow::showGoal()
{
    const bool on = m_goalOn->isChecked();
    m_goal->setEnabled(on);
    m_goalProgress->setVisible(on);
    const int goal = m_goal->value();
    m_goalProgress->setRange(0, goal);
    // Capped at the goal: 30 answers with a goal of 20 fill the bar while the text reads "30 sur
    // 20".
    m_goalProgress->setValue(std::min(m_summary.today.answers, goal));
    m_goalProgress->setFormat(QStringLiteral("%1 sur %2").arg(m_summary.today.answers).arg(goal));
    m_goalProgress->setAccessibleDescription(m_goalProgress->format());
}

void TodayWindow::startDue()
{
    QTreeWidgetItem* row = m_table->currentItem();
    if (!row)
        return;
    // Activating a row reaches here even with the button off, so a row with nothing due gets a
    // message instead.
    if (row->data(DueColumn, Qt::UserRole).toInt() <= 0) {
        showMessage(
            QStringLiteral("Aucun mot à revoir dans «\u00A0%1\u00A0».").arg(row->text(NameColumn)));
        return;
    }
    // Over the catalogue, as from its own menus.
    QWidget* owner = parentWidget() ? parentWidget() : this;
    // While the owner is disabled, nothing is opened.
    if (!owner->isEnabled())
        return;
    openDrill(owner, DrillKind::Due, row->data(NameColumn, Qt::UserRole).toBool(),
              row->text(NameColumn));
}

void TodayWindow::goalChanged()
{
    // Read again so that only the goal changes and the other choice stays as stored. Nothing is
    // written when the goal is unchanged, for example after editing that ends on the same value.
    TodaySettings settings = readTodaySettings();
    const int goal = m_goalOn->isChecked() ? m_goal->value() : 0;
    showGoal();
    if (settings.goal == goal)
        return;
    settings.goal = goal;
    runHandler([&] { writeTodaySettings(settings); });
}

void TodayWindow::atStartChanged()
{
    TodaySettings settings = readTodaySettings();
    // Written only when the box differs from the stored choice.
    if (settings.showAtStart == m_atStart->isChecked())
        return;
    settings.showAtStart = m_atStart->isChecked();
    runHandler([&] { writeTodaySettings(settings); });
}

void TodayWindow::reminderChanged()
{
    QString error;
    // The box says what to do: checked writes the units with the time shown, unchecked removes
    // them.
    const bool done = m_reminder->isChecked() ? installReminder(m_reminderTime->time(), &error)
                                              : removeReminder(&error);
    if (!done) {
        showMessage(error);
        // On failure the box goes back to what the files now say, with its signals blocked so that
        // reminderChanged is not called again.
        const QSignalBlocker block(m_reminder);
        m_reminder->setChecked(installedReminder().has_value());
    }
}

TodayWindow* showTodayWindow(QWidget* owner)
{
    // At most one window per owner: an existing direct child is raised instead of a new one being
    // made.
    auto* window =
        owner ? owner->findChild<TodayWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new TodayWindow(owner);
        if (owner)
            window->move(owner->frameGeometry().center() - window->rect().center());
    }
    window->QWidget::show();
    window->raise();
    window->activateWindow();
    // Focus goes to the table so the keyboard works on the rows at once.
    window->table()->setFocus();
    return window;
}

void offerTodayAtStart(QWidget* owner)
{
    // Checked before reading, so nothing is read when the choice is off.
    if (!readTodaySettings().showAtStart)
        return;
    readInBackground(owner, [owner](const TodaySummary& summary) {
        // Shown only when words are due and the owner is enabled once the figures arrive. owner is
        // captured as a raw pointer and used only after readInBackground's QPointer finds it still
        // alive.
        if (summary.totalDue() > 0 && owner->isEnabled())
            showTodayWindow(owner);
    });
}
