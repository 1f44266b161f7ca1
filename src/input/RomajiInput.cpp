#include "input/RomajiInput.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace
{

// The most letters that can wait for more ("xts" before "u"); letters further back
// are kana or letters that stay letters whatever follows.
const qsizetype kLongestPending = 3;

} // namespace

RomajiInput::RomajiInput(QLineEdit* field, std::function<QString()> expectedAnswer)
    : QObject(field), m_field(field), m_expectedAnswer(std::move(expectedAnswer))
{
    field->installEventFilter(this);
}

// Every "n" still waiting, at the end or before a blank or a punctuation mark, is
// read as ん; the boundaries are taken from the end so that those before stay put.
void RomajiInput::finish()
{
    romaji::Script script;
    if (!active(&script))
        return;
    const QString text = m_field->text();
    for (qsizetype end = text.size(); end > 0; --end)
        if ((end == text.size() || !romaji::isRomajiChar(text.at(end))) &&
            romaji::isRomajiChar(text.at(end - 1)))
            convertPendingBefore(end, 0, script, true);
}

void RomajiInput::finishIn(QLineEdit* field)
{
    if (auto* input = field->findChild<RomajiInput*>(QString(), Qt::FindDirectChildrenOnly))
        input->finish();
}

// Only key presses that carry one printable character are taken: a rōmaji character
// converts with the letters pending before it, and any other (a blank, a punctuation
// mark) ends them, so that "hon " is ほん at once. Text from an input method comes as
// input-method events and goes to the field untouched, and so do shortcuts, Backspace
// (one kana, or one pending letter) and every other key.
bool RomajiInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    romaji::Script script;
    if (text.size() != 1 || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
        m_field->isReadOnly() || !active(&script))
        return false;
    m_field->insert(text);
    convertPendingBefore(m_field->cursorPosition(), 1, script, false);
    return true;
}

bool RomajiInput::active(romaji::Script* script) const
{
    const QString answer = m_expectedAnswer();
    if (!romaji::isKanaOnly(answer))
        return false;
    *script = romaji::scriptOf(answer);
    return true;
}

// The kana already in the field are final. The letters that conversion left (a
// pending "k", a letter that begins no kana) convert to themselves: the run of such
// letters before the `typed` characters that end at `end` is converted again with
// them, and nothing before it, so that letters an input method wrote stay as they are.
void RomajiInput::convertPendingBefore(qsizetype end, qsizetype typed, romaji::Script script,
                                       bool final)
{
    const QString text = m_field->text();
    const qsizetype pendingEnd = end - typed;
    qsizetype start = pendingEnd;
    while (start > 0 && pendingEnd - start < kLongestPending &&
           romaji::isRomajiChar(text.at(start - 1))) {
        const QString longer = text.mid(start - 1, pendingEnd - start + 1);
        if (romaji::toKana(longer, script) != longer)
            break;
        --start;
    }
    const QString run = text.mid(start, end - start);
    const QString kana = romaji::toKana(run, script, final);
    if (kana == run)
        return;
    m_field->setSelection(int(start), int(end - start));
    m_field->insert(kana);
}
