/*
 * Keeps the settings card's notice and diagnostic text in step with the Now Playing provider and
 * the optional browser-tab reader. The constructor routes every change signal from both into one
 * recompute. That recompute asks the provider for its notice and report lines, telling it whether
 * the reader sees a tab playing. Each text is stored and its signal emitted only when the new
 * value differs from the stored one.
 */
#include "app/MediaSources/SystemNowPlayingSectionModel.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

SystemNowPlayingSectionModel::SystemNowPlayingSectionModel(
    SystemNowPlayingProvider &provider, SafariMediaProvider *safari, QString system, QObject *parent)
    : QObject(parent)
    , m_provider(provider)
    , m_safari(safari)
    , m_system(std::move(system))
{
    // One lambda serves every signal, so any published change recomputes both texts together.
    const auto refresh = [this] { update(); };
    connect(&provider, &SystemNowPlayingProvider::enabledChanged, this, refresh);
    connect(&provider, &SystemNowPlayingProvider::statusChanged, this, refresh);
    connect(&provider, &SystemNowPlayingProvider::currentChanged, this, refresh);
    connect(&provider, &SystemNowPlayingProvider::lastTestChanged, this, refresh);
    connect(&provider, &SystemNowPlayingProvider::testingChanged, this, refresh);
    connect(&provider, &SystemNowPlayingProvider::sendFailuresChanged, this, refresh);
    // Without a reader its signals go unwatched, and update treats no tab as playing.
    if (safari) {
        connect(safari, &SafariMediaProvider::enabledChanged, this, refresh);
        connect(safari, &SafariMediaProvider::sourcesChanged, this, refresh);
    }
    // Fills both texts at once so the card has values before any signal fires.
    update();
}

QString SystemNowPlayingSectionModel::introduction()
{
    // The adapter Orvi ships reads the players' MPRIS interfaces on the session bus.
    return u"Sempre ligado (rodada 9). Helper local nowplaying-adapter.pl "_s
        + SystemNowPlayingProvider::adapterVersion + u"; MPRIS no barramento da sessão."_s;
}

void SystemNowPlayingSectionModel::update()
{
    // The reader's playing tabs count only while it is on (seesPlaying says so).
    const bool tabPlays = m_safari && m_safari->seesPlaying();
    // A missing notice becomes an empty string, so "no notice" after "no notice" emits nothing.
    const QString notice = m_provider.notice(tabPlays).value_or(QString());
    if (notice != m_notice) {
        m_notice = notice;
        Q_EMIT noticeChanged();
    }
    // The lines are joined with newlines so the view can select and copy them as one block.
    const QString details = m_provider.reportLines(m_system, tabPlays).join(u'\n');
    if (details != m_detailsText) {
        m_detailsText = details;
        Q_EMIT detailsTextChanged();
    }
}

} // namespace orvi
