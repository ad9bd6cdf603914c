/*
 * Checks the diagnostics around the pill panel. StyleReason gives the fixed reason texts for a
 * screen's style, and PillGuard lists what keeps a screen's panel from being created or shown,
 * given a PillGuardInput. PillDiagnosticsFormatter turns a PillScreenDiagnostics record into
 * report lines and joins several screens into one text. Expected strings are compared exactly, so
 * wording, separators and order in the output are all part of the contract.
 */
#include "core/Shell/PillDiagnosticsFormatter.hpp"
#include "core/Shell/PillGuard.hpp"
#include "core/Shell/StyleReason.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registering these as metatypes lets them serve as QTest data columns.
Q_DECLARE_METATYPE(orvi::PillGuardInput)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// Screen frame shared by every guard row. The shown panel's collapsed frame lies within it.
const Rect screen {0, 0, 1512, 982};

// Baseline with a created panel, a 90x24 frame inside the screen and ordered front. It gives no
// blockers, so each row that edits it shows the effect of exactly that edit.
PillGuardInput shownPanel()
{
    return {true, Rect {711, 922, 90, 24}, screen, true, false, false, true, false};
}

// Blocker texts shared by several rows; the guard's output must match them character for
// character.
const QString notCreated = u"o painel desta tela não foi criado"_s;
const QString notOrdered = u"painel ainda não foi ordenado à frente"_s;
const QString byUser = u"oculto pelo usuário (Ocultar agora)"_s;
const QString byFullScreen
    = u"oculto: o app da frente parece estar em tela cheia nesta tela (opção \"ocultar em tela cheia\")"_s;
const QString byMissionControl = u"oculto: visão geral aberta (volta sozinha ao fechar)"_s;
const QString outside = u"frame recolhido fora do frame da tela"_s;
} // namespace

class tst_PillDiagnostics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void styleReasonTexts();
    void blockers_data();
    void blockers();
    void screenBlockers();
    void lines();
    void linesWithoutPanel();
    void topPanelText_data();
    void topPanelText();
    void text();
};

void tst_PillDiagnostics::styleReasonTexts()
{
    QCOMPARE(StyleReason::screenOverride(ShellStyle::pill).text(), u"ajuste DESTA tela = Pílula"_s);
    QCOMPARE(StyleReason::screenOverride(ShellStyle::notch).text(), u"ajuste DESTA tela = Colada ao topo"_s);
    QCOMPARE(StyleReason::generalMode(ShellStyle::notch).text(),
        u"modo geral = Sempre colada ao topo (sem ajuste desta tela)"_s);
    QCOMPARE(StyleReason::generalMode(ShellStyle::pill).text(),
        u"modo geral = Sempre pílula (sem ajuste desta tela)"_s);
    QCOMPARE(
        StyleReason::automatic(true).text(), u"automático: recorte de câmera detectado → colada ao topo"_s);
    QCOMPARE(StyleReason::automatic(false).text(), u"automático: tela sem recorte de câmera → pílula"_s);
}

void tst_PillDiagnostics::blockers_data()
{
    QTest::addColumn<PillGuardInput>("input");
    QTest::addColumn<QStringList>("blockers");
    // Copies the baseline and applies one edit, so each row differs from the shown panel only in
    // what it names.
    auto with = [](auto change) {
        PillGuardInput input = shownPanel();
        change(input);
        return input;
    };
    QTest::newRow("nothing blocks") << shownPanel() << QStringList {};
    // Without a panel, every hidden reason is still listed after the not-created text, in the
    // order user, full screen, overview.
    QTest::newRow("no panel, with hidden reasons") << PillGuardInput {false, std::nullopt, screen, false,
        true, true, true, true} << QStringList {notCreated, byUser, byFullScreen, byMissionControl};
    // Not being ordered front is not reported when the panel was never created.
    QTest::newRow("no panel alone is never 'not ordered'") << PillGuardInput {false, std::nullopt, screen,
        false, false, false, true, false} << QStringList {notCreated};
    QTest::newRow("panel without a frame") << with([](auto &i) { i.collapsedFrame.reset(); })
                                           << QStringList {u"frame recolhido não calculado"_s};
    QTest::newRow("zero size") << with([](auto &i) {
        i.collapsedFrame = Rect {711, 922, 0, 24};
    }) << QStringList {u"tamanho recolhido zero ou negativo"_s};
    // The frame may stick out of the screen by less than half a point: x -0.4 passes and x -0.6
    // fails. The bottom edge at 958 + 24.4 = 982.4 is also tolerated.
    QTest::newRow("0.4 pt outside is accepted") << with([](auto &i) {
        i.collapsedFrame = Rect {-0.4, 958, 90, 24.4};
    }) << QStringList {};
    QTest::newRow("0.6 pt outside is not") << with([](auto &i) {
        i.collapsedFrame = Rect {-0.6, 958, 90, 24};
    }) << QStringList {outside};
    // The full-screen flag blocks only while the preference is on; with the preference off it adds
    // nothing.
    QTest::newRow("full screen while the option is off")
        << with([](auto &i) { i.hiddenByFullScreen = true, i.hideInFullScreenPref = false; })
        << QStringList {};
    QTest::newRow("not ordered in, nothing else")
        << with([](auto &i) { i.orderedFront = false; }) << QStringList {notOrdered};
    // When the panel is hidden by the user, the not-ordered text is dropped and only the user
    // reason remains.
    QTest::newRow("not ordered in, hidden by the user")
        << with([](auto &i) { i.orderedFront = false, i.hiddenByUser = true; }) << QStringList {byUser};
}

void tst_PillDiagnostics::blockers()
{
    QFETCH(PillGuardInput, input);
    QFETCH(QStringList, blockers);
    QCOMPARE(PillGuard::blockers(input), blockers);
}

void tst_PillDiagnostics::screenBlockers()
{
    PillGuardInput input = shownPanel();
    input.hiddenByMissionControl = true;
    // With both flags true, one screen-level text comes before the panel blockers and one after
    // them. With both false and a shown panel the list is empty.
    QCOMPARE(PillGuard::screenBlockers(input, true, true),
        (QStringList {u"tela fora de \"Mostrar em\" (sem painel de propósito)"_s, byMissionControl,
            u"a janela NÃO está dentro do frame desta tela"_s}));
    QCOMPARE(PillGuard::screenBlockers(shownPanel(), false, false), QStringList {});
}

void tst_PillDiagnostics::lines()
{
    // Every field is filled so that each report line appears. Whole numbers print without decimals
    // (2x, level 27) and fractional ones keep them (918.5).
    PillScreenDiagnostics d;
    d.displayID = 1;
    d.name = u"Tela Retina"_s;
    d.frame = screen;
    d.visibleFrame = {0, 0, 1512, 945};
    d.safeInsetTop = 32;
    d.scale = 2;
    d.hasNotch = true;
    d.effectiveStyle = ShellStyle::pill;
    d.styleReason = StyleReason::screenOverride(ShellStyle::pill).text();
    d.panelCreated = true;
    d.levelRaw = 27;
    d.collectionBehavior = u"todas as áreas de trabalho+sempre acima"_s;
    d.panelFrame = Rect {711, 918.5, 90, 27.5};
    d.collapsedFrame = Rect {711, 922, 90, 24};
    d.expandedFrame = Rect {496, 626, 520, 320};
    d.hoverZone = Rect {705, 920, 102, 63};
    d.orderedFront = true;
    d.windowVisible = true;
    // occlusionVisible false prints the covered wording, while left unset, as in
    // linesWithoutPanel, it prints the unknown wording. The field therefore tells unset apart from
    // false.
    d.occlusionVisible = false;
    d.lastHover = u"nenhum hover registrado"_s;
    d.recreateCount = 2;
    d.blockers = {byUser, byMissionControl};
    // This text is printed as given after the top-bar label on the third line; when it is empty
    // the line is left out.
    d.topPanelText = u"37 px (área de trabalho do desktop); topo da janela da cápsula a 36 px da borda"_s;
    QCOMPARE(PillDiagnosticsFormatter::lines(d),
        (QStringList {
            u"Tela Tela Retina (id 1): com recorte de câmera, escala 2x"_s,
            u"  frame x=0 y=0 1512x982; área visível x=0 y=0 1512x945; margens seguras: topo 32 esq 0 base 0 dir 0"_s,
            u"  barra do topo: 37 px (área de trabalho do desktop); topo da janela da cápsula a 36 px da borda"_s,
            u"  modo efetivo: Pílula — ajuste DESTA tela = Pílula"_s,
            u"  painel criado: sim; nível 27; estados da janela todas as áreas de trabalho+sempre acima"_s,
            u"  frame recolhido x=711 y=922 90x24; expandido x=496 y=626 520x320; zona de hover x=705 y=920 102x63"_s,
            u"  janela agora x=711 y=918.5 90x27.5; ordenada à frente: sim; visível: sim; oclusão: coberta/oculta"_s,
            u"  último hover: nenhum hover registrado; painéis recriados: 2 vezes"_s,
            u"  o que bloqueia a criação/exibição: oculto pelo usuário (Ocultar agora); oculto: visão geral "
            u"aberta (volta sozinha ao fechar)"_s,
        }));
}

void tst_PillDiagnostics::linesWithoutPanel()
{
    // Only name, frames, scale and style are set. The id, the level and the top-bar line drop out,
    // rects print a dash, flags print no, and an empty blocker list prints a nothing-found line.
    PillScreenDiagnostics d;
    d.name = u"LG"_s;
    d.frame = {-1920, 0, 1920, 1080};
    d.visibleFrame = {-1920, 0, 1920, 1055};
    d.scale = 1.5;
    d.effectiveStyle = ShellStyle::notch;
    d.styleReason = StyleReason::generalMode(ShellStyle::notch).text();
    d.collectionBehavior = u"—"_s;
    d.lastHover = u"nenhum hover registrado"_s;
    const QStringList lines = PillDiagnosticsFormatter::lines(d);
    QCOMPARE(lines.size(), 8); // no menu-bar line while its text is empty
    QCOMPARE(lines[0], u"Tela LG: sem recorte de câmera, escala 1.5x"_s);
    QCOMPARE(lines[2],
        u"  modo efetivo: Colada ao topo — modo geral = Sempre colada ao topo (sem ajuste desta tela)"_s);
    QCOMPARE(lines[3], u"  painel criado: não; estados da janela —"_s);
    QCOMPARE(lines[4], u"  frame recolhido —; expandido —; zona de hover —"_s);
    QCOMPARE(lines[5], u"  janela agora —; ordenada à frente: não; visível: não; oclusão: desconhecida"_s);
    QCOMPARE(lines[7], u"  o que bloqueia a criação/exibição: nada encontrado"_s);
}

void tst_PillDiagnostics::topPanelText_data()
{
    QTest::addColumn<double>("topPanel");
    QTest::addColumn<std::optional<double>>("pillTop");
    QTest::addColumn<QString>("text");
    // Rows cover a nonzero top bar, no top bar with its own wording, and a missing pill top
    // printed as a dash. The two halves are formatted independently.
    QTest::newRow("GNOME's top bar, the pill below it")
        << 32.0 << std::optional<double>(32)
        << u"32 px (área de trabalho do desktop); topo da janela da cápsula a 32 px da borda"_s;
    QTest::newRow("no panel")
        << 0.0 << std::optional<double>(0)
        << u"nenhuma (a área de trabalho começa na borda); topo da janela da cápsula a 0 px da borda"_s;
    QTest::newRow("no window")
        << 24.0 << std::optional<double>()
        << u"24 px (área de trabalho do desktop); topo da janela da cápsula a — da borda"_s;
}

void tst_PillDiagnostics::topPanelText()
{
    QFETCH(double, topPanel);
    QFETCH(std::optional<double>, pillTop);
    QFETCH(QString, text);
    QCOMPARE(PillDiagnosticsFormatter::topPanelText(topPanel, pillTop), text);
}

void tst_PillDiagnostics::text()
{
    const QString display = u"Mostrar em=todas, telas ativas=0/0, tela escolhida=—"_s;
    // With no screens, a single none-found line follows the display line.
    QCOMPARE(PillDiagnosticsFormatter::text(display, {}), display + u"\nNenhuma tela encontrada."_s);
    PillScreenDiagnostics d;
    d.name = u"A"_s;
    // Each of the two screens gives 8 lines, since its top-bar text is empty. With the display
    // line that makes 17 lines joined by 16 newlines, with none trailing.
    const QString text = PillDiagnosticsFormatter::text(display, {d, d});
    QCOMPARE(text.count(u'\n'), 16);
    QVERIFY(!text.endsWith(u'\n'));
    QVERIFY(text.startsWith(display + u"\nTela A: "_s));
}

QTEST_GUILESS_MAIN(tst_PillDiagnostics)
#include "tst_PillDiagnostics.moc"
