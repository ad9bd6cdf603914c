#pragma once

// The Music tab as its view reads it: the featured track's header (cover box, titles, status,
// which transport buttons), the empty state and the permission buttons, the notices, the progress
// row with its seek drag, and the three lyric lines. The header plan is recomputed when the cover
// or the measured row width changes; the progress texts every 0.5 s and the lyric lines every
// 0.25 s while a view shows the tab.

#include "app/Music/MusicModel.hpp"
#include "app/Music/MusicPermissionsModel.hpp"
#include "core/Music/MusicHeaderLayout.hpp"
#include "core/Music/MusicLyricLines.hpp"
#include "core/NowPlaying/MusicEmptyState.hpp"
#include "core/NowPlaying/MusicOpenPlanner.hpp"

#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class Clock;
class MainQueue;

class MusicTabModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MusicTabModel is made by the music module")
    Q_PROPERTY(orvi::MusicModel *music READ music CONSTANT)
    Q_PROPERTY(orvi::MediaSourcesModel *sources READ sources CONSTANT)
    Q_PROPERTY(orvi::MusicPermissionsModel *permissions READ permissions CONSTANT)
    Q_PROPERTY(orvi::MusicTabModel::MainBlock mainBlock READ mainBlock NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY changed)
    Q_PROPERTY(bool hasArtwork READ hasArtwork NOTIFY changed)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY changed)
    Q_PROPERTY(double tileHue READ tileHue NOTIFY changed)
    Q_PROPERTY(QString coverLabel READ coverLabel NOTIFY changed)
    Q_PROPERTY(double coverRowWidth READ coverRowWidth WRITE setCoverRowWidth NOTIFY changed)
    Q_PROPERTY(double coverWidth READ coverWidth NOTIFY changed)
    Q_PROPERTY(double coverHeight READ coverHeight NOTIFY changed)
    Q_PROPERTY(bool controlsBelow READ controlsBelow NOTIFY changed)
    Q_PROPERTY(bool titleBelowCover READ titleBelowCover NOTIFY changed)
    Q_PROPERTY(orvi::MusicTabModel::Controls controls READ controls NOTIFY changed)
    Q_PROPERTY(bool systemPlayEnabled READ systemPlayEnabled NOTIFY changed)
    Q_PROPERTY(bool systemPlaying READ systemPlaying NOTIFY changed)
    Q_PROPERTY(QString systemPlayHelp READ systemPlayHelp NOTIFY changed)
    Q_PROPERTY(orvi::MusicTabModel::Indicator indicator READ indicator NOTIFY changed)
    Q_PROPERTY(orvi::MusicTabModel::EmptyReason emptyReason READ emptyReason NOTIFY changed)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY changed)
    Q_PROPERTY(QString emptyActionTitle READ emptyActionTitle NOTIFY changed)
    Q_PROPERTY(QString systemNotice READ systemNotice NOTIFY changed)
    Q_PROPERTY(bool showsSafariTabsButton READ showsSafariTabsButton NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY progressChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY progressChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY progressChanged)
    Q_PROPERTY(bool seekable READ seekable NOTIFY progressChanged)
    Q_PROPERTY(bool scrubbing READ scrubbing NOTIFY progressChanged)
    Q_PROPERTY(QString seekValueText READ seekValueText NOTIFY progressChanged)
    Q_PROPERTY(QString seekNotice READ seekNotice NOTIFY progressChanged)
    Q_PROPERTY(orvi::MusicTabModel::Lyrics lyrics READ lyrics NOTIFY changed)
    Q_PROPERTY(QString lyricsText READ lyricsText NOTIFY changed)
    Q_PROPERTY(QString previousLine READ previousLine NOTIFY linesChanged)
    Q_PROPERTY(QString currentLine READ currentLine NOTIFY linesChanged)
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY linesChanged)
    Q_PROPERTY(bool clockRunning READ clockRunning WRITE setClockRunning NOTIFY clockRunningChanged)
public:
    // What leads the tab: a Safari tab's card, the featured track, or the empty state.
    enum class MainBlock { SafariCard, Track, Empty };
    Q_ENUM(MainBlock)
    // The header's transport: the three player buttons, the system feed's play button, or none.
    enum class Controls { NoControls, PlayerControls, SystemControls };
    Q_ENUM(Controls)
    enum class Indicator { Hidden, Attention, Info };
    Q_ENUM(Indicator)
    enum class EmptyReason { NeedsAutomation, AutomationDenied, NoPlayerRunning, NothingPlaying };
    Q_ENUM(EmptyReason)
    // What the lyrics area shows.
    enum class Lyrics { Off, Waiting, Loading, Synced, Plain, Instrumental, NotFound, Failed };
    Q_ENUM(Lyrics)

    static constexpr double progressInterval = 0.5;
    static constexpr double lyricsInterval = 0.25;

    // The music model and the ports must outlive the tab model.
    MusicTabModel(MusicModel &music, MainQueue &queue, Clock &clock, QObject *parent = nullptr);
    ~MusicTabModel() override;

    MusicModel *music() const { return &m_music; }
    MediaSourcesModel *sources() const { return m_music.sources(); }
    MusicPermissionsModel *permissions() const { return const_cast<MusicPermissionsModel *>(&m_permissions); }

    MainBlock mainBlock() const { return m_mainBlock; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString statusText() const { return m_statusText; }
    bool isPlaying() const { return m_isPlaying; }
    bool hasArtwork() const { return !m_artwork.isNull(); }
    QImage artwork() const { return m_artwork; }
    double tileHue() const { return m_tileHue; }
    QString coverLabel() const { return m_coverLabel; }
    double coverRowWidth() const { return m_coverRowWidth; }
    void setCoverRowWidth(double width);
    const MusicHeaderPlan &plan() const { return m_plan; }
    double coverWidth() const { return m_plan.cover.width; }
    double coverHeight() const { return m_plan.cover.height; }
    bool controlsBelow() const { return m_plan.controls == MusicControlsPlacement::below; }
    bool titleBelowCover() const { return m_plan.title == MusicTitlePlacement::belowCover; }
    Controls controls() const { return m_controls; }
    bool systemPlayEnabled() const { return m_systemPlayEnabled; }
    bool systemPlaying() const { return m_systemPlaying; }
    QString systemPlayHelp() const { return m_systemPlayHelp; }
    Indicator indicator() const { return m_indicator; }
    EmptyReason emptyReason() const { return m_emptyReason; }
    QString emptySymbol() const { return m_emptySymbol; }
    QString emptyTitle() const { return m_emptyTitle; }
    QString emptyDetail() const { return m_emptyDetail; }
    QString emptyActionTitle() const { return m_emptyActionTitle; }
    QString systemNotice() const { return m_systemNotice; }
    // Offered under the system feed's notice while the tab reader, where there is one, is off.
    bool showsSafariTabsButton() const
    {
        return !m_systemNotice.isEmpty() && m_music.safari() && !m_music.safari()->isEnabled();
    }
    QString statusMessage() const { return m_statusMessage; }

    QString elapsedText() const { return m_elapsedText; }
    QString totalText() const { return m_totalText; }
    double fraction() const { return m_scrub.value_or(m_fraction); }
    bool seekable() const { return m_seekable; }
    bool scrubbing() const { return m_scrub.has_value(); }
    // "42 por cento": the whole percent of the shown position.
    QString seekValueText() const;
    QString seekNotice() const { return m_seekNotice; }

    Lyrics lyrics() const { return m_lyrics; }
    // The unsynced text, or the failure's message.
    QString lyricsText() const { return m_lyricsText; }
    QString previousLine() const { return m_lines.previous; }
    QString currentLine() const { return m_lines.current; }
    QString nextLine() const { return m_lines.next; }

    bool clockRunning() const { return m_clockRunning; }
    void setClockRunning(bool running);

    // The action a cover click runs for the current track.
    const MusicOpenAction &coverAction() const { return m_coverAction; }

    Q_INVOKABLE void openCover();
    // The browser-tab card's cover click: the tab playing this title when the reader lists it,
    // else the browser.
    Q_INVOKABLE void openSafariSource(const QString &trackTitle);
    Q_INVOKABLE void previous();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();
    // Opens the refused player's Automation pane; asks the system for any other.
    Q_INVOKABLE void runPermissionStep(const QString &bundleID);
    Q_INVOKABLE void runEmptyAction();
    Q_INVOKABLE void openMusicSettings();
    // The seek drag: each move, then the release, which asks for one seek.
    Q_INVOKABLE void scrub(double fraction);
    Q_INVOKABLE void endScrub(double fraction);
    // Accessibility steps of 5 %: +1 forward, −1 back.
    Q_INVOKABLE void adjustSeek(int direction);
    // Recomputes the clock-driven values now.
    Q_INVOKABLE void tick();

    // Set by the module.
    std::function<void(const MusicOpenAction &)> onOpenSource;
    std::function<void()> onOpenMusicSettings;
    // Opens the desktop's Automation privacy settings.
    std::function<void()> onOpenAutomationPane;

Q_SIGNALS:
    void changed();
    void progressChanged();
    void linesChanged();
    void clockRunningChanged();

private:
    void update();
    void updateProgress();
    void updateLines();
    void scheduleProgress();
    void scheduleLines();
    void seekTo(double fraction);

    MusicModel &m_music;
    MainQueue &m_queue;
    Clock &m_clock;
    MusicPermissionsModel m_permissions;

    MainBlock m_mainBlock = MainBlock::Empty;
    QString m_title;
    QString m_subtitle;
    QString m_statusText;
    bool m_isPlaying = false;
    QImage m_artwork;
    double m_tileHue = 0;
    MusicOpenAction m_coverAction;
    QString m_coverLabel;
    double m_coverRowWidth = 0;
    MusicHeaderPlan m_plan;
    Controls m_controls = Controls::NoControls;
    std::optional<QString> m_systemSourceID;
    bool m_systemPlayEnabled = false;
    bool m_systemPlaying = false;
    QString m_systemPlayHelp;
    Indicator m_indicator = Indicator::Hidden;
    EmptyReason m_emptyReason = EmptyReason::NoPlayerRunning;
    QString m_emptyBundleID;
    QString m_emptySymbol;
    QString m_emptyTitle;
    QString m_emptyDetail;
    QString m_emptyActionTitle;
    QString m_systemNotice;
    QString m_statusMessage;

    QString m_elapsedText;
    QString m_totalText;
    double m_fraction = 0;
    bool m_seekable = false;
    std::optional<double> m_scrub;
    QString m_seekNotice;
    Lyrics m_lyrics = Lyrics::Off;
    QString m_lyricsText;
    MusicLyricLines m_lines;

    bool m_clockRunning = false;
    WorkItem m_progressTick;
    WorkItem m_linesTick;
};

} // namespace orvi
