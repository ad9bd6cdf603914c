/*
 * Classifies a client error as a LyricsFailure and renders that failure as a Portuguese user
 * message, a short diagnostic text and a server-side flag. classify tries the error variant in a
 * fixed order: service errors, then network errors, then cancellation, then anything else. Every
 * message names the service by the endpoint host. A serverError can carry any HTTP status, so the
 * status alone decides between the "down, will retry" wording and the plain error wording, and
 * also whether isServerSide holds.
 */
#include "core/Lyrics/LyricsFailure.hpp"

#include "core/Lyrics/LyricsEndpoint.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString &service = LyricsEndpoint::host;

// Both bounds are inclusive: 500 and 599 count, 499 and 600 do not.
bool isServerStatus(int status)
{
    return status >= 500 && status <= 599;
}

} // namespace

LyricsFailure LyricsFailure::classify(const LyricsClientError &error)
{
    if (const auto *e = std::get_if<LRCLIBError>(&error)) {
        switch (e->kind) {
        case LRCLIBError::Kind::rateLimited:
            return rateLimited();
        case LRCLIBError::Kind::serverBusy:
            // A busy service is reported as status 503, so it gets the "fora do ar" wording and
            // counts as server-side.
            return serverError(503);
        case LRCLIBError::Kind::badStatus:
            return serverError(e->status);
        case LRCLIBError::Kind::decoding:
            return decoding();
        case LRCLIBError::Kind::invalidResponse:
            // The kind other carries its text into both userMessage and diagnosticText.
            return other(u"resposta inválida"_s);
        }
    }
    if (const auto *e = std::get_if<URLError>(&error)) {
        switch (e->code) {
        case URLErrorCode::timedOut:
            return timeout();
        case URLErrorCode::notConnectedToInternet:
        case URLErrorCode::networkConnectionLost:
        case URLErrorCode::cannotFindHost:
        case URLErrorCode::cannotConnectToHost:
        case URLErrorCode::dnsLookupFailed:
        case URLErrorCode::internationalRoamingOff:
        case URLErrorCode::dataNotAllowed:
            // All of these connectivity codes become offline, which isServerSide never accepts.
            return offline();
        default:
            // Any unlisted code keeps its number, so code 42 reads "erro de rede (42)".
            return other(u"erro de rede ("_s + QString::number(e->code) + u')');
        }
    }
    if (std::holds_alternative<LookupCancelled>(error))
        return cancelled();
    return other(u"erro inesperado"_s);
}

QString LyricsFailure::userMessage() const
{
    switch (kind) {
    case Kind::serverError:
        // Only statuses 500–599 get the "will try again" wording; a 404, for example, reads
        // "respondeu com um erro (HTTP 404)".
        if (isServerStatus(status))
            return u"Letras indisponíveis agora (o "_s + service
                + u" está fora do ar). Vou tentar de novo."_s;
        return u"O "_s + service + u" respondeu com um erro (HTTP "_s + QString::number(status) + u")."_s;
    case Kind::other:
        return u"Não consegui buscar a letra ("_s + text + u")."_s;
    case Kind::offline:
        return u"Sem conexão com a internet."_s;
    case Kind::timeout:
        return u"O "_s + service + u" demorou demais para responder. Vou tentar de novo."_s;
    case Kind::rateLimited:
        return u"O "_s + service + u" pediu para esperar um pouco (muitas consultas). Vou tentar de novo."_s;
    case Kind::decoding:
        return u"Resposta do "_s + service + u" em formato inesperado."_s;
    }
    // Reached only when kind holds a value outside the enumerators.
    return {};
}

QString LyricsFailure::diagnosticText() const
{
    switch (kind) {
    case Kind::serverError:
        return u"erro do servidor (HTTP "_s + QString::number(status) + u')';
    case Kind::other:
        return text;
    case Kind::offline:
        return u"sem conexão"_s;
    case Kind::timeout:
        return u"timeout"_s;
    case Kind::rateLimited:
        return u"limite de requisições (429)"_s;
    case Kind::decoding:
        return u"resposta ilegível"_s;
    }
    return {};
}

bool LyricsFailure::isServerSide() const
{
    // Timeouts and rate limits count regardless of status; offline, decoding and other never
    // count.
    return (kind == Kind::serverError && isServerStatus(status)) || kind == Kind::timeout
        || kind == Kind::rateLimited;
}

} // namespace orvi
