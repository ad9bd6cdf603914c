/*
 * Builds the diagnostics line about the last cover click. The line gives the click's time in the
 * given zone, the application it aimed at, how that application was brought forward, whether Orvi
 * was active, and the outcome. With no click recorded, the line says so instead.
 */
#include "core/NowPlaying/CoverOpenRecord.hpp"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvi {

QString CoverOpenMethods::rawValue(CoverOpenMethod method)
{
    switch (method) {
    case CoverOpenMethod::openApplication:
        return u"Workspace.openApplication"_s;
    case CoverOpenMethod::runningActivate:
        return u"Workspace.activateRunning"_s;
    case CoverOpenMethod::safariTab:
        return u"Safari (aba via script)"_s;
    case CoverOpenMethod::none:
        break;
    }
    return u"nenhum"_s;
}

QString CoverOpenResult::text() const
{
    switch (kind) {
    case Kind::pending:
        return u"aguardando resposta"_s;
    case Kind::ok:
        return u"ok"_s;
    case Kind::failed:
        break;
    }
    return u"erro: "_s + reason;
}

// A focusSafariTab action carries no bundle id of its own, so Safari's is used. none gives no id,
// which the line shows as "nenhum".
std::optional<QString> CoverOpenRecord::bundleIDFor(const MusicOpenAction &action)
{
    switch (action.kind) {
    case MusicOpenAction::Kind::activateApp:
        return action.bundleID;
    case MusicOpenAction::Kind::focusSafariTab:
        return MusicOpenPlanner::safariID;
    case MusicOpenAction::Kind::none:
        break;
    }
    return std::nullopt;
}

QString CoverOpenRecord::clock(const QDateTime &date, const QTimeZone &timeZone)
{
    const QTime time = date.toTimeZone(timeZone).time();
    // An invalid date has no valid time, so the line shows midnight rather than an empty field.
    if (!time.isValid())
        return u"00:00:00"_s;
    return time.toString(u"HH:mm:ss"_s);
}

QString CoverOpenRecord::diagnosticLine(
    const std::optional<CoverOpenRecord> &record, const QTimeZone &timeZone)
{
    const QString head = u"Capa (último clique): "_s;
    if (!record)
        return head + u"nenhum clique desde que o Orvi abriu"_s;
    const QStringList parts {clock(record->date, timeZone), record->bundleID.value_or(u"nenhum"_s),
        CoverOpenMethods::rawValue(record->method),
        record->orviWasActive ? u"Orvi ativo"_s : u"Orvi não ativo"_s, record->result.text()};
    // Five fields are joined by " · ", as in "Capa (último clique): 14:03:09 · com.spotify.client
    // · Workspace.activateRunning · Orvi ativo · ok".
    return head + parts.join(u" · "_s);
}

} // namespace orvi
