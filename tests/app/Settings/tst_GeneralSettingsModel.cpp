/*
 * Tests GeneralSettingsModel, the general settings page, against in-memory defaults and simulated
 * platform services. Each test builds a Fixture that wires one MemoryUserDefaults into the shell
 * preferences, the global shortcut, the login item, the screens and the updater. A write made
 * through the model can then be checked in the stored keys and in the `rebuilds` count of
 * preference callbacks. Some tests build a second model from the fixture's parts to vary one
 * constructor argument, such as the accessibility probe or the sway command. Data-driven tests
 * pair each input with the exact Portuguese text the page must show.
 */
#include "app/Settings/GeneralSettingsModel.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "app/Updates/OrviUpdater.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimLoginItem.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimUpdater.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Uses one frame for both rectangle fields, so the tests only vary the screen's name, model and
// position.
ScreenInfo screen(const QString &name, const QString &model, const Rect &frame)
{
    return {{name, u"Acme"_s, model, u"7"_s}, frame, frame, 0, 1};
}

// The three frames sit side by side with no gaps: the laptop spans x 0 to 1512, the first monitor
// 1512 to 3432 (1512 + 1920), and the second monitor starts at 3432.
const ScreenInfo kLaptop = screen(u"eDP-1"_s, u"Painel"_s, {0, 0, 1512, 982});
const ScreenInfo kMonitor = screen(u"HDMI-1"_s, u"P2419H"_s, {1512, 0, 1920, 1080});
const ScreenInfo kSecondMonitor = screen(u"DP-2"_s, u"U2720Q"_s, {3432, 0, 2560, 1440});

// Members are constructed in declaration order, and that order carries the dependencies. The queue
// needs the clock, the shortcuts need the defaults and the simulated system, and the updater needs
// its service and the queue. The model comes last because it takes references to all of them.
struct Fixture {
    Fixture()
    {
        // Starts with the laptop alone, so the display list has a single screen until a test sets
        // more screens and calls refreshDisplays.
        screens.setScreens({kLaptop});
        // Installs the shortcuts with an empty action so the bindings reach the simulated system,
        // where the tests read them back with bound(). The action itself is not under test.
        shortcuts.install([] {});
        // Counts every preference change notification, so a test can tell whether a setter
        // actually saved something.
        prefs.onChange = [this](const ShellPreferences &) { ++rebuilds; };
    }
    QStringList titles(const SettingsChoiceModel *choices) const { return choices->titles(); }

    SimClock clock;
    SimMainQueue queue {clock};
    MemoryUserDefaults defaults;
    ShellPreferencesModel prefs {ShellPreferencesStore(defaults)};
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts {defaults, system};
    SimLoginItem loginItem;
    SimScreens screens;
    SimUpdater updaterService;
    OrviUpdater updater {updaterService, queue};
    QList<QUrl> opened;
    QList<OrviAppIconChoice> applied;
    int rebuilds = 0;
    // `opened` records each URL the model asks to open, and the autostart folder URL is what
    // openLoginItemsFolder hands over. `applied` records each icon choice pushed to the applier.
    // The version and commit strings make up the footer text checked below.
    GeneralSettingsModel model {{prefs, shortcuts, loginItem, screens, defaults, &updater,
        [this](const QUrl &url) { opened.append(url); },
        QUrl::fromLocalFile(u"/home/ana/.config/autostart"_s),
        [this](OrviAppIconChoice c) { applied.append(c); }, [] { return true; }, false, {}, u"0.1.0"_s,
        u"3f2a9c1d0e7b"_s}};
};
} // namespace

class tst_GeneralSettingsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choicesAndTheirTexts();
    void splitHelp_data();
    void splitHelp();
    void aWriteThatChangesNothingSavesNothing();
    void sliderStepsSaveOncePerValue();
    void sizeTextIsTruncated();
    void resetSizeAndStyle();
    void displayChoices();
    void screensChangingRebuildTheRows();
    void loginItemShowsWhatTheSystemReports();
    void loginFailureKeepsItsMessageAndOffersTheFolder();
    void recordingAShortcut();
    void resettingTheShortcut();
    void shortcutHelpSaysWhatHoldsOnTheDesktop_data();
    void shortcutHelpSaysWhatHoldsOnTheDesktop();
    void surfaceHelpSaysWhatShowsThrough_data();
    void surfaceHelpSaysWhatShowsThrough();
    void iconChoiceIsSavedAndApplied();
    void updatesAreNotCheckedHere();
};

// QAbstractItemModelTester checks the list-model contract of the style choices while the test
// runs. Reading row 2 through TitleRole gives the same text as titles()[2], which shows that
// titles() reads that role.
void tst_GeneralSettingsModel::choicesAndTheirTexts()
{
    Fixture f;
    QAbstractItemModelTester tester(
        f.model.styleModes(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(f.titles(f.model.styleModes()),
        (QStringList {u"Automático (pílula)"_s, u"Sempre colada ao topo"_s, u"Sempre pílula"_s}));
    QCOMPARE(f.titles(f.model.triggers()), (QStringList {u"Ao passar o mouse"_s, u"Ao clicar"_s}));
    QCOMPARE(f.titles(f.model.surfaceStyles()),
        (QStringList {u"Automático (material no Linux)"_s, u"Material"_s, u"Preto sólido"_s}));
    QCOMPARE(f.titles(f.model.appIcons()), (QStringList {u"Padrão"_s, u"Coral"_s}));
    QCOMPARE(
        f.model.styleModes()->index(2).data(SettingsChoiceModel::TitleRole).toString(), u"Sempre pílula"_s);
    QCOMPARE(f.model.tolpaHelp(), u"O mascote da Quarvo aparece só na pílula."_s);
    QCOMPARE(f.model.footerVersion(), u"Orvi 0.1.0 (3f2a9c1d0e7b)"_s);
}

// The `trusted` column is optional. Empty means the model gets no probe at all, while true or
// false is the probe's fixed answer. Each of the three cases yields different help text.
void tst_GeneralSettingsModel::splitHelp_data()
{
    QTest::addColumn<std::optional<bool>>("trusted");
    QTest::addColumn<QString>("help");
    QTest::newRow("no such grant")
        << std::optional<bool>()
        << u"Arraste uma janela pela barra de título até a pílula e solte numa opção."_s;
    QTest::newRow("granted") << std::optional(
        true) << u"Acessibilidade: Confiável. Arraste uma janela pela barra de título até a pílula."_s;
    QTest::newRow("not granted") << std::optional(false)
                                 << u"Arraste uma janela até a pílula e solte numa opção."_s;
}

void tst_GeneralSettingsModel::splitHelp()
{
    QFETCH(std::optional<bool>, trusted);
    QFETCH(QString, help);
    Fixture f;
    // When the row has no value, the ternary passes nullptr, so the model sees no probe at all
    // rather than a probe that answers false.
    GeneralSettingsModel model {{f.prefs, f.shortcuts, f.loginItem, f.screens, f.defaults, &f.updater, {}, {},
        {}, [] { return true; }, true,
        trusted ? std::function<bool()>([t = *trusted] { return t; }) : nullptr, u"0.1.0"_s}};
    QCOMPARE(model.splitHelp(), help);
}

// Index 0 and hideInFullScreen true are already the current values, so they cause no rebuild and
// leave the styleMode key unstored. Index 2 stores "pill" as the first rebuild. The trigger and
// tolpa writes add two more, for 3. Index 7 is beyond the three styles and is ignored, so the
// count stays at 3.
void tst_GeneralSettingsModel::aWriteThatChangesNothingSavesNothing()
{
    Fixture f;
    f.model.setStyleModeIndex(0);
    f.model.setHideInFullScreen(true);
    QCOMPARE(f.rebuilds, 0);
    QVERIFY(!f.defaults.contains(u"orvi.shell.styleMode"_s));
    f.model.setStyleModeIndex(2);
    QCOMPARE(f.rebuilds, 1);
    QCOMPARE(f.defaults.string(u"orvi.shell.styleMode"_s), std::optional(u"pill"_s));
    QCOMPARE(f.model.styleModeIndex(), 2);
    f.model.setTriggerIndex(1);
    QCOMPARE(f.prefs.prefs().openTrigger, OpenTrigger::click);
    f.model.setTolpaEnabled(false);
    QCOMPARE(f.defaults.value(u"orvi.shell.tolpaEnabled"_s), QVariant(false));
    QCOMPARE(f.rebuilds, 3);
    f.model.setStyleModeIndex(7);
    QCOMPARE(f.rebuilds, 3);
}

// The second 530 equals the stored value and saves nothing, so 530 then 540 give 2 rebuilds and 2
// prefsChanged signals. A height of 9000 is clamped to 560, both in the model and in the stored
// key.
void tst_GeneralSettingsModel::sliderStepsSaveOncePerValue()
{
    Fixture f;
    QSignalSpy changed(&f.model, &GeneralSettingsModel::prefsChanged);
    f.model.setPanelWidth(530);
    f.model.setPanelWidth(530);
    f.model.setPanelWidth(540);
    QCOMPARE(f.rebuilds, 2);
    QCOMPARE(changed.size(), 2);
    f.model.setPanelHeight(9000);
    QCOMPARE(f.model.panelHeight(), 560.0);
    QCOMPARE(f.defaults.doubleValue(u"orvi.shell.panelHeight"_s), 560.0);
}

void tst_GeneralSettingsModel::sizeTextIsTruncated()
{
    Fixture f;
    // The text truncates rather than rounds: 523.7 shows as "523", where rounding would give
    // "524". The height was never set, so it still shows the default 320.
    f.model.setPanelWidth(523.7);
    QCOMPARE(f.model.widthText(), u"523"_s);
    QCOMPARE(f.model.heightText(), u"320"_s);
}

// rebuilds is zeroed after the setup change, so the first reset must save its five fields in
// exactly one write. The second reset finds everything already at the defaults and saves nothing.
void tst_GeneralSettingsModel::resetSizeAndStyle()
{
    Fixture f;
    f.prefs.change([](ShellPreferences &p) {
        p.panelWidth = 600;
        p.panelHeight = 400;
        p.backgroundOpacity = 0.7;
        p.surfaceStyle = SurfaceStylePreference::material;
        p.closedSurface = ClosedSurfacePreference::matchPanel;
    });
    f.rebuilds = 0;
    f.model.resetSizeAndStyle();
    QCOMPARE(f.rebuilds, 1);
    const ShellPreferences &p = f.prefs.prefs();
    QCOMPARE(p.expandedSize(), (Size {520, 320}));
    QCOMPARE(p.backgroundOpacity, 1.0);
    QCOMPARE(p.surfaceStyle, SurfaceStylePreference::automatic);
    QCOMPARE(p.closedSurface, ClosedSurfacePreference::solidBlack);
    f.model.resetSizeAndStyle();
    QCOMPARE(f.rebuilds, 1);
}

// The first row always means all screens. Picking a specific screen stores mode `specific`, the
// screen's name and an ID that begins with the name followed by '#'. displayIndex then reports
// that same row back.
void tst_GeneralSettingsModel::displayChoices()
{
    Fixture f;
    f.screens.setScreens({kLaptop, kMonitor, kSecondMonitor});
    f.model.refreshDisplays();
    const QStringList titles = f.titles(f.model.displays());
    QCOMPARE(titles.first(), u"Todas as telas"_s);
    QVERIFY(titles.contains(u"Só em: HDMI-1"_s));
    QCOMPARE(f.model.displayIndex(), 0);
    QCOMPARE(f.model.displayCaption(), u"Em quais telas o Orvi aparece."_s);

    f.model.setDisplayIndex(int(titles.indexOf(u"Só em: HDMI-1"_s)));
    const ShellPreferences &p = f.prefs.prefs();
    QCOMPARE(p.displayMode, OrviDisplayMode::specific);
    QCOMPARE(p.displayTargetName, std::optional(u"HDMI-1"_s));
    QVERIFY(p.displayTargetID && p.displayTargetID->startsWith(u"HDMI-1#"_s));
    QCOMPARE(f.model.displayIndex(), int(titles.indexOf(u"Só em: HDMI-1"_s)));

    f.model.setDisplayIndex(0);
    QCOMPARE(f.prefs.prefs().displayMode, OrviDisplayMode::all);
    // "Todas as telas" keeps the chosen screen, to offer it again.
    QCOMPARE(f.prefs.prefs().displayTargetName, std::optional(u"HDMI-1"_s));
}

// HDMI-1 is unplugged after being chosen. The saved choice stays (the mode is still `specific`),
// its row is kept with a disconnected mark, and the caption explains that the panel falls back to
// all screens.
void tst_GeneralSettingsModel::screensChangingRebuildTheRows()
{
    Fixture f;
    f.screens.setScreens({kLaptop, kMonitor, kSecondMonitor});
    f.model.refreshDisplays();
    f.model.setDisplayIndex(int(f.titles(f.model.displays()).indexOf(u"Só em: HDMI-1"_s)));
    f.screens.setScreens({kLaptop, kSecondMonitor});
    f.model.refreshDisplays();
    QCOMPARE(f.model.displayCaption(),
        u"A tela escolhida (HDMI-1) não está conectada; mostrando em todas as telas. A escolha continua salva."_s);
    QVERIFY(f.titles(f.model.displays()).contains(u"Só em: HDMI-1 (desconectada)"_s));
    QCOMPARE(f.prefs.prefs().displayMode, OrviDisplayMode::specific);
}

// loginOn reflects what the simulated login item reports. Each toggle calls register or unregister
// exactly once. refresh() re-reads currentStatus, so a change made outside the page appears
// without any setter.
void tst_GeneralSettingsModel::loginItemShowsWhatTheSystemReports()
{
    Fixture f;
    QVERIFY(!f.model.loginOn());
    f.model.setLoginOn(true);
    QVERIFY(f.model.loginOn());
    QCOMPARE(f.loginItem.registrations, 1);
    QCOMPARE(f.model.loginMessage(), QString());
    f.model.setLoginOn(false);
    QVERIFY(!f.model.loginOn());
    QCOMPARE(f.loginItem.unregistrations, 1);
    // Changed from elsewhere: the window shows it when it comes on screen.
    f.loginItem.currentStatus = LoginItemStatus::enabled;
    f.model.refresh();
    QVERIFY(f.model.loginOn());
}

// With a failure set, registering leaves login off and keeps the message, even after refresh().
// The folder button hands the fixture's autostart URL to the opener. Once the failure is cleared,
// a successful retry empties the message.
void tst_GeneralSettingsModel::loginFailureKeepsItsMessageAndOffersTheFolder()
{
    Fixture f;
    f.loginItem.failure = u"pasta só de leitura"_s;
    f.model.setLoginOn(true);
    QVERIFY(!f.model.loginOn());
    QCOMPARE(f.model.loginMessage(), u"Não consegui ligar a abertura no login: pasta só de leitura"_s);
    f.model.refresh();
    QCOMPARE(f.model.loginMessage(), u"Não consegui ligar a abertura no login: pasta só de leitura"_s);
    f.model.openLoginItemsFolder();
    QCOMPARE(f.opened, QList {QUrl(u"file:///home/ana/.config/autostart"_s)});
    f.loginItem.failure.reset();
    f.model.setLoginOn(true);
    QCOMPARE(f.model.loginMessage(), QString());
}

// recordShortcut returns false only while it waits for a non-modifier key. The Keypad modifier is
// dropped, so the stored binding is plain Ctrl+Shift+K. Shift+F is accepted but adds one advice
// row. Backspace clears the binding, and the advice row stays with the no-shortcut text.
void tst_GeneralSettingsModel::recordingAShortcut()
{
    Fixture f;
    QAbstractItemModelTester tester(
        f.model.shortcutAdvice(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(f.model.shortcutText(), u"Ctrl+Alt+Super+Espaço"_s);
    QCOMPARE(f.model.shortcutAdvice()->count(), 0);
    // A modifier alone waits for a key.
    QVERIFY(!f.model.recordShortcut(Qt::Key_Control, Qt::ControlModifier));
    QVERIFY(
        f.model.recordShortcut(Qt::Key_K, int(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier)));
    QCOMPARE(f.model.shortcutText(), u"Ctrl+Shift+K"_s);
    QCOMPARE(f.system.bound(u"togglePanel"_s),
        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K));
    // Esc alone cancels and keeps the shortcut.
    QVERIFY(f.model.recordShortcut(Qt::Key_Escape, 0));
    QCOMPARE(f.model.shortcutText(), u"Ctrl+Shift+K"_s);
    // A key without Ctrl, Alt or Super gets in the way of typing.
    QVERIFY(f.model.recordShortcut(Qt::Key_F, int(Qt::ShiftModifier)));
    QCOMPARE(f.model.shortcutText(), u"Shift+F"_s);
    QCOMPARE(f.model.shortcutAdvice()->count(), 1);
    // Backspace alone clears it.
    QVERIFY(f.model.recordShortcut(Qt::Key_Backspace, 0));
    QCOMPARE(f.model.shortcutText(), u"Nenhum"_s);
    QCOMPARE(f.system.bound(u"togglePanel"_s), std::nullopt);
    QCOMPARE(f.model.shortcutAdvice()->count(), 1);
    QVERIFY(f.model.shortcutAdvice()->titles().first().startsWith(u"Sem atalho definido"_s));
}

// The reset title names the default combination. Delete alone leaves one advice row, just as a
// cleared shortcut does. resetShortcut restores the default binding in the system and removes the
// advice.
void tst_GeneralSettingsModel::resettingTheShortcut()
{
    Fixture f;
    QCOMPARE(f.model.resetShortcutTitle(), u"Restaurar padrão (Ctrl+Alt+Super+Espaço)"_s);
    f.model.recordShortcut(Qt::Key_Delete, 0);
    QCOMPARE(f.model.shortcutAdvice()->count(), 1);
    f.model.resetShortcut();
    QCOMPARE(f.model.shortcutText(), u"Ctrl+Alt+Super+Espaço"_s);
    QCOMPARE(f.model.shortcutAdvice()->count(), 0);
    QCOMPARE(f.system.bound(u"togglePanel"_s),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_Space));
}

// An empty swayCommand means sway is not in use, and the help then describes tab and Esc keys. On
// sway, the help appends a bindsym line built from the current shortcut in sway's key names (Mod4
// for Super, lowercase letters) followed by the command exactly as given. A key sway cannot name,
// or no shortcut at all, falls back to the default's line.
void tst_GeneralSettingsModel::shortcutHelpSaysWhatHoldsOnTheDesktop_data()
{
    QTest::addColumn<QString>("swayCommand");
    // Whether the panel shortcut is changed, and to what (none: cleared).
    QTest::addColumn<bool>("change");
    QTest::addColumn<std::optional<QKeyCombination>>("recorded");
    QTest::addColumn<QString>("help");
    const QString sway
        = u"No sway, o atalho acima só funciona enquanto uma janela X11 tem o foco, e o painel "
          u"não recebe o teclado: o mesmo atalho o fecha. Sobre qualquer janela, com esta linha "
          u"na configuração do sway: "_s;
    QTest::newRow("elsewhere: the panel takes the keyboard")
        << QString() << false << std::optional<QKeyCombination>()
        << u"Com o atalho, Ctrl+1…Ctrl+9 trocam de aba e Esc fecha."_s;
    QTest::newRow("sway, the default shortcut")
        << u"orvi --toggle"_s << false << std::optional<QKeyCombination>()
        << sway + u"bindsym Ctrl+Alt+Mod4+space exec orvi --toggle"_s;
    QTest::newRow("sway, a recorded shortcut, the program by its path")
        << u"/opt/orvi/bin/orvi --toggle"_s << true
        << std::optional(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K))
        << sway + u"bindsym Ctrl+Shift+k exec /opt/orvi/bin/orvi --toggle"_s;
    QTest::newRow("sway, a key without a name there: the default's")
        << u"orvi --toggle"_s << true
        << std::optional(QKeyCombination(Qt::ControlModifier, Qt::Key_MediaPlay))
        << sway + u"bindsym Ctrl+Alt+Mod4+space exec orvi --toggle"_s;
    QTest::newRow("sway, no shortcut: the default's")
        << u"orvi --toggle"_s << true << std::optional<QKeyCombination>()
        << sway + u"bindsym Ctrl+Alt+Mod4+space exec orvi --toggle"_s;
}

void tst_GeneralSettingsModel::shortcutHelpSaysWhatHoldsOnTheDesktop()
{
    QFETCH(QString, swayCommand);
    QFETCH(bool, change);
    QFETCH(std::optional<QKeyCombination>, recorded);
    QFETCH(QString, help);
    Fixture f;
    GeneralSettingsModel model {{f.prefs, f.shortcuts, f.loginItem, f.screens, f.defaults, &f.updater, {}, {},
        {}, [] { return true; }, false, {}, u"0.1.0"_s, {}, nullptr, swayCommand}};
    QSignalSpy changed(&model, &GeneralSettingsModel::shortcutChanged);
    if (change) {
        // The shortcut changes through GlobalShortcut directly, behind the model's back. The model
        // learns of it only through refreshShortcut, which must emit shortcutChanged exactly once.
        f.shortcuts.setShortcut(ShortcutName::togglePanel, recorded);
        model.refreshShortcut();
        QCOMPARE(changed.size(), 1);
    }
    QCOMPARE(model.shortcutHelp(), help);
}

// At full opacity, or with the system reducing transparency, all three surface styles render the
// panel opaque and share one help text. Only opacity below 100% without reduction changes the
// text.
void tst_GeneralSettingsModel::surfaceHelpSaysWhatShowsThrough_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<QString>("help");
    const QString opaque = u"Nos três estilos o painel é opaco: nada atrás dele aparece."_s;
    QTest::newRow("at 100 %") << 1.0 << false << opaque;
    QTest::newRow("below 100 %")
        << 0.8 << false
        << u"Automático e Material deixam o painel opaco; Preto sólido o deixa translúcido (opacidade do "
           u"painel abaixo de 100%)."_s;
    QTest::newRow("below 100 %, the system reducing transparency") << 0.8 << true << opaque;
}

void tst_GeneralSettingsModel::surfaceHelpSaysWhatShowsThrough()
{
    QFETCH(double, opacity);
    QFETCH(bool, reduceTransparency);
    QFETCH(QString, help);
    SimAccessibilitySettings accessibility;
    // OrviAccessibility::shared() is process-wide state. It follows the simulated settings only
    // for this test and is detached again at the end, so later tests do not inherit the flag.
    OrviAccessibility::shared()->follow(&accessibility);
    Fixture f;
    QSignalSpy changed(&f.model, &GeneralSettingsModel::surfaceHelpChanged);
    f.prefs.change([opacity](ShellPreferences &p) { p.backgroundOpacity = opacity; });
    accessibility.setReduceTransparency(reduceTransparency);
    // One signal comes when the opacity drops below 1 (1.0 is already the current value), and one
    // when reduce transparency turns on. For example, 0.8 with reduction gives 2 signals, and 1.0
    // without it gives 0.
    QCOMPARE(changed.size(), int(opacity < 1) + int(reduceTransparency));
    QCOMPARE(f.model.surfaceHelp(), help);
    OrviAccessibility::shared()->follow(nullptr);
}

// The index maps to a stored string key and is also pushed to the fixture's applier. Going back to
// index 0 stores "standard" and applies it again.
void tst_GeneralSettingsModel::iconChoiceIsSavedAndApplied()
{
    Fixture f;
    QCOMPARE(f.model.appIconIndex(), 0);
    f.model.setAppIconIndex(1);
    QCOMPARE(f.defaults.string(u"orvi.appIcon"_s), std::optional(u"coral"_s));
    QCOMPARE(f.applied, QList {OrviAppIconChoice::coral});
    QCOMPARE(f.model.appIconIndex(), 1);
    f.model.setAppIconIndex(0);
    QCOMPARE(f.defaults.string(u"orvi.appIcon"_s), std::optional(u"standard"_s));
    QCOMPARE(f.applied.last(), OrviAppIconChoice::standard);
}

// The model is given the fixture's updater, and after that updater refreshes, the page's updater
// still reports that it cannot check for updates.
void tst_GeneralSettingsModel::updatesAreNotCheckedHere()
{
    Fixture f;
    f.updater.refreshCanCheck();
    QVERIFY(!f.model.updater()->canCheckForUpdates());
}

QTEST_MAIN(tst_GeneralSettingsModel)
#include "tst_GeneralSettingsModel.moc"
