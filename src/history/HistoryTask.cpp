/*
 * Runs a history reading on a thread of its own while the window's thread turns a local event loop
 * until that thread finishes. Both threads share two atomics: the percent the reading reports, and
 * the stop flag that the dialog's cancel sets and the reading callback hands back to the work. The
 * learner's input is swallowed until a single-shot timer shows the modal dialog, which a 100 ms
 * timer then keeps up to date. Without a QApplication, the thread is simply started and waited on.
 */
#include "history/HistoryTask.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>

namespace
{

// Holds back the learner's input while the reading runs without its dialog: a click
// meant for what the reading will show must not act on the window as it stands.
class InputHold : public QObject
{
protected:
    // Returning true drops the event; every other event goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

bool runHistoryTask(const QString& label, const std::function<void(const HistoryReading&)>& work)
{
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto percent = std::make_shared<std::atomic<int>>(0);
    // With 150 of 300 bytes read the bar gets 50; min() keeps it at 100 when the file grows, and a
    // size of 0 leaves the last value.
    std::unique_ptr<QThread> thread(QThread::create([work, stop, percent] {
        work([stop, percent](qint64 read, qint64 size) {
            if (size > 0)
                percent->store(int(std::min(read, size) * 100 / size));
            return !stop->load();
        });
    }));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        thread->start();
        thread->wait();
        return true;
    }
    QEventLoop loop;
    // Connected before the start; the signal comes from the other thread and is queued, so a
    // reading done before exec() still ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    InputHold hold;
    qApp->installEventFilter(&hold);
    std::unique_ptr<QProgressDialog> dialog;
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &loop, [&] {
        // From here the modal dialog itself keeps clicks away from the windows.
        qApp->removeEventFilter(&hold);
        dialog = std::make_unique<QProgressDialog>(label, QStringLiteral("Arrêter"), 0, 100,
                                                   QApplication::activeWindow());
        dialog->setObjectName(QStringLiteral("HistoryTaskDialog"));
        dialog->setWindowTitle(QStringLiteral("Lecture de l'historique"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setMinimumDuration(0);
        dialog->setValue(percent->load());
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [stop] {
            stop->store(true);
        });
        dialog->show();
    });
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (dialog)
            dialog->setValue(percent->load());
    });
    thread->start();
    show.start(HistoryTaskDialogMs);
    tick.start();
    loop.exec();
    // The thread may still be finishing after its signal, and it must end before its owner
    // destroys it.
    thread->wait();
    qApp->removeEventFilter(&hold);
    // False whenever "Arrêter" was pressed, even if the work had already ended.
    return !stop->load();
}
