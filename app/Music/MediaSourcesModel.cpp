#include "app/Music/MediaSourcesModel.hpp"

#include "app/Music/MusicModel.hpp"
#include "core/NowPlaying/MediaSourceDeduper.hpp"
#include "platform/Clock.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

int MediaSourcesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_list.ordered.size());
}

QVariant MediaSourcesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MediaSource &source = m_list.ordered.at(index.row());
    switch (role) {
    case IdRole:
        return source.id;
    case KindRole:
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
        return m_list.isPinned && index.row() == 0;
    case CanToggleRole:
        return source.canTogglePlayback();
    case CanNextRole:
        return source.can(MediaCapability::next);
    default:
        return {};
    }
}

QHash<int, QByteArray> MediaSourcesModel::roleNames() const
{
    return {{IdRole, "sourceId"}, {KindRole, "kind"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"},
        {OriginRole, "originName"}, {StateRole, "playbackState"}, {PinnedRole, "pinned"},
        {CanToggleRole, "canTogglePlayback"}, {CanNextRole, "canNext"}};
}

void MediaSourcesModel::attach(MusicModel *music, Clock *clock)
{
    m_music = music;
    m_clock = clock;
}

void MediaSourcesModel::setList(const MediaSourceList &list)
{
    if (m_list == list)
        return;
    beginResetModel();
    m_list = list;
    endResetModel();
    Q_EMIT listChanged();
}

void MediaSourcesModel::rebuild()
{
    const QList<MediaSource> sources
        = MediaSourceDeduper::apply(m_music ? m_music->playerSources() : QList<MediaSource>());
    if (m_pinnedID
        && std::ranges::none_of(sources, [&](const MediaSource &s) { return s.id == *m_pinnedID; }))
        m_pinnedID.reset();
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTimeUtc();
    setList(m_aggregator.update(sources, m_pinnedID, now));
}

void MediaSourcesModel::reselect()
{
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
    setNotice(std::nullopt);
    reselect();
}

void MediaSourcesModel::unpin()
{
    if (!m_pinnedID)
        return;
    m_pinnedID.reset();
    reselect();
}

void MediaSourcesModel::perform(Command command, const QString &sourceID)
{
    const auto found
        = std::ranges::find_if(m_list.ordered, [&](const MediaSource &s) { return s.id == sourceID; });
    if (found == m_list.ordered.end())
        return;
    const MediaSource source = *found;
    const auto resolved = MediaCommandPlanner::resolve(MediaCommand(int(command)), source);
    const QString unsupported
        = MediaControlResult::unsupported().userMessage(source.originName).value_or(QString());
    if (!resolved) {
        setNotice(unsupported);
        return;
    }
    switch (source.kind) {
    case MediaSourceKind::generic:
    case MediaSourceKind::safariTab: // no tab reader on this desktop lists tabs itself
        setNotice(unsupported);
        return;
    case MediaSourceKind::systemNowPlaying:
        if (m_music)
            m_music->sendSystemPlayPause();
        setNotice(std::nullopt);
        return;
    case MediaSourceKind::spotify:
    case MediaSourceKind::music: {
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
        + u"; fixada pelo usuário: "_s + (m_pinnedID ? u"sim"_s : u"não"_s);
}

void MediaSourcesModel::setNotice(const std::optional<QString> &notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

} // namespace orvi
