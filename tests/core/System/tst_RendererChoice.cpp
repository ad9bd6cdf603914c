/*
 * Checks RendererChoice::choose, which takes the QT_QUICK_BACKEND and QSG_RHI_BACKEND values, the
 * OpenGL software switch, the Gallium driver name, the Qt platform, and whether the X server
 * offers direct rendering. It returns a RendererDecision with a renderer and a reason text. The
 * rows set the precedence: either explicit backend variable wins and the decision is not software.
 * Then, only on xcb, software is chosen when direct rendering is missing or a software rasterizer
 * is asked for.
 */
#include "core/System/RendererChoice.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_RendererChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
    void theReasonSaysWhy();
};

void tst_RendererChoice::choose_data()
{
    QTest::addColumn<QString>("quickBackend");
    QTest::addColumn<QString>("rhiBackend");
    QTest::addColumn<QString>("alwaysSoftware");
    QTest::addColumn<QString>("gallium");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("software");

    QTest::newRow("a graphics card behind X")
        << u""_s << u""_s << u""_s << u""_s << u"xcb"_s << true << false;
    // Without direct rendering OpenGL would only be a software rasterizer, so the software
    // renderer is chosen.
    QTest::newRow("no direct rendering (Xvfb, a VM)")
        << u""_s << u""_s << u""_s << u""_s << u"xcb"_s << false << true;
    // The switch counts only when set to 1; 0 leaves hardware rendering.
    QTest::newRow("OpenGL asked in software")
        << u""_s << u""_s << u"1"_s << u""_s << u"xcb"_s << true << true;
    QTest::newRow("OpenGL software switch off")
        << u""_s << u""_s << u"0"_s << u""_s << u"xcb"_s << true << false;
    // llvmpipe as the Gallium driver asks for software, while a hardware driver name does not.
    QTest::newRow("llvmpipe asked") << u""_s << u""_s << u""_s << u"llvmpipe"_s << u"xcb"_s << true << true;
    QTest::newRow("a hardware gallium driver")
        << u""_s << u""_s << u""_s << u"radeonsi"_s << u"xcb"_s << true << false;
    QTest::newRow("QT_QUICK_BACKEND wins")
        << u"rhi"_s << u""_s << u""_s << u""_s << u"xcb"_s << false << false;
    // An explicit QT_QUICK_BACKEND keeps the decision off software even when it names software,
    // and the reason then cites the variable.
    QTest::newRow("QT_QUICK_BACKEND software")
        << u"software"_s << u""_s << u""_s << u""_s << u"xcb"_s << true << false;
    // QSG_RHI_BACKEND outranks the software switch and missing direct rendering.
    QTest::newRow("QSG_RHI_BACKEND wins")
        << u""_s << u"opengl"_s << u"1"_s << u""_s << u"xcb"_s << false << false;
    // Off X11 the direct-rendering fact is not used, so its false value does not lead to software.
    QTest::newRow("not X11") << u""_s << u""_s << u""_s << u""_s << u"offscreen"_s << false << false;
}

void tst_RendererChoice::choose()
{
    QFETCH(QString, quickBackend);
    QFETCH(QString, rhiBackend);
    QFETCH(QString, alwaysSoftware);
    QFETCH(QString, gallium);
    QFETCH(QString, platform);
    QFETCH(bool, direct);
    QFETCH(bool, software);
    const RendererDecision decision
        = RendererChoice::choose({quickBackend, rhiBackend, alwaysSoftware, gallium, platform, direct});
    QCOMPARE(decision.renderer == RendererDecision::Renderer::software, software);
}

void tst_RendererChoice::theReasonSaysWhy()
{
    // Each branch gives its own reason text, so the reason shows which rule decided.
    QCOMPARE(RendererChoice::choose({{}, {}, {}, {}, u"xcb"_s, false}).reason,
        u"renderização em software: o servidor X não oferece renderização direta, e o OpenGL seria só um rasterizador em software"_s);
    QCOMPARE(RendererChoice::choose({u"software"_s, {}, {}, {}, u"xcb"_s, false}).reason,
        u"renderização escolhida por QT_QUICK_BACKEND (software)"_s);
    QCOMPARE(RendererChoice::choose({{}, {}, {}, {}, u"xcb"_s, true}).reason,
        u"renderização por OpenGL: o servidor X oferece renderização direta"_s);
}

QTEST_APPLESS_MAIN(tst_RendererChoice)
#include "tst_RendererChoice.moc"
