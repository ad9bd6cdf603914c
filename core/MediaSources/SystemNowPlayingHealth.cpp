/*
 * Turns the adapter's raw signals into the texts shown in the settings section, the diagnostic
 * report and the music tab. label and text phrase a stream status and a get-run verdict. verdict
 * classifies a run by checking its launch error, time-out and exit code before parsing its output
 * through the feed. notice combines the switch, status, last verdict and source presence into at
 * most one message, and testExitText explains the test command's codes.
 */
#include "core/MediaSources/SystemNowPlayingHealth.hpp"

#include "core/MediaSources/SystemNowPlayingAppNames.hpp"
#include "core/MediaSources/SystemNowPlayingFeed.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString SystemNowPlayingStatus::label() const
{
    switch (kind) {
    case Kind::off:
        return u"desligado"_s;
    case Kind::starting:
        return u"iniciando"_s;
    case Kind::receiving:
        return u"ativo (recebendo dados)"_s;
    case Kind::silent:
        return u"ativo, sem dados ainda"_s;
    case Kind::filesMissing:
        return u"adaptador não encontrado ("_s + reason + u')';
    case Kind::retrying:
        // retrying(2, 30) reads "caiu (saída 2); tentando de novo em 30 s".
        return u"caiu (saída "_s + QString::number(exitCode) + u"); tentando de novo em "_s
            + QString::number(inSeconds) + u" s"_s;
    case Kind::gaveUp:
        // gaveUp falls out of the switch to the final return, which gives it its text and keeps a
        // return on every path.
        break;
    }
    return u"parou (saída "_s + QString::number(exitCode) + u"); use \"Testar Now Playing\" ou religue"_s;
}

QString SystemNowPlayingVerdict::text() const
{
    switch (kind) {
    case Kind::reading:
        // The name is displayName of the elected app id, so a known id shows its table name.
        return u"leu o sistema: "_s + SystemNowPlayingAppNames::displayName(appBundleID) + u", "_s
            + (isPlaying ? u"tocando"_s : u"pausado"_s);
    case Kind::adapterFailed:
        return u"o adaptador falhou (saída "_s + QString::number(exitCode) + u')';
    case Kind::launchFailed:
        return u"não foi possível iniciar o perl: "_s + error;
    case Kind::nothingPlaying:
        return u"o adaptador respondeu, mas o sistema não informou nenhuma mídia (saída vazia)"_s;
    case Kind::timedOut:
        return u"o adaptador não respondeu a tempo"_s;
    case Kind::invalidOutput:
        break;
    }
    return u"o adaptador respondeu algo que não é o JSON esperado"_s;
}

namespace SystemNowPlayingHealth {

const QString unreadableMessage
    = u"Não consegui ler o Now Playing do sistema (o MPRIS do computador pode ter "
      u"mudado — não confirmado). O Spotify segue funcionando. Copie o diagnóstico "
      u"no ícone do Orvi na bandeja."_s;
const QString filesMissingMessage
    = u"O leitor do Now Playing do sistema não está neste build (falta o framework "
      u"do adaptador). O Spotify segue funcionando. Detalhes em \"Copiar diagnóstico\", "
      u"no ícone do Orvi na bandeja."_s;
const QString useSafariTabsTitle = u"Usar leitura por abas do Safari (avançado)"_s;

SystemNowPlayingVerdict verdict(const SystemNowPlayingRun &run)
{
    // Checked in this order, so a run with a launch error is launchFailed whatever its exit code
    // or output. A timed-out run is timedOut even with exit code 0.
    if (run.launchError)
        return SystemNowPlayingVerdict::launchFailed(*run.launchError);
    if (run.timedOut)
        return SystemNowPlayingVerdict::timedOut();
    if (run.exitCode != 0)
        return SystemNowPlayingVerdict::adapterFailed(run.exitCode);
    const SystemNowPlayingEvent event
        = SystemNowPlayingFeed::parseGet(run.stdoutText.toUtf8(), run.finishedAt);
    switch (event.kind) {
    case SystemNowPlayingEvent::Kind::state:
        return SystemNowPlayingVerdict::reading(event.state->appBundleID(), event.state->isPlaying);
    case SystemNowPlayingEvent::Kind::invalid:
        return SystemNowPlayingVerdict::invalidOutput();
    // cleared comes from a JSON null, or from an object lacking a bundle id, title or playing
    // flag. Both read as nothing playing.
    case SystemNowPlayingEvent::Kind::cleared:
        break;
    }
    return SystemNowPlayingVerdict::nothingPlaying();
}

std::optional<QString> notice(bool enabled, const SystemNowPlayingStatus &status,
    const std::optional<SystemNowPlayingVerdict> &lastVerdict, bool hasSystemSource, bool safariJSSeesPlaying)
{
    // No notice when the switch is off or a system source is already listed, whatever the status.
    if (!enabled || hasSystemSource)
        return std::nullopt;
    // retrying and gaveUp outrank filesMissing, and a missing adapter gets its own message.
    if (status.isHardFailure())
        return unreadableMessage;
    if (status.kind == SystemNowPlayingStatus::Kind::filesMissing)
        return filesMissingMessage;
    // A last get that did not read a player, or the safariJSSeesPlaying flag while no system
    // source exists, both give the unreadable message.
    if (lastVerdict && !lastVerdict->isReading())
        return unreadableMessage;
    if (safariJSSeesPlaying)
        return unreadableMessage;
    return std::nullopt;
}

QString testExitText(qint32 code)
{
    switch (code) {
    case 0:
        return u"0 = o cliente de teste foi lido pelo adaptador"_s;
    case 1:
        return u"1 = o cliente de teste não foi encontrado (o app não embute esse cliente; o `test` não se "
               u"aplica "
               u"ao app)"_s;
    case 2:
        return u"2 = falha ao abrir o cliente de teste"_s;
    case 3:
        return u"3 = o cliente de teste não sinalizou a tempo"_s;
    case 4:
        return u"4 = o cliente de teste rodou e o get veio vazio (pode ser falso negativo; causa NÃO confirmada)"_s;
    default:
        // Any code outside 0 to 4, negative ones included, is reported as outside the table.
        return QString::number(code) + u" = código fora da tabela da v0.7.7"_s;
    }
}

} // namespace SystemNowPlayingHealth

} // namespace orvi
