#include "platform/Accessibility.h"

#include "platform/ListBox.h"
#include "platform/PictureBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace
{

// The object name of the window's announcer (below), by which its role is given.
const QString Announcer = QStringLiteral("Annonce");

QAccessibleInterface* ourRoles(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once per class of the object's ancestry: answer for its own class only, so
    // that Qt's interfaces of the base classes are not shadowed.
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (qobject_cast<PictureBox*>(widget) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (widget->objectName() == Announcer)
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // A screen reader reads the whole text of an alert or a dialog when it opens; a
    // frame gets only its focused control read.
    if (widget->isWindow() && widget->objectName() == AlertObjectName)
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (widget->isWindow() && object->metaObject() == &QDialog::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    // Qt's popups built on a plain QWidget (a menu above all) keep Qt's own interface:
    // given the frame role here, a menu showed on the accessibility bus as an empty frame,
    // without its entries, and a screen reader said "frame" while the learner moved
    // through it.
    if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject &&
        widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

class VerdictDescription : public QObject
{
public:
    VerdictDescription(QLineEdit* answer, QPlainTextEdit* messages, QLineEdit* prompt,
                       QWidget* picture, QLabel* note)
        : QObject(answer), m_answer(answer), m_messages(messages), m_prompt(prompt),
          m_picture(picture), m_note(note), m_announcer(new QWidget(answer->window()))
    {
        // A picture that shows, at the start of a review, is announced as a new word is.
        if (picture)
            picture->installEventFilter(this);
        m_announcer->setObjectName(Announcer);
        m_announcer->setGeometry(0, 0, 0, 0);
        m_announcer->hide();
        // Hidden with its window, it does not show again, with an old verdict, when the
        // window shows.
        answer->window()->installEventFilter(this);
        connect(messages, &QPlainTextEdit::textChanged, this, &VerdictDescription::schedule);
        connect(prompt, &QLineEdit::textChanged, this, &VerdictDescription::schedule);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_answer->window() && event->type() == QEvent::Hide)
            m_announcer->hide();
        else if (watched == m_picture && event->type() == QEvent::Show)
            schedule();
        return QObject::eventFilter(watched, event);
    }

private:
    void schedule()
    {
        // What the learner types into the message area is no announcement.
        if (m_pending || m_messages->hasFocus())
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, &VerdictDescription::update, Qt::QueuedConnection);
    }

    void update()
    {
        m_pending = false;
        QString text = m_messages->toPlainText().simplified();
        if (m_note && !m_note->isHidden() && !m_note->text().isEmpty()) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += m_note->text();
        }
        if (!m_prompt->isHidden() && !m_prompt->text().isEmpty()) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QStringLiteral("Mot à traduire : ") + m_prompt->text();
        } else if (m_picture && m_prompt->isHidden() && !m_picture->isHidden()) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += m_picture->accessibleName();
        }
        // The field's description is read with the field whenever it takes the focus;
        // an emptied message area leaves no stale verdict on it.
        if (m_answer->accessibleDescription() != text)
            m_answer->setAccessibleDescription(text);
        // Qt 6.4 sends a description change without the text, which a screen reader
        // such as Orca 43 cannot speak; a notification that shows is spoken, a repeated
        // verdict too.
        m_announcer->hide();
        if (text.isEmpty())
            return;
        m_announcer->setAccessibleName(text);
        m_announcer->show();
    }

    QLineEdit* m_answer;
    QPlainTextEdit* m_messages;
    QLineEdit* m_prompt;
    QWidget* m_picture;
    QLabel* m_note;
    // Invisible (no size), it stands for the announcements on the accessibility bus.
    QWidget* m_announcer;
    bool m_pending = false;
};

} // namespace

void installAccessibleRoles()
{
    QAccessible::installFactory(ourRoles);
}

void describeVerdicts(QLineEdit* answer, QPlainTextEdit* messages, QLineEdit* prompt,
                      QWidget* picture, QLabel* note)
{
    new VerdictDescription(answer, messages, prompt, picture, note);
}

namespace
{
class FocusOnActivation : public QObject
{
public:
    explicit FocusOnActivation(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A screen reader takes the window's activation from the desktop after Qt's: the
        // focus is told again a moment later, once the reader is on this window.
        if (watched == m_window && event->type() == QEvent::WindowActivate)
            QTimer::singleShot(ActivationDelayMs, this, &FocusOnActivation::reportFocus);
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int ActivationDelayMs = 150;

    void reportFocus()
    {
        QWidget* focused = m_window->focusWidget();
        if (!m_window->isActiveWindow() || !focused || !focused->hasFocus())
            return;
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }

    QWidget* m_window;
};
} // namespace

void announce(QWidget* window, const QString& text)
{
    auto* announcer = window->findChild<QWidget*>(Announcer, Qt::FindDirectChildrenOnly);
    if (!announcer) {
        announcer = new QWidget(window);
        announcer->setObjectName(Announcer);
        announcer->setGeometry(0, 0, 0, 0);
    }
    // A notification that shows is spoken, the same one again too.
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

void reportFocusOnActivation(QWidget* window)
{
    new FocusOnActivation(window);
}

void describeSelection(ListBox* list, std::function<QString()> summary)
{
    // Qt announces a new current row before the handlers have shown its summary, and
    // not at all a row that was current already; the row is announced again once they
    // have returned (a screen reader does not repeat the object it is on).
    QObject::connect(list, &ListBox::Click, list, [list, summary = std::move(summary)] {
        const int row = list->itemIndex();
        if (row < 0)
            return;
        list->item(row)->setData(Qt::AccessibleDescriptionRole, summary());
        if (list->hasFocus() && list->currentRow() == row) {
            QAccessibleEvent focus(list, QAccessible::Focus);
            focus.setChild(row);
            QAccessible::updateAccessibility(&focus);
        }
    });
}
