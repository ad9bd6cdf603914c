/*
 * Implements the feedback rules. issues checks the typed message and e-mail, payload builds the
 * body only when issues finds nothing, and encode and decode turn that body into compact JSON and
 * back. from maps the server's HTTP status to an outcome, and each text() gives the user-facing
 * message for its kind. endpoint picks an https override or the default, and the version helpers
 * shape what is attached.
 */
#include "core/Feedback/OrviFeedback.hpp"

#include "core/Text/UserText.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVersionNumber>

using namespace Qt::StringLiterals;

namespace orvi {

QString OrviFeedbackIssue::text() const
{
    switch (kind) {
    case messageTooLong:
        // Shows the counted characters against the limit, as in "(4012/4000)".
        return u"Mensagem longa demais (%1/%2)."_s.arg(count).arg(OrviFeedback::maxMessageChars);
    case emptyMessage:
        return u"Escreva uma mensagem."_s;
    case invalidEmail:
        return u"Esse e-mail não parece válido (ou deixe em branco)."_s;
    }
    return {};
}

std::optional<OrviFeedbackPayload> OrviFeedbackPayload::decode(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Each required key must be present and hold a string; a number or a missing key refuses the
    // whole body.
    for (const QString &key : {u"message"_s, u"appVersion"_s, u"appBuild"_s, u"macOSVersion"_s, u"client"_s})
        if (!object.value(key).isString())
            return std::nullopt;
    // email starts absent and is filled in below only when the key exists.
    OrviFeedbackPayload payload {object.value(u"message"_s).toString(), std::nullopt,
        object.value(u"appVersion"_s).toString(), object.value(u"appBuild"_s).toString(),
        object.value(u"macOSVersion"_s).toString(), object.value(u"client"_s).toString()};
    // A present email that is not a string, such as null, refuses the body instead of reading as
    // no e-mail.
    if (object.contains(u"email"_s)) {
        if (!object.value(u"email"_s).isString())
            return std::nullopt;
        payload.email = object.value(u"email"_s).toString();
    }
    return payload;
}

OrviFeedbackOutcome OrviFeedbackOutcome::from(int status)
{
    // Any 2xx status counts as sent.
    if (status >= 200 && status <= 299)
        return {sent, 0, {}};
    switch (status) {
    case 400:
    case 415:
    case 422:
        return {rejected, 0, {}};
    case 413:
        return {tooLarge, 0, {}};
    case 429:
        return {rateLimited, 0, {}};
    // Every other status, 0 included, becomes a server error carrying that status, shown as "Erro
    // no servidor (500)." for example.
    default:
        return serverErrorWith(status);
    }
}

QString OrviFeedbackOutcome::text() const
{
    switch (kind) {
    case sent:
        return u"Valeu! Feedback enviado."_s;
    case rateLimited:
        return u"Muitos envios seguidos. Tente de novo daqui a pouco."_s;
    case rejected:
        return u"O servidor recusou a mensagem. Confira o texto e o e-mail."_s;
    case tooLarge:
        return u"Mensagem grande demais para o servidor."_s;
    case serverError:
        return u"Erro no servidor (%1). Tente mais tarde."_s.arg(status);
    case network:
        return u"Sem conexão com o servidor: "_s + description;
    }
    return {};
}

namespace OrviFeedback {

QString trimmed(QStringView text)
{
    // QChar::isSpace is the White_Space property, line breaks included.
    return text.trimmed().toString();
}

QString counterText(QStringView text)
{
    return u"%1/%2"_s.arg(UserText::characterCount(text)).arg(maxMessageChars);
}

bool isPlausibleEmail(QStringView text)
{
    // The checks run on the trimmed address, so blanks around it are allowed but any blank inside
    // it fails.
    const QString address = trimmed(text);
    if (address.isEmpty() || UserText::characterCount(address) > maxEmailChars)
        return false;
    for (const QChar c : address)
        if (c.isSpace())
            return false;
    // Exactly one "@" with a non-empty local part is required; "a@b@c" splits into three pieces
    // and fails.
    const QStringList pieces = address.split(u'@');
    if (pieces.size() != 2 || pieces[0].isEmpty())
        return false;
    const QString &domain = pieces[1];
    const qsizetype lastDot = domain.lastIndexOf(u'.');
    if (lastDot < 0 || lastDot == 0)
        return false;
    return UserText::characterCount(QStringView(domain).sliced(lastDot + 1)) >= 2;
}

QList<OrviFeedbackIssue> issues(QStringView message, QStringView email)
{
    QList<OrviFeedbackIssue> found;
    const QString text = trimmed(message);
    // An empty text counts zero characters and cannot also be too long, so at most one message
    // issue is added.
    if (text.isEmpty())
        found.append({OrviFeedbackIssue::emptyMessage, 0});
    if (const qsizetype count = UserText::characterCount(text); count > maxMessageChars)
        found.append(OrviFeedbackIssue::tooLong(count));
    // A blank e-mail means no reply is wanted and is not checked.
    if (!trimmed(email).isEmpty() && !isPlausibleEmail(email))
        found.append({OrviFeedbackIssue::invalidEmail, 0});
    return found;
}

std::optional<OrviFeedbackPayload> payload(QStringView message, QStringView email, const QString &appVersion,
    const QString &appBuild, const QString &macOSVersion)
{
    // issues runs again here, so payload never builds a body that the form would have blocked.
    if (!issues(message, email).isEmpty())
        return std::nullopt;
    const QString address = trimmed(email);
    // Both texts are trimmed; a blank e-mail becomes absent, so encode leaves its key out.
    return OrviFeedbackPayload {trimmed(message), address.isEmpty() ? std::nullopt : std::optional(address),
        appVersion, appBuild, macOSVersion, clientName};
}

QByteArray encode(const OrviFeedbackPayload &payload)
{
    // QJsonObject keeps its keys sorted, which is the order the body needs.
    QJsonObject object {{u"message"_s, payload.message}, {u"appVersion"_s, payload.appVersion},
        {u"appBuild"_s, payload.appBuild}, {u"macOSVersion"_s, payload.macOSVersion},
        {u"client"_s, payload.client}};
    if (payload.email)
        object.insert(u"email"_s, *payload.email);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QUrl endpoint(const std::optional<QString> &infoValue)
{
    const QString text = trimmed(infoValue.value_or(QString()));
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.scheme().toLower() != u"https"_s || url.host().isEmpty())
        return QUrl(defaultEndpoint);
    return url;
}

QString threePartVersion(QStringView text)
{
    qsizetype suffix = 0;
    // fromString reads the leading numeric parts and stops at the first other text, whose position
    // lands in suffix; minorVersion and microVersion give 0 for parts the text lacks.
    const QVersionNumber version = QVersionNumber::fromString(text, &suffix);
    if (version.isNull())
        return {};
    return u"%1.%2.%3"_s.arg(version.majorVersion()).arg(version.minorVersion()).arg(version.microVersion());
}

QString attachmentsText(const QString &appVersion, const QString &appBuild, const QString &macOSVersion)
{
    // The system version is labelled as Linux here, whatever the field's name.
    return u"Vai junto: Orvi "_s + appVersion + u" ("_s + appBuild + u") e Linux "_s + macOSVersion
        + u". Nada mais é coletado; só sai quando você aperta Enviar."_s;
}

} // namespace OrviFeedback

} // namespace orvi
