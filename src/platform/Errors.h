// The errors raised by the platform layer, with the program's French messages.
#pragma once

#include "store/Exception.h"

// Taking the selected item of a list with nothing selected.
class EListError : public Exception
{
public:
    explicit EListError(int index);
};

// Floating-point division by zero ("Division par zéro en virgule flottante").
class EZeroDivide : public Exception
{
public:
    EZeroDivide();
};

// Invalid floating-point operation, such as 0 / 0.
class EInvalidOp : public Exception
{
public:
    EInvalidOp();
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

// Floating-point division with the platform's errors: x / 0 raises EZeroDivide,
// 0 / 0 raises EInvalidOp.
double divide(double numerator, double denominator);
