// The module that draws the "Progrès" window's chart with Qt Charts (see
// history/ProgressChart.h). It links Qt alone: the figures come in as plain values.
#include "history/ProgressChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace
{

// Days shown in the chart at most; the table beside it has them all.
constexpr qsizetype ChartDays = 60;

const QColor RightColour(46, 125, 50);
const QColor WrongColour(198, 40, 40);
const QColor ScoreColour(21, 101, 192);

} // namespace

QWidget* progressChart(const DayFigures* allDays, qsizetype count, QWidget* parent)
{
    const qsizetype first = count > ChartDays ? count - ChartDays : 0;
    auto* right = new QBarSet(QStringLiteral("Justes"));
    auto* wrong = new QBarSet(QStringLiteral("Fausses"));
    right->setColor(RightColour);
    wrong->setColor(WrongColour);
    auto* score = new QLineSeries;
    score->setName(QStringLiteral("Score (%)"));
    score->setColor(ScoreColour);
    score->setPointsVisible(true);
    QPen line(ScoreColour);
    line.setWidthF(2.5);
    score->setPen(line);
    QStringList categories;
    int most = 1;
    for (qsizetype i = first; i < count; ++i) {
        const DayFigures& day = allDays[i];
        categories << day.day.toString(QStringLiteral("dd/MM"));
        *right << day.right;
        *wrong << day.wrong;
        most = std::max(most, day.right + day.wrong);
        if (day.percentage >= 0)
            score->append(double(i - first), day.percentage);
    }
    auto* bars = new QStackedBarSeries;
    bars->append(right);
    bars->append(wrong);

    auto* chart = new QChart;
    chart->addSeries(bars);
    chart->addSeries(score);
    chart->setTitle(first > 0 ? QStringLiteral("Les %1 derniers jours de pratique").arg(ChartDays)
                              : QStringLiteral("Chaque jour de pratique"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);

    auto* days = new QBarCategoryAxis;
    days->append(categories);
    days->setLabelsAngle(categories.size() > 12 ? -90 : 0);
    auto* answers = new QValueAxis;
    answers->setTitleText(QStringLiteral("Réponses"));
    answers->setLabelFormat(QStringLiteral("%d"));
    answers->setRange(0, most);
    answers->applyNiceNumbers();
    auto* percent = new QValueAxis;
    percent->setTitleText(QStringLiteral("Score (%)"));
    percent->setLabelFormat(QStringLiteral("%d"));
    percent->setRange(0, 100);
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(answers, Qt::AlignLeft);
    chart->addAxis(percent, Qt::AlignRight);
    bars->attachAxis(days);
    bars->attachAxis(answers);
    score->attachAxis(days);
    score->attachAxis(percent);

    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setObjectName(QStringLiteral("ProgressChart"));
    view->setAccessibleName(QStringLiteral("Graphique : score et réponses par jour"));
    view->setAccessibleDescription(
        QStringLiteral("Les mêmes chiffres sont dans le tableau à côté"));
    view->setFocusPolicy(Qt::NoFocus);
    view->setMinimumSize(420, 300);
    return view;
}

namespace
{
// The module's one object, made by Qt's plugin loader.
class ProgressChartModule : public QObject, public ProgressChartMaker
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ProgressChartMaker_iid)
    Q_INTERFACES(ProgressChartMaker)
public:
    QWidget* makeChart(const DayFigures* days, qsizetype count, QWidget* parent) override
    {
        return progressChart(days, count, parent);
    }
};
} // namespace

#include "ProgressChartModule.moc"
