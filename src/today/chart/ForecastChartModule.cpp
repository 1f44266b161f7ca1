// The module that draws the day's window's forecast with Qt Charts (see
// today/ForecastChart.h). It links Qt alone: the counts come in as plain values.
#include "today/ForecastChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <algorithm>

namespace
{

const QColor DueColour(21, 101, 192);

QWidget* forecastChart(const int* counts, qsizetype count, QDate first, QWidget* parent)
{
    auto* due = new QBarSet(QStringLiteral("Mots à revoir"));
    due->setColor(DueColour);
    QStringList days;
    int most = 1;
    for (qsizetype i = 0; i < count; ++i) {
        *due << counts[i];
        most = std::max(most, counts[i]);
        days << first.addDays(i).toString(QStringLiteral("dd/MM"));
    }
    auto* bars = new QBarSeries;
    bars->append(due);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);

    auto* chart = new QChart;
    if (parent && parent->palette().color(QPalette::Window).lightness() < 128)
        chart->setTheme(QChart::ChartThemeDark);
    chart->addSeries(bars);
    due->setColor(DueColour);
    due->setLabelColor(chart->titleBrush().color());
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto* axis = new QBarCategoryAxis;
    axis->append(days);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%d"));
    values->setRange(0, most + std::max(1, most / 5));
    values->setTickCount(2);
    chart->addAxis(axis, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(axis);
    bars->attachAxis(values);

    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setObjectName(QStringLiteral("ForecastChart"));
    view->setFocusPolicy(Qt::NoFocus);
    view->setMinimumHeight(150);
    return view;
}

// The module's one object, made by Qt's plugin loader.
class ForecastChartModule : public QObject, public ForecastChartMaker
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ForecastChartMaker_iid)
    Q_INTERFACES(ForecastChartMaker)
public:
    QWidget* makeChart(const int* counts, qsizetype count, QDate first, QWidget* parent) override
    {
        return forecastChart(counts, count, first, parent);
    }
};

} // namespace

#include "ForecastChartModule.moc"
