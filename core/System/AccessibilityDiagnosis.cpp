/*
 * Turns a trust flag and one live call's outcome into a verdict. It then maps each verdict to a
 * label, a usability answer, an optional guidance text and whether a restart is offered. evaluate
 * comes first. The other functions take only its verdict, plus `attempted` for guidance and
 * restart.
 */
#include "core/System/AccessibilityDiagnosis.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

bool AccessibilityVerdicts::isUsable(AccessibilityVerdict verdict)
{
    // A trusted flag with no confirmed call still counts as usable, so workingUnverified does not
    // block the feature.
    return verdict == AccessibilityVerdict::working || verdict == AccessibilityVerdict::workingUnverified;
}

QString AccessibilityVerdicts::label(AccessibilityVerdict verdict)
{
    switch (verdict) {
    case AccessibilityVerdict::working:
        return u"funcionando (chamada real ao Dock ok)"_s;
    case AccessibilityVerdict::workingUnverified:
        return u"marcada como confiável; chamada real não confirmada"_s;
    case AccessibilityVerdict::notGranted:
        return u"não liberada para este processo"_s;
    case AccessibilityVerdict::staleGrant:
        return u"marcada como confiável, mas o macOS recusa as chamadas (entrada velha?)"_s;
    }
    // Reached only for a value outside the four enumerators; the label is then empty.
    return {};
}

QString AccessibilityDiagnosis::tccutilCommand()
{
    return u"tccutil reset Accessibility app.orvi.Orvi"_s;
}

AccessibilityVerdict AccessibilityDiagnosis::evaluate(bool trusted, const AXProbeResult &probe)
{
    // Traced: trusted with apiDisabled gives staleGrant; untrusted with success still gives
    // working; trusted with other(code) or noTarget gives workingUnverified, and untrusted with
    // either gives notGranted.
    switch (probe.kind) {
    case AXProbeResult::Kind::success:
        return AccessibilityVerdict::working;
    case AXProbeResult::Kind::apiDisabled:
        return trusted ? AccessibilityVerdict::staleGrant : AccessibilityVerdict::notGranted;
    case AXProbeResult::Kind::noTarget:
    case AXProbeResult::Kind::other:
        break;
    }
    return trusted ? AccessibilityVerdict::workingUnverified : AccessibilityVerdict::notGranted;
}

std::optional<QString> AccessibilityDiagnosis::guidance(AccessibilityVerdict verdict, bool attempted)
{
    // Tail shared by both failure texts, ending in the tccutil command so the user can paste it.
    const QString removeButton
        = u" \"\u2212\" e adicione de novo, ou rode no Terminal: "_s + tccutilCommand();
    switch (verdict) {
    case AccessibilityVerdict::working:
    case AccessibilityVerdict::workingUnverified:
        return std::nullopt;
    case AccessibilityVerdict::notGranted:
        // Without `attempted`, notGranted yields no text; offersRestart mirrors this and offers a
        // restart only once attempted.
        if (!attempted)
            return std::nullopt;
        return u"Ainda sem permissão. Depois de ligar, o macOS às vezes só vale após reiniciar o Orvi. Se já "
               u"está "
               u"ligada e continua falhando, remova o Orvi da lista com o botão"_s
            + removeButton;
    case AccessibilityVerdict::staleGrant:
        return u"Está ligada nos Ajustes, mas o macOS não vale a permissão para esta versão do Orvi "
               u"(acontece quando "
               u"o app é recompilado com assinatura diferente). Reinicie o Orvi. Se continuar, em Ajustes > "
               u"Privacidade > Acessibilidade remova o Orvi com o botão"_s
            + removeButton;
    }
    return std::nullopt;
}

bool AccessibilityDiagnosis::offersRestart(AccessibilityVerdict verdict, bool attempted)
{
    switch (verdict) {
    case AccessibilityVerdict::working:
    case AccessibilityVerdict::workingUnverified:
        return false;
    case AccessibilityVerdict::notGranted:
        return attempted;
    case AccessibilityVerdict::staleGrant:
        // A stale grant offers a restart whatever `attempted` is.
        return true;
    }
    return false;
}

} // namespace orvi
