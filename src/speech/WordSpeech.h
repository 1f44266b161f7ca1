// Saying one word of a set or list on request (the words window's "Écouter"). The first
// request loads the speech; with no Japanese voice the learner is told what to install.
#pragma once

#include <QObject>

class WordSpeech : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Says the Japanese of a word of the set or list of that name.
    void say(const QString& japanese, const QString& setOrList);

private:
    bool m_waiting = false;
};
