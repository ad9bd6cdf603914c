#pragma once

// An HTTP loader the test answers by hand: requests wait until the test finishes them, and a
// scripted redirect goes through the caller's redirect check as a real one would.

#include "platform/HttpLoader.hpp"

#include <deque>

namespace orvi {

class SimHttpLoader final : public HttpLoader {
public:
    void get(const HttpRequest &request, std::function<void(const HttpResponse &)> done) override
    {
        m_pending.push_back({request, std::move(done)});
        ++m_requestCount;
    }

    int pendingCount() const { return int(m_pending.size()); }
    int requestCount() const { return m_requestCount; }
    const HttpRequest &pending(int index = 0) const { return m_pending.at(std::size_t(index)).request; }

    // Ends the oldest request with this answer.
    void finish(const HttpResponse &response)
    {
        Pending next = std::move(m_pending.front());
        m_pending.pop_front();
        next.done(response);
    }
    void finish(int status, const QByteArray &body) { finish(HttpResponse {status, body, {}, false, false}); }
    // The oldest request is redirected to `target`: followed to `then` when the caller allows it,
    // otherwise ended as blocked with the redirect's own status.
    void redirect(const QUrl &target, int redirectStatus, const HttpResponse &then)
    {
        const HttpRequest &request = m_pending.front().request;
        const bool allowed
            = target.scheme() == u"https" && request.allowsRedirect && request.allowsRedirect(target);
        finish(allowed ? then : HttpResponse {redirectStatus, {}, {}, true, false});
    }

private:
    struct Pending {
        HttpRequest request;
        std::function<void(const HttpResponse &)> done;
    };
    std::deque<Pending> m_pending;
    int m_requestCount = 0;
};

} // namespace orvi
