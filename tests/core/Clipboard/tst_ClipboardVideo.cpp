/*
 * Tests the video helpers by calling each one directly with fixed inputs. ClipboardVideoDetector
 * recognises video paths, extensions and type identifiers, and ClipboardVideoFormat turns
 * durations and byte counts into display text. ClipboardVideoLimits applies the size rules,
 * ClipboardFilesState splits paths by an injected existence check, and ClipboardVideoInfo leaves
 * absent fields out of its JSON.
 */
#include "core/Clipboard/ClipboardFilesState.hpp"
#include "core/Clipboard/ClipboardJson.hpp"
#include "core/Clipboard/ClipboardVideoDetector.hpp"
#include "core/Clipboard/ClipboardVideoFormat.hpp"
#include "core/Clipboard/ClipboardVideoLimits.hpp"

#include <QTest>
#include <cmath>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ClipboardVideo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isVideoPath_data();
    void isVideoPath();
    void videoTypes();
    void duration_data();
    void duration();
    void fileSize_data();
    void fileSize();
    void metaText();
    void limits();
    void filesState();
    void jsonOfNameOnly();
};

void tst_ClipboardVideo::isVideoPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("video");
    // Extensions match case-insensitively.
    QTest::newRow("capital extension") << u"/x/clip.MOV"_s << true;
    // Trailing whitespace after the extension is ignored.
    QTest::newRow("extension with trailing space") << u"/x/a.mp4 "_s << true;
    // A name that is only a dot and an extension counts as having no extension, while a hidden
    // file with a real extension still counts.
    QTest::newRow("hidden name like an extension") << u"/x/.mov"_s << false;
    QTest::newRow("hidden video") << u"/x/.hidden.mp4"_s << true;
    QTest::newRow("no extension") << u"/x/movie"_s << false;
    QTest::newRow("webm") << u"b.webm"_s << true;
    QTest::newRow("not a video") << u"/x/a.mp3"_s << false;
}

void tst_ClipboardVideo::isVideoPath()
{
    QFETCH(QString, path);
    QFETCH(bool, video);
    QCOMPARE(ClipboardVideoDetector::isVideoPath(path), video);
}

void tst_ClipboardVideo::videoTypes()
{
    // Type identifiers match case-insensitively but are not trimmed, unlike extensions, which lose
    // surrounding tabs and spaces.
    QVERIFY(ClipboardVideoDetector::isVideoUTI(u"Public.Movie"_s));
    QVERIFY(!ClipboardVideoDetector::isVideoUTI(u" public.movie"_s));
    QVERIFY(ClipboardVideoDetector::isVideoExtension(u"\tMKV "_s));
    // The first matching type in list order is returned with its original casing.
    QCOMPARE(ClipboardVideoDetector::firstVideoType({u"public.png"_s, u"Public.MPEG-4"_s, u"public.movie"_s}),
        u"Public.MPEG-4"_s);
    QCOMPARE(ClipboardVideoDetector::firstVideoType({u"public.png"_s}), std::nullopt);
    // Likewise, the first path with a video extension wins, here m4v before mov.
    QCOMPARE(ClipboardVideoDetector::firstVideoPath({u"/a.txt"_s, u"/b.m4v"_s, u"/c.mov"_s}), u"/b.m4v"_s);
}

void tst_ClipboardVideo::duration_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Durations round to the nearest second first, so 59.5 becomes 60 and shows as one minute.
    QTest::newRow("59.5 rounds up") << 59.5 << u"1:00"_s;
    QTest::newRow("3599.4") << 3599.4 << u"59:59"_s;
    // 3599.5 rounds to 3600 s, which switches to hour form with two-digit minutes and seconds;
    // below an hour the minutes are unpadded.
    QTest::newRow("3599.5 is an hour") << 3599.5 << u"1:00:00"_s;
    QTest::newRow("5") << 5.0 << u"0:05"_s;
    QTest::newRow("10:02:03") << 36123.0 << u"10:02:03"_s;
    // Negative, NaN and infinite inputs all show zero.
    QTest::newRow("negative") << -1.0 << u"0:00"_s;
    QTest::newRow("nan") << std::nan("") << u"0:00"_s;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"0:00"_s;
    // 277777777 h 46 min 40 s is exactly 1,000,000,000,000 s, so 1e300 is shown as that many
    // seconds.
    QTest::newRow("absurdly long stays a number") << 1e300 << u"277777777:46:40"_s;
}

void tst_ClipboardVideo::duration()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(ClipboardVideoFormat::duration(seconds), text);
}

void tst_ClipboardVideo::fileSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // Sizes use binary megabytes and a comma decimal separator; zero shows one decimal.
    QTest::newRow("zero") << qint64(0) << u"0,0 MB"_s;
    // 1,572,864 bytes is 1.5 × 1,048,576.
    QTest::newRow("1.5 MiB") << qint64(1'572'864) << u"1,5 MB"_s;
    QTest::newRow("10 MiB") << qint64(10'485'760) << u"10 MB"_s;
    // One decimal is kept below 10 MiB even when it rounds to 10,0; from exactly 10 MiB the value
    // is whole.
    QTest::newRow("just under 10 MiB") << qint64(10'485'759) << u"10,0 MB"_s;
    QTest::newRow("1 GiB") << qint64(1'073'741'824) << u"1,0 GB"_s;
    // One byte under 1 GiB stays in MB and rounds to 1024; gigabytes start at 1,073,741,824 bytes
    // and show one decimal.
    QTest::newRow("just under 1 GiB") << qint64(1'073'741'823) << u"1024 MB"_s;
    // Negative sizes show 0 MB without a decimal, unlike zero.
    QTest::newRow("negative") << qint64(-5) << u"0 MB"_s;
    // The largest qint64 divided by 2^30 is just under 2^33, which rounds to 8589934592,0 GB.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << u"8589934592,0 GB"_s;
}

void tst_ClipboardVideo::fileSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ClipboardVideoFormat::fileSize(bytes), text);
}

void tst_ClipboardVideo::metaText()
{
    // Without a size only the duration is shown; with both, the size comes first and a middle dot
    // joins the two.
    QCOMPARE(ClipboardVideoFormat::metaText({u"a"_s, std::nullopt, 65.0, std::nullopt}), u"1:05"_s);
    QCOMPARE(ClipboardVideoFormat::metaText({u"a"_s, 1'572'864, 65.0, std::nullopt}), u"1,5 MB · 1:05"_s);
    // With neither size nor duration the text is empty, whatever name or thumbnail is set.
    QCOMPARE(ClipboardVideoFormat::metaText({u"a"_s, std::nullopt, std::nullopt, u"t"_s}), QString());
}

void tst_ClipboardVideo::limits()
{
    using namespace ClipboardVideoLimits;
    // Values outside the option list 1, 2, 4, 8 fall back to 2, so both 3 and 0 become 2.
    QCOMPARE(clampSourceLimitGB(3), 2);
    QCOMPARE(clampSourceLimitGB(8), 8);
    QCOMPARE(clampSourceLimitGB(0), 2);
    QCOMPARE(sourceLimitBytes(4), 4'294'967'296);
    // sourceLimitBytes clamps first, so 3 gives 2 × 1,073,741,824 bytes.
    QCOMPARE(sourceLimitBytes(3), 2'147'483'648);
    // An unknown size allows a thumbnail; a size of 10 against a limit of 10 passes, while 11 and
    // -1 do not.
    QVERIFY(shouldGenerateThumbnail(std::nullopt, 10));
    QVERIFY(shouldGenerateThumbnail(10, 10));
    QVERIFY(!shouldGenerateThumbnail(11, 10));
    QVERIFY(!shouldGenerateThumbnail(-1, 10));
    // A thumbnail fits when it has 1 to 204,800 bytes; an empty one does not.
    QVERIFY(!thumbnailFits(0));
    QVERIFY(thumbnailFits(1));
    QVERIFY(thumbnailFits(204'800));
    QVERIFY(!thumbnailFits(204'801));
    QCOMPARE(sourceLimitOptionsGB(), (QList<int> {1, 2, 4, 8}));
}

void tst_ClipboardVideo::filesState()
{
    const auto exists = [](const QString &path) { return path.startsWith(u"/here"); };
    const ClipboardFilesState state
        = ClipboardFilesState::evaluate({u"/gone/a"_s, u"/here/b"_s, u"/gone/c"_s}, exists);
    // Present and missing paths each keep their input order.
    QCOMPARE(state, (ClipboardFilesState {{u"/here/b"_s}, {u"/gone/a"_s, u"/gone/c"_s}}));
    QVERIFY(!state.allMissing());
    QVERIFY(ClipboardFilesState::evaluate({u"/gone"_s}, exists).allMissing());
    // An empty list is not allMissing, so allMissing needs at least one path.
    QVERIFY(!ClipboardFilesState::evaluate({}, exists).allMissing());
}

void tst_ClipboardVideo::jsonOfNameOnly()
{
    ClipboardJsonWriter writer;
    ClipboardVideoInfo {u"a.mov"_s, std::nullopt, std::nullopt, std::nullopt}.encode(writer);
    // Absent optional fields are left out entirely rather than written as null.
    QCOMPARE(writer.bytes(), QByteArray(R"({"fileName":"a.mov"})"));
}

QTEST_GUILESS_MAIN(tst_ClipboardVideo)
#include "tst_ClipboardVideo.moc"
