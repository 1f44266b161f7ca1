// The program's loadable modules: the parts that call big libraries used only now and
// then (Qt Charts for a "Progrès" window, Qt's text-to-speech for a spoken answer), so
// that the program starts without mapping them. A module is looked for in one place
// only, the program's private folder at a fixed place relative to the program itself
// (lib/<architecture>/mirabanto beside bin/ once installed, the same relative place in
// the build tree), never anywhere the environment or the working folder would name.
// Each is a Qt plugin whose one object gives an interface of the program, named with
// its version: a module made for another version is refused before any of its code runs.
#pragma once

#include <QObject>
#include <QString>

// The folder of the modules.
QString moduleFolder();
// Tests only: another folder (an empty one, to see a module missing); an empty string
// restores the program's own. Set it while no module is being loaded.
void setModuleFolder(const QString& folder);

// The object of the module file of the module folder, as the interface, loaded at the
// first call and kept loaded. nullptr when the module is missing, is not a module of
// that interface and version, or cannot be loaded (a library it needs is missing);
// error then says which and why.
template <class Interface> Interface* moduleInterface(const QString& file, QString* error);

// What to do when a module cannot be loaded, said after why: "Réinstallez Mirabanto (…)".
QString reinstallAdvice();

// The untyped form of moduleInterface: the module's object when its interface id is iid.
QObject* moduleObject(const QString& file, const char* iid, QString* error);

template <class Interface> Interface* moduleInterface(const QString& file, QString* error)
{
    return qobject_cast<Interface*>(moduleObject(file, qobject_interface_iid<Interface*>(), error));
}
