/*
 * Mirrors the update service's state into QML properties. Each callback the constructor installs
 * only posts work to the main queue. There, a guarded pointer drops the work if this object is
 * already gone. The setters emit a change signal only for a new value.
 */
#include "app/Updates/OrviUpdater.hpp"

#include "platform/MainQueue.hpp"
#include "platform/Updater.hpp"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

OrviUpdater::OrviUpdater(Updater &updater, MainQueue &mainQueue, QObject *parent)
    : QObject(parent)
    , m_updater(updater)
    , m_mainQueue(mainQueue)
{
    // The service may call from any thread: every effect happens on the main queue, and not at
    // all once this object is gone.
    QPointer<OrviUpdater> self(this);
    m_updater.onCanCheckChanged = [self, &mainQueue](bool value) {
        mainQueue.post([self, value] {
            if (self)
                self->setCanCheck(value);
        });
    };
    m_updater.onUpdateFound = [self, &mainQueue](
                                  const QString &version, bool showsItself, bool userInitiated) {
        mainQueue.post([self, version, showsItself, userInitiated] {
            if (!self)
                return;
            // A found update that the service does not show itself becomes the pending version.
            // One it shows from a scheduled check brings the app forward. One it shows after the
            // user's own check needs nothing more.
            if (!showsItself)
                self->setPending(version);
            else if (!userInitiated && self->activateApp)
                self->activateApp();
            if (self->logLine)
                self->logLine(
                    u"atualização %1 encontrada; mostrada pelo serviço=%2; pedida pelo usuário=%3"_s.arg(
                        version, showsItself ? u"sim"_s : u"não"_s, userInitiated ? u"sim"_s : u"não"_s));
        });
    };
    // Attention from the user and the end of an update run both clear the pending version through
    // this same posted step.
    const auto clear = [self, &mainQueue] {
        mainQueue.post([self] {
            if (self)
                self->setPending({});
        });
    };
    m_updater.onUserAttention = clear;
    m_updater.onUpdateRunFinished = clear;
}

void OrviUpdater::refreshCanCheck()
{
    setCanCheck(m_updater.canCheckForUpdates());
}

void OrviUpdater::checkForUpdates()
{
    setPending({});
    m_updater.checkForUpdates();
}

QString OrviUpdater::versionText(const QString &shortVersion, const QString &build)
{
    // Empty values become "?", so ("1.2", "") gives "Versão 1.2 (?)".
    const auto orUnknown = [](const QString &v) { return v.isEmpty() ? u"?"_s : v; };
    return u"Versão "_s + orUnknown(shortVersion) + u" ("_s + orUnknown(build) + u')';
}

QString OrviUpdater::versionText() const
{
    return versionText(QCoreApplication::applicationVersion(), build);
}

void OrviUpdater::setCanCheck(bool value)
{
    if (m_canCheck == value)
        return;
    m_canCheck = value;
    Q_EMIT canCheckForUpdatesChanged();
}

void OrviUpdater::setPending(const QString &version)
{
    if (m_pending == version)
        return;
    m_pending = version;
    Q_EMIT pendingUpdateVersionChanged();
}

} // namespace orvi
