#include "core/Slack/CodesignDetails.hpp"

#include "core/Text/UserText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString CodesignDetails::summary() const
{
    QString authority;
    if (adhoc)
        authority = u"ad-hoc (sem identidade fixa)"_s;
    else if (!authorities.isEmpty())
        authority = authorities.first();
    else
        authority = u"sem Authority (não confirmado)"_s;
    return u"Identifier="_s + identifier.value_or(u"?"_s) + u"; Authority="_s + authority
        + u"; TeamIdentifier="_s + teamIdentifier.value_or(u"(sem team)"_s) + u"; Signature="_s
        + signature.value_or(u"?"_s);
}

CodesignDetails CodesignOutputParser::parse(const QString &output)
{
    CodesignDetails details;
    const auto rest = [](const QString &line, QStringView prefix) { return line.mid(prefix.size()); };
    for (const QString &raw : output.split(u'\n')) {
        const QString line = UserText::trimmedSpacesAndTabs(raw);
        if (line.startsWith(u"Identifier="_s)) {
            details.identifier = rest(line, u"Identifier=");
        } else if (line.startsWith(u"Authority="_s)) {
            details.authorities.append(rest(line, u"Authority="));
        } else if (line.startsWith(u"TeamIdentifier="_s)) {
            const QString team = rest(line, u"TeamIdentifier=");
            details.teamIdentifier = team == u"not set"_s ? std::nullopt : std::optional<QString>(team);
        } else if (line.startsWith(u"Signature="_s)) {
            details.signature = rest(line, u"Signature=");
            if (details.signature->toLower() == u"adhoc"_s)
                details.adhoc = true;
        } else if (line.startsWith(u"CodeDirectory "_s)) {
            if (line.contains(u"flags="_s) && line.contains(u"adhoc"_s))
                details.adhoc = true;
        }
    }
    return details;
}

SigningOutcome CodesignOutputParser::outcome(const CodesignRun &run)
{
    switch (run.kind) {
    case CodesignRun::Kind::printed:
        return {parse(run.text), std::nullopt};
    case CodesignRun::Kind::launchFailed:
        return {std::nullopt, u"não consegui rodar o codesign: "_s + run.text};
    case CodesignRun::Kind::exited:
        break;
    }
    return {std::nullopt, u"codesign saiu com código "_s + QString::number(run.exitStatus)};
}

} // namespace orvi
