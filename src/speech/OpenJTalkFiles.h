// Open JTalk's voice as Debian installs it: the program (open-jtalk), its dictionary
// (open-jtalk-mecab-naist-jdic) and a voice (hts-voice-nitech-jp-atr503-m001, in the
// contrib component). Looked up on disk, which loads nothing.
#pragma once

#include <QString>
#include <QStringList>

struct OpenJTalkFiles {
    QString program;    // empty when not found
    QString dictionary; // idem
    QString voice;      // idem

    bool complete() const;
    // The packages to install for what is missing.
    QStringList missingPackages() const;
};

// The program is looked for in the PATH; the dictionary and the voice where Debian puts them.
OpenJTalkFiles openJTalkFiles();
