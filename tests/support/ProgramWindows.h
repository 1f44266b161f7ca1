// Both windows as the program creates them, the main window first, set as the globals
// through which each reaches the other, with the dialogs scripted. Destroying it
// deletes both and clears the globals, even after a check failed half-way.
#pragma once

#include "support/FakeDialogs.h"

#include <cstdint>

class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Selects the set (mode 0) or list (mode 1) of that name and presses its "Réviser",
    // the draws seeded so that they come in a known order.
    void review(int mode, const QString& name, std::uint32_t seed);
    // Types the answer and presses "Valider".
    void answer(const QString& text);

    FakeDialogs dialogs;
};
