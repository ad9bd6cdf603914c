/*
 * Builds the line from parts appended in a fixed order and joined with ", ". Each missing
 * notification or query becomes a fixed phrase, while a missing automation state is left out
 * entirely.
 */
#include "core/NowPlaying/PlayerDiagnostics.hpp"

using namespace Qt::StringLiterals;

namespace orvi::PlayerDiagnostics {

QString describe(const QString &name, bool running, const std::optional<QDateTime> &notificationAt,
    const QStringList &notificationKeys, const std::optional<ScriptResult> &scriptResult,
    const std::optional<QDateTime> &scriptAt, const std::optional<AutomationState> &automation,
    const std::function<QString(const QDateTime &)> &formatTime)
{
    QStringList parts;
    parts.append(running ? u"rodando"_s : u"fechado"_s);
    if (notificationAt) {
        // Keys are joined with a bare comma, in the order given, and an empty list reads "sem
        // chaves".
        const QString keys = notificationKeys.isEmpty() ? u"sem chaves"_s : notificationKeys.join(u',');
        parts.append(u"última notificação "_s + formatTime(*notificationAt) + u" (chaves: "_s + keys + u')');
    } else {
        parts.append(u"nenhuma notificação recebida"_s);
    }
    // A query result without its time, or a time without its result, is reported as "nenhuma
    // consulta feita".
    if (scriptResult && scriptAt)
        parts.append(u"última consulta "_s + scriptResult->label() + u" às "_s + formatTime(*scriptAt));
    else
        parts.append(u"nenhuma consulta feita"_s);
    if (automation)
        parts.append(u"Automação "_s + automation->label());
    return name + u": "_s + parts.join(u", "_s);
}

} // namespace orvi::PlayerDiagnostics
