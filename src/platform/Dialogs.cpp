#include "platform/Dialogs.h"

#include "store/Exception.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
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

int showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box;
    box.setWindowTitle(applicationTitle());
    box.setIcon(icon);
    box.setText(withLineBreaks(text));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Long texts wrap at about half the screen's width.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            label->setMaximumWidth(screen->availableGeometry().width() / 2);
    }
    centreOnScreen(&box);
    return box.exec();
}

class SystemDialogs : public DialogProvider
{
public:
    void message(const QString& text) override { showBox(QMessageBox::NoIcon, text); }

    void error(const QString& text) override { showBox(QMessageBox::Critical, text); }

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
