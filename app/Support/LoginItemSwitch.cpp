/*
 * Turns the login item on or off and returns either nothing or one message for the settings
 * window. A failed register or unregister call is logged and its reason is returned as that
 * message.
 */
#include "app/Support/LoginItemSwitch.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/LoginItem.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Builds the message from the verb and the platform's reason, logs it, and returns the same text,
// so the user sees exactly what was logged.
QString failed(const QString &verb, const QString &why)
{
    const QString message = u"Não consegui "_s + verb + u" a abertura no login: "_s + why;
    OrviLog::shared().error(u"login"_s, message);
    return message;
}

} // namespace

std::optional<QString> LoginItemSwitch::setEnabled(LoginItem &item, bool enabled)
{
    if (enabled) {
        if (item.status() != LoginItemStatus::enabled) {
            if (const auto done = item.registerItem(); !done)
                return failed(u"ligar"_s, done.error());
        }
        // The status is read again after registering, because registering can leave the item
        // waiting for approval. That case is reported to the user but is not treated as a failure.
        if (item.status() == LoginItemStatus::requiresApproval)
            return u"A área de trabalho pede a sua aprovação nas configurações de início de sessão."_s;
        return std::nullopt;
    }
    const LoginItemStatus status = item.status();
    // Only these two states are unregistered. Any other status already counts as off, so nothing
    // is called.
    if (status == LoginItemStatus::enabled || status == LoginItemStatus::requiresApproval) {
        if (const auto done = item.unregisterItem(); !done)
            return failed(u"desligar"_s, done.error());
    }
    return std::nullopt;
}

} // namespace orvi
