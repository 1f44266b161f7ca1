#include "support/ProgramWindows.h"

#include "Unit1.h"
#include "Unit2.h"
#include "platform/Random.h"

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

void ProgramWindows::review(int mode, const QString& name, std::uint32_t seed)
{
    ListBox* list = mode == 0 ? Form1->ListBox1 : Form1->ListBox2;
    list->setItemIndex(list->items().indexOf(name));
    setRandomSeed(seed);
    (mode == 0 ? Form1->Button1 : Form1->Button2)->click();
}

void ProgramWindows::answer(const QString& text)
{
    Form2->Edit1->setText(text);
    Form2->Button8->click();
}
