// The yardstick of the start-up benchmark: a bare Qt window with the main window's
// controls at their places, built in code, reading nothing from disk.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace
{

// The size is given in pixels rather than points, so the text fits the fixed geometries whatever
// the screen's DPI.
QFont boldFont(int pixels)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

// The control is parented to parent, which owns it. Geometry is in the parent's coordinates.
template <typename T> T* place(QWidget* parent, int x, int y, int w, int h, int pixels)
{
    auto* control = new T(parent);
    control->setGeometry(x, y, w, h);
    control->setFont(boldFont(pixels));
    return control;
}

// places must hold at least as many points as there are buttons; each button is 129 x 25 at its
// point. The two read-only fields sit beside the labels at y 312 and 336.
void fillGroup(QGroupBox* group, const QStringList& buttons, const QList<QPoint>& places)
{
    place<QListWidget>(group, 16, 32, 297, 265, 13)->setFrameShape(QFrame::NoFrame);
    place<QLabel>(group, 16, 312, 64, 16, 13)->setText(QStringLiteral("Nombre :"));
    place<QLabel>(group, 16, 336, 50, 16, 13)->setText(QStringLiteral("Score :"));
    for (int y : {312, 336}) {
        auto* field = place<QLineEdit>(group, 112, y, 201, 17, 13);
        field->setFrame(false);
        field->setReadOnly(true);
    }
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = place<QPushButton>(group, places[i].x(), places[i].y(), 129, 25, 13);
        button->setText(buttons[i]);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    // Fixed size and position, so each start maps an identical window.
    window.setFixedSize(713, 493);
    window.move(211, 130);

    // Two 329 x 465 groups side by side, at x 16 and x 368.
    auto* kana = place<QGroupBox>(&window, 16, 16, 329, 465, 16);
    kana->setTitle(QStringLiteral("Kana"));
    fillGroup(
        kana,
        {QStringLiteral("Réinitialiser"), QStringLiteral("Actualiser"), QStringLiteral("Réviser")},
        {{16, 392}, {16, 424}, {184, 424}});
    auto* vocabulary = place<QGroupBox>(&window, 368, 16, 329, 465, 16);
    vocabulary->setTitle(QStringLiteral("Vocabulaire"));
    fillGroup(vocabulary,
              {QStringLiteral("Supprimer liste"), QStringLiteral("Réinitialiser"),
               QStringLiteral("Nouvelle liste"), QStringLiteral("Ajouter mot"),
               QStringLiteral("Réviser")},
              {{16, 360}, {16, 392}, {184, 392}, {16, 424}, {184, 424}});

    window.show();
    return app.exec();
}
