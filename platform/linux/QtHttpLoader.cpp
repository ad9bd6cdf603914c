/*
 * Sends HTTPS GET or POST requests through a QNetworkAccessManager made on first use that keeps no
 * cookies and no cache, and answers each request through the caller's callback. get() answers
 * non-HTTPS or hostless URLs at once with unsupportedURL. Otherwise it wires a deadline timer, a
 * redirect check, a body reader and a finish handler onto the reply, all sharing one Transfer. The
 * finish handler turns those flags, the HTTP status and Qt's error into an HttpResponse, whose
 * body is kept only when nothing was blocked, too large or failed.
 */
#include "platform/linux/QtHttpLoader.hpp"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Keeps nothing and gives nothing, so that no answer's cookie reaches a later request.
class NoCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

// Every Qt error not listed here becomes unknown.
int errorCodeOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // only the transfer time-out cancels unasked
        return HttpErrorCode::timedOut;
    case QNetworkReply::HostNotFoundError:
        return HttpErrorCode::cannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
        return HttpErrorCode::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return HttpErrorCode::networkConnectionLost;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorCode::secureConnectionFailed;
    case QNetworkReply::ProtocolUnknownError:
        return HttpErrorCode::unsupportedURL;
    default:
        return HttpErrorCode::unknown;
    }
}

// Shared by one reply's handlers: the body read so far, and which of this code's own aborts ended
// the transfer, so the finish handler can tell them from a network failure.
struct Transfer {
    QByteArray body;
    bool blocked = false;
    bool tooLarge = false;
    bool timedOut = false;
};

} // namespace

QtHttpLoader::QtHttpLoader(QList<QSslCertificate> extraCertificates)
    : m_extraCertificates(std::move(extraCertificates))
{
}

QtHttpLoader::~QtHttpLoader() = default;

// Made on the first request: most runs never reach the network, and the manager costs start-up time
// and memory.
QNetworkAccessManager &QtHttpLoader::manager()
{
    // Later calls reuse the same manager.
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_manager->setCookieJar(new NoCookieJar(m_manager.get()));
        m_manager->setCache(nullptr);
        // A redirect then waits for redirectAllowed, which only the handler in get() emits.
        m_manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
        m_manager->setStrictTransportSecurityEnabled(false);
    }
    return *m_manager;
}

void QtHttpLoader::get(const HttpRequest &request, std::function<void(const HttpResponse &)> done)
{
    if (request.url.scheme() != u"https"_s || request.url.host().isEmpty()) {
        // Queued on the event loop, so done never runs inside get() itself.
        QTimer::singleShot(0, &manager(), [done = std::move(done)] {
            done(HttpResponse {std::nullopt, {}, HttpErrorCode::unsupportedURL, false, false});
        });
        return;
    }
    QNetworkRequest netRequest(request.url);
    for (const auto &[name, value] : request.headers)
        netRequest.setRawHeader(name, value);
    netRequest.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    netRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    netRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    netRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    netRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Example: a time-out of 0 becomes 0.1 s, 1000 becomes 600 s, and NaN or infinity becomes 15
    // s.
    const double seconds
        = std::isfinite(request.timeoutSeconds) ? std::clamp(request.timeoutSeconds, 0.1, 600.0) : 15;
    netRequest.setTransferTimeout(int(seconds * 1000));
    // The extra certificates are added to the default CA set for this request, not put in its
    // place.
    if (!m_extraCertificates.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_extraCertificates);
        netRequest.setSslConfiguration(ssl);
    }

    QNetworkReply *reply
        = request.postBody ? manager().post(netRequest, *request.postBody) : manager().get(netRequest);
    auto transfer = std::make_shared<Transfer>();
    // A negative maxBodyBytes acts as 0, so any non-empty body counts as too large.
    const qint64 cap = std::max<qint64>(0, request.maxBodyBytes);

    // The whole transfer is bounded too, not only its silences.
    auto *deadline = new QTimer(reply);
    // Parented to the reply, the timer goes with it and cannot fire for a reply already gone.
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, transfer] {
        // Set before abort() so the finish handler reports timedOut instead of mapping the
        // cancellation.
        transfer->timedOut = true;
        reply->abort();
    });
    deadline->start(int(seconds * 1000));

    QObject::connect(reply, &QNetworkReply::redirected, reply,
        [reply, transfer, allows = request.allowsRedirect](const QUrl &target) {
            // A relative target is resolved against the current URL. The next hop must again be
            // HTTPS with a host, and allowsRedirect must be set and accept it, so an empty check
            // blocks every redirect.
            const QUrl next = reply->url().resolved(target);
            if (next.scheme() == u"https"_s && !next.host().isEmpty() && allows && allows(next)) {
                Q_EMIT reply->redirectAllowed();
                return;
            }
            transfer->blocked = true;
            reply->abort();
        });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, cap] {
        // Reads at most one byte past the cap, enough to prove the body too large: with a cap of
        // 100 and 60 bytes held, it reads up to 41.
        transfer->body += reply->read(cap + 1 - transfer->body.size());
        if (transfer->body.size() > cap) {
            transfer->tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, transfer, cap, done = std::move(done)] {
        reply->deleteLater();
        // Takes what is still buffered after the last readyRead, with the same cap + 1 bound.
        if (!transfer->tooLarge && !transfer->blocked && reply->isOpen())
            transfer->body += reply->read(cap + 1 - transfer->body.size());
        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            response.status = status.toInt();
        if (reply->hasRawHeader("Retry-After"))
            response.retryAfter = reply->rawHeader("Retry-After");
        response.redirectBlocked = transfer->blocked;
        // The size test also catches an overflow from the final read just above.
        response.bodyTooLarge = transfer->tooLarge || transfer->body.size() > cap;
        // A time-out wins over everything else. A Qt error is reported only when no HTTP status
        // arrived, so a 404 comes back as its status without an error code.
        if (transfer->timedOut)
            response.errorCode = HttpErrorCode::timedOut;
        else if (!transfer->blocked && !response.bodyTooLarge && reply->error() != QNetworkReply::NoError
            && !response.status)
            response.errorCode = errorCodeOf(reply->error());
        // The body is withheld whenever the response is a block, an overflow or an error.
        if (!response.redirectBlocked && !response.bodyTooLarge && !response.errorCode)
            response.body = transfer->body;
        done(response);
    });
}

} // namespace orvi
