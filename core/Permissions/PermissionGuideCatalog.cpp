/*
 * Holds the permissions guide as fixed data and derives from it the links, lists and reset
 * commands the guide shows. The full catalogue is built once on the first call to entries();
 * visibleEntries() copies it, drops the hidden ids and rewrites the accessibility texts, and
 * resetVisibleCommands() feeds those visible entries through resetCommand(). Every command string
 * passes two checks first: the bundle identifier must match isValidBundleID() and the service name
 * must be letters and numbers only, otherwise no command is built.
 */
#include "core/Permissions/PermissionGuideCatalog.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

// A direct link wins over the anchor. Accessibility has only the anchor, so it yields the privacy
// pane prefix followed by "Privacy_Accessibility"; notifications has only a direct link; an entry
// with neither gives nothing.
std::optional<QString> PermissionGuideEntry::settingsURLString() const
{
    if (directURL)
        return directURL;
    if (anchor)
        return PermissionGuideCatalog::settingsURLPrefix + *anchor;
    return std::nullopt;
}

namespace PermissionGuideCatalog {

const QString settingsURLPrefix = u"x-apple.systempreferences:com.apple.preference.security?"_s;
const QString defaultBundleID = u"app.orvi.Orvi"_s;
const QString noPermissionNote
    = u"Sem permissão nenhuma: Cafeína (só pede ao sistema para não dormir), Calculadora, sons de foco do "
      u"Pomodoro (o Orvi nunca grava áudio nem usa o microfone) e Exportar/Importar ajustes (você escolhe o "
      u"arquivo na hora)."_s;
const QString noPermissionNoteV01
    = u"Sem permissão nenhuma: Calculadora e Exportar/Importar ajustes (você escolhe o arquivo na hora)."_s;
const QString pasteboardNote
    = u"Clipboard: em versões recentes do sistema, ler o clipboard sem você ter colado pode gerar um aviso "
      u"do "
      u"sistema (comportamento não confirmado neste computador). Se aparecer, permitir é o que deixa o "
      u"histórico funcionar. O Orvi não consegue abrir um painel para isso."_s;

const QList<PermissionGuideEntry> &entries()
{
    // Fields follow the struct order: id, title, symbol, usedFor, whenAsked, withoutIt, anchor,
    // anchorConfirmed, tccService, directURL. Files has no tccService, so it never gets a reset
    // command; notifications has no anchor and uses directURL instead.
    static const QList<PermissionGuideEntry> all {
        {u"accessibility"_s, u"Acessibilidade"_s, u"figure.wave"_s,
            {u"Contador de não lidas do Slack (lê o selo do ícone do Slack)"_s,
                u"Colar como texto simples (o Orvi aperta Ctrl+V por você)"_s},
            u"No Slack: quando você clica em \"Liberar Acessibilidade\" na aba Slack (o Orvi abre o painel "
            u"certo). Em colar como texto simples o Orvi NÃO pede sozinho: ele só copia e avisa. Nos ajustes "
            u"do computador > Privacidade e Segurança > Acessibilidade, ligue o Orvi."_s,
            u"O contador do Slack fica vazio. Colar como texto simples só copia e avisa para você apertar "
            u"Ctrl+V."_s,
            u"Privacy_Accessibility"_s, false, u"Accessibility"_s, std::nullopt},
        {u"automation"_s, u"Automação (Spotify e Música)"_s, u"gearshape.2"_s,
            {u"Ler a faixa que está tocando e controlar play/pause/próxima no Spotify e no app Música"_s},
            u"Na primeira vez que o Orvi fala com o Spotify ou com a Música, e só se o app estiver aberto. "
            u"Aparece como \"Orvi quer controlar Spotify\". Em Privacidade e Segurança > Automação fica uma "
            u"chave para cada app."_s,
            u"A aba Música mostra \"Nada tocando\" e os botões não funcionam para aquele app."_s,
            u"Privacy_Automation"_s, false, u"AppleEvents"_s, std::nullopt},
        {u"calendar"_s, u"Calendários"_s, u"calendar"_s,
            {u"Mostrar a próxima reunião e o link para entrar"_s},
            u"Quando você clica em \"Permitir acesso à Agenda\" na aba Agenda. O Orvi só lê os eventos; o "
            u"sistema chama isso de acesso total aos calendários."_s,
            u"A aba Agenda fica sem eventos."_s, u"Privacy_Calendars"_s, false, u"Calendar"_s, std::nullopt},
        {u"files"_s, u"Arquivos e Pastas"_s, u"folder"_s,
            {u"Observar a pasta dos prints e gravações de tela (padrão: Mesa)"_s,
                u"Pasta das Notas, se você escolher Mesa, Documentos ou Downloads"_s},
            u"Na primeira vez que o Orvi lê uma pasta como Mesa, Documentos ou Downloads (o sistema pergunta "
            u"por pasta). A pasta padrão das Notas (a pasta de dados do Orvi) não pergunta nada."_s,
            u"Prints e gravações não são copiados sozinhos (o estado em Ajustes > Clipboard diz \"sem acesso "
            u"à pasta\"), e as Notas não abrem a pasta escolhida."_s,
            u"Privacy_FilesAndFolders"_s, false, std::nullopt, std::nullopt},
        {u"notifications"_s, u"Notificações"_s, u"bell.badge"_s,
            {u"Avisar antes de uma reunião com link (Meet, Zoom, Teams), com o botão \"Entrar\""_s,
                u"Avisar o fim de cada fase do Pomodoro"_s},
            u"Só quando você liga \"Avisar antes da reunião\" ou \"Avisar no fim de cada fase\" nos Ajustes "
            u"> "
            u"Extras. O sistema pergunta uma única vez; se você recusar, ele não pergunta de novo e só dá "
            u"para "
            u"mudar nos ajustes do computador > Notificações > Orvi. Não há entrada do Orvi nessa lista até "
            u"ele pedir pela primeira vez."_s,
            u"Sem alerta de reunião e sem aviso de fim de fase. O texto da reunião na bandeja e o contador "
            u"do "
            u"Pomodoro continuam funcionando. Modo Foco/Não Perturbe também pode silenciar os avisos (não "
            u"confirmado)."_s,
            std::nullopt, false, std::nullopt,
            u"x-apple.systempreferences:com.apple.Notifications-Settings.extension"_s},
    };
    return all;
}

const QStringList &hiddenInV01()
{
    static const QStringList ids {u"calendar"_s, u"notifications"_s};
    return ids;
}

QList<PermissionGuideEntry> visibleEntries()
{
    QList<PermissionGuideEntry> out;
    // The loop takes each entry by value, so the accessibility rewrite below changes only the copy
    // and the static catalogue keeps its full texts.
    for (PermissionGuideEntry entry : entries()) {
        // Calendar and notifications are dropped, which leaves accessibility, automation and
        // files, in catalogue order.
        if (hiddenInV01().contains(entry.id))
            continue;
        // Accessibility keeps only the plain-text paste use, and its texts lose every mention of
        // the Slack counter.
        if (entry.id == u"accessibility"_s) {
            entry.usedFor = {u"Colar como texto simples (o Orvi aperta Ctrl+V por você)"_s};
            entry.whenAsked = u"O Orvi NÃO pede sozinho: ele só copia e avisa. Nos ajustes do computador > "
                              u"Privacidade e Segurança > Acessibilidade, ligue o Orvi."_s;
            entry.withoutIt = u"Colar como texto simples só copia e avisa para você apertar Ctrl+V."_s;
        }
        out.append(entry);
    }
    return out;
}

std::optional<PermissionGuideEntry> entry(const QString &id)
{
    const QList<PermissionGuideEntry> &all = entries();
    // Searches the full catalogue, hidden entries included, comparing ids exactly and
    // case-sensitively. A match comes back as a copy, with the catalogue texts and not the
    // visible-list rewrite.
    const auto found = std::ranges::find(all, id, &PermissionGuideEntry::id);
    if (found == all.end())
        return std::nullopt;
    return *found;
}

QStringList troubleshootingSteps(bool includingTerminal)
{
    static const QStringList steps {
        u"Abra o painel da permissão (botão acima), selecione o Orvi na lista e clique em \"−\" para "
        u"remover. "
        u"Depois clique em \"+\" e adicione o Orvi de novo (a cópia que você está usando, a de "
        u"~/Applications)."_s,
        u"Se você recompilou ou trocou a cópia do app, o sistema pode ter guardado a permissão da cópia "
        u"antiga: remover e adicionar de novo resolve (hipótese; não confirmada)."_s,
        u"Clique em \"Reiniciar o Orvi\" (a permissão só vale para o processo seguinte)."_s,
        u"Último recurso: zerar a permissão no Terminal com o comando abaixo (copie com o botão) e liberar "
        u"de "
        u"novo quando o sistema perguntar."_s,
    };
    // Only the last step mentions "Terminal", so leaving it out returns the first three steps in
    // their original order.
    if (includingTerminal)
        return steps;
    QStringList out;
    for (const QString &step : steps)
        if (!step.contains(u"Terminal"_s))
            out.append(step);
    return out;
}

bool isValidBundleID(const QString &bundleID)
{
    // Rejects the empty string and anything over 155 characters before any character is examined.
    if (bundleID.isEmpty() || bundleID.size() > 155)
        return false;
    if (bundleID.startsWith(u'-') || bundleID.startsWith(u'.'))
        return false;
    // Only ASCII letters, digits, "." and "-" are allowed, so the identifier stays one word of the
    // command, with no space or quote. "app.orvi.Orvi" passes; "app orvi" fails at the space.
    return std::ranges::all_of(bundleID, [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.'
            || u == u'-';
    });
}

std::optional<QString> resetCommand(const QString &service, const QString &bundleID)
{
    if (!isValidBundleID(bundleID) || service.isEmpty())
        return std::nullopt;
    // The string is turned into code points so that a character outside the basic plane is checked
    // whole and not as two halves. Letters of any script pass, so "Accessibility" is accepted but
    // "Files And" fails at the space.
    const QList<uint> codePoints = service.toUcs4();
    if (!std::ranges::all_of(codePoints, [](uint c) { return QChar::isLetterOrNumber(char32_t(c)); }))
        return std::nullopt;
    // For example, "Accessibility" and "app.orvi.Orvi" give "tccutil reset Accessibility
    // app.orvi.Orvi".
    return u"tccutil reset "_s + service + u' ' + bundleID;
}

std::optional<QString> resetAllCommand(const QString &bundleID)
{
    // "All" always passes the service check, so only an invalid identifier makes this come back
    // empty.
    return resetCommand(u"All"_s, bundleID);
}

QStringList resetVisibleCommands(const QString &bundleID)
{
    QStringList out;
    // Of the visible entries only accessibility and automation carry a service, so a valid
    // identifier gives two commands, for Accessibility and AppleEvents; an invalid one gives an
    // empty list.
    for (const PermissionGuideEntry &visible : visibleEntries())
        if (visible.tccService)
            if (const auto command = resetCommand(*visible.tccService, bundleID))
                out.append(*command);
    return out;
}

} // namespace PermissionGuideCatalog

} // namespace orvi
