/*
 * Tests DesktopRequirements::evaluate, which turns a probed DesktopServicesState into six rows in
 * fixed order. Each row has a status, a state text, a fix text and, where apt exists and a package
 * helps, a shell command. Each data case starts from healthy(), changes one thing and checks that
 * only the matching row leaves ready. The last two tests check that commands appear only with apt,
 * and that every text passes the shared LinuxTexts check.
 */
#include "core/Permissions/DesktopRequirements.hpp"
#include "support/LinuxTexts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A Debian GNOME session on X11 where everything answers.
DesktopServicesState healthy()
{
    DesktopServicesState s;
    s.keyring = KeyringState::unlocked;
    s.notificationServer = true;
    s.trayHost = true;
    s.display = DisplayServer::x11;
    s.xtest = true;
    s.perl = PerlState::ready;
    s.xdgOpen = true;
    s.webLinkHandler = true;
    s.apt = true;
    s.desktop = u"GNOME"_s;
    return s;
}

// Copies the healthy state and applies one change, so each case differs from it only where its
// lambda writes.
template <typename F> DesktopServicesState with(F change)
{
    DesktopServicesState s = healthy();
    change(s);
    return s;
}

using Command = std::optional<QString>;

} // namespace

class tst_DesktopRequirements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everythingReady();
    void states_data();
    void states();
    void commandsOnlyWhereAptIs();
    void textsSayWhatIsTrueHere();
};

void tst_DesktopRequirements::everythingReady()
{
    const QList<DesktopRequirement> rows = DesktopRequirements::evaluate(healthy());
    QStringList ids;
    for (const DesktopRequirement &r : rows) {
        ids.append(r.id);
        QCOMPARE(r.status, RequirementStatus::ready);
        // A ready row carries neither fix text nor command, and its state text opens with the
        // ready prefix.
        QVERIFY2(r.fixText.isEmpty() && !r.fixCommand, qPrintable(r.id));
        QVERIFY2(r.stateText.startsWith(u"Pronto: "_s), qPrintable(r.stateText));
    }
    // The states test addresses rows by position in this order: 0 keyring, 3 x11, 5 links.
    QCOMPARE(
        ids, (QStringList {u"keyring"_s, u"notifications"_s, u"tray"_s, u"x11"_s, u"perl"_s, u"links"_s}));
    QCOMPARE(rows[0].title, u"Chaveiro (Secret Service)"_s);
    QCOMPARE(rows[0].usedFor, QStringList {u"Guardar a chave que cifra o histórico do clipboard"_s});
    QCOMPARE(rows[3].stateText, u"Pronto: sessão X11 com XTest."_s);
}

void tst_DesktopRequirements::states_data()
{
    QTest::addColumn<DesktopServicesState>("state");
    QTest::addColumn<int>("row");
    QTest::addColumn<RequirementStatus>("status");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<QString>("fixText");
    QTest::addColumn<Command>("command");
    using S = RequirementStatus;
    QTest::newRow("keyring missing")
        << with([](auto &s) { s.keyring = KeyringState::missing; }) << 0 << S::missing
        << u"Ausente: nenhum serviço atende org.freedesktop.secrets."_s
        << u"Instale um chaveiro com Secret Service (GNOME Keyring ou KWallet); ele começa a funcionar na "
           u"próxima sessão."_s
        << Command(u"sudo apt install gnome-keyring"_s);
    // A locked keyring still counts as missing, but no package fixes it, so there is no command;
    // the same holds for a missing default collection.
    QTest::newRow("keyring locked: nothing to install")
        << with([](auto &s) { s.keyring = KeyringState::locked; }) << 0 << S::missing
        << u"Bloqueado: o chaveiro existe, mas a coleção padrão está trancada."_s
        << u"Destranque o chaveiro: entrar na sessão com a sua senha costuma bastar; senão, abra o app de "
           u"senhas do desktop (Senhas e Chaves no GNOME, KWalletManager no KDE) e destranque a coleção "
           u"padrão."_s
        << Command();
    QTest::newRow("keyring without a default collection")
        << with([](auto &s) { s.keyring = KeyringState::noDefaultCollection; }) << 0 << S::missing
        << u"Sem coleção padrão: o chaveiro responde, mas não tem onde guardar a chave."_s
        << u"No app de senhas do desktop (Senhas e Chaves no GNOME), crie um chaveiro e marque-o como "
           u"padrão."_s
        << Command();
    // Without a notification server the row is notNeeded rather than missing, and it has no fix
    // text.
    QTest::newRow("no notification server")
        << with([](auto &s) { s.notificationServer = false; }) << 1 << S::notNeeded
        << u"Não há, e não faz falta: ninguém atende org.freedesktop.Notifications, mas nada deste build "
           u"manda avisos."_s
        << QString() << Command();
    // Only GNOME gets a package for the tray. Another desktop gets a manual instruction with no
    // command.
    QTest::newRow("no tray on GNOME") << with([](auto &s) { s.trayHost = false; }) << 2 << S::missing
                                      << u"Ausente: o desktop não oferece bandeja."_s
                                      << u"O GNOME só mostra ícones de bandeja com a extensão AppIndicator: "
                                         u"instale-a, ative-a em Extensões "
                                         u"e entre de novo na sessão."_s
                                      << Command(u"sudo apt install gnome-shell-extension-appindicator"_s);
    QTest::newRow("no tray elsewhere: no package fixes it")
        << with([](auto &s) {
               s.trayHost = false;
               s.desktop = u"openbox"_s;
           })
        << 2 << S::missing << u"Ausente: o desktop não oferece bandeja."_s
        << u"Adicione uma bandeja (área de notificação) ao painel do seu desktop."_s << Command();
    // X11 without XTest only limits the row, and no package is offered.
    QTest::newRow("X11 without XTest")
        << with([](auto &s) { s.xtest = false; }) << 3 << S::limited
        << u"X11 sem a extensão XTest: colar como texto simples só copia."_s
        << u"Ligue a extensão XTEST no servidor X (o Xorg a traz ligada; ela só some se a configuração a "
           u"desligar)."_s
        << Command();
    // These pieces recur across the XWayland cases. The shortcut hint names each desktop's own
    // setting, and non-GNOME desktops add the late-copies loss and the history fix.
    const QString waylandLosses
        = u"Sessão Wayland, com o Orvi no XWayland. Com uma janela Wayland em foco, o atalho global não "
          u"dispara e o colar sozinho não chega a ela (o item só fica copiado); a divisão de tela não move "
          u"janelas Wayland."_s;
    const QString passwordManagers = u" Ignorar gerenciadores de senha pelo app não vê apps Wayland (a marca "
                                     u"de segredo deles ainda vale)."_s;
    const QString lateCopies
        = u" Cópias feitas em janelas Wayland só entram no histórico quando uma janela X11 ganha o foco."_s;
    const QString pasteFix = u"Colar: aperte Ctrl+V você mesmo."_s;
    const QString historyFix = u"Histórico: clique numa janela X11 depois de copiar."_s;
    const QString sessionFix
        = u"Tudo isso e a divisão de tela: entre numa sessão X11 (escolha na tela de login)."_s;
    QTest::newRow("XWayland on GNOME: copies arrive at once")
        << with([](auto &s) { s.display = DisplayServer::xwayland; }) << 3 << S::limited
        << waylandLosses + passwordManagers
        << QStringList {u"Atalho: em Ajustes > Geral, “Gravar nos atalhos do GNOME”."_s, pasteFix, sessionFix}
               .join(u'\n')
        << Command();
    // A desktop value that lists GNOME among other names gets exactly the GNOME texts.
    QTest::newRow("XWayland on Ubuntu's GNOME")
        << with([](auto &s) {
               s.display = DisplayServer::xwayland;
               s.desktop = u"ubuntu:GNOME"_s;
           })
        << 3 << S::limited << waylandLosses + passwordManagers
        << QStringList {u"Atalho: em Ajustes > Geral, “Gravar nos atalhos do GNOME”."_s, pasteFix, sessionFix}
               .join(u'\n')
        << Command();
    QTest::newRow("XWayland on KDE")
        << with([](auto &s) {
               s.display = DisplayServer::xwayland;
               s.desktop = u"KDE"_s;
           })
        << 3 << S::limited << waylandLosses + lateCopies + passwordManagers
        << QStringList {u"Atalho: nas Configurações do Sistema do KDE, em Suporte a aplicativos X11 legados, "
                        u"deixe os apps X11 lerem as combinações com Ctrl, Alt ou Meta."_s,
               pasteFix, historyFix, sessionFix}
               .join(u'\n')
        << Command();
    // With compositor scripting, the split-screen loss drops from the state text and from the
    // session fix.
    QTest::newRow("XWayland on KDE, whose scripting moves Wayland windows")
        << with([](auto &s) {
               s.display = DisplayServer::xwayland;
               s.desktop = u"KDE"_s;
               s.compositorScripting = true;
           })
        << 3 << S::limited
        << u"Sessão Wayland, com o Orvi no XWayland. Com uma janela Wayland em foco, o atalho global não "
           u"dispara e o colar sozinho não chega a ela (o item só fica copiado)."_s
            + lateCopies + passwordManagers
        << QStringList {u"Atalho: nas Configurações do Sistema do KDE, em Suporte a aplicativos X11 legados, "
                        u"deixe os apps X11 lerem as combinações com Ctrl, Alt ou Meta."_s,
               pasteFix, historyFix, u"Tudo isso: entre numa sessão X11 (escolha na tela de login)."_s}
               .join(u'\n')
        << Command();
    // A Wayland clipboard on KDE removes the late-copies loss and the history fix, giving the same
    // texts as GNOME apart from the shortcut hint.
    QTest::newRow("XWayland on KDE with data-control: copies arrive at once")
        << with([](auto &s) {
               s.display = DisplayServer::xwayland;
               s.desktop = u"KDE"_s;
               s.waylandClipboard = true;
           })
        << 3 << S::limited << waylandLosses + passwordManagers
        << QStringList {u"Atalho: nas Configurações do Sistema do KDE, em Suporte a aplicativos X11 legados, "
                        u"deixe os apps X11 lerem as combinações com Ctrl, Alt ou Meta."_s,
               pasteFix, sessionFix}
               .join(u'\n')
        << Command();
    QTest::newRow("XWayland elsewhere")
        << with([](auto &s) {
               s.display = DisplayServer::xwayland;
               s.desktop = u"sway"_s;
           })
        << 3 << S::limited << waylandLosses + lateCopies + passwordManagers
        << QStringList {u"Atalho: crie no desktop um atalho que rode o comando orvi (ele abre o painel)."_s,
               pasteFix, historyFix, sessionFix}
               .join(u'\n')
        << Command();
    // xtest is cleared as well, so that only the display row changes. With no X server the row is
    // missing, and the command installs XWayland.
    QTest::newRow("no X server")
        << with([](auto &s) {
               s.display = DisplayServer::none;
               s.xtest = false;
           })
        << 3 << S::missing << u"Ausente: o Orvi não está num servidor X (sessão Wayland sem XWayland?)."_s
        << u"Entre numa sessão X11 (escolha na tela de login) ou instale o XWayland."_s
        << Command(u"sudo apt install xwayland"_s);
    QTest::newRow("perl without Net::DBus") << with([](auto &s) { s.perl = PerlState::noNetDBus; }) << 4
                                            << S::missing << u"Falta o módulo Net::DBus do perl."_s
                                            << u"Instale o módulo Net::DBus do perl (no Debian, o pacote "
                                               u"libnet-dbus-perl, que traz o perl junto) "
                                               u"e reinicie o Orvi."_s
                                            << Command(u"sudo apt install libnet-dbus-perl"_s);
    // Both perl failures share one fix and command, since the package brings perl with it.
    QTest::newRow("no perl") << with([](auto &s) { s.perl = PerlState::missing; }) << 4 << S::missing
                             << u"Ausente: o perl não está em /usr/bin/perl."_s
                             << u"Instale o módulo Net::DBus do perl (no Debian, o pacote libnet-dbus-perl, "
                                u"que traz o perl junto) "
                                u"e reinicie o Orvi."_s
                             << Command(u"sudo apt install libnet-dbus-perl"_s);
    // A missing default browser only limits the links row, while a missing xdg-open makes it
    // missing and offers a package.
    QTest::newRow("no web browser chosen")
        << with([](auto &s) { s.webLinkHandler = false; }) << 5 << S::limited
        << u"Nenhum navegador padrão: o xdg-open não tem para onde mandar os links da web."_s
        << u"Escolha um navegador padrão nas configurações do desktop (aplicativos padrão)."_s << Command();
    QTest::newRow("no xdg-open") << with([](auto &s) { s.xdgOpen = false; }) << 5 << S::missing
                                 << u"Ausente: o xdg-open não está no PATH."_s << u"Instale o xdg-utils."_s
                                 << Command(u"sudo apt install xdg-utils"_s);
}

void tst_DesktopRequirements::states()
{
    QFETCH(DesktopServicesState, state);
    QFETCH(int, row);
    QFETCH(RequirementStatus, status);
    QFETCH(QString, stateText);
    QFETCH(QString, fixText);
    QFETCH(Command, command);
    const QList<DesktopRequirement> rows = DesktopRequirements::evaluate(state);
    // at() stops the test if evaluate returns fewer rows than the index.
    const DesktopRequirement &r = rows.at(row);
    QCOMPARE(r.status, status);
    QCOMPARE(r.stateText, stateText);
    QCOMPARE(r.fixText, fixText);
    QCOMPARE(r.fixCommand, command);
    // The other rows stay ready.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (i != row)
            QVERIFY2(rows[i].status == RequirementStatus::ready, qPrintable(rows[i].id));
}

void tst_DesktopRequirements::commandsOnlyWhereAptIs()
{
    // A default state with apt off must offer no command in any row. A fix text must exist exactly
    // when the status is not notNeeded.
    DesktopServicesState s;
    s.apt = false;
    s.desktop = u"GNOME"_s;
    for (const DesktopRequirement &r : DesktopRequirements::evaluate(s)) {
        QVERIFY2(!r.fixCommand, qPrintable(r.id));
        // What nothing needs has nothing to fix.
        QVERIFY2(r.fixText.isEmpty() == (r.status == RequirementStatus::notNeeded), qPrintable(r.id));
    }
    // The copied command is quoted inside the confirmation text.
    QCOMPARE(DesktopRequirements::copiedMessage(u"sudo apt install xdg-utils"_s),
        u"Copiado: sudo apt install xdg-utils. Cole num terminal."_s);
}

void tst_DesktopRequirements::textsSayWhatIsTrueHere()
{
    // A default state on XWayland yields the problem texts. These, the healthy rows and the fixed
    // notes are joined, and otherSystemTerms must find nothing in the result.
    DesktopServicesState broken;
    broken.apt = true;
    broken.desktop = u"GNOME"_s;
    broken.display = DisplayServer::xwayland;
    QString all = DesktopRequirements::introduction + DesktopRequirements::permissionsNote
        + DesktopRequirements::clipboardNote + DesktopRequirements::troubleshootingSteps().join(u' ');
    for (const DesktopRequirement &r :
        DesktopRequirements::evaluate(broken) + DesktopRequirements::evaluate(healthy()))
        all += r.title + r.usedFor.join(u' ') + r.withoutIt + r.stateText + r.fixText + r.checkedBy
            + r.fixCommand.value_or(QString());
    QCOMPARE(test::otherSystemTerms(all), QStringList());
}

QTEST_GUILESS_MAIN(tst_DesktopRequirements)
#include "tst_DesktopRequirements.moc"
