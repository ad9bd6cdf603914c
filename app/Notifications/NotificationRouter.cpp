/*
 * Sits between the desktop notification service and the rest of the app. It installs itself as the
 * service's response handler. It wraps authorization requests and status queries so their answers
 * reach callers on the main queue. It opens a meeting link only from a meeting notification whose
 * join or default action was chosen and whose link passes the agenda's check. Log lines go to the
 * optional log callback under one category.
 */
#include "app/Notifications/NotificationRouter.hpp"

#include "platform/MainQueue.hpp"
#include "platform/Notifications.hpp"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kRouterCategory = u"notificacoes"_s;
}

NotificationRouter::NotificationRouter(Notifications &notifications, MainQueue &mainQueue)
    : m_notifications(notifications)
    , m_mainQueue(mainQueue)
    , m_lastKnownStatus(u"não verificado"_s)
{
    // The service calls back into this router, so the router has to stay alive for as long as the
    // service can answer.
    m_notifications.onResponse = [this](const NotificationResponse &response) { handle(response); };
}

bool NotificationRouter::isAvailable() const
{
    return m_notifications.isAvailable();
}

void NotificationRouter::requestAuthorization(std::function<void(bool)> done)
{
    if (!isAvailable()) {
        // The unavailable case also answers through the main queue, so callers get their answer
        // the same way in both cases.
        m_mainQueue.post([done = std::move(done)] { done(false); });
        return;
    }
    m_notifications.requestAuthorization(
        [this, done = std::move(done)](bool granted, std::optional<QString> error) {
            // Logging and the caller's callback run on the main queue, whatever thread the service
            // answered on.
            m_mainQueue.post([this, done, granted, error] {
                // An error is logged as an error, and then the grant result is still logged and
                // passed on.
                if (error)
                    write(u"pedido falhou: "_s + *error, true);
                write(granted ? u"autorização concedida"_s : u"autorização negada"_s, false);
                done(granted);
            });
        });
}

void NotificationRouter::authorizationStatus(std::function<void(const QString &, bool)> done)
{
    if (!isAvailable()) {
        m_mainQueue.post([done = std::move(done)] {
            done(u"indisponível (nenhum servidor de notificações no desktop)"_s, false);
        });
        return;
    }
    m_notifications.authorizationStatus([this, done = std::move(done)](NotificationAuthorization status) {
        m_mainQueue.post([this, done, status] {
            // Only statuses read from the service update m_lastKnownStatus; the unavailable text
            // above does not.
            m_lastKnownStatus = statusText(status);
            done(m_lastKnownStatus, isUsable(status));
        });
    });
}

QString NotificationRouter::statusText(NotificationAuthorization status)
{
    switch (status) {
    case NotificationAuthorization::notDetermined:
        return u"ainda não perguntado"_s;
    case NotificationAuthorization::denied:
        return u"negado"_s;
    case NotificationAuthorization::authorized:
        return u"autorizado"_s;
    case NotificationAuthorization::provisional:
        return u"provisório"_s;
    case NotificationAuthorization::ephemeral:
        return u"temporário"_s;
    // unknown, and any value outside the listed cases, fall through to "desconhecido".
    case NotificationAuthorization::unknown:
        break;
    }
    return u"desconhecido"_s;
}

bool NotificationRouter::isUsable(NotificationAuthorization status)
{
    // notDetermined, denied and unknown are the statuses that are not usable.
    return status == NotificationAuthorization::authorized || status == NotificationAuthorization::provisional
        || status == NotificationAuthorization::ephemeral;
}

void NotificationRouter::openMeetingLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    // The link must parse strictly as an absolute URL, and a set isSafeMeetingLink must accept the
    // text as it came; an unset check refuses every link.
    if (url.isValid() && !url.isRelative() && isSafeMeetingLink && isSafeMeetingLink(link)) {
        // What opens is the parsed link written out again, never the text as it came.
        if (openUrl)
            openUrl(QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode));
        // Logged as opened even when openUrl is unset.
        write(u"abriu link de reunião pela notificação"_s, false);
        return;
    }
    write(u"link recusado (fora da lista de provedores)"_s, true);
}

void NotificationRouter::handle(const NotificationResponse &response)
{
    // Only a string value under the url key is used; any other type drops the response.
    const QVariant url = response.userInfo.value(QString(urlKey));
    const bool meeting = response.category == meetingCategory;
    // Both the join button and a plain click on the notification count as joining.
    const bool joining = response.actionIdentifier == joinAction
        || response.actionIdentifier == Notifications::defaultActionIdentifier;
    if (!meeting || !joining || url.typeId() != QMetaType::QString)
        return;
    // Opening runs on the main queue, whatever thread delivered the response.
    m_mainQueue.post([this, link = url.toString()] { openMeetingLink(link); });
}

void NotificationRouter::write(const QString &message, bool isError) const
{
    if (log)
        log(kRouterCategory, message, isError);
}

} // namespace orvi
