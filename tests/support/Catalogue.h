// The main window alone over the working directory as the test left it, with the
// scripted dialogs in place of the real ones, seen through one of its two columns:
// the picture sets (Column 0: ListBox1, summary in Edit1 and Edit2) or the vocabulary
// lists (Column 1: ListBox2, summary in Edit3 and Edit4).
#pragma once

#include "Unit1.h"
#include "support/FakeDialogs.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

// What the summary fields hold before a handler runs, so that a test sees whether the
// summary was shown again.
inline const QString Sentinel = QStringLiteral("avant");

template <int Column> struct CatalogueColumn {
    FakeDialogs dialogs;
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

    CatalogueColumn() { Form1 = form.get(); }
    ~CatalogueColumn() { Form1 = nullptr; }
    CatalogueColumn(const CatalogueColumn&) = delete;
    CatalogueColumn& operator=(const CatalogueColumn&) = delete;

    ListBox* list() const { return Column == 0 ? form->ListBox1 : form->ListBox2; }
    void select(const QString& name)
    {
        const int index = list()->items().indexOf(name);
        QVERIFY2(index >= 0, qPrintable(name));
        list()->setItemIndex(index);
    }
    void markSummary()
    {
        first()->setText(Sentinel);
        second()->setText(Sentinel);
    }
    QStringList summary() const { return {first()->text(), second()->text()}; }

private:
    QLineEdit* first() const { return Column == 0 ? form->Edit1 : form->Edit3; }
    QLineEdit* second() const { return Column == 0 ? form->Edit2 : form->Edit4; }
};
