// The errors raised by the platform layer, with the program's French messages.
#pragma once

#include "base/Exception.h"

// Taking the selected item of a list with nothing selected.
class EListError : public Exception
{
public:
    explicit EListError(int index);
};

// A picture that cannot be shown: bad bitmap, unknown extension, unreadable content.
class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

// A file that cannot be opened; the cause is the system's description of it.
class EFOpenError : public Exception
{
public:
    EFOpenError(const QString& absolutePath, const QString& cause);
};
