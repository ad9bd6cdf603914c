/*
 * Turns a cover chain into Portuguese diagnostic text. lines() numbers each attempt and closes
 * with the source used or the failure reason, finalReason() builds that reason from the attempts,
 * and describe() puts four summary lines first and appends lines() only when downloading is on.
 * The URL line goes through hostOnly, so no path or query reaches a shared report.
 */
#include "core/Artwork/ArtworkChainText.hpp"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The report is shared: a cover's path and query name the track and may carry a signature.
QString hostOnly(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return u"(omitida)"_s;
    return parsed.scheme() + u"://"_s + parsed.host() + u"/…"_s;
}
} // namespace

QStringList ArtworkChainText::lines(const QList<ArtworkAttempt> &attempts,
    std::optional<ArtworkSource> usedSource, const std::optional<QString> &finalReason)
{
    QStringList out;
    for (qsizetype i = 0; i < attempts.size(); ++i)
        out.append(u"capa tentativa "_s + QString::number(i + 1) + u": "_s + attempts.at(i).text());
    // The placeholder line appears only when there are no attempts; attempt numbering starts at 1.
    if (attempts.isEmpty())
        out.append(u"capa tentativas: nenhuma ainda"_s);
    // A used source wins over a final reason, and an empty reason adds no line.
    if (usedSource)
        out.append(u"capa fonte usada: "_s + ArtworkSources::label(*usedSource));
    else if (finalReason && !finalReason->isEmpty())
        out.append(u"capa motivo final da falha: "_s + *finalReason);
    return out;
}

QString ArtworkChainText::finalReason(const QList<ArtworkAttempt> &attempts)
{
    if (attempts.isEmpty())
        return u"nenhuma fonte tentada"_s;
    QStringList parts;
    for (const ArtworkAttempt &attempt : attempts)
        parts.append(ArtworkSources::label(attempt.source) + u": "_s + attempt.outcome);
    return u"nenhuma fonte entregou uma imagem ("_s + parts.join(u"; "_s) + u')';
}

QString ArtworkDiagnostics::describe(bool enabled, const std::optional<QString> &source,
    const std::optional<QString> &url, const ArtworkStatus &status, const QList<ArtworkAttempt> &attempts,
    std::optional<ArtworkSource> usedSource, const std::optional<QString> &finalReason)
{
    QStringList out {
        u"capa: download do Spotify "_s + (enabled ? u"ligado"_s : u"desligado"_s),
        u"capa fonte: "_s + source.value_or(u"nenhuma"_s),
        u"capa URL: "_s + (url ? hostOnly(*url) : u"nenhuma"_s),
        u"capa estado: "_s + status.description(),
    };
    // A present but empty final reason still lets lines() run; with no attempts it then writes
    // only the "nenhuma ainda" line.
    if (enabled && (!attempts.isEmpty() || usedSource || finalReason))
        out += ArtworkChainText::lines(attempts, usedSource, finalReason);
    return out.join(u'\n');
}

} // namespace orvi
