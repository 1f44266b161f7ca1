#include "support/ProgramWindows.h"

#include "Unit1.h"
#include "Unit2.h"

ProgramWindows::ProgramWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
}

ProgramWindows::~ProgramWindows()
{
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}
