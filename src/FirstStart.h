// A start in a working folder that holds neither picture sets nor vocabulary lists: the
// learner is told where they go and offered the demonstration installed with the program.
#pragma once

#include <QString>

// The demonstration installed beside the program (in the build tree, the sources' own).
QString installedDemoFolder();

// Asks once, when the working folder has neither "./kana" nor "./vocabulaire", whether to
// copy the demonstration of demoFolder in, and copies it on "Oui". A folder that has
// either one is left without a word.
void offerDemonstration(const QString& demoFolder);

// Copies the "kana" and "vocabulaire" trees of demoFolder into the working folder, never
// over a file that is there. False when a file could not be copied.
bool copyDemonstration(const QString& demoFolder);

// Removes what a copy of the program stopped in the middle of a write left in the folders
// it writes (the lists', each set's, the drills' and the histories'): its own temporary
// files and lock files, when no running copy holds them. Names are listed, nothing more is
// read. Returns how many were removed.
int removeStaleTemporaryFiles();
