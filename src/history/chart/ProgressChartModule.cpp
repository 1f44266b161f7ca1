// The module that draws the "Progrès" window's chart with Qt Charts (see
// history/ProgressChart.h). It links Qt alone: the figures come in as plain values.
#include "history/ProgressChart.h"

#include <QBarSet>
#include <QCategoryAxis>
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

// Dates under the axis at most: more would not fit whole at any window width.
constexpr qsizetype AxisLabels = 8;

const QColor RightColour(46, 125, 50);
const QColor WrongColour(198, 40, 40);
const QColor ScoreColour(21, 101, 192);

// Every few days a date, the first day's included: a category per day would be drawn
// as "⋮" once the days outnumber the room for their labels.
QCategoryAxis* dayAxis(const QStringList& days)
{
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setRange(-0.5, double(days.size()) - 0.5);
    axis->setStartValue(-0.5);
    const qsizetype step = std::max<qsizetype>((days.size() + AxisLabels - 1) / AxisLabels, 1);
    for (qsizetype i = 0; i < days.size(); i += step)
        axis->append(days[i], double(i));
    axis->setGridLineVisible(false);
    return axis;
}

QString longDate(const DayFigures& day)
{
    return day.day.toString(QStringLiteral("dd/MM/yyyy"));
}

// What the chart shows, in words, for a screen reader.
QString spokenSummary(const DayFigures* days, qsizetype count)
{
    if (count == 0)
        return QStringLiteral("Aucun jour de pratique.");
    int right = 0;
    int wrong = 0;
    double last = -1;
    for (qsizetype i = 0; i < count; ++i) {
        right += days[i].right;
        wrong += days[i].wrong;
        if (days[i].percentage >= 0)
            last = days[i].percentage;
    }
    QString text = count == 1 ? QStringLiteral("1 jour de pratique, le %1").arg(longDate(days[0]))
                              : QStringLiteral("%1 jours de pratique, du %2 au %3")
                                    .arg(count)
                                    .arg(longDate(days[0]), longDate(days[count - 1]));
    text += QStringLiteral("\u00A0: %1 réponses justes et %2 fausses").arg(right).arg(wrong);
    if (last >= 0)
        text += QStringLiteral(", score en fin de période %1\u00A0%")
                    .arg(QString::number(last, 'f', 1).replace(u'.', u','));
    return text +
           QStringLiteral(". Les mêmes chiffres, jour par jour, sont dans le tableau à côté.");
}

} // namespace

QWidget* progressChart(const DayFigures* allDays, qsizetype count, QWidget* parent)
{
    const qsizetype first = count > ChartDays ? count - ChartDays : 0;
    auto* right = new QBarSet(QStringLiteral("Justes"));
    auto* wrong = new QBarSet(QStringLiteral("Fausses"));
    auto* score = new QLineSeries;
    score->setName(QStringLiteral("Score (%)"));
    score->setPointsVisible(true);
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
    // A dark desktop gets the dark chart, not a white panel in a dark window.
    if (parent && parent->palette().color(QPalette::Window).lightness() < 128)
        chart->setTheme(QChart::ChartThemeDark);
    chart->addSeries(bars);
    chart->addSeries(score);
    // The theme gives the series its own colours as they are added: ours come after.
    right->setColor(RightColour);
    wrong->setColor(WrongColour);
    QPen line(ScoreColour);
    line.setWidthF(2.5);
    score->setPen(line);
    score->setColor(ScoreColour);
    chart->setTitle(first > 0 ? QStringLiteral("Les %1 derniers jours de pratique").arg(ChartDays)
                              : QStringLiteral("Chaque jour de pratique"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);

    QCategoryAxis* days = dayAxis(categories);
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
    view->setAccessibleDescription(spokenSummary(allDays + first, count - first));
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
