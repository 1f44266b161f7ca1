// The module that reads words' accents from Open JTalk's dictionary through MeCab (see
// accent/AccentSource.h). It links Qt and MeCab alone.
#include "accent/AccentSource.h"

#include <QObject>

namespace
{

class AccentModule : public QObject, public AccentSource
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AccentSource_iid)
    Q_INTERFACES(AccentSource)
public:
    QList<NaistEntry> entries(const QString& word) override
    {
        return m_dictionary.wholeEntries(word);
    }

private:
    NaistDictionary m_dictionary;
};

} // namespace

#include "AccentModule.moc"
