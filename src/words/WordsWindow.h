// The words window of a set or a list: what each word is worth, opened from the
// catalogue by a double-click or Enter on an item. A list's pairs can be corrected,
// deleted, set back to 0, imported and exported there.
#pragma once

#include "words/WordsImport.h"
#include "words/WordsModels.h"

#include <QWidget>
#include <functional>

class PairsFilter;
class PairsModel;
class PicturesModel;
class QCheckBox;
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

    QTableView* table() const { return m_table; }
    QListView* grid() const { return m_grid; }
    QLineEdit* filterField() const { return m_filter; }
    PairsModel* pairs() const { return m_pairs; }
    PicturesModel* pictures() const { return m_pictures; }
    QLabel* countLabel() const { return m_count; }
    QLabel* scoreLabel() const { return m_score; }
    QCheckBox* errorRatesToggle() const { return m_errorRates; }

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
    QString selectedJapanese() const;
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
    bool m_closing = false;
};

// Opens the words window, modal over the program's windows so that no review starts and
// no other selection is made while it is open.
WordsWindow* showWordsWindow(QWidget* owner, const WordsSource& source,
                             std::function<void()> changed);
