// What the accent module gives the program: the entries of Open JTalk's dictionary whose
// written form is a whole word. The module links MeCab; the program loads it at the first
// word whose accent is shown, so that it starts without it.
#pragma once

#include "accent/NaistDictionary.h"

#include <QtPlugin>

class AccentSource
{
public:
    virtual ~AccentSource() = default;
    // Empty when the dictionary is not installed or does not hold the word. Called from
    // the windows' thread only.
    virtual QList<NaistEntry> entries(const QString& word) = 0;
};

#define AccentSource_iid "org.mirabanto.AccentSource/1"
Q_DECLARE_INTERFACE(AccentSource, AccentSource_iid)
