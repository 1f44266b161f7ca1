// Work that can wait until a window has appeared: run once its first painting is done.
#pragma once

#include <functional>

class QWidget;

// Runs action from the event loop after window's first paint event; once.
void afterFirstPaint(QWidget* window, std::function<void()> action);
