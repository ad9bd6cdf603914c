#pragma once

// Everything that plays or is paused right now, ordered best first with the user's pin, as the
// views observe it; routes a row's command to the player, the system feed or nowhere.

#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/Music/MediaSourceRecord.hpp"
#include "core/NowPlaying/MediaSource.hpp"
#include "core/NowPlaying/MediaSourceAggregator.hpp"

#include <QAbstractListModel>
#include <QImage>
#include <QPointer>
#include <QSortFilterProxyModel>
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
    Q_PROPERTY(orvi::MediaSourceRecord primary READ primaryRecord NOTIFY listChanged)
    Q_PROPERTY(bool hasOthers READ hasOthers NOTIFY listChanged)
    Q_PROPERTY(QAbstractItemModel *others READ others CONSTANT)
    Q_PROPERTY(QString systemNote READ systemNote NOTIFY systemNoteChanged)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY artworkChanged)
public:
    // The keys start upper-case so that views can name them.
    enum class Kind { Spotify, Music, SafariTab, Generic, SystemNowPlaying };
    Q_ENUM(Kind)
    enum class State { Playing, Paused, Unknown };
    Q_ENUM(State)
    enum class Command { Play, Pause, TogglePlayPause, Next };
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
        CanNextRole,
        ShowsArtworkRole
    };

    explicit MediaSourcesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The music model whose player sources lead the list and that executes their commands.
    void attach(MusicModel *music, Clock *clock);
    // The browser-tab reader whose tabs follow the players and that executes their commands.
    void setSafari(SafariMediaProvider *safari);
    SafariMediaProvider *safari() const { return m_safari; }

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
    // The last command's notice, else the tab reader's while it is on.
    QString shownNotice() const;
    // "fontes: spotify=1; primária: spotify, playing; fixada pelo usuário: não"
    QString summary() const;

    bool hasPrimary() const { return !m_list.ordered.isEmpty(); }
    bool primaryPlaying() const { return hasPrimary() && m_list.ordered.first().isPlaying(); }
    bool primaryIsSafariTab() const
    {
        return hasPrimary() && m_list.ordered.first().kind == MediaSourceKind::safariTab;
    }
    bool isPinned() const { return m_list.isPinned; }
    // The first source; empty when there is none.
    MediaSourceRecord primaryRecord() const;
    bool hasOthers() const { return m_list.ordered.size() > 1; }
    // The sources after the primary one, as the strip lists them.
    QAbstractItemModel *others() const;
    // The note on the system source while it is among the others; empty otherwise.
    const QString &systemNote() const { return m_systemNote; }
    // The current track's cover, drawn by the row of the source that plays it.
    QImage artwork() const;

Q_SIGNALS:
    void listChanged();
    void noticeChanged();
    void systemNoteChanged();
    void artworkChanged();

private:
    void setNotice(const std::optional<QString> &notice);
    void reselect();
    void updateSystemNote();
    void refreshArtworkRows();

    MediaSourceList m_list;
    std::optional<QString> m_pinnedID;
    std::optional<QString> m_notice;
    MediaSourceAggregator m_aggregator;
    QPointer<MusicModel> m_music;
    QPointer<SafariMediaProvider> m_safari;
    // Made when first asked for: a closed pill shows no list of sources.
    mutable QSortFilterProxyModel *m_others = nullptr;
    QString m_systemNote;
    Clock *m_clock = nullptr;
};

} // namespace orvi
