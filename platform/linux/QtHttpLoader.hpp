#pragma once

// HTTPS GETs and POSTs through QNetworkAccessManager with no cookie jar and no cache; each redirect is
// followed only after the request's own check, and a time-out and a body cap bound every transfer.

#include "platform/HttpLoader.hpp"

#include <QList>
#include <QSslCertificate>
#include <memory>

class QNetworkAccessManager;

namespace orvi {

class QtHttpLoader final : public HttpLoader {
public:
    // `extraCertificates` are trusted beside the system's (tests pass their local server's).
    explicit QtHttpLoader(QList<QSslCertificate> extraCertificates = {});
    ~QtHttpLoader() override;

    void get(const HttpRequest &request, std::function<void(const HttpResponse &)> done) override;

private:
    QNetworkAccessManager &manager();

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QList<QSslCertificate> m_extraCertificates;
};

} // namespace orvi
