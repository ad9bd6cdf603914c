/*
 * Checks ScreenDebugFormatter, which builds a one-line debug summary per screen from a
 * ScreenDebugSnapshot. Its number formatting does not depend on the process locale: whole values
 * print as integers and other values print one decimal with a dot, with rects and the full line
 * built on those rules. The first test checks the locale the process runs under, which the number
 * rows rely on.
 */
#include "core/Shell/ScreenDebugFormatter.hpp"

#include <QLocale>
#include <QTest>
#include <cmath>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ScreenDebugFormatter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsUnderBrazilianLocale();
    void number_data();
    void number();
    void rectText();
    void line();
    void lineWithoutPanel();
};

void tst_ScreenDebugFormatter::runsUnderBrazilianLocale()
{
    // The test fails unless the process uses a comma decimal point. That makes a dot in number()
    // output evidence that the formatter ignores the locale.
    QCOMPARE(QLocale().decimalPoint(), u","_s);
}

void tst_ScreenDebugFormatter::number_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Whole values print as integers, and -0.0 prints as plain 0 without a sign.
    QTest::newRow("whole") << 24.0 << u"24"_s;
    QTest::newRow("negative whole") << -3.0 << u"-3"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("one decimal with a dot") << 37.5 << u"37.5"_s;
    // 0.25 is exact in binary, so rounding to one decimal is a true tie that goes to the even
    // digit, giving 0.2. A value that is not whole keeps one decimal even when it is zero, so
    // 36.96 prints 37.0.
    QTest::newRow("rounds like %.1f, ties to even") << 0.25 << u"0.2"_s;
    QTest::newRow("keeps the zero decimal when not whole") << 36.96 << u"37.0"_s;
    // The integer form applies only within the 64-bit range. -2^63 fits and prints without
    // decimals, while 2^63 is one past the largest value and falls back to one decimal.
    QTest::newRow("lowest 64-bit integer") << -9223372036854775808.0 << u"-9223372036854775808"_s;
    QTest::newRow("2^63 is past the range") << 9223372036854775808.0 << u"9223372036854775808.0"_s;
    // Non-finite values print in lowercase, as printf does.
    QTest::newRow("not a number") << qQNaN() << u"nan"_s;
    QTest::newRow("infinite") << -qInf() << u"-inf"_s;
}

void tst_ScreenDebugFormatter::number()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ScreenDebugFormatter::number(value), text);
}

void tst_ScreenDebugFormatter::rectText()
{
    QCOMPARE(ScreenDebugFormatter::rectText({0, 0, 1512, 982}), u"x=0 y=0 1512x982"_s);
    // rectText prints x, y, then width x height, each through number(), so negatives and halves
    // come out the same way as in number.
    QCOMPARE(ScreenDebugFormatter::rectText({-1920, -0.5, 1920, 1080.5}), u"x=-1920 y=-0.5 1920x1080.5"_s);
}

void tst_ScreenDebugFormatter::line()
{
    // Fields join with "; " in a fixed order, flags map to fixed words and rects go through
    // rectText.
    const ScreenDebugSnapshot snapshot {
        .name = u"Tela embutida"_s,
        .frame = {0, 0, 1512, 982},
        .visibleFrame = {0, 0, 1512, 945},
        .safeAreaTop = 32,
        .scale = 2,
        .hasNotch = true,
        .effectiveStyle = ShellStyle::pill,
        .isNotchFallback = false,
        .panelExists = true,
        .panelShown = true,
        .panelVisible = false,
        .panelFrame = Rect {711, 918.5, 90, 27.5},
        .zone = Rect {705, 920, 102, 63},
        .hiddenByFullScreen = false,
        .hiddenByUser = true,
    };
    QCOMPARE(ScreenDebugFormatter::line(snapshot),
        u"Tela embutida: com recorte de câmera; modo efetivo pílula; frame x=0 y=0 1512x982; área visível "
        u"x=0 y=0 1512x945; margem segura do topo 32; escala 2x; painel existe: sim; painel mostrado: sim; "
        u"janela visível: "
        u"não; frame do painel x=711 y=918.5 90x27.5; zona de ativação x=705 y=920 102x63; oculto por tela "
        u"cheia: não; oculto pelo usuário: sim"_s);
}

void tst_ScreenDebugFormatter::lineWithoutPanel()
{
    // With isNotchFallback set and the notch style, a parenthetical is added after the style name.
    // Absent rects print a dash.
    const ScreenDebugSnapshot snapshot {
        .name = u"DELL U2720Q"_s,
        .frame = {1512, 0, 2560, 1440},
        .visibleFrame = {1512, 0, 2560, 1415},
        .safeAreaTop = 0,
        .scale = 1.5,
        .hasNotch = false,
        .effectiveStyle = ShellStyle::notch,
        .isNotchFallback = true,
        .panelExists = false,
        .panelShown = false,
        .panelVisible = false,
        .panelFrame = std::nullopt,
        .zone = std::nullopt,
        .hiddenByFullScreen = true,
        .hiddenByUser = false,
    };
    QCOMPARE(ScreenDebugFormatter::line(snapshot),
        u"DELL U2720Q: sem recorte de câmera; modo efetivo colada ao topo (sem recorte de câmera: uma barra "
        u"colada ao centro do topo); frame x=1512 y=0 2560x1440; área visível x=1512 y=0 2560x1415; margem "
        u"segura do topo 0; escala 1.5x; "
        u"painel existe: não; painel mostrado: não; janela visível: não; frame do painel —; zona de "
        u"ativação —; oculto por tela cheia: sim; oculto pelo usuário: não"_s);
}

QTEST_GUILESS_MAIN(tst_ScreenDebugFormatter)
#include "tst_ScreenDebugFormatter.moc"
