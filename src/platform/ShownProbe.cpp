/*
 * Prints one start-up timing line when the first accepted window has been exposed.
 * ReportFirstShown installs a ShownProbe as an event filter on the whole application, so the probe
 * sees every Expose event. Once a window passes isTarget, the probe marks itself seen and queues
 * the print, so the print runs only after the current exposure has been handled. The queued call
 * then deletes the probe, which the application also owns as its parent.
 */
#include "platform/ShownProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace platform {
namespace {
class ShownProbe : public QObject {
public:
    ShownProbe(std::function<bool(const QWindow*)> isTarget, std::function<int()> programsStarted)
        : m_isTarget(std::move(isTarget)), m_programsStarted(std::move(programsStarted))
    {
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Once m_seen is set, later exposures pass straight through while the queued print is
        // still waiting to run.
        if (event->type() != QEvent::Expose || m_seen)
            return false;
        const auto* window = qobject_cast<QWindow*>(receiver);
        // Expose events also arrive when a window stops being exposed, so isExposed keeps those
        // from counting as the first showing.
        if (!window || !window->isExposed() || !m_isTarget(window))
            return false;
        // The window paints while it handles the exposure: the line waits until it is done.
        m_seen = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("shown %lld %d\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                            m_programsStarted ? m_programsStarted() : 0);
                std::fflush(stdout);
                // Destroying an event filter also takes it out of the application's filter list,
                // so the probe reports exactly once.
                deleteLater();
            },
            Qt::QueuedConnection);
        // The event is never consumed, so the window still handles and paints its exposure.
        return false;
    }

private:
    std::function<bool(const QWindow*)> m_isTarget;
    std::function<int()> m_programsStarted;
    bool m_seen = false;
};
} // namespace

void ReportFirstShown(std::function<bool(const QWindow*)> isTarget, std::function<int()> programsStarted)
{
    if (qEnvironmentVariableIsEmpty("GAFFERLY_SHOWN_PROBE") || !QCoreApplication::instance())
        return;
    auto* probe = new ShownProbe(std::move(isTarget), std::move(programsStarted));
    // Parenting to the application frees the probe at exit even when no window ever qualifies.
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}
} // namespace platform
