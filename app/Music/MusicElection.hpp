#pragma once

// The music model's election: the last track of each player and of the system feed, with where it
// came from, and the one featured among them (the first source of the list, a browser tab aside),
// which the model publishes with its cover and lyrics.

#include "app/Music/MusicModel.hpp"

#include <QObject>

namespace orvi {

class MusicElection final : public QObject {
    Q_OBJECT
public:
    // Publishes the featured track through `model`, which owns it.
    explicit MusicElection(MusicModel &model);
    ~MusicElection() override;

    // Takes a player's reading (nothing: the player plays nothing) and elects again.
    void apply(const NowPlayingSnapshot &snapshot, const QString &sourceID, const QString &label);
    QList<MediaSource> playerSources() const;
    void reselectFeatured();
    void syncSystemTrack();
    std::optional<MediaSource> featuredSystemSource() const;

    const QHash<QString, NowPlayingTrack> &playerTracks() const { return m_playerTracks; }
    // A track written in place of the player's own, as a jump does until the player reports it.
    void setPlayerTrack(const QString &sourceID, const NowPlayingTrack &track);
    // Forgets every track, as a stopped model does; elects nothing.
    void clear();

private:
    MusicModel &m_model;
    QHash<QString, NowPlayingTrack> m_playerTracks;
    QHash<QString, QString> m_feedSources;
    MediaSourceAggregator m_appAggregator;
};

} // namespace orvi
