#pragma once

// One GET (or POST) over HTTPS at a time per call, with no cookies and no cache: the caller names
// every header, a time-out, a cap on the body and which redirect targets may be followed, hop by hop.

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

namespace orvi {

// The URL-loading error codes a failed transfer is reported with.
namespace HttpErrorCode {
inline constexpr int unknown = -1;
inline constexpr int timedOut = -1001;
inline constexpr int unsupportedURL = -1002;
inline constexpr int cannotFindHost = -1003;
inline constexpr int cannotConnectToHost = -1004;
inline constexpr int networkConnectionLost = -1005;
inline constexpr int secureConnectionFailed = -1200;
} // namespace HttpErrorCode

struct HttpRequest {
    QUrl url; // https only; anything else fails as unsupportedURL without a connection
    QList<std::pair<QByteArray, QByteArray>> headers;
    double timeoutSeconds = 15;
    qint64 maxBodyBytes = 1 << 20;
    // Asked for each redirect target (already https); none, or false, stops there.
    std::function<bool(const QUrl &)> allowsRedirect;
    // When set, the request is a POST carrying these bytes.
    std::optional<QByteArray> postBody = {};
};

struct HttpResponse {
    std::optional<int> status; // absent without an HTTP answer
    QByteArray body;
    std::optional<int> errorCode; // an HttpErrorCode when the transfer failed
    bool redirectBlocked = false; // a redirect target was refused; the transfer stopped there
    bool bodyTooLarge = false; // the body passed maxBodyBytes; the transfer stopped there
    std::optional<QByteArray> retryAfter = {}; // the answer's Retry-After header, as sent

    friend bool operator==(const HttpResponse &, const HttpResponse &) = default;
};

class HttpLoader {
public:
    virtual ~HttpLoader() = default;
    // `done` runs once, later, on the main thread.
    virtual void get(const HttpRequest &request, std::function<void(const HttpResponse &)> done) = 0;
};

} // namespace orvi
