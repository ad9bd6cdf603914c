#pragma once

// Watches Spotify and Música for the music model: their notifications, launches and quits, a
// query every 2.5 s while one runs, what each player was last seen doing (its probe) and the
// Automation requests. Every reading goes to the model's election.

#include "app/Music/MusicModel.hpp"

#include <QObject>

namespace orvi {

class MusicPlayerWatcher final : public QObject {
    Q_OBJECT
public:
    // Hands its readings to `model`, which owns it.
    explicit MusicPlayerWatcher(MusicModel &model);
    ~MusicPlayerWatcher() override;

    void start();
    // Drops the replies of scripts sent until now.
    void stop();

    PlayerProbe probe(const QString &bundleID) const;
    QList<PlayerStatus> playerStatuses() const;
    QList<PlayerStatus> playersLackingPermission() const;
    void updateProbe(const QString &bundleID, const std::function<void(PlayerProbe &)> &change);

    void queryPlayer(const QString &bundleID);
    void refreshRunningState();
    void rereadPlayers();
    void updatePollTimer();
    bool isPolling() const { return m_poll.isValid() && !m_poll.isCancelled(); }

    void requestAutomation(const QString &bundleID);
    // Asks again, or opens the system's settings once the user has said no.
    void askForAutomation(const QString &bundleID);

private:
    void handleNotification(const QString &name, const QVariantMap &payload);
    void handleAppLaunched(const QString &bundleID);
    void handleAppTerminated(const QString &bundleID);
    void finishAutomationRequest(const QString &bundleID, qint32 status);
    void schedulePollTick();

    MusicModel &m_model;
    QHash<QString, PlayerProbe> m_probes;
    // Replies of scripts sent before the last stop() are dropped.
    quint64 m_generation = 0;
    // Per player: the last query sent and the last one whose reply was taken.
    QHash<QString, quint64> m_querySent;
    QHash<QString, quint64> m_queryTaken;
    std::vector<Subscription> m_observers;
    WorkItem m_poll;
};

} // namespace orvi
