/*
 * Maps scripting status numbers onto permission states. It also turns states and script results
 * into the words of the diagnostics.
 */
#include "core/NowPlaying/AutomationState.hpp"

#include "core/NowPlaying/PlayerErrors.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

AutomationState AutomationState::fromStatus(qint32 status)
{
    switch (status) {
    case 0:
        return allowed();
    case deniedStatus:
        return denied();
    case notAskedStatus:
        return notAsked();
    case appNotRunningStatus:
        return appNotRunning();
    default:
        return unknown(status);
    }
}

QString AutomationState::label() const
{
    switch (kind) {
    case Kind::allowed:
        return u"permitida"_s;
    case Kind::denied:
        return u"NEGADA (-1743)"_s;
    case Kind::notAsked:
        return u"ainda não perguntada (-1744)"_s;
    case Kind::appNotRunning:
        return u"app fechado (-600)"_s;
    case Kind::unknown:
        break;
    }
    // Only unknown reaches here, and its stored code is shown; a code of 42 reads "desconhecida
    // (código 42)".
    return u"desconhecida (código "_s + QString::number(code) + u')';
}

QString ScriptResult::label() const
{
    // A failure's code is put into words by PlayerErrors::describe.
    return ok ? u"ok"_s : u"falhou ("_s + PlayerErrors::describe(code) + u')';
}

} // namespace orvi
