// The chart of the words due in each of the next days, drawn by Qt Charts in a module of
// its own (MIRABANTO_FORECAST_MODULE in the module folder), loaded the first time it is
// shown, as the "Progrès" window's chart is, so that the program starts without Qt Charts.
#pragma once

#include "today/TodayFigures.h"

#include <QDate>
#include <QtPlugin>

class QString;
class QWidget;

// What the forecast module gives the program.
class ForecastChartMaker
{
public:
    virtual ~ForecastChartMaker() = default;
    // Bars of count days from first, made as a child of parent.
    virtual QWidget* makeChart(const int* counts, qsizetype count, QDate first,
                               QWidget* parent) = 0;
};

// Changes whenever the class above changes shape, so that an old module is refused.
#define ForecastChartMaker_iid "org.mirabanto.ForecastChartMaker/1"
Q_DECLARE_INTERFACE(ForecastChartMaker, ForecastChartMaker_iid)

// The chart, or nullptr with error saying in French why it cannot be drawn.
QWidget* makeForecastChart(const std::array<int, ForecastDays>& counts, QDate first,
                           QWidget* parent, QString* error);
