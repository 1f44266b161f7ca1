// WAV files as Open JTalk writes them (16-bit samples).
#pragma once

#include <QByteArray>

// The file without the silence before its first sound (keeping a few milliseconds of
// it): Open JTalk starts every text with a third of a second of silence, which would only
// delay the word. A file that is not such a WAV, or holds nothing but silence, comes back
// as it is.
QByteArray withoutLeadingSilence(const QByteArray& wav);
