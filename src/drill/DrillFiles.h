// Where the drills that keep points of their own keep them: a folder per drill beside
// "kana" and "vocabulaire" ("./inverse/", "./ecoute/"), made at the drill's first use,
// holding a set's or list's file of the same shape as its own. Whatever goes over every
// file of a set or list (the merge of synchronised copies) finds them here.
#pragma once

#include "drill/Drill.h"

#include <QString>

// "./inverse" or "./ecoute"; empty for the drills that write the set's or list's file.
QString drillFolder(DrillKind kind);

// The file that keeps a drill's own points for a set or a list.
QString drillScoreFile(DrillKind kind, bool pictures, const QString& name);
