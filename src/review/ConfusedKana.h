// The kana of a set that its learner takes one for the other, from the set's history:
// what "Réviser les kana confondus" asks, in its order.
#pragma once

#include <QStringList>

// The pairs drilled at most, the most confused first.
inline constexpr int MaxConfusedPairs = 10;

// The keys of the most confused pairs, the two pictures of each in turn; none when the
// history holds no confusion between two pictures of the set, or cannot be read.
QStringList confusedKanaKeys(const QString& setName);
