#pragma once

// The music model's commands to the featured player: the transport words and the jumps, each
// reread a moment later, and the seek filter that keeps the jumped position until the player
// reports it.

#include "app/Music/MusicModel.hpp"

#include <QObject>

namespace orvi {

class MusicTransport final : public QObject {
    Q_OBJECT
public:
    // Commands `model`'s featured player; `model` owns it.
    explicit MusicTransport(MusicModel &model);
    ~MusicTransport() override;

    void transport(MusicModel::Transport command);
    void control(const QString &command);
    void control(const QString &command, const QString &bundleID);
    void seek(double seconds);

    const std::optional<SeekRecord> &lastSeek() const { return m_lastSeek; }
    const SeekFilter &seekFilter() const { return m_seekFilter; }
    SeekFilter &seekFilter() { return m_seekFilter; }

private:
    MusicModel &m_model;
    std::optional<SeekRecord> m_lastSeek;
    SeekFilter m_seekFilter;
};

} // namespace orvi
