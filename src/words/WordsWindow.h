// The words window of a set or a list: what each word is worth, opened from the
// catalogue by a double-click or Enter on an item. A list's pairs can be corrected,
// deleted, set back to 0, imported and exported there; each word's due date and recall
// are shown, and every way to drill the set or list starts from there.
#pragma once

#include "drill/Drill.h"
#include "rules/Fsrs.h"
#include "store/FileReplace.h"
#include "words/WordsImport.h"
#include "words/WordsModels.h"

#include <QWidget>
#include <functional>

class PairsFilter;
class PairsModel;
class PicturesModel;
class DrillWindow;
class QCheckBox;
class StrokeOrderView;
class WordsHistory;
struct HistoryStep;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTableView;
class QVBoxLayout;
class WordSpeech;

// What the window shows: a picture set (its folder and score file) or a list.
struct WordsSource {
    bool pictures = false;
    QString name; // as in the catalogue
    QString scoreFile;
    QString folder; // a set's pictures
};

class WordsWindow : public QWidget
{
    Q_OBJECT
public:
    // changed runs after every change made to the score file.
    WordsWindow(const WordsSource& source, std::function<void()> changed,
                QWidget* parent = nullptr);

    // The actions of the buttons, for the keyboard and the tests alike.
    void deleteSelected();
    void resetSelected();
    void importFile();
    void exportFile();
    // Take back the last change made here, or make again the last one taken back.
    void undo();
    void redo();
    // The "Progrès" window of the set or list.
    void openProgress();
    // Says the Japanese of the selected word ("Écouter", Ctrl+L).
    void listenSelected();
    // One of the other ways to drill the set or list (the "Réviser" menu); none when it
    // cannot start.
    DrillWindow* openOtherDrill(DrillKind kind);
    // The stroke order of the selected word's kana ("Ordre des traits"); none without
    // the font or a word in kana.
    StrokeOrderView* showSelectedStrokeOrder();
    // Reads again the history and the other drills' files behind the added columns.
    void refreshSchedule();

    QTableView* table() const { return m_table; }
    QListView* grid() const { return m_grid; }
    QLineEdit* filterField() const { return m_filter; }
    PairsModel* pairs() const { return m_pairs; }
    PicturesModel* pictures() const { return m_pictures; }
    QLabel* countLabel() const { return m_count; }
    QLabel* scoreLabel() const { return m_score; }
    QCheckBox* errorRatesToggle() const { return m_errorRates; }
    // A set's words as a table, shown in place of the grid by its toggle.
    QTableView* setTable() const { return m_setTable; }
    PairsModel* setRows() const { return m_setRows; }
    QCheckBox* tableToggle() const { return m_tableToggle; }
    QPushButton* drillsButton() const { return m_drills; }
    // None where the set or list holds no kana.
    QPushButton* strokeOrderButton() const { return m_strokeOrder; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildList(QVBoxLayout* layout);
    void buildSet(QVBoxLayout* layout);
    QPushButton* addButton(const QString& text, const QString& description);
    void reload();
    void showSummary();
    std::optional<QHash<QString, ErrorCount>> errorCounts() const;
    void afterChange();
    bool correct(int row, int column, const QString& typed);
    bool leaving() const;
    void editAgain(const QModelIndex& source, const QString& typed);
    // The pairs a change is about, for its name in the undo history: "« chat — neko »" for
    // one, as the table shows it, "3 couples de mots" for more.
    QString pairsNamed(const QStringList& keys) const;
    QStringList selectedKeys() const;
    // The selected pairs once the learner answered yes to the question about them (one
    // followed by the pair, or many with their count); none otherwise.
    QStringList confirmedSelection(const QString& one, const QString& many);
    const WordEntry* selectedWord() const;
    // A set's selected word in its table or in its grid.
    const WordEntry* selectedWordIn(bool setTable) const;
    void showSetTable(bool table);
    void buildSetTable(QVBoxLayout* layout);
    void buildDrills();
    void buildStrokeOrder();
    // The model and view of the table with the added columns: a list's, or a set's.
    PairsModel* rows() const { return m_pairs ? m_pairs : m_setRows; }
    void buildHistory(QHBoxLayout* row);
    void takeStep(std::optional<HistoryStep> (WordsHistory::*step)());
    void showStep(const std::optional<HistoryStep>& step);
    void selectKeys(const QStringList& keys);

    WordsSource m_source;
    std::function<void()> m_changed;
    QLabel* m_count = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_hint = nullptr;
    QLineEdit* m_filter = nullptr;
    QTableView* m_table = nullptr;
    PairsModel* m_pairs = nullptr;
    PairsFilter* m_filterModel = nullptr;
    QListView* m_grid = nullptr;
    PicturesModel* m_pictures = nullptr;
    QWidget* m_buttons = nullptr;
    WordsHistory* m_history = nullptr;
    QCheckBox* m_errorRates = nullptr;
    WordSpeech* m_speech = nullptr;
    QPushButton* m_close = nullptr;
    PairsModel* m_setRows = nullptr;
    PairsFilter* m_setFilter = nullptr;
    QTableView* m_setTable = nullptr;
    QCheckBox* m_tableToggle = nullptr;
    QPushButton* m_drills = nullptr;
    QPushButton* m_strokeOrder = nullptr;
    QHash<QString, fsrs::Memory> m_memories;
    FileStamp m_historyStamp;
    bool m_closing = false;
};

// Opens the words window, modal over the program's windows so that no review starts and
// no other selection is made while it is open.
WordsWindow* showWordsWindow(QWidget* owner, const WordsSource& source,
                             std::function<void()> changed);
