/*
 * Loads the DesignGallery.qml scene once into a QQuickView and checks the design components in it.
 * The checks cover colour tokens, tab chips, the empty state, plain-text labels, surface
 * rendering, reduced transparency and icon-button hit areas, and the last test saves a screenshot.
 * Every test function shares the one view, so tests that change a property set it back before they
 * end. Accessibility comes from a SimAccessibilitySettings that OrviAccessibility follows for the
 * whole run.
 */
#include "app/Support/OrviAccessibility.hpp"
#include "app/Support/OrviEnvironment.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"
#include "support/QuickViewProbe.hpp"
#include "support/TestScene.hpp"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Reads a colour-valued property by name, "color" unless another is given, e.g. a chip's
// "foreground".
QColor colorOf(const QObject *o, const char *property = "color")
{
    return o->property(property).value<QColor>();
}

// Builds white with the given alpha, which is the form every expected token colour takes here.
QColor white(double alpha)
{
    QColor c(Qt::white);
    c.setAlphaF(float(alpha));
    return c;
}

// Colours match when their RGBA values are equal, or when the RGB parts are equal and the alphas
// differ by under 0.01. The second case allows for rounding, since 0.65 becomes 165.75 on an 8-bit
// channel.
bool sameColor(const QColor &a, const QColor &b)
{
    return a.rgba() == b.rgba() || (qAbs(a.alphaF() - b.alphaF()) < 0.01 && a.rgb() == b.rgb());
}

} // namespace

class tst_DesignSystem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void tokens();
    void tabChipsShowTheirSelection();
    void emptyStateShowsItsButtonOnlyWithTitleAndAction();
    void outsideTextIsPlain();
    void surfacesHandTheirRenderingDown();
    void reduceTransparencyMakesEverySurfaceSolid();
    void iconButtonsTakeClicksInsideTheirCircle();
    void keepsAScreenshot();

private:
    // Searches every object under the scene root by objectName; a missing name logs a warning and
    // returns null, so the caller's check fails.
    QObject *find(const char *name) const
    {
        auto *o = m_view->rootObject()->findChild<QObject *>(QString::fromLatin1(name));
        if (!o)
            qWarning("no %s", name);
        return o;
    }

    SimAccessibilitySettings m_accessibility;
    std::unique_ptr<QQuickView> m_view;
};

void tst_DesignSystem::initTestCase()
{
    // Set before the view exists and released in cleanupTestCase only after the view is destroyed,
    // so the scene never runs without these settings.
    OrviAccessibility::shared()->follow(&m_accessibility);
    m_view = std::make_unique<QQuickView>();
    m_view->setColor(Qt::black);
    QString error;
    QVERIFY2(test::showTestScene(*m_view, u"DesignGallery.qml"_s, &error), qPrintable(error));
}

void tst_DesignSystem::cleanupTestCase()
{
    m_view.reset();
    OrviAccessibility::shared()->follow(nullptr);
}

void tst_DesignSystem::tokens()
{
    QQmlComponent component(m_view->engine());
    component.setData(
        "import QtQuick\nimport Orvi\nQtObject { property var c: [OrviColor.primary, OrviColor.secondary, "
        "OrviColor.tertiary, OrviColor.hairline, OrviColor.fill, OrviColor.fillHover] }",
        QUrl());
    std::unique_ptr<QObject> o(component.create());
    QVERIFY2(o, qPrintable(component.errorString()));
    const QVariantList colors = o->property("c").toList();
    // Expected alphas in the same order as the token list: primary 1, secondary 0.65, tertiary
    // 0.45, hairline 0.12, fill 0.10, fillHover 0.20.
    const double alphas[] = {1, 0.65, 0.45, 0.12, 0.10, 0.20};
    QCOMPARE(colors.size(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(sameColor(colors[i].value<QColor>(), white(alphas[i])), qPrintable(QString::number(i)));
}

void tst_DesignSystem::tabChipsShowTheirSelection()
{
    auto *home = qobject_cast<QQuickItem *>(find("homeChip"));
    auto *music = qobject_cast<QQuickItem *>(find("musicChip"));
    auto *longChip = qobject_cast<QQuickItem *>(find("clipboardChip"));
    QVERIFY(home && music && longChip);
    QVERIFY(sameColor(colorOf(home, "foreground"), white(1)));
    QVERIFY(sameColor(colorOf(music, "foreground"), white(0.65)));
    QVERIFY(home->findChild<QQuickItem *>(u"selector"_s)->isVisible());
    QVERIFY(!music->findChild<QQuickItem *>(u"selector"_s)->isVisible());

    // A long title is never cut: the chip is as wide as its text.
    auto *title = longChip->findChild<QQuickItem *>(u"title"_s);
    QVERIFY(title->property("truncated").toBool() == false);
    // The chip must be at least 20 wider than its title's implicit width.
    QVERIFY(longChip->width() >= title->property("implicitWidth").toReal() + 20);

    // Clicking selects through the chip's action; the bar flips isSelected.
    QSignalSpy clicked(music, SIGNAL(clicked()));
    test::clickNow(m_view.get(), music);
    QCOMPARE(clicked.count(), 1);
    // isSelected is flipped by hand, and both chips are restored at the end so later tests again
    // see home selected.
    music->setProperty("isSelected", true);
    home->setProperty("isSelected", false);
    QVERIFY(sameColor(colorOf(music, "foreground"), white(1)));
    // QTRY is needed because the selector hides only after its fade ends, not at once.
    QTRY_VERIFY(!home->findChild<QQuickItem *>(u"selector"_s)->isVisible());
    home->setProperty("isSelected", true);
    music->setProperty("isSelected", false);
}

void tst_DesignSystem::emptyStateShowsItsButtonOnlyWithTitleAndAction()
{
    QObject *empty = find("empty");
    QVERIFY(empty);
    auto *button = empty->findChild<QQuickItem *>(u"action"_s);
    QVERIFY(button->parentItem()->isVisible());
    QCOMPARE(button->property("text").toString(), u"Abrir Ajustes"_s);
    test::clickNow(m_view.get(), button);
    // The gallery's panel counts triggered actions, so one click on the button gives 1.
    QCOMPARE(find("panel")->property("actions").toInt(), 1);

    const QVariant action = empty->property("action");
    // Clearing either actionTitle or action hides the button's parent; the original action is
    // saved first and put back afterwards.
    empty->setProperty("actionTitle", QVariant());
    QVERIFY(!button->parentItem()->isVisible());
    empty->setProperty("actionTitle", u"Abrir Ajustes"_s);
    empty->setProperty("action", QVariant());
    QVERIFY(!button->parentItem()->isVisible());
    empty->setProperty("action", action);
    QVERIFY(button->parentItem()->isVisible());

    // The detail wraps, centred, and is never cut vertically.
    auto *detail = empty->findChild<QQuickItem *>(u"detail"_s);
    QVERIFY(detail->property("lineCount").toInt() > 1);
    QVERIFY(!detail->property("truncated").toBool());
    QVERIFY(sameColor(colorOf(detail), white(0.45)));
}

void tst_DesignSystem::outsideTextIsPlain()
{
    auto *pill = find("pill");
    auto *label = pill->property("contentItem").value<QQuickItem *>();
    // 0 is Text.PlainText, so markup in outside text shows literally, as the next line confirms
    // with its <b> tags.
    QCOMPARE(label->property("textFormat").toInt(), 0 /* Text.PlainText */);
    QCOMPARE(label->property("text").toString(), u"Entrar <b>agora</b>"_s);
    auto *empty = find("empty");
    QCOMPARE(empty->findChild<QQuickItem *>(u"title"_s)->property("textFormat").toInt(), 0);
    QCOMPARE(empty->findChild<QQuickItem *>(u"detail"_s)->property("textFormat").toInt(), 0);
}

void tst_DesignSystem::surfacesHandTheirRenderingDown()
{
    auto *panel = find("panel");
    auto *material = find("material");
    auto *capsule = find("capsule");
    QCOMPARE(material->property("effectiveRendering").toInt(), int(OrviEnvironment::Material));
    QCOMPARE(capsule->property("solid").toBool(), false);
    // The panel is solid at 0.92 with its top band.
    auto *background = panel->findChild<QQuickItem *>(u"background"_s);
    QVERIFY(background->findChild<QQuickItem *>(u"topBand"_s)->isVisible());
    QCOMPARE(background->findChild<QQuickItem *>(u"solidBase"_s)->property("color").value<QColor>().alphaF(),
        0.92f);
    // At full opacity the band is not drawn.
    panel->setProperty("blackOpacity", 1.0);
    QVERIFY(!background->findChild<QQuickItem *>(u"topBand"_s)->isVisible());
    panel->setProperty("blackOpacity", 0.92);

    // A closed pill is fully black, without the band.
    panel->setProperty("expanded", false);
    // Collapsing the panel forces its background to opacity 1, whatever the panel's own 0.92.
    QCOMPARE(background->property("blackOpacity").toReal(), 1.0);
    QVERIFY(!background->findChild<QQuickItem *>(u"topBand"_s)->isVisible());
    panel->setProperty("expanded", true);

    // The material's rendering flows down to the capsule inside it: Solid makes the capsule solid,
    // and Material turns that off again.
    material->setProperty("rendering", int(OrviEnvironment::Solid));
    QCOMPARE(capsule->property("solid").toBool(), true);
    material->setProperty("rendering", int(OrviEnvironment::Material));
    QCOMPARE(capsule->property("solid").toBool(), false);
}

void tst_DesignSystem::reduceTransparencyMakesEverySurfaceSolid()
{
    auto *material = find("material");
    auto *capsule = find("capsule");
    // Reduce transparency overrides the material's Material rendering, giving Solid and opacity 1;
    // clearing the setting brings Material back.
    m_accessibility.setReduceTransparency(true);
    QCOMPARE(material->property("effectiveRendering").toInt(), int(OrviEnvironment::Solid));
    QCOMPARE(material->property("effectiveBlackOpacity").toReal(), 1.0);
    QCOMPARE(capsule->property("solid").toBool(), true);
    m_accessibility.setReduceTransparency(false);
    QCOMPARE(material->property("effectiveRendering").toInt(), int(OrviEnvironment::Material));
}

void tst_DesignSystem::iconButtonsTakeClicksInsideTheirCircle()
{
    auto *gear = qobject_cast<QQuickItem *>(find("settingsButton"));
    QSignalSpy clicked(gear, SIGNAL(clicked()));
    // A point at (2, 2), near the item's top-left corner, lies outside the circle and is ignored;
    // (15, 15) lies inside and gives exactly one click.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, gear->mapToScene(QPointF(2, 2)).toPoint());
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, gear->mapToScene(QPointF(15, 15)).toPoint());
    QCOMPARE(clicked.count(), 1);
}

void tst_DesignSystem::keepsAScreenshot()
{
    // Let the selection fades of the earlier checks settle.
    auto *home = qobject_cast<QQuickItem *>(find("homeChip"));
    // Waits for home's selector to reach full opacity and music's to hide, so the shot shows the
    // selection settled after tabChipsShowTheirSelection.
    QTRY_COMPARE(home->findChild<QQuickItem *>(u"selector"_s)->opacity(), 1.0);
    QTRY_VERIFY(
        !qobject_cast<QQuickItem *>(find("musicChip"))->findChild<QQuickItem *>(u"selector"_s)->isVisible());
    test::saveShot(m_view.get(), u"design-gallery.png"_s);
}

QTEST_MAIN(tst_DesignSystem)
#include "tst_DesignSystem.moc"
