// The chart of the "Progrès" window: the score and the answers of each day, drawn by
// Qt Charts in a module of its own (MIRABANTO_CHART_MODULE in the module folder), loaded
// the first time a chart is shown, so that the program starts without Qt Charts and the
// OpenGL libraries it brings.
#pragma once

#include "history/Progress.h"

#include <QtGlobal>

class QString;
class QWidget;

// The module's one function: the chart of count days, oldest first, made as a child of
// parent. The program owns the data; the chart copies what it shows.
using MakeProgressChart = QWidget*(const DayFigures* days, qsizetype count, QWidget* parent);
inline constexpr char MakeProgressChartSymbol[] = "mirabanto_make_progress_chart";

// The chart, or nullptr with error saying in French why it cannot be drawn.
QWidget* makeProgressChart(const std::vector<DayFigures>& days, QWidget* parent, QString* error);
