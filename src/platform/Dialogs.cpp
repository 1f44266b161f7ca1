#include "platform/Dialogs.h"

#include "base/Exception.h"
#include "platform/Accessibility.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace
{

DialogProvider* currentProvider = nullptr;

// Messages join their lines with a carriage return, which Qt's labels do not break at.
QString withLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void centreOnScreen(QWidget* dialog)
{
    dialog->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(area.center());
        dialog->move(frame.topLeft());
    }
}

// The message box and the error display: the text wrapped to at most half the
// screen's width, one "OK" button that Enter, Escape and the close box press too,
// and the stop icon for errors. Not QMessageBox, which wraps at its own narrower
// width and cuts a long word anywhere.
int showBox(bool errorIcon, const QString& text)
{
    QDialog box;
    box.setObjectName(AlertObjectName);
    box.setWindowTitle(applicationTitle());
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* row = new QHBoxLayout;
    if (errorIcon) {
        auto* icon = new QLabel(&box);
        icon->setObjectName(QStringLiteral("MessageIcon"));
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        icon->setPixmap(box.style()
                            ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box)
                            .pixmap(QSize(size, size), box.devicePixelRatio()));
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* label = new QLabel(&box);
    label->setObjectName(QStringLiteral("MessageText"));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextInteractionFlags(
        box.style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, &box)));
    int maxWidth = 640;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        maxWidth = screen->geometry().width() / 2;
    const QFontMetrics metrics = label->fontMetrics();
    label->setText(wrapMessage(text, maxWidth, [&metrics](const QString& line) {
                       return metrics.horizontalAdvance(line);
                   }).join(QLatin1Char('\n')));
    label->setAccessibleName(text);
    row->addWidget(label);

    auto* buttons = new QDialogButtonBox(&box);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(&box);
    ok->setFocus();
    return box.exec();
}

// Cuts a word wider than maxWidth into pieces that fit, the last piece left over.
QStringList cutWord(QString word, int maxWidth, const std::function<int(const QString&)>& width)
{
    QStringList pieces;
    while (word.size() > 1 && width(word) > maxWidth) {
        qsizetype fits = 1;
        while (fits < word.size() && width(word.left(fits + 1)) <= maxWidth)
            ++fits;
        if (fits < word.size() && word.at(fits - 1).isHighSurrogate() && fits > 1)
            --fits;
        const qsizetype slash = std::max(word.lastIndexOf(QLatin1Char('/'), fits - 1),
                                         word.lastIndexOf(QLatin1Char('\\'), fits - 1));
        const qsizetype cut = slash > 0 ? slash + 1 : fits;
        pieces << word.left(cut);
        word.remove(0, cut);
    }
    pieces << word;
    return pieces;
}

QStringList wrapLine(const QString& line, int maxWidth,
                     const std::function<int(const QString&)>& width)
{
    QStringList lines;
    QString current;
    bool hasWord = false;
    qsizetype i = 0;
    while (i < line.size()) {
        const qsizetype gapStart = i;
        while (i < line.size() && line.at(i) == QLatin1Char(' '))
            ++i;
        const QString gap = line.mid(gapStart, i - gapStart);
        const qsizetype wordStart = i;
        while (i < line.size() && line.at(i) != QLatin1Char(' '))
            ++i;
        const QString word = line.mid(wordStart, i - wordStart);
        if (width(current + gap + word) <= maxWidth) {
            current += gap + word;
            hasWord = hasWord || !word.isEmpty();
            continue;
        }
        if (word.isEmpty())
            continue; // blanks at the end that do not fit
        // The blanks where the line breaks go; so do leading blanks of a word cut up.
        if (hasWord)
            lines << current;
        QStringList pieces = cutWord(word, maxWidth, width);
        current = pieces.takeLast();
        hasWord = true;
        lines << pieces;
    }
    lines << current;
    return lines;
}

class SystemDialogs : public DialogProvider
{
public:
    void message(const QString& text) override { showBox(false, text); }

    bool question(const QString& text) override { return yesNoBox(nullptr, withLineBreaks(text)); }

    void error(const QString& text) override { showBox(true, text); }

    QString input(const QString& caption, const QString& prompt, const QString& def) override
    {
        QDialog dialog;
        dialog.setWindowTitle(caption);
        dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(prompt, &dialog);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        auto* edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("InputEdit"));
        edit->setMaxLength(255);
        edit->setText(def);
        edit->selectAll();
        edit->setAccessibleName(prompt);
        label->setBuddy(edit);
        auto* buttons = new QDialogButtonBox(&dialog);
        QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
        ok->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        edit->setMinimumWidth(260);
        centreOnScreen(&dialog);
        edit->setFocus();
        return dialog.exec() == QDialog::Accepted ? edit->text() : def;
    }
};

} // namespace

DialogProvider& systemDialogs()
{
    static SystemDialogs dialogs;
    return dialogs;
}

void setDialogProvider(DialogProvider* provider)
{
    currentProvider = provider;
}

static DialogProvider& dialogs()
{
    return currentProvider ? *currentProvider : systemDialogs();
}

void showMessage(const QString& text)
{
    dialogs().message(text);
}

QString inputBox(const QString& caption, const QString& prompt, const QString& def)
{
    return dialogs().input(caption, prompt, def);
}

void showError(const QString& message)
{
    dialogs().error(errorDisplayText(message));
}

bool askQuestion(const QString& text)
{
    return dialogs().question(text);
}

QStringList wrapMessage(const QString& text, int maxWidth,
                        const std::function<int(const QString&)>& width)
{
    QStringList lines;
    for (const QString& line : withLineBreaks(text).split(QLatin1Char('\n')))
        lines << wrapLine(line, maxWidth, width);
    return lines;
}

QString errorDisplayText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString applicationTitleFor(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString applicationTitle()
{
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}

void runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(QStringLiteral("Erreur inconnue"));
    }
}

bool yesNoBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(), text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
