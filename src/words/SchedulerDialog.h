// "Planification des révisions": what the weights fitted to the learner's answers do to the
// intervals, the way back to the default weights (and forth again), and the retention the
// learner aims at, with the answers per day each would take shown before it is applied.
// What it shows is computed on a thread of its own, from every history.
#pragma once

#include "review/LearnerModel.h"

#include <QDialog>
#include <atomic>
#include <memory>

class QLabel;
class QPushButton;
class QSpinBox;
class QThread;

class SchedulerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SchedulerDialog(QWidget* parent = nullptr);
    ~SchedulerDialog() override;

    // True once the learner changed what the replays use (the weights or the retention).
    bool changed() const { return m_changed; }

private:
    void startOutlook();
    void showOutlook();
    void showCost();
    void toggleDefaults();
    void applyRetention();

    fsrs::SchedulerSettings m_settings;
    SchedulerOutlook m_outlook;
    bool m_ready = false;
    bool m_changed = false;
    QLabel* m_weights = nullptr;
    QPushButton* m_defaults = nullptr;
    QSpinBox* m_retention = nullptr;
    QLabel* m_cost = nullptr;
    QPushButton* m_apply = nullptr;
    QThread* m_worker = nullptr;
    std::shared_ptr<std::atomic_bool> m_stop;
};
