#include "core/Slack/SlackAXReport.hpp"

#include "core/Slack/SlackAXDiagnosis.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QStringList SlackAXReport::render(const SlackAXFacts &facts, const SlackAXReportContext &context,
    const std::optional<QDateTime> &checkedAt, const QTimeZone &timeZone)
{
    QStringList lines;
    if (checkedAt)
        lines.append(u"Verificado às "_s + checkedAt->toTimeZone(timeZone).toString(u"HH:mm:ss"_s));
    lines.append(u"Orvi em: "_s + context.bundlePath + u" ("_s
        + AppLocationClassifier::label(context.location) + u')');
    lines.append(u"Bundle id: "_s + context.bundleID);
    if (context.signing)
        lines.append(u"Assinatura: "_s + context.signing->summary());
    else
        lines.append(u"Assinatura: não consegui ler ("_s
            + context.signingError.value_or(u"motivo desconhecido"_s) + u')');
    for (const SlackAXStep &step : SlackAXDiagnosis::steps(facts))
        lines.append(step.line());
    const SlackAXCause cause = SlackAXDiagnosis::cause(facts);
    lines.append(u"Veredito: "_s + SlackAXDiagnosis::verdictText(cause));
    if (const std::optional<QString> guidance
        = SlackAXDiagnosis::guidance(cause, context.location, AppLocationClassifier::stableAppPath))
        lines.append(u"O que fazer: "_s + *guidance);
    return lines;
}

QStringList SlackAXReport::summary(const SlackAXFacts &facts, const SlackAXReportContext &context)
{
    QStringList lines {u"Caminho: "_s + context.bundlePath, u"Bundle id: "_s + context.bundleID};
    if (context.signing)
        lines.append(u"Assinatura: "_s + context.signing->summary());
    if (const std::optional<QString> warning = AppLocationClassifier::warning(context.location))
        lines.append(*warning);
    for (const SlackAXStep &step : SlackAXDiagnosis::steps(facts))
        if (step.status == SlackAXStepStatus::failed) {
            lines.append(u"Primeiro passo que falhou: "_s + step.line());
            break;
        }
    lines.append(u"Veredito: "_s + SlackAXDiagnosis::verdictText(SlackAXDiagnosis::cause(facts)));
    return lines;
}

} // namespace orvi
