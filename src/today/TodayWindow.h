// "Aujourd'hui": the learner's day at a glance. Every set and list with its words due,
// its answers today and its score, the most due first, each one's due review a button or
// Enter away; the day's answers and right share, the days in a row, the daily goal, the
// words due in each of the next days and the true retention; the choices of the window at
// the start and of the daily reminder. Its figures are read off its thread.
#pragma once

#include "today/TodayFigures.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;

class TodayWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TodayWindow(QWidget* owner);

    QTreeWidget* table() const { return m_table; }
    const TodaySummary& summary() const { return m_summary; }
    bool loaded() const { return m_loaded; }
    // Reads the figures again, off the window's thread.
    void reload();

signals:
    void figuresShown();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFigures(const TodaySummary& summary);
    void startDue();
    void goalChanged();
    void atStartChanged();
    void reminderChanged();
    void showGoal();

    QTreeWidget* m_table;
    QPushButton* m_start;
    QLabel* m_day;
    QLabel* m_streak;
    QCheckBox* m_goalOn;
    QSpinBox* m_goal;
    QProgressBar* m_goalProgress;
    QLabel* m_forecastTitle;
    QWidget* m_forecast;
    QLabel* m_retention;
    QCheckBox* m_atStart;
    QCheckBox* m_reminder;
    QTimeEdit* m_reminderTime;
    TodaySummary m_summary;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_reloadAgain = false;
};

// The window of the owner (the main window), shown and brought forward; one at a time.
TodayWindow* showTodayWindow(QWidget* owner);

// At the start: reads the figures off the thread and shows the window when words are due,
// unless the learner turned that off.
void offerTodayAtStart(QWidget* owner);

// Reads the figures of the working folder now, at the present moment.
TodaySummary readToday();
