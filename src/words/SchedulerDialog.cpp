#include "words/SchedulerDialog.h"

#include "platform/Dialogs.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace
{

constexpr int TextWidth = 480;

QString number(double value)
{
    return QLocale(QLocale::French).toString(value, 'f', 0);
}

qint64 today()
{
    const QDateTime now = QDateTime::currentDateTime();
    return fsrs::localDay(now.toSecsSinceEpoch(), now.offsetFromUtc());
}

int percentOf(double retention)
{
    return int(std::lround(retention * 100));
}

// "23 % plus longs", "8 % plus courts", "les mêmes".
QString comparison(double ratio)
{
    const int percent = int(std::lround(std::abs(ratio - 1) * 100));
    if (percent == 0)
        return QStringLiteral("aussi longs que par défaut");
    return QStringLiteral("%1\u00A0% plus %2 que par défaut")
        .arg(percent)
        .arg(ratio > 1 ? QStringLiteral("longs") : QStringLiteral("courts"));
}

} // namespace

SchedulerDialog::SchedulerDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Planification des révisions"));
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the height its texts need as they change.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_weights = new QLabel(this);
    m_weights->setWordWrap(true);
    m_weights->setFixedWidth(TextWidth);
    layout->addWidget(m_weights);
    m_defaults = new QPushButton(this);
    m_defaults->setAutoDefault(false);
    connect(m_defaults, &QPushButton::clicked, this, &SchedulerDialog::toggleDefaults);
    auto* defaultsRow = new QHBoxLayout;
    defaultsRow->addWidget(m_defaults);
    defaultsRow->addStretch();
    layout->addLayout(defaultsRow);

    auto* retentionRow = new QHBoxLayout;
    auto* retentionLabel = new QLabel(QStringLiteral("&Rétention visée\u00A0:"), this);
    m_retention = new QSpinBox(this);
    m_retention->setRange(percentOf(fsrs::LowestRetention), percentOf(fsrs::HighestRetention));
    m_retention->setSuffix(QStringLiteral("\u00A0%"));
    m_retention->setAccessibleName(QStringLiteral("Rétention visée"));
    m_retention->setAccessibleDescription(
        QStringLiteral("La part des mots que vous voulez encore savoir le jour où ils reviennent"));
    retentionLabel->setBuddy(m_retention);
    m_apply = new QPushButton(QStringLiteral("&Appliquer"), this);
    m_apply->setAutoDefault(false);
    retentionRow->addWidget(retentionLabel);
    retentionRow->addWidget(m_retention);
    retentionRow->addWidget(m_apply);
    retentionRow->addStretch();
    layout->addLayout(retentionRow);
    m_cost = new QLabel(this);
    m_cost->setWordWrap(true);
    m_cost->setFixedWidth(TextWidth);
    layout->addWidget(m_cost);
    connect(m_retention, &QSpinBox::valueChanged, this, &SchedulerDialog::showCost);
    connect(m_apply, &QPushButton::clicked, this, &SchedulerDialog::applyRetention);

    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    layout->addLayout(closeRow);

    m_settings = readSchedulerSettings();
    m_retention->setValue(percentOf(m_settings.retention));
    startOutlook();
}

SchedulerDialog::~SchedulerDialog()
{
    if (m_worker) {
        m_stop->store(true);
        m_worker->wait();
        delete m_worker;
    }
}

// Every history read and the workloads simulated away from the window's thread; the
// dialog shows "Calcul en cours" meanwhile.
void SchedulerDialog::startOutlook()
{
    m_ready = false;
    showOutlook();
    if (m_worker) {
        m_stop->store(true);
        m_worker->wait();
        m_worker->deleteLater();
    }
    m_stop = std::make_shared<std::atomic_bool>(false);
    auto result = std::make_shared<SchedulerOutlook>();
    const fsrs::SchedulerSettings settings = m_settings;
    const qint64 day = today();
    QThread* worker = QThread::create([result, settings, day, stop = m_stop] {
        *result = schedulerOutlook(settings, day, stop.get());
    });
    m_worker = worker;
    connect(worker, &QThread::finished, this, [this, worker, result, stop = m_stop] {
        if (worker != m_worker || stop->load())
            return;
        m_outlook = *result;
        m_ready = true;
        m_worker = nullptr;
        worker->deleteLater();
        showOutlook();
    });
    worker->start(QThread::LowPriority);
}

void SchedulerDialog::showOutlook()
{
    const bool fitted = m_settings.fitted;
    m_defaults->setEnabled(fitted);
    m_defaults->setText(fitted && m_settings.useDefaults
                            ? QStringLiteral("&Utiliser les poids ajustés")
                            : QStringLiteral("Revenir aux poids par &défaut"));
    if (!m_ready) {
        m_weights->setText(QStringLiteral("Calcul en cours…"));
        m_cost->clear();
        m_apply->setEnabled(false);
        return;
    }
    const QString items = QLocale(QLocale::French).toString(m_settings.items);
    if (!fitted) {
        m_weights->setText(
            QStringLiteral("Les poids par défaut sont utilisés\u00A0: il faut au moins %1 "
                           "réponses données un autre jour que la précédente pour les ajuster "
                           "à votre mémoire (vous en avez %2).")
                .arg(fsrs::ItemsToFitInitial)
                .arg(m_outlook.items));
    } else if (m_settings.useDefaults) {
        m_weights->setText(QStringLiteral("Les poids par défaut sont utilisés. Avec les poids "
                                          "ajustés sur %1 de vos réponses, vos intervalles "
                                          "seraient %2.")
                               .arg(items, comparison(m_outlook.intervalRatio)));
    } else {
        m_weights->setText(QStringLiteral("Les poids sont ajustés sur %1 de vos réponses\u00A0: "
                                          "vos intervalles sont %2.")
                               .arg(items, comparison(m_outlook.intervalRatio)));
    }
    showCost();
}

void SchedulerDialog::showCost()
{
    if (!m_ready)
        return;
    const int chosen = m_retention->value();
    const int current = percentOf(m_settings.retention);
    m_apply->setEnabled(chosen != current);
    auto at = [this](int percent) -> const fsrs::Workload* {
        const int index = percent - 80;
        return index >= 0 && index < m_outlook.workloads.size() ? &m_outlook.workloads[index]
                                                                : nullptr;
    };
    const fsrs::Workload* workload = at(chosen);
    const fsrs::Workload* now = at(current);
    if (!workload || !now) {
        m_cost->clear();
        return;
    }
    QString text = QStringLiteral("À %1\u00A0%\u00A0: environ %2 réponses par jour pour garder "
                                  "vos séries et listes (%3 le premier mois).")
                       .arg(chosen)
                       .arg(number(workload->answersPerDay), number(workload->firstMonthPerDay));
    if (chosen != current)
        text += QStringLiteral(" Aujourd'hui, à %1\u00A0%\u00A0: environ %2.")
                    .arg(current)
                    .arg(number(now->answersPerDay));
    m_cost->setText(text);
}

void SchedulerDialog::toggleDefaults()
{
    const bool useDefaults = !m_settings.useDefaults;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString cause;
    if (!updateSchedulerSettings(
            [&](fsrs::SchedulerSettings& settings) {
                settings.useDefaults = useDefaults;
                settings.defaultsChosenAt = std::max(now, settings.defaultsChosenAt + 1);
            },
            &cause)) {
        showError(QStringLiteral("Le choix n'a pas pu être enregistré\u00A0: %1").arg(cause));
        return;
    }
    m_changed = true;
    m_settings = readSchedulerSettings();
    startOutlook();
}

void SchedulerDialog::applyRetention()
{
    const double retention = m_retention->value() / 100.0;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QString cause;
    if (!updateSchedulerSettings(
            [&](fsrs::SchedulerSettings& settings) {
                settings.retention = retention;
                settings.retentionChosenAt = std::max(now, settings.retentionChosenAt + 1);
            },
            &cause)) {
        showError(QStringLiteral("La rétention n'a pas pu être enregistrée\u00A0: %1").arg(cause));
        return;
    }
    m_changed = true;
    m_settings = readSchedulerSettings();
    startOutlook();
}
