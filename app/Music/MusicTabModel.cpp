/*
 * Turns the music model's state into the flat values the Music tab's view reads, rebuilding all of
 * them in update() whenever any watched model signal fires. update() emits changed() and then
 * refreshes the progress row and the lyric lines, which have their own signals so the clock-driven
 * ticks can refresh them without touching the header. While clockRunning is set, two
 * self-rescheduling queue items re-run updateProgress and updateLines at progressInterval and
 * lyricsInterval. Clicks, transport, permission and seek calls go back to the music model, its
 * sources model, or the callbacks the module sets.
 */
#include "app/Music/MusicTabModel.hpp"

#include "app/Music/MusicTabTexts.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/NowPlaying/SeekMath.hpp"
#include "core/Visuals/CoverLayout.hpp"
#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Maps each model lyrics state one-to-one onto the tab's enum; the return after the switch covers
// a value outside the listed enumerators.
MusicTabModel::Lyrics lyricsOf(MusicModel::LyricsState state)
{
    using L = MusicTabModel::Lyrics;
    switch (state) {
    case MusicModel::LyricsState::off:
        return L::Off;
    case MusicModel::LyricsState::waiting:
        return L::Waiting;
    case MusicModel::LyricsState::loading:
        return L::Loading;
    case MusicModel::LyricsState::synced:
        return L::Synced;
    case MusicModel::LyricsState::plain:
        return L::Plain;
    case MusicModel::LyricsState::instrumental:
        return L::Instrumental;
    case MusicModel::LyricsState::notFound:
        return L::NotFound;
    case MusicModel::LyricsState::failed:
        return L::Failed;
    }
    return L::Off;
}
} // namespace

MusicTabModel::MusicTabModel(MusicModel &music, MainQueue &queue, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_music(music)
    , m_queue(queue)
    , m_clock(clock)
{
    // One shared lambda, so every watched signal runs the same full rebuild rather than a partial
    // one.
    const auto refresh = [this] { update(); };
    connect(&m_music, &MusicModel::trackChanged, this, refresh);
    connect(&m_music, &MusicModel::artworkChanged, this, refresh);
    connect(&m_music, &MusicModel::probesChanged, this, refresh);
    connect(&m_music, &MusicModel::statusMessageChanged, this, refresh);
    connect(&m_music, &MusicModel::seekNoticeChanged, this, refresh);
    connect(&m_music, &MusicModel::lyricsChanged, this, refresh);
    connect(&m_music, &MusicModel::lyricsOffsetMsChanged, this, refresh);
    connect(&m_music, &MusicModel::systemNoticeChanged, this, refresh);
    connect(m_music.sources(), &MediaSourcesModel::listChanged, this, refresh);
    // The Safari provider is optional; without it no Safari signals are watched and the indicator
    // below stays hidden.
    if (SafariMediaProvider *safari = m_music.safari()) {
        connect(safari, &SafariMediaProvider::enabledChanged, this, refresh);
        connect(safari, &SafariMediaProvider::diagnosisChanged, this, refresh);
    }
    // Fills every value once before any view reads the properties.
    update();
}

MusicTabModel::~MusicTabModel()
{
    // Both tick lambdas capture this, so cancelling them keeps a queued tick from running on a
    // destroyed object.
    m_progressTick.cancel();
    m_linesTick.cancel();
}

void MusicTabModel::update()
{
    const std::optional<NowPlayingTrack> &track = m_music.track();
    const MediaSourceList &list = m_music.sources()->list();
    const bool safariPrimary = list.primary() && list.primary()->kind == MediaSourceKind::safariTab;
    // A Safari tab leading the source list wins over a track; with neither, the empty state leads.
    m_mainBlock = safariPrimary ? MainBlock::SafariCard : track ? MainBlock::Track : MainBlock::Empty;

    m_title = track ? track->title : QString();
    m_subtitle = track ? track->artist : QString();
    // The album is appended only when present and non-empty, giving e.g. "Artist · Album" or just
    // "Artist".
    if (track && track->album && !track->album->isEmpty())
        m_subtitle += MusicTabTexts::separator + *track->album;
    m_isPlaying = track && track->isPlaying;
    // E.g. "Tocando · Spotify" while playing; empty with no track.
    m_statusText = track ? (m_isPlaying ? MusicTabTexts::playing : MusicTabTexts::paused)
            + MusicTabTexts::separator + MusicTabTexts::playerName(track->sourceBundleID)
                         : QString();
    m_artwork = m_music.artwork();
    // Hashing title plus artist gives the same tile hue each time the same track returns; 0 with
    // no track.
    m_tileHue = track ? CoverTileHue::hue(track->title + track->artist) : 0;
    // No tab reader runs on this desktop: no Safari tab is offered to the cover click.
    m_coverAction = track
        ? MusicOpenPlanner::plan(track->sourceBundleID, std::nullopt, track->title, false, {})
        : MusicOpenAction::none();
    // A cover action without a label clears the old label instead of keeping it.
    m_coverLabel = MusicOpenPlanner::accessibilityLabel(m_coverAction).value_or(QString());
    const QSize size = m_music.artworkSize();
    // The same plan is rebuilt by setCoverRowWidth when only the measured width changes.
    m_plan = MusicHeaderLayout::plan(size.width(), size.height(), m_coverRowWidth);

    // The system-feed fields are cleared first, so they stay empty unless the system branch below
    // fills them.
    m_systemSourceID.reset();
    m_systemPlayEnabled = false;
    m_systemPlaying = false;
    m_systemPlayHelp.clear();
    // Player buttons win whenever the model can control the track; otherwise the featured system
    // source, if any, gets a play button whose help text comes from the send-failure count.
    if (m_music.canControl()) {
        m_controls = Controls::PlayerControls;
    } else if (const std::optional<MediaSource> system = m_music.featuredSystemSource()) {
        m_controls = Controls::SystemControls;
        m_systemSourceID = system->id;
        m_systemPlayEnabled = system->canTogglePlayback();
        m_systemPlaying = system->isPlaying();
        m_systemPlayHelp = SystemNowPlayingControlPolicy::note(m_music.systemSendFailures());
    } else {
        m_controls = Controls::NoControls;
    }
    // Reset each update; it changes only when a provider exists and its state is not hidden.
    m_indicator = Indicator::Hidden;
    if (const SafariMediaProvider *safari = m_music.safari()) {
        const SafariDiagnosis &diagnosis = safari->diagnosis();
        switch (SafariIndicator::state(
            safari->isEnabled(), diagnosis.musicTabBannerText(), diagnosis.bannerNeedsAction())) {
        case SafariIndicatorState::hidden:
            break;
        case SafariIndicatorState::attention:
            m_indicator = Indicator::Attention;
            break;
        case SafariIndicatorState::info:
            m_indicator = Indicator::Info;
            break;
        }
    }

    // Computed on every update, even while a track leads, so the empty block is ready the moment
    // the track goes; m_emptyBundleID is kept for runEmptyAction.
    const MusicEmptyReason reason = MusicEmptyState::reason(m_music.playerStatuses());
    m_emptyBundleID = reason.bundleID;
    const QString name = MusicTabTexts::playerName(reason.bundleID);
    switch (reason.kind) {
    case MusicEmptyReason::Kind::needsAutomation:
        m_emptyReason = EmptyReason::NeedsAutomation;
        m_emptySymbol = u"lock.shield"_s;
        m_emptyTitle = name + u" aberto, falta permissão"_s;
        m_emptyDetail
            = u"O computador precisa da sua permissão de Automação para o Orvi ler a faixa que está "
              u"tocando."_s;
        m_emptyActionTitle = MusicTabTexts::allowControlOf + name;
        break;
    case MusicEmptyReason::Kind::automationDenied:
        m_emptyReason = EmptyReason::AutomationDenied;
        m_emptySymbol = u"exclamationmark.lock"_s;
        m_emptyTitle = u"Sem permissão de Automação"_s;
        m_emptyDetail = u"A Automação para "_s + name
            + u" está negada. Libere nos ajustes do computador, em Privacidade e Segurança > Automação."_s;
        m_emptyActionTitle = MusicTabTexts::openAutomationSettings;
        break;
    case MusicEmptyReason::Kind::noPlayerRunning:
        m_emptyReason = EmptyReason::NoPlayerRunning;
        m_emptySymbol = u"music.note"_s;
        m_emptyTitle = u"Nada tocando"_s;
        m_emptyDetail
            = u"Abra um player (Spotify, VLC, mpv, um navegador…) e dê play. A faixa aparece aqui sozinha."_s;
        // Reasons with no button clear the action title left by an earlier permission reason.
        m_emptyActionTitle.clear();
        break;
    case MusicEmptyReason::Kind::nothingPlaying:
        m_emptyReason = EmptyReason::NothingPlaying;
        m_emptySymbol = u"pause.circle"_s;
        m_emptyTitle = u"Nada tocando"_s;
        m_emptyDetail = u"O player está aberto, mas sem faixa no momento. Dê play."_s;
        m_emptyActionTitle.clear();
        break;
    }

    // Permission buttons show only while a track leads without a Safari card; an empty list hides
    // them.
    m_permissions.setPlayers(
        track && !safariPrimary ? m_music.playersLackingPermission() : QList<PlayerStatus> {});
    m_lyrics = lyricsOf(m_music.lyricsState());
    m_lyricsText = m_music.lyricsText();
    m_systemNotice = m_music.systemNowPlayingNotice().value_or(QString());
    m_statusMessage = m_music.statusMessageText();
    // changed() goes first; updateProgress and updateLines then emit their own signals.
    Q_EMIT changed();
    updateProgress();
    updateLines();
}

void MusicTabModel::setCoverRowWidth(double width)
{
    // An unchanged width skips the rebuild and the changed() emission.
    if (width == m_coverRowWidth)
        return;
    m_coverRowWidth = width;
    const QSize size = m_music.artworkSize();
    m_plan = MusicHeaderLayout::plan(size.width(), size.height(), m_coverRowWidth);
    Q_EMIT changed();
}

void MusicTabModel::updateProgress()
{
    const std::optional<NowPlayingTrack> &track = m_music.track();
    // A missing duration counts as 0, which makes the bar unseekable and the total text "--:--".
    const double duration = track && track->duration ? *track->duration : 0;
    const double elapsed = track ? track->elapsed(m_clock.now()) : 0;
    m_seekable = duration > 0 && m_music.canControl();
    m_fraction = SeekMath::fraction(elapsed, std::optional(duration));
    // While dragging, the elapsed text follows the dragged fraction converted to seconds instead
    // of the playing time.
    m_elapsedText = PlaybackClock::text(m_scrub ? SeekMath::seconds(*m_scrub, duration) : elapsed);
    m_totalText = duration > 0 ? PlaybackClock::text(duration) : MusicTabTexts::unknownTotal;
    const QString notice = m_music.seekNoticeText();
    // The unavailable text is the bar's tooltip, never a notice under it.
    m_seekNotice = notice == MusicSeekCopy::unavailable ? QString() : notice;
    Q_EMIT progressChanged();
}

void MusicTabModel::updateLines()
{
    MusicLyricLines lines;
    // Only synced lyrics produce lines; every other state leaves the default, empty lines.
    if (m_music.lyricsState() == MusicModel::LyricsState::synced)
        lines = MusicLyricLines::at(
            m_music.lyricsDocument(), m_music.track(), m_clock.now(), m_music.lyricsOffsetMs());
    // Skipping equal lines avoids emitting linesChanged on each 0.25 s tick while the current line
    // is unchanged.
    if (lines == m_lines)
        return;
    m_lines = lines;
    Q_EMIT linesChanged();
}

QString MusicTabModel::seekValueText() const
{
    // A non-finite fraction shows as 0; the clamp keeps it in 0..1, and the floor gives e.g. 0.427
    // → "42 por cento".
    const double shown = std::clamp(std::isfinite(fraction()) ? fraction() : 0.0, 0.0, 1.0);
    return QString::number(qint64(std::floor(shown * 100))) + u" por cento"_s;
}

void MusicTabModel::setClockRunning(bool running)
{
    // Returning early on an unchanged value keeps a second chain of ticks from being scheduled.
    if (running == m_clockRunning)
        return;
    m_clockRunning = running;
    m_progressTick.cancel();
    m_linesTick.cancel();
    if (running) {
        // Refreshes right away rather than waiting a full interval for the first tick.
        tick();
        scheduleProgress();
        scheduleLines();
    }
    Q_EMIT clockRunningChanged();
}

void MusicTabModel::tick()
{
    updateProgress();
    updateLines();
}

void MusicTabModel::scheduleProgress()
{
    // Each run schedules the next, so the chain ends only when m_progressTick is cancelled by
    // setClockRunning(false) or the destructor.
    m_progressTick = m_queue.after(progressInterval, [this] {
        updateProgress();
        scheduleProgress();
    });
}

void MusicTabModel::scheduleLines()
{
    m_linesTick = m_queue.after(lyricsInterval, [this] {
        updateLines();
        scheduleLines();
    });
}

void MusicTabModel::openCover()
{
    // Does nothing when the action is not actionable or the module set no callback.
    if (m_coverAction.isActionable() && onOpenSource)
        onOpenSource(m_coverAction);
}

void MusicTabModel::openSafariSource(const QString &trackTitle)
{
    if (const SafariMediaProvider *safari = m_music.safari(); safari && onOpenSource) {
        const MusicOpenAction action = safari->openAction(trackTitle);
        if (action.isActionable())
            onOpenSource(action);
    }
}

void MusicTabModel::previous()
{
    // The model itself decides whether it can control the track; only play/pause also drives the
    // system feed.
    m_music.transport(MusicModel::Transport::previousTrack);
}

void MusicTabModel::playPause()
{
    if (m_controls == Controls::PlayerControls)
        m_music.transport(MusicModel::Transport::playPause);
    else if (m_controls == Controls::SystemControls && m_systemPlayEnabled && m_systemSourceID)
        m_music.sources()->perform(MediaSourcesModel::Command::TogglePlayPause, *m_systemSourceID);
}

void MusicTabModel::next()
{
    m_music.transport(MusicModel::Transport::nextTrack);
}

void MusicTabModel::runPermissionStep(const QString &bundleID)
{
    // A refused player can only be changed in the system settings, so asking again is skipped.
    if (m_music.probe(bundleID).automation.kind == AutomationState::Kind::denied) {
        if (onOpenAutomationPane)
            onOpenAutomationPane();
        return;
    }
    m_music.requestAutomation(bundleID);
}

void MusicTabModel::runEmptyAction()
{
    // Only the two permission reasons have an action; the others, or a leading track or Safari
    // card, do nothing.
    if (m_mainBlock == MainBlock::Empty
        && (m_emptyReason == EmptyReason::NeedsAutomation || m_emptyReason == EmptyReason::AutomationDenied))
        runPermissionStep(m_emptyBundleID);
}

void MusicTabModel::openMusicSettings()
{
    if (onOpenMusicSettings)
        onOpenMusicSettings();
}

void MusicTabModel::scrub(double fraction)
{
    // Moves are ignored on an unseekable bar; a non-finite fraction becomes 0 and others are
    // clamped to 0..1.
    if (!m_seekable)
        return;
    m_scrub = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    updateProgress();
}

void MusicTabModel::endScrub(double fraction)
{
    // An unseekable bar still drops any drag in progress, so scrubbing() turns false.
    if (!m_seekable) {
        m_scrub.reset();
        return;
    }
    scrub(fraction);
    // scrub() has just set m_scrub because m_seekable was checked above, so the dereference holds.
    const double chosen = *m_scrub;
    seekTo(chosen);
    // Clearing the drag before the refresh returns the bar to the playing position.
    m_scrub.reset();
    updateProgress();
}

void MusicTabModel::adjustSeek(int direction)
{
    if (!m_seekable || direction == 0)
        return;
    // Steps from the shown fraction, so an active drag is the starting point; e.g. 0.98 forward
    // gives 1.0.
    const double shown = fraction();
    seekTo(direction > 0 ? std::min(shown + 0.05, 1.0) : std::max(shown - 0.05, 0.0));
}

void MusicTabModel::seekTo(double fraction)
{
    const std::optional<NowPlayingTrack> &track = m_music.track();
    // With no track the duration is nullopt for the fraction-to-seconds conversion.
    m_music.seek(SeekMath::seconds(fraction, track ? track->duration : std::nullopt));
}

} // namespace orvi
