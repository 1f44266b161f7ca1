// Test helpers that make, in the test's own folder, the entries a working directory
// should never hold: FIFOs, sockets, device nodes and links of every kind.
#pragma once

#include <QString>
#include <functional>

void makeFifo(const QString& path);
void makeSocket(const QString& path);
// A character device with the numbers of the null device; false unless the test runs
// as the superuser (the caller then skips).
bool makeDevice(const QString& path);
void makeLink(const QString& target, const QString& link);
// Type bits of the entry itself (links not followed), 0 when there is none.
unsigned entryType(const QString& path);
bool runningAsSuperuser();
// Runs the check in a child process as the user "nobody" and gives its exit code (0 when
// it held); only for the superuser. The working directory is kept.
int runAsNobody(const std::function<bool()>& check);
