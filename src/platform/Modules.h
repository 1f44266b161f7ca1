// The program's loadable modules: the parts that call big libraries used only now and
// then (Qt Charts for a "Progrès" window, Qt's text-to-speech for a spoken answer), so
// that the program starts without mapping them. A module is looked for in one place
// only, the program's private folder at a fixed place relative to the program itself
// (lib/<architecture>/mirabanto beside bin/ once installed, the same relative place in
// the build tree), never anywhere the environment or the working folder would name.
#pragma once

#include <QString>

// The folder of the modules.
QString moduleFolder();
// Tests only: another folder (an empty one, to see a module missing); an empty string
// restores the program's own. Set it while no module is being loaded.
void setModuleFolder(const QString& folder);

// The function named symbol in the module file of the module folder, loaded at the first
// call and kept loaded. nullptr when the module is missing, cannot be loaded (a library
// it needs is missing) or lacks the function; error then says which and why.
template <class Function>
Function* moduleFunction(const QString& file, const char* symbol, QString* error);

// What to do when a module cannot be loaded, said after why: "Réinstallez Mirabanto (…)".
QString reinstallAdvice();

// The untyped form of moduleFunction.
void (*moduleSymbol(const QString& file, const char* symbol, QString* error))();

template <class Function>
Function* moduleFunction(const QString& file, const char* symbol, QString* error)
{
    return reinterpret_cast<Function*>(moduleSymbol(file, symbol, error));
}
