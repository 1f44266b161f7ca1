// The files behind the day's figures: the catalogue of sets and lists, their score files
// and every history of theirs, each history digested once and kept while it stays as it
// is (its stamp), so that a window opened again, or opened after one answer, reads only
// what changed. Safe to call from any thread; the windows call it off their own.
#pragma once

#include "today/TodayFigures.h"

#include <QStringList>

struct Catalogue {
    QStringList sets;
    QStringList lists;
};

// The sets ("./kana/<set>/") and lists ("./vocabulaire/<list>.ini") of the working folder,
// conflict copies of lists left out, sorted; read only, never merged.
Catalogue readCatalogue();

// The set's or list's files as they stand now (see TodaySource), its answers replayed
// with model.
TodaySource readTodaySource(bool pictures, const QString& name, const fsrs::Model& model);

// Every set then every list of the catalogue, replayed with the learner's model.
QList<TodaySource> readTodaySources(const Catalogue& catalogue);

// How many history files were read (not found in the cache) since the start (tests).
int historyReadsSoFar();
