// The chart of the "Progrès" window: the score and the answers of each day, drawn by
// Qt Charts in a module of its own (MIRABANTO_CHART_MODULE in the module folder), loaded
// the first time a chart is shown, so that the program starts without Qt Charts and the
// OpenGL libraries it brings.
#pragma once

#include "history/Progress.h"

#include <QtPlugin>

class QString;
class QWidget;

// What the chart module gives the program.
class ProgressChartMaker
{
public:
    virtual ~ProgressChartMaker() = default;
    // The chart of count days, oldest first, made as a child of parent. The program owns
    // the data; the chart copies what it shows.
    virtual QWidget* makeChart(const DayFigures* days, qsizetype count, QWidget* parent) = 0;
};

// The number at the end changes whenever this class or DayFigures changes shape, so that
// a module left from another version is refused instead of reading the days wrongly.
#define ProgressChartMaker_iid "org.mirabanto.ProgressChartMaker/1"
Q_DECLARE_INTERFACE(ProgressChartMaker, ProgressChartMaker_iid)

// The chart, or nullptr with error saying in French why it cannot be drawn.
QWidget* makeProgressChart(const std::vector<DayFigures>& days, QWidget* parent, QString* error);
