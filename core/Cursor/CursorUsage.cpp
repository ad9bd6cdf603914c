/*
 * Interprets a Cursor usage reading: whether any field was read, a Portuguese reason for each
 * failure kind, string names for the tab phases through an enum table, and the phase the tab
 * shows. The resolver checks settings, cookie, loading and outcome in a fixed order, so an earlier
 * gate hides every later state.
 */
#include "core/Cursor/CursorUsage.hpp"

#include "core/Cursor/CursorSession.hpp"
#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Maps each of the six phases to the raw name that rawValue and fromRaw use; a phase added to the
// enum needs a row here and a larger count.
constexpr EnumTable<CursorUsagePhase, 6> phaseTable {{{
    {CursorUsagePhase::disabled, u"disabled"},
    {CursorUsagePhase::needsConsent, u"needsConsent"},
    {CursorUsagePhase::needsLogin, u"needsLogin"},
    {CursorUsagePhase::loading, u"loading"},
    {CursorUsagePhase::ready, u"ready"},
    {CursorUsagePhase::unreadable, u"unreadable"},
}}};

} // namespace

bool CursorUsage::hasAnything() const
{
    return membership || isUnlimited || planUsed || planLimit || planPercent || autoPercent || apiPercent
        || onDemandUsedCents || onDemandLimitCents || cycleEnd;
}

QString CursorReadFailure::reason() const
{
    switch (kind) {
    case Kind::notAuthenticated:
        return u"a sessão expirou ou foi recusada (HTTP "_s + QString::number(status) + u"); entre de novo"_s;
    case Kind::http:
        // A 429 gets its own wait message; any other status gives the generic HTTP text.
        if (status == 429)
            return u"o Cursor pediu para esperar (HTTP 429); tente mais tarde"_s;
        return u"o Cursor respondeu HTTP "_s + QString::number(status);
    case Kind::network:
        return u"sem conexão ou tempo esgotado ("_s + message + u')';
    case Kind::noSession:
        return u"sem sessão salva; entre no Cursor de novo"_s;
    case Kind::notJSON:
        return u"a resposta não é JSON"_s;
    case Kind::notObject:
        return u"a resposta JSON não tem o formato esperado (não é um objeto)"_s;
    case Kind::noKnownFields:
        return u"a resposta não tem nenhum campo conhecido (o formato pode ter mudado)"_s;
    case Kind::tooLarge:
        return u"a resposta é grande demais"_s;
    case Kind::redirectBlocked:
        // redirectBlocked breaks out so its message is built after the switch; that final return
        // also answers any value outside the enum.
        break;
    }
    return u"o Cursor redirecionou para fora de "_s + CursorSession::host + u" (bloqueado)"_s;
}

QString CursorUsagePhases::rawValue(CursorUsagePhase phase)
{
    return phaseTable.rawValue(phase);
}

std::optional<CursorUsagePhase> CursorUsagePhases::fromRaw(const QString &raw)
{
    return phaseTable.fromRaw(raw);
}

CursorUsagePhase CursorPhaseResolver::phase(const CursorSettings &settings, bool hasCookie, bool loading,
    const std::optional<CursorUsage> &usage, const std::optional<CursorReadFailure> &failure)
{
    if (!settings.featureEnabled)
        return CursorUsagePhase::disabled;
    if (!settings.hasConsent())
        return CursorUsagePhase::needsConsent;
    if (!hasCookie)
        return CursorUsagePhase::needsLogin;
    if (loading)
        return CursorUsagePhase::loading;
    // A failure outranks a stored reading, so usage together with a failure still resolves to
    // unreadable, and so does having neither.
    if (failure || !usage)
        return CursorUsagePhase::unreadable;
    return CursorUsagePhase::ready;
}

} // namespace orvi
