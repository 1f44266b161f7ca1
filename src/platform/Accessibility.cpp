#include "platform/Accessibility.h"

#include "platform/PictureBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{

QAccessibleInterface* ourRoles(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once per class of the object's ancestry: answer for its own class only, so
    // that Qt's interfaces of the base classes are not shadowed.
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (qobject_cast<PictureBox*>(widget) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

class VerdictDescription : public QObject
{
public:
    VerdictDescription(QLineEdit* answer, QPlainTextEdit* messages, QLineEdit* prompt)
        : QObject(answer), m_answer(answer), m_messages(messages), m_prompt(prompt)
    {
        connect(messages, &QPlainTextEdit::textChanged, this, &VerdictDescription::schedule);
        connect(prompt, &QLineEdit::textChanged, this, &VerdictDescription::schedule);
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
        if (!m_prompt->isHidden() && !m_prompt->text().isEmpty()) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QStringLiteral("Mot à traduire : ") + m_prompt->text();
        }
        if (m_answer->accessibleDescription() != text) {
            // An emptied message area leaves no stale verdict on the field.
            m_answer->setAccessibleDescription(text);
        } else if (!text.isEmpty()) {
            // The same verdict twice in a row is news all the same.
            QAccessibleEvent event(m_answer, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }

    QLineEdit* m_answer;
    QPlainTextEdit* m_messages;
    QLineEdit* m_prompt;
    bool m_pending = false;
};

} // namespace

void installAccessibleRoles()
{
    QAccessible::installFactory(ourRoles);
}

void describeVerdicts(QLineEdit* answer, QPlainTextEdit* messages, QLineEdit* prompt)
{
    new VerdictDescription(answer, messages, prompt);
}
