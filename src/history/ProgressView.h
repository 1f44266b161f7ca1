// The "Progrès" window of a set or list: its score and answers per day as a chart with
// the same figures in a table beside it, each word's answers and mistakes with the words
// that resist first, and the latest review. A set or list without history says so.
#pragma once

#include "history/Progress.h"
#include "input/Romaji.h"

#include <QWidget>
#include <atomic>

class QLabel;
class QListWidget;
class QProgressBar;
class QThread;
class QVBoxLayout;
class QTableView;
class QTabWidget;

class ProgressView : public QWidget
{
    Q_OBJECT
public:
    // words: the score file's keys and points as they are now. labels: how the learner
    // knows a word by its key ("し — shi" for "shi.png"), where the key alone says less.
    // A large history is read on a thread of its own, the window showing how far the
    // reading is meanwhile: the tables and the chart then stand once it has been read.
    ProgressView(bool pictures, const QString& name, const QList<CurrentWord>& words,
                 QWidget* parent = nullptr, QHash<QString, QString> labels = {});
    ~ProgressView() override;

    // Histories up to this size are read before the window shows: the learner sees no
    // reading stage for the few tenths of a second they take.
    static constexpr qint64 ReadAtOnceBytes = 8 * 1024 * 1024;

    const Progress& progress() const { return m_progress; }
    QLabel* latestLabel() const { return m_latest; }
    QTableView* daysTable() const { return m_days; }
    QTableView* wordsTable() const { return m_words; }
    // What was typed in place of each word ("シ ← tsu ×12"), the most frequent first.
    QListWidget* confusionsList() const { return m_confusions; }
    // The chart; nullptr when there is no history or its module cannot be loaded.
    QWidget* chartView() const { return m_chart; }
    // The reading's progress; nullptr once the history has been read.
    QProgressBar* readingBar() const { return m_readingBar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startReading(const QString& path, const QList<CurrentWord>& words);
    void showProgress(Progress progress, const QString& error);
    void buildFigures(QVBoxLayout* layout);
    QString latestText() const;

    bool m_pictures;
    romaji::Script m_script; // of a set's kana
    QString m_path;
    QHash<QString, QString> m_labels;
    Progress m_progress;
    QVBoxLayout* m_body = nullptr;
    QProgressBar* m_readingBar = nullptr;
    QThread* m_reader = nullptr;
    std::atomic<bool> m_stopReading{false};
    QLabel* m_latest = nullptr;
    QTableView* m_days = nullptr;
    QTableView* m_words = nullptr;
    QListWidget* m_confusions = nullptr;
    QWidget* m_chart = nullptr;
    QTabWidget* m_tabs = nullptr;
};

// Opens the window over owner, modal like the words window it comes from.
ProgressView* showProgressView(QWidget* owner, bool pictures, const QString& name,
                               const QList<CurrentWord>& words,
                               const QHash<QString, QString>& labels = {});
