/*
 * Table-driven tests for recognising capture files by name. CaptureFileClassifier::classify
 * decides from the extension alone whether a name is a screenshot, a recording, or neither, and it
 * rejects hidden, backup, temporary and partial files. CaptureNameMatcher::match also requires a
 * known or custom prefix that ends at a separator or at the end of the stem, and the prefix kind
 * must agree with the extension kind. looksSystemGenerated flags names that begin like a system
 * prefix. The std::optional types are registered as metatypes so they can serve as test columns.
 */
#include "core/Capture/CaptureNameMatcher.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::optional<CaptureKind>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// Short names for the expected outcome in each row.
const std::optional<CaptureKind> none;
const std::optional<CaptureKind> shot = CaptureKind::screenshot;
const std::optional<CaptureKind> movie = CaptureKind::recording;
} // namespace

class tst_CaptureNameMatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classify_data();
    void classify();
    void match_data();
    void match();
    void looksSystemGenerated_data();
    void looksSystemGenerated();
};

void tst_CaptureNameMatcher::classify_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<CaptureKind>>("expected");
    QTest::newRow("png") << u"a.png"_s << shot;
    // Extension matching ignores case.
    QTest::newRow("upper-case jpeg") << u"a.JPEG"_s << shot;
    QTest::newRow("gif") << u"a.gif"_s << shot;
    QTest::newRow("mp4") << u"a.mp4"_s << movie;
    QTest::newRow("pdf") << u"a.pdf"_s << none;
    QTest::newRow("no extension") << u"Screenshot"_s << none;
    // A leading dot, or a suffix after the image or movie extension, makes the name unrecognised.
    // Only the final suffix counts, so ".png~" and ".png.tmp" do not.
    QTest::newRow("hidden") << u".Screenshot 1.png"_s << none;
    QTest::newRow("backup") << u"Screenshot 1.png~"_s << none;
    QTest::newRow("tmp") << u"Screenshot 1.png.tmp"_s << none;
    QTest::newRow("part") << u"Screenshot 1.mov.part"_s << none;
}

void tst_CaptureNameMatcher::classify()
{
    QFETCH(QString, name);
    QFETCH(std::optional<CaptureKind>, expected);
    QCOMPARE(CaptureFileClassifier::classify(name), expected);
}

void tst_CaptureNameMatcher::match_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("customPrefix");
    QTest::addColumn<std::optional<CaptureKind>>("expected");
    const std::optional<QString> noPrefix;
    // The prefix may be followed by a date, a number or nothing. Spaces, underscores and the word
    // "from" all occur after it.
    QTest::newRow("dated screenshot") << u"Screenshot 2025-01-31 at 10.02.11.png"_s << noPrefix << shot;
    QTest::newRow("desktop tool screenshot")
        << u"Screenshot from 2025-01-31 10-02-11.png"_s << noPrefix << shot;
    QTest::newRow("underscore separator") << u"Screenshot_20250131_100211.png"_s << noPrefix << shot;
    QTest::newRow("portuguese screenshot")
        << u"Captura de Tela 2025-01-31 às 10.02.11.png"_s << noPrefix << shot;
    QTest::newRow("lower-case portuguese") << u"captura de tela 1.png"_s << noPrefix << shot;
    QTest::newRow("upper-case extension") << u"Screenshot 1.PNG"_s << noPrefix << shot;
    QTest::newRow("exactly the prefix") << u"Screenshot.png"_s << noPrefix << shot;
    // A narrow no-break space and a no-break space count as separators after the prefix.
    QTest::newRow("narrow no-break space") << u"Screenshot\u202F1.png"_s << noPrefix << shot;
    QTest::newRow("no-break space") << u"Screen Shot\u00A01.png"_s << noPrefix << shot;
    // A c and an a followed by combining marks must match as the precomposed "Gravação" does.
    QTest::newRow("decomposed accent")
        << u"Grava\u0063\u0327\u0061\u0303o de Tela 1.mov"_s << noPrefix << movie;
    QTest::newRow("recording") << u"Screen Recording 2025-01-31 at 10.02.11.mov"_s << noPrefix << movie;
    QTest::newRow("portuguese recording")
        << u"Gravação de Tela 2025-01-31 às 10.02.11.mov"_s << noPrefix << movie;
    // The prefix must end at a separator, so an extra "s" or a glued letter rejects the name.
    QTest::newRow("plural") << u"Screenshots.png"_s << noPrefix << none;
    QTest::newRow("glued letter") << u"ScreenshotX.png"_s << noPrefix << none;
    QTest::newRow("photo") << u"Photo.png"_s << noPrefix << none;
    // A recording prefix with an image extension, or a screenshot prefix with a movie extension,
    // is rejected.
    QTest::newRow("recording name as gif") << u"Screen Recording 1.gif"_s << noPrefix << none;
    QTest::newRow("screenshot name as movie") << u"Screenshot 1.mov"_s << noPrefix << none;
    QTest::newRow("custom prefix") << u"Print 1.png"_s << std::optional(u"Print"_s) << shot;
    // A custom prefix counts for screenshots but not for movies.
    QTest::newRow("custom prefix not for movies") << u"Print 1.mov"_s << std::optional(u"Print"_s) << none;
    // A custom prefix that is all whitespace is ignored, so it matches nothing.
    QTest::newRow("blank custom prefix") << u"  1.png"_s << std::optional(u" \t "_s) << none;
    // A trailing space in the custom prefix is kept. "Print " matches only when another separator
    // follows it, not when "1" does.
    QTest::newRow("trailing space, separator follows")
        << u"Print  1.png"_s << std::optional(u"Print "_s) << shot;
    QTest::newRow("trailing space, letter follows") << u"Print 1.png"_s << std::optional(u"Print "_s) << none;
}

void tst_CaptureNameMatcher::match()
{
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, customPrefix);
    QFETCH(std::optional<CaptureKind>, expected);
    QCOMPARE(CaptureNameMatcher::match(name, customPrefix), expected);
}

void tst_CaptureNameMatcher::looksSystemGenerated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    // A name that starts with the exact system spelling counts even with a glued letter or another
    // extension. A lower-case start does not count.
    QTest::newRow("glued") << u"ScreenshotX.png"_s << true;
    QTest::newRow("lower-case tela") << u"Gravação de tela.txt"_s << true;
    QTest::newRow("lower-case start") << u"screenshot.png"_s << false;
    QTest::newRow("other") << u"Foto.png"_s << false;
}

void tst_CaptureNameMatcher::looksSystemGenerated()
{
    QFETCH(QString, name);
    QFETCH(bool, expected);
    QCOMPARE(CaptureFileClassifier::looksSystemGenerated(name), expected);
}

QTEST_APPLESS_MAIN(tst_CaptureNameMatcher)
#include "tst_CaptureNameMatcher.moc"
