#pragma once

// The rules of the feedback the user sends from the settings window: the limits and checks of what
// was typed and their texts, the JSON body, the endpoint, and the server's answer as an outcome.
// Nothing here touches the network; the form builds the request from these and sends it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvi {

// A problem that blocks sending.
struct OrviFeedbackIssue {
    enum Kind { messageTooLong, emptyMessage, invalidEmail };
    Kind kind = emptyMessage;
    qsizetype count = 0; // characters of the trimmed message, for messageTooLong

    static OrviFeedbackIssue tooLong(qsizetype count) { return {messageTooLong, count}; }
    QString text() const;
    friend bool operator==(const OrviFeedbackIssue &, const OrviFeedbackIssue &) = default;
};

struct OrviFeedbackPayload {
    QString message;
    std::optional<QString> email;
    QString appVersion;
    QString appBuild;
    // The running system's version; the key keeps the name the feedback server reads.
    QString macOSVersion;
    QString client;

    // Every key but "email" is required, each a string.
    static std::optional<OrviFeedbackPayload> decode(const QByteArray &json);
    friend bool operator==(const OrviFeedbackPayload &, const OrviFeedbackPayload &) = default;
};

// What a send produced.
struct OrviFeedbackOutcome {
    enum Kind { serverError, network, sent, rateLimited, rejected, tooLarge };
    Kind kind = sent;
    int status = 0; // for serverError
    QString description; // the transport's description, for network

    static OrviFeedbackOutcome serverErrorWith(int status) { return {serverError, status, {}}; }
    static OrviFeedbackOutcome networkWith(const QString &description) { return {network, 0, description}; }
    // The outcome of an HTTP status; 0 stands for an answer that is not HTTP.
    static OrviFeedbackOutcome from(int status);

    bool isSuccess() const { return kind == sent; }
    QString text() const;
    friend bool operator==(const OrviFeedbackOutcome &, const OrviFeedbackOutcome &) = default;
};

namespace OrviFeedback {

inline constexpr qsizetype maxMessageChars = 4000;
inline constexpr qsizetype maxEmailChars = 254;
inline const QString clientName = QStringLiteral("orvi-linux");
inline const QString defaultEndpoint = QStringLiteral("https://orvi.app/api/feedback");
// The time a send may take before it ends as a network failure.
inline constexpr double timeoutSeconds = 20;

// Without Unicode white space and line breaks at either end.
QString trimmed(QStringView text);
// "<characters>/4000"; the text is counted as given, not trimmed.
QString counterText(QStringView text);
bool isPlausibleEmail(QStringView text);
// At most a message issue, then invalidEmail; empty when the input may be sent. Pass an empty
// e-mail when the user wants no reply.
QList<OrviFeedbackIssue> issues(QStringView message, QStringView email);
// Nothing while issues() is not empty. The version texts are kept as given.
std::optional<OrviFeedbackPayload> payload(QStringView message, QStringView email, const QString &appVersion,
    const QString &appBuild, const QString &macOSVersion);
// Compact UTF-8 JSON with sorted keys; "email" only when there is one.
QByteArray encode(const OrviFeedbackPayload &payload);
// The override when it is an https URL with a host (blanks around it ignored), else the default.
QUrl endpoint(const std::optional<QString> &infoValue);
// The system's version as "major.minor.patch" from a version text such as a kernel release
// ("6.1.0-18-amd64" gives "6.1.0", "6.8" gives "6.8.0"); empty when it starts with no number.
QString threePartVersion(QStringView text);
QString attachmentsText(const QString &appVersion, const QString &appBuild, const QString &macOSVersion);

} // namespace OrviFeedback

} // namespace orvi
