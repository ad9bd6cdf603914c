#pragma once

// Everything that plays or is paused right now, ordered best first with the user's pin, as the
// views observe it; routes a row's command to the player, the system feed or nowhere.

#include "core/NowPlaying/MediaSource.hpp"
#include "core/NowPlaying/MediaSourceAggregator.hpp"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class Clock;
class MusicModel;

class MediaSourcesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MediaSourcesModel is owned by the music model")
    Q_PROPERTY(bool hasPrimary READ hasPrimary NOTIFY listChanged)
    Q_PROPERTY(bool primaryPlaying READ primaryPlaying NOTIFY listChanged)
    Q_PROPERTY(bool primaryIsSafariTab READ primaryIsSafariTab NOTIFY listChanged)
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY listChanged)
    Q_PROPERTY(QString notice READ shownNotice NOTIFY noticeChanged)
public:
    enum class Kind { spotify, music, safariTab, generic, systemNowPlaying };
    Q_ENUM(Kind)
    enum class State { playing, paused, unknown };
    Q_ENUM(State)
    enum class Command { play, pause, togglePlayPause, next };
    Q_ENUM(Command)
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        TitleRole,
        SubtitleRole,
        OriginRole,
        StateRole,
        PinnedRole,
        CanToggleRole,
        CanNextRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The music model whose player sources lead the list and that executes their commands.
    void attach(MusicModel *music, Clock *clock);

    const MediaSourceList &list() const { return m_list; }
    // Publishes a list as it stands (views under test, and rebuild()).
    void setList(const MediaSourceList &list);
    // De-duplicates the music model's sources, drops a stale pin and orders them.
    void rebuild();
    // Pins the source, or unpins it when it is pinned; the featured track follows.
    Q_INVOKABLE void promote(const QString &sourceID);
    Q_INVOKABLE void unpin();
    Q_INVOKABLE void perform(orvi::MediaSourcesModel::Command command, const QString &sourceID);

    const std::optional<QString> &pinnedID() const { return m_pinnedID; }
    const std::optional<QString> &notice() const { return m_notice; }
    QString shownNotice() const { return m_notice.value_or(QString()); }
    // "fontes: spotify=1; primária: spotify, playing; fixada pelo usuário: não"
    QString summary() const;

    bool hasPrimary() const { return !m_list.ordered.isEmpty(); }
    bool primaryPlaying() const { return hasPrimary() && m_list.ordered.first().isPlaying(); }
    bool primaryIsSafariTab() const
    {
        return hasPrimary() && m_list.ordered.first().kind == MediaSourceKind::safariTab;
    }
    bool isPinned() const { return m_list.isPinned; }

Q_SIGNALS:
    void listChanged();
    void noticeChanged();

private:
    void setNotice(const std::optional<QString> &notice);
    void reselect();

    MediaSourceList m_list;
    std::optional<QString> m_pinnedID;
    std::optional<QString> m_notice;
    MediaSourceAggregator m_aggregator;
    QPointer<MusicModel> m_music;
    Clock *m_clock = nullptr;
};

} // namespace orvi
