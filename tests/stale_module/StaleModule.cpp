// A module as an older Mirabanto would have left it: a Qt plugin of the chart's interface
// under an earlier version of its id. The program must refuse it without making its
// object, let alone calling it.
#include <QObject>
#include <QtPlugin>

class StaleModule : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.mirabanto.ProgressChartMaker/0")
public:
    StaleModule() { qFatal("the stale module was made"); }
};

#include "StaleModule.moc"
