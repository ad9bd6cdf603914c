/*
 * Decides which of the given screens to use for the saved display preference. It returns their
 * ascending indices, a notice and whether the preference was honored. Kind modes keep the screens
 * of that kind, and a specific mode keeps the one screen with the saved id. When nothing matches,
 * every index is returned with a notice and `honored` false. diagnosticLine() runs resolve() and
 * summarises mode, active count, chosen screen and fallback in one log line.
 */
#include "core/Shell/OrviDisplayTargetResolver.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
QList<qsizetype> allIndices(qsizetype count)
{
    QList<qsizetype> indices;
    indices.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        indices.append(i);
    return indices;
}

// `whenMissing` is the notice reported when no screen has the requested kind.
OrviDisplayDecision byKind(
    const QList<OrviDisplayDescriptor> &displays, bool builtIn, const OrviDisplayNotice &whenMissing)
{
    QList<qsizetype> indices;
    for (qsizetype i = 0; i < displays.size(); ++i)
        if (displays[i].isBuiltIn == builtIn)
            indices.append(i);
    if (indices.isEmpty())
        return {allIndices(displays.size()), whenMissing, false};
    return {indices, OrviDisplayNotice::none(), true};
}

bool hasDisplay(const QList<OrviDisplayDescriptor> &displays, const QString &id)
{
    for (const OrviDisplayDescriptor &d : displays)
        if (d.id == id)
            return true;
    return false;
}
} // namespace

OrviDisplayDecision OrviDisplayTargetResolver::resolve(
    const QList<OrviDisplayDescriptor> &displays, const OrviDisplayPreference &preference)
{
    // No screens gives the default decision: no indices, no notice, honored.
    if (displays.isEmpty())
        return {};
    switch (preference.mode) {
    case OrviDisplayMode::all:
        break;
    case OrviDisplayMode::builtIn:
        return byKind(displays, true, OrviDisplayNotice::noBuiltInDisplay());
    case OrviDisplayMode::external:
        return byKind(displays, false, OrviDisplayNotice::noExternalDisplay());
    case OrviDisplayMode::specific:
        // The first screen with the saved id wins; without an id, or with no match, control falls
        // to the fallback below.
        if (preference.targetID) {
            for (qsizetype i = 0; i < displays.size(); ++i)
                if (displays[i].id == *preference.targetID)
                    return {{i}, OrviDisplayNotice::none(), true};
        }
        // The notice carries the saved name so its message can name the missing screen.
        return {allIndices(displays.size()), OrviDisplayNotice::chosenDisplayMissing(preference.targetName),
            false};
    }
    return {allIndices(displays.size()), OrviDisplayNotice::none(), true};
}

QString OrviDisplayTargetResolver::diagnosticLine(
    const QList<OrviDisplayDescriptor> &displays, const OrviDisplayPreference &preference)
{
    const OrviDisplayDecision decision = resolve(displays, preference);
    QString chosen = u"—"_s;
    if (preference.mode == OrviDisplayMode::specific) {
        const QString name = preference.targetName.value_or(u"sem nome"_s);
        // Presence is checked here directly, apart from the decision, to label the chosen screen.
        const bool present = preference.targetID && hasDisplay(displays, *preference.targetID);
        chosen = present ? name : u"ausente ("_s + name + u")"_s;
    }
    // E.g. a specific mode whose screen is gone, with two screens connected: "Mostrar
    // em=específica, telas ativas=2/2, tela escolhida=ausente (nome), caiu para todas".
    QString line = u"Mostrar em="_s + modeLabel(preference.mode) + u", telas ativas="_s
        + QString::number(decision.activeIndices.size()) + u"/"_s + QString::number(displays.size())
        + u", tela escolhida="_s + chosen;
    if (!decision.honored)
        line += u", caiu para todas"_s;
    return line;
}

QString OrviDisplayTargetResolver::modeLabel(OrviDisplayMode mode)
{
    switch (mode) {
    case OrviDisplayMode::all:
        return u"todas"_s;
    case OrviDisplayMode::builtIn:
        return u"embutida"_s;
    case OrviDisplayMode::external:
        return u"externas"_s;
    case OrviDisplayMode::specific:
        return u"específica"_s;
    }
    // Reached only for a mode value outside the enum's listed cases.
    return {};
}

} // namespace orvi
