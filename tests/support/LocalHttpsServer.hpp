/*
 * Runs a TLS server on the loopback address for tests. start() generates a key and a self-signed
 * certificate with the openssl command, loads both into a QSslServer and listens on a port the
 * system picks. Each accepted socket gets its own buffer that gathers bytes until a whole request
 * has arrived. The request is then parsed, appended to received and passed to the answering
 * function. A returned Answer is written with Connection: close and the socket is disconnected; an
 * empty optional writes nothing. Clients trust certificates() and reach the server through url().
 */
#pragma once

// A scripted HTTPS server on the loopback address, with a self-signed certificate for localhost
// and 127.0.0.1 that the test trusts. Each request (head and body) is recorded, then handed to
// the test's answer function; no answer leaves the connection hanging.

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace orvi::test {

class LocalHttpsServer : public QObject {
public:
    struct Request {
        QByteArray head; // the request line and the headers, without the blank line
        QByteArray method;
        QByteArray path;
        QByteArray host; // the Host header
        QByteArray body;
    };
    struct Answer {
        QByteArray status; // "200 OK"
        QByteArray body = {};
        QByteArray extraHeaders = {}; // whole lines, each ending in "\r\n"
        // An empty contentType leaves the Content-Type header out of the reply.
        QByteArray contentType = "application/json";
    };
    using Answering = std::function<std::optional<Answer>(const Request &)>;

    // Makes the certificate with openssl and listens; false with the reason in `error`.
    bool start(Answering answering, QString *error)
    {
        // The answering function is stored before listening, so the first connection already finds
        // it.
        m_answering = std::move(answering);
        if (!m_dir.isValid())
            return fail(error, QStringLiteral("no temporary folder"));
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem")),
                      key = m_dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
        // Waits up to 60 seconds; if openssl cannot be started, waitForFinished returns false and
        // this branch fails too.
        if (!openssl.waitForFinished(60'000) || openssl.exitCode() != 0)
            return fail(error, QStringLiteral("openssl could not make the certificate"));
        QFile certFile(cert), keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("the certificate cannot be read"));
        m_certificate = QSslCertificate(certFile.readAll());
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(m_certificate);
        // The key is read as RSA, matching the rsa:2048 key requested from openssl.
        config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        m_server.setSslConfiguration(config);
        // The loop drains every connection that is ready, since several may be pending when the
        // signal fires.
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        // No port is given, so the system picks a free one; port() reads it back.
        if (!m_server.listen(QHostAddress::LocalHost))
            return fail(error, m_server.errorString());
        return true;
    }

    quint16 port() const { return m_server.serverPort(); }
    // The certificate a client trusts to reach this server.
    QList<QSslCertificate> certificates() const { return {m_certificate}; }
    // https://localhost:<port><path>
    QUrl url(const QByteArray &path) const
    {
        return QUrl(QStringLiteral("https://localhost:%1").arg(port()) + QString::fromLatin1(path));
    }

    QList<Request> received;

private:
    static bool fail(QString *error, const QString &reason)
    {
        if (error)
            *error = reason;
        return false;
    }

    void serve(QTcpSocket *socket)
    {
        // The buffer is shared by the lambda's copies, so bytes from successive readyRead calls on
        // one connection gather in one place.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // Nothing is parsed until the blank line that ends the head has arrived.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request request;
            request.head = buffer->left(end);
            qsizetype length = 0;
            // Header names are matched case-insensitively; trimmed() removes the '\r' left by
            // splitting on '\n'. Without a Content-Length header the body length stays 0.
            for (const QByteArray &line : request.head.split('\n')) {
                const QByteArray lower = line.toLower();
                if (lower.startsWith("host:"))
                    request.host = line.mid(5).trimmed();
                else if (lower.startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // For example, a head ending at 100 with Content-Length 20 needs 124 buffered bytes:
            // 100, plus 4 for the blank line, plus 20.
            if (buffer->size() < end + 4 + length)
                return; // the body is still coming
            // The request line is split on spaces; for example, "POST /a HTTP/1.1" gives method
            // POST and path /a.
            request.method = request.head.split(' ').value(0);
            request.path = request.head.split(' ').value(1);
            request.body = buffer->mid(end + 4, length);
            // Consumed bytes are dropped, so any bytes of a later request begin the buffer.
            buffer->remove(0, end + 4 + length);
            received.append(request);
            // An empty answer sends nothing and leaves the connection open.
            if (const std::optional<Answer> answer = m_answering(request))
                reply(socket, *answer);
        });
    }

    static void reply(QTcpSocket *socket, const Answer &answer)
    {
        const QByteArray type
            = answer.contentType.isEmpty() ? QByteArray() : "Content-Type: " + answer.contentType + "\r\n";
        socket->write("HTTP/1.1 " + answer.status + "\r\n" + type
            + "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n"
            + answer.extraHeaders + "\r\n" + answer.body);
        socket->flush();
        // Disconnecting after each reply matches Connection: close, so every request needs a new
        // connection.
        socket->disconnectFromHost();
    }

    QTemporaryDir m_dir;
    QSslServer m_server;
    QSslCertificate m_certificate;
    Answering m_answering;
};

} // namespace orvi::test
