// Which language of a KVTML file is French and which is Japanese, asked of the learner
// when the file does not say it.
#pragma once

#include "words/Kvtml.h"

#include <optional>
#include <utility>

class QWidget;

// Asks for each of the two that is not known yet (-1), in the words window's chooser;
// the language already taken for one is not offered for the other. Nothing when the
// learner gives up.
std::optional<std::pair<int, int>>
chooseLanguages(QWidget* parent, const QList<KvtmlLanguage>& languages, int french, int japanese);
