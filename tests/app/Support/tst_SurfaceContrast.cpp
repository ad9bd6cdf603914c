// Text on the open panel's surface stays legible where nothing blurs behind the window: the
// surface is rendered over a white and over a busy desktop, and the contrast between the surface
// and the text colours on it is sampled pixel by pixel.

#include "app/Support/OrviAccessibility.hpp"
#include "app/Support/OrviEnvironment.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"
#include "support/Contrast.hpp"
#include "support/QuickViewProbe.hpp"
#include "support/TestScene.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_SurfaceContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void textKeepsSevenToOne_data();
    void textKeepsSevenToOne();
    void contrastIsMeasured();
    void materialLetsNothingThrough();

private:
    QImage render(bool busy, int rendering, const QColor &swatch, bool showSwatch);
    double minimumContrast(const QImage &surface, const QImage &text) const;

    SimAccessibilitySettings m_accessibility;
    std::unique_ptr<QQuickView> m_view;
};

void tst_SurfaceContrast::initTestCase()
{
    OrviAccessibility::shared()->follow(&m_accessibility);
    m_view = std::make_unique<QQuickView>();
    QString error;
    QVERIFY2(test::showTestScene(*m_view, u"ContrastScene.qml"_s, &error), qPrintable(error));
}

void tst_SurfaceContrast::cleanupTestCase()
{
    m_view.reset();
    OrviAccessibility::shared()->follow(nullptr);
}

QImage tst_SurfaceContrast::render(bool busy, int rendering, const QColor &swatch, bool showSwatch)
{
    QQuickItem *root = m_view->rootObject();
    root->setProperty("busy", busy);
    root->setProperty("rendering", rendering);
    root->setProperty("swatchColor", swatch);
    root->setProperty("showSwatch", showSwatch);
    // The surface's cross-fade between renderings is over before sampling.
    auto *base = root->findChild<QQuickItem *>(
        rendering == OrviEnvironment::Solid ? u"solidBase"_s : u"materialBase"_s);
    if (!QTest::qWaitFor([&] { return base && base->opacity() == 1.0; }))
        return {};
    return m_view->grabWindow().convertToFormat(QImage::Format_RGB32);
}

// Over the swatch's area (surface coordinates 20..380 x 30..170, at 40,20 in the scene).
double tst_SurfaceContrast::minimumContrast(const QImage &surface, const QImage &text) const
{
    double minimum = std::numeric_limits<double>::infinity();
    const qreal dpr = surface.devicePixelRatio();
    for (int y = 20 + 32; y < 20 + 168; y += 3) {
        for (int x = 40 + 22; x < 40 + 378; x += 3) {
            const QPoint p(qRound(x * dpr), qRound(y * dpr));
            minimum = std::min(minimum, test::contrast(surface.pixel(p), text.pixel(p)));
        }
    }
    return minimum;
}

void tst_SurfaceContrast::textKeepsSevenToOne_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rendering");
    QTest::addColumn<QColor>("textColor");
    const QColor primary = Qt::white;
    QColor secondary = Qt::white;
    secondary.setAlphaF(0.65f);
    for (const bool busy : {false, true}) {
        const char *desk = busy ? "busy" : "white";
        const int material = OrviEnvironment::Material;
        const int solid = OrviEnvironment::Solid;
        QTest::addRow("material, primary, %s", desk) << busy << u"material"_s << material << primary;
        QTest::addRow("material, secondary, %s", desk) << busy << u"material"_s << material << secondary;
        QTest::addRow("solid, primary, %s", desk) << busy << u"solid"_s << solid << primary;
        QTest::addRow("solid, secondary, %s", desk) << busy << u"solid"_s << solid << secondary;
    }
}

void tst_SurfaceContrast::textKeepsSevenToOne()
{
    QFETCH(bool, busy);
    QFETCH(QString, name);
    QFETCH(int, rendering);
    QFETCH(QColor, textColor);
    const QImage surface = render(busy, rendering, textColor, false);
    const QImage text = render(busy, rendering, textColor, true);
    QVERIFY(!surface.isNull() && !text.isNull());
    const double ratio = minimumContrast(surface, text);
    qInfo("%s: minimum contrast %.2f:1", QTest::currentDataTag(), ratio);
    QVERIFY2(ratio >= 7.0, qPrintable(QString::number(ratio)));
    if (textColor.alphaF() == 1.0f) {
        test::saveImage(surface, u"contrast-%1-%2.png"_s.arg(name, busy ? u"busy"_s : u"white"_s));
    }
}

// The measurement can fail: the desktop under a surface too thin to read on shows through.
void tst_SurfaceContrast::contrastIsMeasured()
{
    QQuickItem *root = m_view->rootObject();
    root->setProperty("blackOpacity", 0.3);
    const QImage surface = render(false, OrviEnvironment::Solid, Qt::white, false);
    const QImage text = render(false, OrviEnvironment::Solid, Qt::white, true);
    root->setProperty("blackOpacity", 1.0);
    QVERIFY(!surface.isNull() && !text.isNull());
    // Black at 0.3 over white is a light grey: white text on it is about 1.9:1.
    const double ratio = minimumContrast(surface, text);
    QVERIFY2(ratio > 1.5 && ratio < 2.5, qPrintable(QString::number(ratio)));
}

// Nothing blurs behind the window, so whatever the material let through would be read as it is:
// inside its outline, the surface is the same over the white and over the busy desktop.
void tst_SurfaceContrast::materialLetsNothingThrough()
{
    const QImage overWhite = render(false, OrviEnvironment::Material, Qt::white, false);
    const QImage overBusy = render(true, OrviEnvironment::Material, Qt::white, false);
    QVERIFY(!overWhite.isNull() && !overBusy.isNull());
    const qreal dpr = overWhite.devicePixelRatio();
    int largest = 0;
    QPoint where;
    // The surface at 40,20 in the scene, 400x200, 8 px in from its edges and their rounded corners.
    for (int y = 20 + 8; y < 20 + 192; ++y) {
        for (int x = 40 + 8; x < 40 + 392; ++x) {
            const QPoint p(qRound(x * dpr), qRound(y * dpr));
            const QColor a = overWhite.pixelColor(p);
            const QColor b = overBusy.pixelColor(p);
            const int change = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                std::abs(a.blue() - b.blue())});
            if (change > largest) {
                largest = change;
                where = QPoint(x, y);
            }
        }
    }
    QVERIFY2(largest == 0,
        qPrintable(
            u"the desktop shows through the material: a pixel changed by %1 of 255 at %2,%3"_s.arg(largest)
                .arg(where.x())
                .arg(where.y())));
}

QTEST_MAIN(tst_SurfaceContrast)
#include "tst_SurfaceContrast.moc"
