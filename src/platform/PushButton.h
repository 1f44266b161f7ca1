// The windows' push button: never a default button, and pressed by Enter, as by
// the space bar, while it has the keyboard focus.
#pragma once

#include <QPushButton>

class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
