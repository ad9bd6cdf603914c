/*
 * Checks the text of the diagnostics report that AppDiagnostics::buildReport assembles from a
 * module registry, shell preferences, permissions and login-item status, and the smaller
 * formatters it exposes. Each test builds its own Sources from in-memory defaults and a simulated
 * permissions object and login item. It then either searches the report for exact lines or cuts
 * out one indented section with the section helper. Tests that set PlatformFeatures::linuxDesktop
 * expect per-program permission lines to give way to a single line naming what has no equivalent
 * on the system.
 */
#include "app/Diagnostics/AppDiagnostics.hpp"
#include "app/Diagnostics/SigningInfo.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/OrviModule.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Shell/ShellPreferences.hpp"
#include "platform/sim/SimLoginItem.hpp"
#include "platform/sim/SimPermissions.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A minimal module with a given descriptor and a fixed summary, so every Módulos line ends in ";
// 12 itens".
class FakeModule final : public OrviModule {
public:
    explicit FakeModule(ModuleDescriptor d)
        : m_descriptor(std::move(d))
    {
    }
    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QString diagnosticSummary() const override { return u"12 itens"_s; }

private:
    ModuleDescriptor m_descriptor;
};

// Collects the lines after the exact heading while they start with two spaces, stopping at the
// first unindented one; e.g. "Telas:\n  - a\n  - b\nX" gives the two indented lines.
QStringList section(const QString &report, const QString &heading)
{
    const QStringList lines = report.split(u'\n');
    const qsizetype start = lines.indexOf(heading);
    QStringList out;
    // A missing heading makes start -1, so the start >= 0 test stops the loop at once and the
    // result is empty.
    for (qsizetype i = start + 1; start >= 0 && i < lines.size() && lines[i].startsWith(u"  "_s); ++i)
        out.append(lines[i]);
    return out;
}

} // namespace

class tst_AppDiagnostics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signatureIsAwaitedThenShown();
    void permissionsAndModules();
    void whatLinuxLacksIsLeftOutAndNamed();
    void programLocation_data();
    void programLocation();
    void shellModeLine();
    void buildSDKText_data();
    void buildSDKText();
    void loginItemTexts_data();
    void loginItemTexts();
};

void tst_AppDiagnostics::signatureIsAwaitedThenShown()
{
    MemoryUserDefaults defaults;
    ModuleRegistry registry {ModuleSettingsStore(defaults)};
    ShellPreferences prefs;
    SimPermissions permissions;
    SimLoginItem login;
    // Only the five leading fields are given; the rest keep their defaults.
    const AppDiagnostics::Sources sources {registry, prefs, permissions, login, u"não verificado"_s};
    // The first build comes before the background signature read finishes, so it asks the reader
    // to copy again.
    const QString first = AppDiagnostics::buildReport(sources);
    QVERIFY(first.contains(
        u"  - Assinatura do app: lendo a assinatura em segundo plano; copie o diagnóstico de novo em 1 s\n"_s));
    // Polls until the background read has cached a result.
    QTRY_VERIFY(SigningInfo::cached().has_value());
    // Once cached, the same Sources yield the read outcome; here that is a failure to read.
    QVERIFY(AppDiagnostics::buildReport(sources).contains(
        u"  - Assinatura do app: não consegui ler a assinatura\n"_s));
}

void tst_AppDiagnostics::permissionsAndModules()
{
    MemoryUserDefaults defaults;
    ModuleRegistry registry {ModuleSettingsStore(defaults)};
    FakeModule notes({ModuleID(u"notas"_s), u"Notas"_s, u"note.text"_s, {}, true, CardSize::medium});
    FakeModule calculator({ModuleID(u"calculadora"_s), u"Calculadora"_s, u"x"_s, {}, true, CardSize::small});
    QVERIFY(registry.registerModule(&notes));
    QVERIFY(registry.registerModule(&calculator));
    // Disabling calculadora turns its Módulos line to desligado while Notas stays ligado, in
    // registration order.
    registry.setEnabled(false, ModuleID(u"calculadora"_s));
    ShellPreferences prefs;
    SimPermissions permissions;
    permissions.trusted = false;
    // Two automation entries with their codes; a third app absent from this map still gets a line,
    // at perms[8], with its own code.
    permissions.automation = {{u"com.spotify.client"_s, -1743}, {u"com.apple.Music"_s, 0}};
    SimLoginItem login;
    login.currentStatus = LoginItemStatus::notFound;
    // The build field is an empty QString, which the version line prints as "(?)".
    const QString report = AppDiagnostics::buildReport({registry, prefs, permissions, login, u"autorizado"_s,
        u"0.1.0"_s, QString(), u"Debian 12"_s, u"aarch64"_s, u"/usr/bin/orvi"_s, u"app.orvi.Orvi"_s});
    QVERIFY(report.contains(u"\nVersão do app: 0.1.0 (?)\nSistema: Debian 12\nArquitetura: aarch64\n"_s));
    QCOMPARE(section(report, u"Telas:"_s), QStringList {u"  - Pílula: diagnóstico por tela"_s});
    const QStringList perms = section(report, u"Permissões:"_s);
    // Nine lines in a fixed order; perms[1] is left unchecked.
    QCOMPARE(perms.size(), 9);
    QCOMPARE(perms[0], u"  - Acessibilidade: não concedida"_s);
    // A path under /usr/bin is classified as the system prefix.
    QCOMPARE(perms[2], u"  - Caminho do app: /usr/bin/orvi (prefixo do sistema); id do app app.orvi.Orvi"_s);
    QCOMPARE(perms[3], u"  - Notificações: autorizado"_s);
    QCOMPARE(perms[4], u"  - Automação Spotify: NEGADO pelo usuário (-1743)"_s);
    QCOMPARE(perms[5], u"  - Automação Música: permitido (0)"_s);
    QCOMPARE(perms[6], u"  - Pasta: não verificável sem tentar acessar"_s);
    QCOMPARE(perms[7],
        u"  - Abrir no login: o Linux não encontrou o app (rode a partir de uma pasta fixa, como /usr/local/bin)"_s);
    QCOMPARE(perms[8], u"  - Automação Safari: ainda não perguntado (-1744)"_s);
    QCOMPARE(section(report, u"Módulos:"_s),
        QStringList({u"  - Notas: ligado; 12 itens"_s, u"  - Calculadora: desligado; 12 itens"_s}));
}

void tst_AppDiagnostics::whatLinuxLacksIsLeftOutAndNamed()
{
    MemoryUserDefaults defaults;
    ModuleRegistry registry {ModuleSettingsStore(defaults)};
    ShellPreferences prefs;
    SimPermissions permissions;
    SimLoginItem login;
    AppDiagnostics::Sources sources {registry, prefs, permissions, login, u"autorizado"_s, u"0.1.0"_s,
        QString(), u"Debian 12"_s, u"x86_64"_s, u"/home/ana/.local/bin/orvi"_s, u"app.orvi.Orvi"_s};
    // With linuxDesktop features, lines that have no counterpart on the system are dropped and
    // named together in one line.
    sources.features = PlatformFeatures::linuxDesktop({});
    sources.buildSDK = u"Qt 6.4.2"_s;
    // The home folder decides that a path under its .local counts as the user prefix.
    sources.home = u"/home/ana"_s;
    // Missing pose images append "(arquivos ausentes)" to the Tolpa part of the shell line.
    sources.tolpaImagesMissing = true;
    const QString report = AppDiagnostics::buildReport(sources);
    // Only four permission lines remain: path, notifications, login item and the summary of what
    // is left out.
    QCOMPARE(section(report, u"Permissões:"_s),
        (QStringList {
            u"  - Caminho do app: /home/ana/.local/bin/orvi (prefixo do usuário (~/.local)); id do app "
            u"app.orvi.Orvi"_s,
            u"  - Notificações: autorizado"_s,
            u"  - Abrir no login: desligado"_s,
            u"  - Sem equivalente neste sistema: permissões de privacidade por programa (acessibilidade, "
            u"controle de players, pastas); um app de música do sistema controlado por script; leitura das "
            u"abas do navegador pelo script do próprio navegador; assinatura de código do programa"_s,
        }));
    QVERIFY(report.contains(u"\nModo da casca: global=automatic, abre por hover, esconde em tela cheia=sim, "
                            u"estilo=automatic, fechado=solidBlack, Tolpa=ligado (arquivos ausentes)\n"_s));
    QCOMPARE(section(report, u"Aparência:"_s),
        QStringList {u"  - Abas: fallback material (cápsula própria, sem vidro nativo e sem contorno). Build "
                     u"com vidro nativo: não; sistema com vidro: não; SDK: Qt 6.4.2"_s});
    // The signature is never read where there is none.
    QVERIFY(!report.contains(u"Assinatura"_s));
}

void tst_AppDiagnostics::programLocation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    // The id field is empty in programLocation's Sources and prints as "?".
    const QString id = u"; id do app ?"_s;
    // A path under the home folder inside a build/ directory is read as the project's build
    // folder.
    QTest::newRow("build folder")
        << u"/home/ana/src/orvi/build/release/bin/orvi"_s
        << u"/home/ana/src/orvi/build/release/bin/orvi (pasta de build do projeto)"_s + id;
    QTest::newRow("user prefix") << u"/home/ana/.local/bin/orvi"_s
                                 << u"/home/ana/.local/bin/orvi (prefixo do usuário (~/.local))"_s + id;
    QTest::newRow("system prefix") << u"/usr/local/bin/orvi"_s
                                   << u"/usr/local/bin/orvi (prefixo do sistema)"_s + id;
    QTest::newRow("opt") << u"/opt/orvi/bin/orvi"_s << u"/opt/orvi/bin/orvi (pasta /opt)"_s + id;
    QTest::newRow("temporary") << u"/tmp/orvi"_s << u"/tmp/orvi (local temporário)"_s + id;
    // Any path matching none of the known places falls to "outro local".
    QTest::newRow("elsewhere") << u"/srv/orvi"_s << u"/srv/orvi (outro local)"_s + id;
}

void tst_AppDiagnostics::programLocation()
{
    QFETCH(QString, path);
    QFETCH(QString, line);
    MemoryUserDefaults defaults;
    ModuleRegistry registry {ModuleSettingsStore(defaults)};
    ShellPreferences prefs;
    SimPermissions permissions;
    SimLoginItem login;
    // Every text field is empty except the program path.
    AppDiagnostics::Sources sources {
        registry, prefs, permissions, login, {}, {}, {}, {}, {}, path, QString()};
    sources.features = PlatformFeatures::linuxDesktop({});
    sources.home = u"/home/ana"_s;
    // value(0) yields an empty string when the section is missing, so the compare fails instead of
    // reading out of range.
    QCOMPARE(section(AppDiagnostics::buildReport(sources), u"Permissões:"_s).value(0),
        u"  - Caminho do app: "_s + line);
}

void tst_AppDiagnostics::shellModeLine()
{
    ShellPreferences prefs;
    // ShellPreferences defaults as the line prints them.
    QCOMPARE(AppDiagnostics::shellModeLine(prefs),
        u"global=automatic, abre por hover, esconde em tela cheia=sim, estilo=automatic, fechado=solidBlack, "
        u"Tolpa=ligado"_s);
    // Every field is changed so each part of the line is seen in its other state.
    prefs.styleMode = ShellStyleMode::pill;
    prefs.openTrigger = OpenTrigger::click;
    prefs.hideInFullScreen = false;
    prefs.surfaceStyle = SurfaceStylePreference::solid;
    prefs.closedSurface = ClosedSurfacePreference::matchPanel;
    prefs.tolpaEnabled = false;
    QCOMPARE(AppDiagnostics::shellModeLine(prefs),
        u"global=pill, abre por clique, esconde em tela cheia=não, estilo=solid, fechado=matchPanel, "
        u"Tolpa=desligado"_s);
    // A pose image that did not load is told whether the mascot is on or off.
    QCOMPARE(AppDiagnostics::shellModeLine(prefs, true),
        u"global=pill, abre por clique, esconde em tela cheia=não, estilo=solid, fechado=matchPanel, "
        u"Tolpa=desligado (arquivos ausentes)"_s);
}

void tst_AppDiagnostics::buildSDKText_data()
{
    QTest::addColumn<QString>("sdk");
    QTest::addColumn<QString>("text");
    // Shared by the rows that carry no usable SDK text.
    const QString unknown = u"SDK: desconhecido (o build não gravou com que Qt foi feito)"_s;
    QTest::newRow("known") << u"Qt 6.4.2"_s << u"SDK: Qt 6.4.2"_s;
    QTest::newRow("empty") << QString() << unknown;
    // A value still in $(...) form counts as unknown, just like an empty one.
    QTest::newRow("unexpanded variable") << u"$(SDK_VERSION)"_s << unknown;
}

void tst_AppDiagnostics::buildSDKText()
{
    QFETCH(QString, sdk);
    QFETCH(QString, text);
    QCOMPARE(AppDiagnostics::buildSDKText(sdk), text);
}

void tst_AppDiagnostics::loginItemTexts_data()
{
    QTest::addColumn<LoginItemStatus>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("off") << LoginItemStatus::notRegistered << u"desligado"_s;
    QTest::newRow("on") << LoginItemStatus::enabled << u"ligado"_s;
    QTest::newRow("approval")
        << LoginItemStatus::requiresApproval
        << u"precisa ser aprovado nas configurações de início de sessão da área de trabalho"_s;
}

void tst_AppDiagnostics::loginItemTexts()
{
    QFETCH(LoginItemStatus, status);
    QFETCH(QString, text);
    // Each status maps to a fixed phrase; requiresApproval points at the desktop's session
    // start-up settings.
    QCOMPARE(AppDiagnostics::loginItemText(status), text);
}

QTEST_GUILESS_MAIN(tst_AppDiagnostics)
#include "tst_AppDiagnostics.moc"
