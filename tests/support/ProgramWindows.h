// Both windows as the program creates them, the main window first, set as the globals
// through which each reaches the other, with the dialogs scripted. Destroying it
// deletes both and clears the globals, even after a check failed half-way.
#pragma once

#include "support/FakeDialogs.h"

class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    FakeDialogs dialogs;
};
