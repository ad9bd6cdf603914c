/*
 * Checks the welcome text: WelcomeText::lines takes the registered modules and, optionally, a
 * description of the desktop, and returns the paragraphs in a fixed order. Every row starts with
 * the placement line and the shortcut line, then any session note, then the tray line, then a
 * sentence naming the enabled modules. It ends with the permissions guide, which gets a clipboard
 * note in front when that module is registered. The desktop argument is a braced list; as these
 * rows use it, its fields mark a Wayland session, a shortcut the settings can write, a desktop
 * shortcut service, a tray host and a sway binding line.
 */
#include "core/Modules/WelcomeText.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_WelcomeText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lines_data();
    void lines();
    void waylandSession_data();
    void waylandSession();
    void desktopShortcutService_data();
    void desktopShortcutService();
    void noTrayHost_data();
    void noTrayHost();
    void sway_data();
    void sway();
};

namespace {
// Builds a descriptor where only the id and title vary; the icon, the empty fourth field, the true
// flag and the medium card size are the same for every module.
ModuleDescriptor module(const QString &id, const QString &title)
{
    return {ModuleID(id), title, u"square"_s, {}, true, CardSize::medium};
}

// Paragraphs shared by most rows. They are compared whole, so any wording change in WelcomeText
// must be matched here.
const QString kPlace = u"O Orvi fica no topo da tela, no centro. Passe o mouse ali para abrir o painel."_s;
const QString kShortcut
    = u"Atalho global: Ctrl+Alt+Super+Espaço (muda em Ajustes). Com o atalho, Ctrl+1…Ctrl+9 "
      u"trocam de aba e Esc fecha."_s;
const QString kTray = u"O ícone de raio na bandeja abre os Ajustes e permite ocultar ou sair."_s;
const QString kGuide
    = u"Em Ajustes > Geral, “Problemas com permissões?” abre um guia do que cada recurso pede ao "
      u"sistema."_s;
} // namespace

// The module sentence uses the singular for one module and joins several with commas and a final
// "e". Home is never named, so a list of only home, like an empty list, leaves the sentence out
// entirely.
void tst_WelcomeText::lines_data()
{
    QTest::addColumn<QList<ModuleDescriptor>>("registered");
    QTest::addColumn<QStringList>("expected");
    const ModuleDescriptor home = module(u"home"_s, u"Início"_s);
    const ModuleDescriptor music = module(u"musica"_s, u"Música"_s);
    const ModuleDescriptor clipboard = module(u"clipboard"_s, u"Clipboard"_s);
    const ModuleDescriptor notes = module(u"notas"_s, u"Notas"_s);
    const ModuleDescriptor calculator = module(u"calculadora"_s, u"Calculadora"_s);

    QTest::newRow("calculator only")
        << QList {calculator}
        << QStringList {kPlace, kShortcut, kTray,
               u"O módulo Calculadora já está ligado (desligue em Ajustes > Módulos). Nada é pedido agora."_s,
               kGuide};
    QTest::newRow("home is not announced")
        << QList {home, notes, calculator}
        << QStringList {kPlace, kShortcut, kTray,
               u"Notas e Calculadora já estão ligados (desligue em Ajustes > Módulos). Nada é pedido agora."_s,
               kGuide};
    // When clipboard is registered, its note is joined to the start of the guide paragraph with a
    // trailing space instead of being a separate entry.
    QTest::newRow("all five")
        << QList {home, music, clipboard, notes, calculator}
        << QStringList {kPlace, kShortcut, kTray,
               u"Música, Clipboard, Notas e Calculadora já estão ligados (desligue em Ajustes > Módulos). "
               u"Nada é "
               u"pedido agora."_s,
               u"O Clipboard (Ctrl+Alt+Super+V) só guarda histórico depois que você ativar lá dentro. "_s
                   + kGuide};
    QTest::newRow("nothing registered")
        << QList<ModuleDescriptor> {} << QStringList {kPlace, kShortcut, kTray, kGuide};
    QTest::newRow("home alone") << QList {home} << QStringList {kPlace, kShortcut, kTray, kGuide};
}

void tst_WelcomeText::lines()
{
    QFETCH(QList<ModuleDescriptor>, registered);
    QFETCH(QStringList, expected);
    QCOMPARE(WelcomeText::lines(registered), expected);
    QCOMPARE(WelcomeText::title(), u"Bem-vindo ao Orvi"_s);
}

// The Wayland note has two wordings: one points at Ajustes > Geral when the second field is set,
// and one says the shortcut works only while an X11 window has focus.
void tst_WelcomeText::waylandSession_data()
{
    QTest::addColumn<bool>("action");
    QTest::addColumn<QString>("line");
    QTest::newRow("GNOME: the settings write it")
        << true
        << u"Numa sessão Wayland, o atalho só funciona sobre janelas X11 até ser gravado nos atalhos do "
           u"desktop, em Ajustes > Geral."_s;
    QTest::newRow("another desktop")
        << false << u"Numa sessão Wayland, o atalho só funciona enquanto uma janela X11 tem o foco."_s;
}

void tst_WelcomeText::waylandSession()
{
    QFETCH(bool, action);
    QFETCH(QString, line);
    // The note sits between the shortcut line and the tray line.
    QCOMPARE(WelcomeText::lines({}, {true, action}), (QStringList {kPlace, kShortcut, line, kTray, kGuide}));
    // The action alone, outside a Wayland session, says nothing.
    QCOMPARE(WelcomeText::lines({}, {false, action}), (QStringList {kPlace, kShortcut, kTray, kGuide}));
}

// With a desktop shortcut service, the same line appears in both session kinds and takes the place
// of the Wayland warning.
void tst_WelcomeText::desktopShortcutService_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::newRow("Wayland") << true;
    QTest::newRow("X11") << false;
}

void tst_WelcomeText::desktopShortcutService()
{
    QFETCH(bool, wayland);
    // The shortcut fires over Wayland windows too: no line says it falls short.
    QCOMPARE(WelcomeText::lines({}, {wayland, false, true}),
        (QStringList {kPlace, kShortcut,
            u"O atalho também está nos atalhos do desktop, onde pode ser mudado."_s, kTray, kGuide}));
}

void tst_WelcomeText::noTrayHost_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QStringList>("middle");
    QTest::newRow("GNOME, Wayland")
        << true
        << QStringList {u"Numa sessão Wayland, o atalho só funciona sobre janelas X11 até ser gravado nos "
                        u"atalhos do desktop, em Ajustes > Geral."_s};
    QTest::newRow("X11") << false << QStringList {};
}

// With no tray host, the tray line is replaced by one naming the panel's gear and its keys. On a
// Wayland session with the second field set, the Wayland note still comes before it.
void tst_WelcomeText::noTrayHost()
{
    QFETCH(bool, wayland);
    QFETCH(QStringList, middle);
    // No icon is promised where no tray shows one: the settings' other ways in are named.
    const QString noTray
        = u"Este desktop não mostra ícones na bandeja (no GNOME, só com a extensão "
          u"AppIndicator): os Ajustes abrem pela engrenagem ⚙︎ do painel ou com Ctrl+, com o "
          u"painel aberto, onde Ctrl+Q sai do Orvi."_s;
    QCOMPARE(WelcomeText::lines({}, {wayland, true, false, false}),
        (QStringList {kPlace, kShortcut} + middle + QStringList {noTray, kGuide}));
}

// Under sway the tray-less wording differs from the one in noTrayHost: it names Ctrl+Q in the
// settings window rather than in the open panel.
void tst_WelcomeText::sway_data()
{
    QTest::addColumn<bool>("trayHost");
    QTest::addColumn<QString>("tray");
    QTest::newRow("a tray") << true << kTray;
    QTest::newRow("no tray") << false
                             << u"Este desktop não mostra ícones na bandeja: os Ajustes abrem pela "
                                u"engrenagem ⚙︎ do painel, e "
                                u"Ctrl+Q na janela dos Ajustes sai do Orvi."_s;
}

void tst_WelcomeText::sway()
{
    QFETCH(bool, trayHost);
    QFETCH(QString, tray);
    // The bindsym line instead of the Wayland session's, and no key only the panel would take: sway
    // never gives it the keyboard.
    const QString binding = u"bindsym Ctrl+Alt+Mod4+space exec /home/ana/.local/bin/orvi --toggle"_s;
    // The shortcut line loses its tab and Esc keys, and the binding text is appended verbatim to
    // the sway note. The module sentence and the clipboard note are unchanged.
    QCOMPARE(
        WelcomeText::lines({module(u"clipboard"_s, u"Clipboard"_s)}, {true, false, false, trayHost, binding}),
        (QStringList {kPlace, u"Atalho global: Ctrl+Alt+Super+Espaço (muda em Ajustes)."_s,
            u"No sway, ele só funciona enquanto uma janela X11 tem o foco; sobre qualquer janela, com esta "
            u"linha na configuração do sway: "_s
                + binding,
            tray,
            u"O módulo Clipboard já está ligado (desligue em Ajustes > Módulos). Nada é pedido agora."_s,
            u"O Clipboard (Ctrl+Alt+Super+V) só guarda histórico depois que você ativar lá dentro. "_s
                + kGuide}));
}

QTEST_GUILESS_MAIN(tst_WelcomeText)
#include "tst_WelcomeText.moc"
