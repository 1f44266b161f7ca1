/*
 * Asks the forecast module, loaded on first use, for the chart; when the module cannot be loaded,
 * it returns nullptr and puts the loader's reason and the reinstall advice in error, which must
 * not be null.
 */
#include "today/ForecastChart.h"

#include "platform/Modules.h"

#include <QString>

QWidget* makeForecastChart(const std::array<int, ForecastDays>& counts, QDate first,
                           QWidget* parent, QString* error)
{
    QString reason;
    auto* maker =
        moduleInterface<ForecastChartMaker>(QStringLiteral(MIRABANTO_FORECAST_MODULE), &reason);
    if (!maker) {
        *error = QStringLiteral("Le graphique ne peut pas être affiché\u00A0: le module qui le "
                                "dessine n'a pas pu être chargé (%1). %2.")
                     .arg(reason, reinstallAdvice());
        return nullptr;
    }
    return maker->makeChart(counts.data(), qsizetype(counts.size()), first, parent);
}
