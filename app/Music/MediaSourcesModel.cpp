/*
 * Gathers playable sources from the music model and the browser-tab reader, removes duplicates,
 * drops a pin whose source has vanished and hands the rest to the aggregator. It then publishes
 * the ordered result as a list model whose row 0 is the primary source and whose others() proxy
 * shows rows from 1 on. rebuild() is the way in; setList() resets the model, emits listChanged and
 * refreshes the system note. Commands on a row go through perform(), which checks them against the
 * row's capabilities, routes them by source kind and leaves any failure text in the notice. Pin
 * changes go through reselect(), which defers to the music model when one is attached.
 */
#include "app/Music/MediaSourcesModel.hpp"

#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/Music/MusicModel.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/NowPlaying/MediaSourceDeduper.hpp"
#include "core/Visuals/CoverLayout.hpp"
#include "platform/Clock.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Every row but the first.
class OthersModel final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Accepts only top-level rows from 1 up, so a list with a single source leaves the proxy empty
    // and the primary never appears among the others.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return !parent.isValid() && row > 0;
    }
};

} // namespace

MediaSourcesModel::MediaSourcesModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QAbstractItemModel *MediaSourcesModel::others() const
{
    if (!m_others) {
        // The proxy is created lazily from a const getter, so constness is cast away to parent it
        // to this model; as a child it is deleted along with the model.
        auto *self = const_cast<MediaSourcesModel *>(this);
        m_others = new OthersModel(self);
        m_others->setSourceModel(self);
    }
    return m_others;
}

int MediaSourcesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.ordered.size());
}

QVariant MediaSourcesModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from other models or with a parent, so the row lookup below stays inside
    // m_list.ordered.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MediaSource &source = m_list.ordered.at(index.row());
    switch (role) {
    case IdRole:
        return source.id;
    case KindRole:
        // The core kind is converted through its integer value, so this Kind enum must keep the
        // same order as MediaSourceKind.
        return QVariant::fromValue(Kind(int(source.kind)));
    case Qt::DisplayRole:
    case TitleRole:
        return source.title;
    case SubtitleRole:
        return source.subtitle;
    case OriginRole:
        return source.originName;
    case StateRole:
        return QVariant::fromValue(State(int(source.state)));
    case PinnedRole:
        // The list carries a single pinned flag, so the pin is shown on the first row alone.
        return m_list.isPinned && index.row() == 0;
    case CanToggleRole:
        return source.canTogglePlayback();
    case CanNextRole:
        return source.can(MediaCapability::next);
    case ShowsArtworkRole:
        // A row shows artwork only when the music model holds a cover and its current track came
        // from this row's source id; with two sources listed, at most one row of that id is true.
        return m_music && m_music->hasArtwork() && m_music->track()
            && m_music->track()->sourceBundleID == source.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> MediaSourcesModel::roleNames() const
{
    return {{IdRole, "sourceId"}, {KindRole, "kind"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"},
        {OriginRole, "originName"}, {StateRole, "playbackState"}, {PinnedRole, "pinned"},
        {CanToggleRole, "canTogglePlayback"}, {CanNextRole, "canNext"}, {ShowsArtworkRole, "showsArtwork"}};
}

void MediaSourcesModel::attach(MusicModel *music, Clock *clock)
{
    m_music = music;
    m_clock = clock;
    if (!music)
        return;
    // Qt::UniqueConnection lets attach run again with the same music model without doubling the
    // refresh; a null music model still clears m_music.
    connect(music, &MusicModel::artworkChanged, this, &MediaSourcesModel::refreshArtworkRows,
        Qt::UniqueConnection);
    connect(
        music, &MusicModel::trackChanged, this, &MediaSourcesModel::refreshArtworkRows, Qt::UniqueConnection);
}

void MediaSourcesModel::setSafari(SafariMediaProvider *safari)
{
    if (m_safari)
        disconnect(m_safari, nullptr, this, nullptr);
    m_safari = safari;
    if (!safari)
        return;
    // The provider takes a plain callback rather than a signal, so it is guarded by a QPointer and
    // does nothing once this model is gone.
    safari->onChange = [self = QPointer(this)] {
        if (self)
            self->reselect();
    };
    // Both the provider's notice and its on/off state feed shownNotice(), so either change
    // re-emits noticeChanged.
    connect(safari, &SafariMediaProvider::noticeChanged, this, &MediaSourcesModel::noticeChanged);
    connect(safari, &SafariMediaProvider::enabledChanged, this, &MediaSourcesModel::noticeChanged);
}

QString MediaSourcesModel::shownNotice() const
{
    // A command's own notice wins over the provider's, even when it is an empty string; only
    // setNotice(std::nullopt) hands the display back to the provider.
    if (m_notice)
        return *m_notice;
    if (m_safari && m_safari->isEnabled())
        return m_safari->noticeText();
    return {};
}

MediaSourceRecord MediaSourcesModel::primaryRecord() const
{
    const auto primary = m_list.primary();
    if (!primary)
        return {};
    // The values follow MediaSourceRecord's member order; the hue is seeded by the title and
    // subtitle joined together.
    return {primary->id, int(primary->kind), primary->title, primary->subtitle, primary->originName,
        int(primary->state), primary->canTogglePlayback(), primary->can(MediaCapability::next),
        CoverTileHue::hue(primary->title + primary->subtitle)};
}

QImage MediaSourcesModel::artwork() const
{
    return m_music ? m_music->artwork() : QImage();
}

void MediaSourcesModel::refreshArtworkRows()
{
    Q_EMIT artworkChanged();
    // Any row's ShowsArtworkRole may flip when the track or cover changes, so the whole range is
    // reported; with no rows only artworkChanged goes out.
    if (!m_list.ordered.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_list.ordered.size()) - 1), {ShowsArtworkRole});
}

void MediaSourcesModel::updateSystemNote()
{
    // Uses compact() rather than ordered to decide whether a system now-playing source is listed;
    // with none listed, the note is empty.
    const bool listed = std::ranges::any_of(
        m_list.compact(), [](const MediaSource &s) { return s.kind == MediaSourceKind::systemNowPlaying; });
    const QString note = listed
        ? SystemNowPlayingControlPolicy::note(m_music ? m_music->systemSendFailures() : 0)
        : QString();
    if (note == m_systemNote)
        return;
    m_systemNote = note;
    Q_EMIT systemNoteChanged();
}

void MediaSourcesModel::setList(const MediaSourceList &list)
{
    // An equal list still refreshes the note, because the send-failure count can change while the
    // list stays the same.
    if (m_list == list)
        return updateSystemNote();
    // A full reset rather than row-level signals, so views and the others proxy re-read every row.
    beginResetModel();
    m_list = list;
    endResetModel();
    Q_EMIT listChanged();
    updateSystemNote();
}

void MediaSourcesModel::rebuild()
{
    QList<MediaSource> all = m_music ? m_music->playerSources() : QList<MediaSource>();
    if (m_safari)
        all.append(m_safari->sources());
    const QList<MediaSource> sources = MediaSourceDeduper::apply(all);
    // A pin on a source that is no longer present is dropped before aggregation, so a pin never
    // outlives its source.
    if (m_pinnedID
        && std::ranges::none_of(sources, [&](const MediaSource &s) { return s.id == *m_pinnedID; }))
        m_pinnedID.reset();
    // Falls back to the current UTC time when no clock was attached.
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTimeUtc();
    setList(m_aggregator.update(sources, m_pinnedID, now));
}

void MediaSourcesModel::reselect()
{
    // With a music model attached, reselection goes through it; rebuild() is called directly only
    // when no music model is attached.
    if (m_music)
        m_music->reselectFeatured();
    else
        rebuild();
}

void MediaSourcesModel::promote(const QString &sourceID)
{
    if (m_pinnedID == sourceID)
        m_pinnedID.reset();
    else
        m_pinnedID = sourceID;
    // Any earlier command notice is cleared, so the provider's notice can show again.
    setNotice(std::nullopt);
    reselect();
}

void MediaSourcesModel::unpin()
{
    // Without a pin there is nothing to undo, and no reselection is triggered.
    if (!m_pinnedID)
        return;
    m_pinnedID.reset();
    reselect();
}

void MediaSourcesModel::perform(Command command, const QString &sourceID)
{
    // Commands address sources by id in the current list; an id that is no longer there is ignored
    // without any notice.
    const auto found
        = std::ranges::find_if(m_list.ordered, [&](const MediaSource &s) { return s.id == sourceID; });
    if (found == m_list.ordered.end())
        return;
    const MediaSource source = *found;
    // MediaCommand is built from the Command's integer value, so both enums must keep the same
    // order: Play, Pause, TogglePlayPause, Next.
    const auto resolved = MediaCommandPlanner::resolve(MediaCommand(int(command)), source);
    // Prepared once because three branches below report it; a missing message becomes an empty
    // string.
    const QString unsupported
        = MediaControlResult::unsupported().userMessage(source.originName).value_or(QString());
    if (!resolved) {
        setNotice(unsupported);
        return;
    }
    // Generic sources cannot be controlled, Safari tabs go to the provider asynchronously, the
    // system source gets a play/pause send, and players get a script word.
    switch (source.kind) {
    case MediaSourceKind::generic:
        setNotice(unsupported);
        return;
    case MediaSourceKind::safariTab: {
        if (!m_safari) {
            setNotice(unsupported);
            return;
        }
        const QString name = source.originName;
        // The reply may arrive after this model or the provider has been destroyed, so both are
        // held by QPointer and the origin name is captured by value.
        m_safari->perform(MediaCommand(int(command)), source.id,
            [self = QPointer(this), safari = m_safari, name](const MediaControlResult &result) {
                if (!self)
                    return;
                self->setNotice(result.userMessage(name));
                // A permission failure shows its message and also asks the provider to request
                // automation access.
                if (result.kind == MediaControlResult::Kind::needsPermission && safari)
                    safari->requestAutomation();
            });
        return;
    }
    case MediaSourceKind::systemNowPlaying:
        // The system source is only ever sent play/pause, whatever command resolve() returned.
        if (m_music)
            m_music->sendSystemPlayPause();
        setNotice(std::nullopt);
        return;
    case MediaSourceKind::spotify:
    case MediaSourceKind::music: {
        // The resolved command, not the requested one, selects the word passed to the music model
        // together with the source id; a command missing from this table yields an empty word.
        static const QHash<MediaCommand, QString> words {{MediaCommand::play, u"play"_s},
            {MediaCommand::pause, u"pause"_s}, {MediaCommand::togglePlayPause, u"playpause"_s},
            {MediaCommand::next, u"next track"_s}};
        if (m_music)
            m_music->control(words.value(*resolved), source.id);
        setNotice(std::nullopt);
        return;
    }
    }
}

QString MediaSourcesModel::summary() const
{
    QStringList counts;
    for (const MediaSourceKind kind : MediaSourceKinds::allCases()) {
        // Counts sources for each kind in allCases() order and skips kinds with none, so one
        // Spotify source and two tabs give two entries.
        const auto n
            = std::ranges::count_if(m_list.ordered, [&](const MediaSource &s) { return s.kind == kind; });
        if (n > 0)
            counts.append(MediaSourceKinds::rawValue(kind) + u'=' + QString::number(n));
    }
    const auto primary = m_list.primary();
    return u"fontes: "_s + (counts.isEmpty() ? u"nenhuma"_s : counts.join(u' ')) + u"; primária: "_s
        + (primary ? MediaSourceKinds::rawValue(primary->kind) + u", "_s
                    + MediaPlaybackStates::rawValue(primary->state)
                   : u"nenhuma"_s)
        + u"; fixada pelo usuário: "_s + (m_pinnedID ? u"sim"_s : u"não"_s)
        + (m_safari ? u"; "_s + m_safari->summary() : QString());
}

void MediaSourcesModel::setNotice(const std::optional<QString> &notice)
{
    // An unchanged notice emits nothing, so repeated identical failures do not re-trigger views.
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

} // namespace orvi
