/*
 * Turns a snapshot of the desktop's services into six requirement rows, in a fixed order, for the
 * requirements page. Each builder starts its row as missing and sets status, state text and, where
 * something is lacking, fix text. An apt command is added only when apt is present. The page's
 * fixed texts live here too: introduction, notes, the copied-command message and the
 * troubleshooting steps.
 */
#include "core/Permissions/DesktopRequirements.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

using Status = RequirementStatus;

// Without apt the row gets no command, only the fix text.
std::optional<QString> aptInstall(const DesktopServicesState &state, const QString &package)
{
    if (!state.apt)
        return std::nullopt;
    return u"sudo apt install "_s + package;
}

DesktopRequirement keyring(const DesktopServicesState &s)
{
    // Only the unlocked case sets a status; locked and no-default-collection rows stay missing.
    DesktopRequirement r {u"keyring"_s, u"Chaveiro (Secret Service)"_s, u"lock.fill"_s,
        {u"Guardar a chave que cifra o histórico do clipboard"_s},
        u"O histórico do clipboard fica só na memória e some quando o Orvi fecha."_s, Status::missing, {}, {},
        std::nullopt, u"org.freedesktop.secrets no barramento da sessão; coleção padrão (alias default)"_s};
    switch (s.keyring) {
    case KeyringState::unlocked:
        r.status = Status::ready;
        r.stateText = u"Pronto: o chaveiro respondeu e a coleção padrão está desbloqueada."_s;
        break;
    case KeyringState::locked:
        r.stateText = u"Bloqueado: o chaveiro existe, mas a coleção padrão está trancada."_s;
        r.fixText = u"Destranque o chaveiro: entrar na sessão com a sua senha costuma bastar; senão, abra o "
                    u"app de senhas do desktop (Senhas e Chaves no GNOME, KWalletManager no KDE) e "
                    u"destranque a coleção padrão."_s;
        break;
    case KeyringState::noDefaultCollection:
        r.stateText = u"Sem coleção padrão: o chaveiro responde, mas não tem onde guardar a chave."_s;
        r.fixText = u"No app de senhas do desktop (Senhas e Chaves no GNOME), crie um chaveiro e marque-o "
                    u"como padrão."_s;
        break;
    case KeyringState::missing:
        r.stateText = u"Ausente: nenhum serviço atende org.freedesktop.secrets."_s;
        r.fixText = u"Instale um chaveiro com Secret Service (GNOME Keyring ou KWallet); ele começa a "
                    u"funcionar na próxima sessão."_s;
        // Only an absent keyring gets an install command; the locked and collection cases need
        // action in the desktop's password app.
        r.fixCommand = aptInstall(s, u"gnome-keyring"_s);
        break;
    }
    return r;
}

DesktopRequirement notifications(const DesktopServicesState &s)
{
    DesktopRequirement r {u"notifications"_s, u"Servidor de notificações"_s, u"bell.badge"_s,
        {u"Avisos na área de trabalho (da agenda e do pomodoro, que este build ainda não mostra)"_s},
        u"Nenhum aviso aparece; nada do que este build mostra depende dele."_s, Status::missing, {}, {},
        std::nullopt, u"org.freedesktop.Notifications com dono ou ativável no barramento da sessão"_s};
    if (s.notificationServer) {
        r.status = Status::ready;
        r.stateText = u"Pronto: um servidor atende org.freedesktop.Notifications."_s;
    } else {
        // An absent notification server is notNeeded rather than missing, because nothing in this
        // build sends notices.
        r.status = Status::notNeeded;
        r.stateText = u"Não há, e não faz falta: ninguém atende org.freedesktop.Notifications, mas nada "
                      u"deste build manda avisos."_s;
    }
    return r;
}

DesktopRequirement tray(const DesktopServicesState &s)
{
    DesktopRequirement r {u"tray"_s, u"Bandeja do sistema"_s, u"tray"_s,
        {u"O ícone de raio do Orvi: abrir o painel, Ajustes, Copiar diagnóstico e Sair do Orvi"_s},
        u"O ícone não aparece; os Ajustes abrem pela engrenagem do painel aberto."_s, Status::missing, {}, {},
        std::nullopt, u"um StatusNotifierWatcher no barramento ou a bandeja do X11 (_NET_SYSTEM_TRAY)"_s};
    // A tray is present: ready, with no fix text.
    if (s.trayHost) {
        r.status = Status::ready;
        r.stateText = u"Pronto: o desktop tem uma bandeja."_s;
        return r;
    }
    r.stateText = u"Ausente: o desktop não oferece bandeja."_s;
    // A case-insensitive substring match, so any desktop string containing "gnome" takes the
    // extension advice.
    if (s.desktop.contains(u"GNOME"_s, Qt::CaseInsensitive)) {
        r.fixText = u"O GNOME só mostra ícones de bandeja com a extensão AppIndicator: instale-a, ative-a "
                    u"em Extensões e entre de novo na sessão."_s;
        r.fixCommand = aptInstall(s, u"gnome-shell-extension-appindicator"_s);
    } else {
        r.fixText = u"Adicione uma bandeja (área de notificação) ao painel do seu desktop."_s;
    }
    return r;
}

bool isDesktop(const DesktopServicesState &s, QStringView name)
{
    // Compares whole colon-separated entries, ignoring case: "ubuntu:GNOME" matches GNOME, while
    // "GNOME-Flashback" does not.
    return s.desktop.split(u':').contains(name, Qt::CaseInsensitive);
}

bool lateCopies(const DesktopServicesState &s)
{
    // Late copies are reported only outside GNOME, and only when Orvi does not read the Wayland
    // clipboard directly.
    return !isDesktop(s, u"GNOME") && !s.waylandClipboard;
}

// What a Wayland session takes from an X11 client, as measured on each desktop: GNOME hands Wayland
// copies to X11 at once, the others only when an X11 window gets the keyboard, unless Orvi reads
// their clipboard through the compositor's data-control; KWin's scripting moves Wayland windows for
// split screen.
QString xwaylandLosses(const DesktopServicesState &s)
{
    // Compositor scripting ends the first sentence there; without it, the missing split-screen
    // move is added.
    QString out = u"Sessão Wayland, com o Orvi no XWayland. Com uma janela Wayland em foco, o atalho global "
                  u"não dispara e o colar sozinho não chega a ela (o item só fica copiado)"_s
        + (s.compositorScripting ? u"."_s : u"; a divisão de tela não move janelas Wayland."_s);
    if (lateCopies(s))
        out += u" Cópias feitas em janelas Wayland só entram no histórico quando uma janela X11 ganha o "
               u"foco."_s;
    // The password-manager caveat is always appended.
    return out
        + u" Ignorar gerenciadores de senha pelo app não vê apps Wayland (a marca de segredo deles ainda "
          u"vale)."_s;
}

QString xwaylandFixes(const DesktopServicesState &s)
{
    QStringList fixes;
    // Exactly one shortcut fix is added: GNOME, then KDE, else a generic desktop shortcut running
    // orvi.
    if (isDesktop(s, u"GNOME"))
        fixes.append(u"Atalho: em Ajustes > Geral, “Gravar nos atalhos do GNOME”."_s);
    else if (isDesktop(s, u"KDE"))
        fixes.append(
            u"Atalho: nas Configurações do Sistema do KDE, em Suporte a aplicativos X11 legados, deixe "
            u"os apps X11 lerem as combinações com Ctrl, Alt ou Meta."_s);
    else
        fixes.append(u"Atalho: crie no desktop um atalho que rode o comando orvi (ele abre o painel)."_s);
    fixes.append(u"Colar: aperte Ctrl+V você mesmo."_s);
    if (lateCopies(s))
        fixes.append(u"Histórico: clique numa janela X11 depois de copiar."_s);
    // Split screen is named in the closing fix only when compositor scripting is absent.
    fixes.append((s.compositorScripting ? u"Tudo isso"_s : u"Tudo isso e a divisão de tela"_s)
        + u": entre numa sessão X11 (escolha na tela de login)."_s);
    // One fix per line.
    return fixes.join(u'\n');
}

DesktopRequirement display(const DesktopServicesState &s)
{
    DesktopRequirement r {u"x11"_s, u"X11 ou XWayland"_s, u"rectangle.split.2x1"_s,
        {u"Atalhos globais (abrir o painel, o Clipboard e colar como texto simples)"_s,
            u"Colar sozinho: o Orvi aperta Ctrl+V pelo XTest"_s,
            u"Dividir a tela: mover e redimensionar as outras janelas"_s},
        u"Sem X11 os atalhos globais, o colar automático e a divisão de tela não funcionam."_s,
        Status::missing, {}, {}, std::nullopt,
        u"o tipo da sessão (XDG_SESSION_TYPE), o servidor X do Orvi e a extensão XTEST"_s};
    // Plain X11 is ready with XTest and limited without it, XWayland is always limited, and no X
    // server leaves the row missing.
    switch (s.display) {
    case DisplayServer::x11:
        if (s.xtest) {
            r.status = Status::ready;
            r.stateText = u"Pronto: sessão X11 com XTest."_s;
        } else {
            r.status = Status::limited;
            r.stateText = u"X11 sem a extensão XTest: colar como texto simples só copia."_s;
            r.fixText = u"Ligue a extensão XTEST no servidor X (o Xorg a traz ligada; ela só some se a "
                        u"configuração a desligar)."_s;
        }
        break;
    case DisplayServer::xwayland:
        r.status = Status::limited;
        r.stateText = xwaylandLosses(s);
        r.fixText = xwaylandFixes(s);
        break;
    case DisplayServer::none:
        r.stateText = u"Ausente: o Orvi não está num servidor X (sessão Wayland sem XWayland?)."_s;
        r.fixText = u"Entre numa sessão X11 (escolha na tela de login) ou instale o XWayland."_s;
        r.fixCommand = aptInstall(s, u"xwayland"_s);
        break;
    }
    return r;
}

DesktopRequirement perl(const DesktopServicesState &s)
{
    DesktopRequirement r {u"perl"_s, u"perl com Net::DBus"_s, u"music.note"_s,
        {u"Ler o que toca em qualquer player (MPRIS) para as abas Início e Música"_s},
        u"Só o Spotify aparece; os outros players e os navegadores não."_s, Status::missing, {}, {},
        std::nullopt, u"/usr/bin/perl -MNet::DBus -e 1"_s};
    // Only the ready case returns early; a missing perl and a missing Net::DBus share the fix
    // below.
    switch (s.perl) {
    case PerlState::ready:
        r.status = Status::ready;
        r.stateText = u"Pronto: o perl e o módulo Net::DBus estão instalados."_s;
        return r;
    case PerlState::noNetDBus:
        r.stateText = u"Falta o módulo Net::DBus do perl."_s;
        break;
    case PerlState::missing:
        r.stateText = u"Ausente: o perl não está em /usr/bin/perl."_s;
        break;
    }
    // One package covers both cases.
    r.fixText = u"Instale o módulo Net::DBus do perl (no Debian, o pacote libnet-dbus-perl, que traz o perl "
                u"junto) e reinicie o Orvi."_s;
    r.fixCommand = aptInstall(s, u"libnet-dbus-perl"_s);
    return r;
}

DesktopRequirement links(const DesktopServicesState &s)
{
    DesktopRequirement r {u"links"_s, u"xdg-open"_s, u"link"_s,
        {u"Abrir no navegador os atalhos da Home e os links dos Ajustes"_s}, u"Os links não abrem."_s,
        Status::missing, {}, {}, std::nullopt,
        u"xdg-open no PATH; xdg-mime query default x-scheme-handler/https"_s};
    // Three tiers: ready with both, limited with xdg-open but no web handler, missing without
    // xdg-open.
    if (s.xdgOpen && s.webLinkHandler) {
        r.status = Status::ready;
        r.stateText = u"Pronto: o xdg-open está instalado e há um navegador padrão."_s;
    } else if (s.xdgOpen) {
        // Files and folders may still open; web links go nowhere.
        r.status = Status::limited;
        r.stateText = u"Nenhum navegador padrão: o xdg-open não tem para onde mandar os links da web."_s;
        r.fixText = u"Escolha um navegador padrão nas configurações do desktop (aplicativos padrão)."_s;
    } else {
        r.stateText = u"Ausente: o xdg-open não está no PATH."_s;
        r.fixText = u"Instale o xdg-utils."_s;
        r.fixCommand = aptInstall(s, u"xdg-utils"_s);
    }
    return r;
}

} // namespace

namespace DesktopRequirements {

// Fixed page texts, the same in every state.
const QString introduction
    = u"O que o Orvi usa do seu desktop, o estado de cada item agora e como resolver o que falta. O Orvi "
      u"não instala nada sozinho."_s;
const QString permissionsNote
    = u"No X11 não há permissões de privacidade por programa: o Orvi não pede nada ao sistema e não há "
      u"painel de privacidade para abrir."_s;
const QString clipboardNote
    = u"O Orvi lê o clipboard como qualquer programa do X11. Cópias que gerenciadores de senha marcam como "
      u"secretas nunca entram no histórico."_s;

QList<DesktopRequirement> evaluate(const DesktopServicesState &state)
{
    // Rows come in this fixed order: keyring, notifications, tray, display, perl, links.
    return {keyring(state), notifications(state), tray(state), display(state), perl(state), links(state)};
}

QString copiedMessage(const QString &command)
{
    // Example: "sudo apt install xdg-utils" reads "Copiado: sudo apt install xdg-utils. Cole num
    // terminal."
    return u"Copiado: "_s + command + u". Cole num terminal."_s;
}

QStringList troubleshootingSteps()
{
    // Each step names the exact button label the page shows, in quotes.
    return {
        u"Depois de instalar ou destrancar algo, clique em \"Verificar de novo\"."_s,
        u"O chaveiro e o leitor de players são abertos quando o Orvi começa: se um deles continuar com "
        u"problema, clique em \"Reiniciar o Orvi\"."_s,
        u"Se nada resolver, copie o diagnóstico (no ícone do Orvi na bandeja) e mande pela página de "
        u"Feedback."_s,
    };
}

} // namespace DesktopRequirements

} // namespace orvi
