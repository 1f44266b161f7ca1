/*
 * Loads the chart module when first needed and asks its ProgressChartMaker for the widget; if
 * loading fails, it returns nullptr and fills error with the loader's reason and the reinstall
 * advice.
 */
#include "history/ProgressChart.h"

#include "platform/Modules.h"

#include <QString>

QWidget* makeProgressChart(const std::vector<DayFigures>& days, QWidget* parent, QString* error)
{
    QString reason;
    auto* maker =
        moduleInterface<ProgressChartMaker>(QStringLiteral(MIRABANTO_CHART_MODULE), &reason);
    if (!maker) {
        *error = QStringLiteral("Le graphique ne peut pas être affiché\u00A0: le module qui le "
                                "dessine n'a pas pu être chargé (%1). %2. "
                                "Les mêmes chiffres sont dans le tableau à côté.")
                     .arg(reason, reinstallAdvice());
        return nullptr;
    }
    // The vector's storage crosses into the module as a plain pointer and a count, the shape the
    // interface declares.
    return maker->makeChart(days.data(), qsizetype(days.size()), parent);
}
