/*
 * Builds the set-position script only for the two allowed players, with the target written as
 * seconds to three decimals. It also words a jump's outcome for the diagnostic line and maps error
 * numbers to the notice shown after a failed jump. The diagnostic line joins a SeekRecord's
 * player, target, outcome label and caller-formatted time.
 */
#include "core/NowPlaying/SeekScript.hpp"

#include "core/NowPlaying/OutsideNumbers.hpp"
#include "core/NowPlaying/PlayerErrors.hpp"
#include "core/NowPlaying/SeekMath.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

QString SeekOutcome::label() const
{
    switch (kind) {
    case Kind::failed:
        // A failure names its error number through PlayerErrors::describe.
        return u"falhou ("_s + PlayerErrors::describe(code) + u')';
    case Kind::blocked:
        return u"não enviado ("_s + reason + u')';
    case Kind::ok:
        break;
    }
    // Only Kind::ok breaks out of the switch to reach this return.
    return u"ok"_s;
}

QString SeekScript::number(double seconds)
{
    // Rounds to whole milliseconds before splitting, so 12.3456 s becomes 12346 ms.
    const qint64 millis = std::llround(OutsideNumbers::position(seconds).value_or(0) * 1000.0);
    // The remainder is padded to three digits: 83 s gives "83.000" and 5 ms gives "0.005".
    return QString::number(millis / 1000) + u'.' + QString::number(millis % 1000).rightJustified(3, u'0');
}

std::optional<QString> SeekScript::source(const QString &bundleID, double seconds)
{
    // The id goes into the quotes unescaped, so only the allow-listed ids may pass.
    if (!allowedPlayers.contains(bundleID))
        return std::nullopt;
    return u"tell application id \""_s + bundleID + u"\" to set player position to "_s + number(seconds);
}

const QSet<int> &SeekMessages::unsupportedCodes()
{
    // Built once, on the first call.
    static const QSet<int> codes {-10006, -10004, -1708, -1728, -1700};
    return codes;
}

// Checked in order: the permission code, the two not-open codes, the unsupported set, then a
// generic notice carrying the described code.
QString SeekMessages::userMessage(int code, const QString &playerName)
{
    if (code == -1743)
        return u"Falta a permissão de Automação para "_s + playerName
            + u". Libere nas configurações de privacidade do computador."_s;
    if (code == -600 || code == -609)
        return playerName + u" não está aberto."_s;
    if (unsupportedCodes().contains(code))
        return playerName
            + u" não aceitou pular para essa posição. Esta faixa ou este player pode não "_s
              u"permitir."_s;
    return u"Não consegui pular a faixa no "_s + playerName + u" ("_s + PlayerErrors::describe(code)
        + u")."_s;
}

QString SeekDiagnostics::describe(
    const std::optional<SeekRecord> &record, const std::function<QString(const QDateTime &)> &formatTime)
{
    if (!record)
        return u"último seek: nenhum"_s;
    // The target appears twice, as clock text and as the exact three-decimal number sent in the
    // script.
    return u"último seek: "_s + record->playerName + u", alvo "_s + PlaybackClock::text(record->target)
        + u" ("_s + SeekScript::number(record->target) + u" s), resultado "_s + record->outcome.label()
        + u", às "_s + formatTime(record->at);
}

} // namespace orvi
