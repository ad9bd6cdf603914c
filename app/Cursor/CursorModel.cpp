/*
 * Keeps the settings in a JSON store and the session cookie in the keyring. Every state change
 * ends in publish, which resolves one phase, refills the lines and emits changed. refresh checks
 * the network permission, the request spacing and the cookie before fetch sends the request; apply
 * stores the outcome. Stale answers and stale timer ticks are dropped by comparing a captured
 * counter with m_fetchToken or m_timerGeneration.
 */
#include "app/Cursor/CursorModel.hpp"

#include "app/Cursor/CursorKeychain.hpp"
#include "app/Cursor/CursorLoginWindowController.hpp"
#include "core/Cursor/CursorSession.hpp"
#include "core/Cursor/CursorUsageFormatter.hpp"
#include "core/Cursor/CursorUsageParser.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/SettingsKeys.hpp"
#include "platform/Clock.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString logCategory = u"cursor"_s;

// unreadable, and any value outside the listed cases, fall through to Unreadable.
CursorModel::Phase phaseOf(CursorUsagePhase phase)
{
    switch (phase) {
    case CursorUsagePhase::disabled:
        return CursorModel::Phase::Disabled;
    case CursorUsagePhase::needsConsent:
        return CursorModel::Phase::NeedsConsent;
    case CursorUsagePhase::needsLogin:
        return CursorModel::Phase::NeedsLogin;
    case CursorUsagePhase::loading:
        return CursorModel::Phase::Loading;
    case CursorUsagePhase::ready:
        return CursorModel::Phase::Ready;
    case CursorUsagePhase::unreadable:
        break;
    }
    return CursorModel::Phase::Unreadable;
}
} // namespace

CursorModel::CursorModel(CursorServices services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_store(SettingsKeys::cursor, services.dataStore, CursorSettings {}, &CursorSettings::clamped)
    , m_settings(m_store.load())
{
    // Read here only to learn whether a session exists; refresh reads the keyring again before
    // each request.
    const std::optional<QString> cookie = CursorKeychain::load(m_services.keychain);
    m_hasCookie = cookie && CursorSession::isValidCookieValue(*cookie);
    publish();
}

CursorModel::~CursorModel()
{
    m_timer.cancel();
}

void CursorModel::refresh(bool manual)
{
    // One request at a time: a refresh that arrives while loading is dropped, even a manual one,
    // and without a notice.
    if (!m_settings.mayUseNetwork() || m_isLoading)
        return;
    const QDateTime now = m_services.clock.now();
    // Too soon after the last attempt: only a manual refresh gets a notice, and a timer tick
    // returns quietly.
    if (!CursorSession::canRequest(m_lastAttempt, now)) {
        if (manual) {
            m_notice = u"Espere alguns segundos antes de atualizar de novo."_s;
            publish();
        }
        return;
    }
    const std::optional<QString> cookie = CursorKeychain::load(m_services.keychain);
    if (!cookie || !CursorSession::isValidCookieValue(*cookie)) {
        // A bad or missing cookie becomes a noSession failure without clearing m_usage.
        m_hasCookie = false;
        m_failure = CursorReadFailure::make(CursorReadFailure::Kind::noSession);
        publish();
        return;
    }
    m_hasCookie = true;
    // The attempt time is recorded only when a request really goes out, so a failed cookie check
    // does not start the spacing window.
    m_lastAttempt = now;
    m_isLoading = true;
    m_notice.clear();
    publish();
    fetch(*cookie);
}

void CursorModel::fetch(const QString &cookieValue)
{
    // Each fetch takes a new token. An answer is applied only if no later fetch has started and
    // the model still exists.
    const quint64 token = ++m_fetchToken;
    const std::optional<QString> header = CursorSession::cookieHeader(cookieValue);
    QPointer<CursorModel> self(this);
    if (!header || !CursorSession::endpoint().isValid()
        || !CursorSession::isAllowedURL(CursorSession::endpoint())) {
        // The noSession failure is posted instead of applied at once, so, as with a real answer,
        // apply runs after refresh has returned.
        m_services.mainQueue.post([self, token] {
            if (self && token == self->m_fetchToken)
                self->apply({CursorReadFailure::make(CursorReadFailure::Kind::noSession), std::nullopt});
        });
        return;
    }
    m_services.http.get(request(*header), [self, token](const HttpResponse &response) {
        if (self && token == self->m_fetchToken)
            self->apply(resultOf(response));
    });
}

HttpRequest CursorModel::request(const QString &cookieHeader)
{
    return {CursorSession::endpoint(),
        {{"Cookie", cookieHeader.toLatin1()}, {"Accept", "application/json"},
            {"User-Agent", userAgent.toLatin1()}},
        requestTimeoutSeconds, CursorUsageParser::maxBytes, &CursorSession::isAllowedURL};
}

// Checks run in order: a blocked redirect, then a transport error, then a missing status, then an
// oversized 200 body. For example, error code 5 gives the network failure "erro 5" with no status,
// while an oversized body with status 500 still reaches the classifier.
CursorFetchResult CursorModel::resultOf(const HttpResponse &response)
{
    using K = CursorReadFailure::Kind;
    if (response.redirectBlocked)
        return {CursorReadFailure::make(K::redirectBlocked), std::nullopt};
    if (response.errorCode)
        return {CursorReadFailure::network(u"erro "_s + QString::number(*response.errorCode)), std::nullopt};
    if (!response.status)
        return {CursorReadFailure::make(K::notJSON), std::nullopt};
    if (response.bodyTooLarge && *response.status == 200)
        return {CursorReadFailure::make(K::tooLarge), response.status};
    return {CursorResponseClassifier::classify(*response.status, response.body), response.status};
}

void CursorModel::apply(const CursorFetchResult &result)
{
    m_isLoading = false;
    m_lastStatus = result.status;
    // A failure replaces m_failure but keeps m_usage and m_readAt, so the last good reading
    // survives.
    if (const auto *failure = std::get_if<CursorReadFailure>(&result.outcome)) {
        m_failure = *failure;
        OrviLog::shared().error(logCategory, u"não consegui ler: "_s + failure->reason());
    } else {
        m_usage = std::get<CursorUsage>(result.outcome);
        m_failure.reset();
        m_readAt = m_services.clock.now();
        OrviLog::shared().log(
            logCategory, u"uso lido (HTTP "_s + QString::number(result.status.value_or(0)) + u')');
    }
    publish();
}

void CursorModel::restartTimer()
{
    m_timer.cancel();
    m_timer = {};
    // Bumping the generation turns any tick still queued into a no-op. A refreshMinutes of 0 means
    // manual and leaves no timer.
    ++m_timerGeneration;
    if (!m_moduleActive || !m_settings.mayUseNetwork() || !m_hasCookie || m_settings.refreshMinutes < 1)
        return;
    armTimer(m_timerGeneration);
}

void CursorModel::armTimer(quint64 generation)
{
    QPointer<CursorModel> self(this);
    m_timer = m_services.mainQueue.after(m_settings.refreshMinutes * 60.0, [self, generation] {
        if (!self || generation != self->m_timerGeneration)
            return;
        // A slot reacting to changed during refresh may restart the timer itself; the generation
        // check then stops this chain from arming a second one.
        self->refresh(false);
        if (generation == self->m_timerGeneration)
            self->armTimer(generation);
    });
}

void CursorModel::setModuleActive(bool active)
{
    m_moduleActive = active;
    restartTimer();
    publish();
}

void CursorModel::openSettings()
{
    if (onOpenSettings)
        onOpenSettings();
}

void CursorModel::saveSettings(const CursorSettings &settings)
{
    // Saving always restarts the timer, so a new interval or a withdrawn consent takes effect at
    // once.
    m_settings = settings;
    m_store.save(m_settings);
    restartTimer();
    publish();
}

void CursorModel::setFeatureEnabled(bool on)
{
    saveSettings(m_settings.settingFeature(on));
}

void CursorModel::giveConsent()
{
    saveSettings(m_settings.givingConsent());
}

void CursorModel::setRefreshMinutes(int minutes)
{
    CursorSettings next = m_settings;
    next.refreshMinutes = minutes;
    saveSettings(next.clamped());
}

void CursorModel::openLogin()
{
    if (!m_services.signInWindow || !m_settings.mayUseNetwork())
        return;
    // Created once and reused; its cookie callback does nothing if the model is gone.
    if (!m_loginWindow) {
        QPointer<CursorModel> self(this);
        m_loginWindow = std::make_unique<CursorLoginWindowController>(
            *m_services.signInWindow, m_services.mainQueue,
            [self](const QString &value) {
                if (!self)
                    return;
                // A refusal is only logged: m_hasCookie stays as it was.
                if (CursorKeychain::save(self->m_services.keychain, value)) {
                    self->m_hasCookie = true;
                    self->m_failure.reset();
                } else {
                    OrviLog::shared().error(logCategory, u"o chaveiro recusou a sessão"_s);
                }
                self->restartTimer();
                self->publish();
            },
            [] {});
    }
    m_loginWindow->open();
}

bool CursorModel::isLoginOpen() const
{
    return m_loginWindow && m_loginWindow->isOpen();
}

void CursorModel::signOut()
{
    // The window is wiped and the reading, failure and read time all cleared; restartTimer then
    // stops the timer because m_hasCookie is false.
    if (m_loginWindow)
        m_loginWindow->closeAndWipe();
    CursorKeychain::remove(m_services.keychain);
    m_usage.reset();
    m_failure.reset();
    m_readAt.reset();
    m_hasCookie = false;
    restartTimer();
    publish();
}

QStringList CursorModel::usageLines() const
{
    if (!m_usage)
        return {};
    return CursorUsageFormatter::lines(*m_usage, m_services.clock.now(), m_services.calendar);
}

QString CursorModel::lastReadText() const
{
    return CursorUsageFormatter::lastRead(m_readAt, m_services.clock.now());
}

QString CursorModel::failureTitle() const
{
    if (!m_failure)
        return u"Não consegui ler: ainda não há leitura."_s;
    return CursorUsageFormatter::unreadableTitle(*m_failure);
}

QString CursorModel::diagnosticText() const
{
    // Reports flags, the last status and the failure reason, never the cookie value;
    // refreshMinutes 0 prints as "manual".
    return u"cursor: recurso "_s + (m_settings.featureEnabled ? u"ligado"_s : u"desligado"_s)
        + u", consentimento "_s + (m_settings.consentVersion == 1 ? u"sim"_s : u"não"_s)
        + u", sessão no chaveiro "_s + (m_hasCookie ? u"sim"_s : u"não"_s) + u", atualização "_s
        + (m_settings.refreshMinutes != 0 ? QString::number(m_settings.refreshMinutes) + u" min"_s
                                          : u"manual"_s)
        + u", última leitura ok: "_s + (m_readAt ? u"sim"_s : u"nunca"_s) + u", último HTTP: "_s
        + (m_lastStatus ? QString::number(*m_lastStatus) : u"-"_s) + u", falha: "_s
        + (m_failure ? m_failure->reason() : u"-"_s);
}

void CursorModel::publish()
{
    m_phase = phaseOf(CursorPhaseResolver::phase(m_settings, m_hasCookie, m_isLoading, m_usage, m_failure));
    m_lines.setLines(usageLines());
    Q_EMIT changed();
}

} // namespace orvi
