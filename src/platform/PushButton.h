// The windows' push button: never a default button, and pressed by Enter, as by
// the space bar, while it has the keyboard focus. Its focus ring is drawn strong
// enough to be seen against the button and the window around it.
#pragma once

#include <QPushButton>

class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The ring's colour: the palette's selection colour, darker or lighter until it stands
// out from the button's face, its border when not focused and the window.
QColor focusRingColour(const QPalette& palette);
