/*
 * Tests the clipboard persistence layer: BlobVault framing around a cipher callback,
 * ClipboardSnapshot JSON encoding and decoding, conversion to and from ClipboardHistory, and the
 * blob-file naming rules of ClipboardBlobPlanner. The vault tests pass fakeSeal and fakeOpen in
 * place of a cipher, so each expected error shows which vault check rejected the bytes first. The
 * snapshot tests compare exact encoded bytes, so key order, escaping and date precision are all
 * pinned down. Each test builds its own data and shares no state with the others.
 */
#include "ClipboardFixtures.hpp"
#include "core/Clipboard/BlobVault.hpp"
#include "core/Clipboard/ClipboardBlobPlanner.hpp"
#include "core/Clipboard/ClipboardSnapshot.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A stand-in box of the same shape as the real one (12 + n + 16 bytes) that checks its own
// marker: enough to see which check the vault reached. The real cipher is tested with the store.
std::expected<QByteArray, QString> fakeSeal(const QByteArray &plain)
{
    // The box is 12 'N' bytes, the plaintext, then 16 'T' bytes, so sealing one byte gives 29
    // bytes and sealing nothing gives 28.
    return QByteArray(12, 'N') + plain + QByteArray(16, 'T');
}

std::expected<QByteArray, QString> fakeOpen(const QByteArray &box)
{
    // Anything under 28 bytes, or missing either marker, is refused with authenticationFailure,
    // which the error rows expect to see wrapped in cipherFailed.
    if (box.size() < 28 || !box.startsWith(QByteArray(12, 'N')) || !box.endsWith(QByteArray(16, 'T')))
        return std::unexpected(u"authenticationFailure"_s);
    // Strips the 12-byte front marker and the 16-byte back marker; for a 29-byte box this returns
    // the one byte in the middle.
    return box.sliced(12, box.size() - 28);
}

// Builds a three-item snapshot covering text that needs JSON escapes (quote, newline, tab, slash,
// backslash) plus a flag emoji, the optional source fields, a copyCount of zero, an image with
// screenshot origin whose lastCopiedAt differs from its creation time, and a files entry with
// recording origin and filled video info.
ClipboardSnapshot sampleSnapshot()
{
    // The last argument marks the item pinned, which makeHistoryTrims also relies on.
    ClipboardItem text = fixtures::textItem(1, u"olá \"mundo\"\n\ttab / barra \\ 🇧🇷"_s, 0, true);
    text.sourceBundleID = u"com.example.app"_s;
    text.sourceAppName = u"Exemplo"_s;
    text.copyCount = 0;
    ClipboardItem image
        = ClipboardItem::make(fixtures::uuid(2), ClipboardContent::image(fixtures::image(u"0f3a"_s)),
            fixtures::at(60), std::nullopt, std::nullopt, false, ClipboardOrigin::screenshot);
    image.lastCopiedAt = fixtures::at(120);
    ClipboardItem video = fixtures::textItem(3, {});
    video.content = ClipboardContent::files({u"/home/ana/a.mov"_s, u"/tmp/b c"_s});
    video.origin = ClipboardOrigin::recording;
    video.videoInfo = ClipboardVideoInfo {u"a.mov"_s, 1'572'864, 65.25, u"ab.vthumb"_s};
    ClipboardPolicy policy;
    // A limit of 50 is well above three items, so makeHistory trims nothing and the history round
    // trip can reproduce the same bytes.
    policy.limit = 50;
    return ClipboardSnapshot {1, fixtures::at(300), policy, {text, image, video}};
}
} // namespace

// Qt Test case whose private slots run in declaration order; each *_data slot fills the rows that
// its same-named test reads with QFETCH.
class tst_ClipboardSnapshot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vaultOpenErrors_data();
    void vaultOpenErrors();
    void vaultRoundTrip();
    void sealFailureIsCipherFailed();
    void looksLikeVault();
    void encodedForm();
    void roundTripIsByteForByte();
    void byteOrderMarkSurvives_data();
    void byteOrderMarkSurvives();
    void decode_data();
    void decode();
    void datesHaveWholeSeconds();
    void makeHistoryTrims();
    void blobName_data();
    void blobName();
    void safeNames_data();
    void safeNames();
    void orphans();
};

void tst_ClipboardSnapshot::vaultOpenErrors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<BlobVaultError>("error");
    // Prepending a 5-byte header to this 29-byte box gives 34 bytes, enough to pass the length
    // check, so those rows reach the magic, version and cipher checks.
    const QByteArray box = *fakeSeal("x");
    QTest::newRow("empty") << QByteArray() << BlobVaultError::tooShort();
    QTest::newRow("three magic bytes") << QByteArray("ORV") << BlobVaultError::tooShort();
    QTest::newRow("header only") << QByteArray("ORV1\x01") << BlobVaultError::tooShort();
    // Length is checked before magic: five bytes with wrong magic still report tooShort rather
    // than badMagic.
    QTest::newRow("short and bad magic") << QByteArray("XXXX\x07") << BlobVaultError::tooShort();
    QTest::newRow("bad magic") << QByteArray("ORV2\x01") + box << BlobVaultError::badMagic();
    // Magic is compared case-sensitively and before the version byte, so lowercase magic with
    // version 2 gives badMagic, not unsupportedVersion.
    QTest::newRow("magic before version") << QByteArray("orv1\x02") + box << BlobVaultError::badMagic();
    // Only version byte 1 is accepted; any other value comes back inside unsupportedVersion as the
    // raw byte, from 0 to 255.
    QTest::newRow("version 2") << QByteArray("ORV1\x02") + box << BlobVaultError::unsupportedVersion(2);
    QTest::newRow("version 0") << QByteArray("ORV1") + QByteArray(1, '\0') + box
                               << BlobVaultError::unsupportedVersion(0);
    QTest::newRow("version 255") << QByteArray("ORV1\xff") + box << BlobVaultError::unsupportedVersion(255);
    // Six bytes are enough to pass the length check, so the lone byte goes to the open callback,
    // and its failure text is wrapped unchanged in cipherFailed.
    QTest::newRow("one byte after header")
        << QByteArray("ORV1\x01z") << BlobVaultError::cipherFailed(u"authenticationFailure"_s);
    // Dropping the last 'T' and appending 'U' keeps the length but breaks the trailing marker, so
    // only the cipher step can catch it.
    QTest::newRow("box altered") << QByteArray("ORV1\x01") + box.chopped(1) + "U"
                                 << BlobVaultError::cipherFailed(u"authenticationFailure"_s);
}

void tst_ClipboardSnapshot::vaultOpenErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(BlobVaultError, error);
    // Each row must fail, and the error is compared together with its payload, such as the version
    // number or the cipher text.
    const auto opened = BlobVault::open(bytes, fakeOpen);
    QVERIFY(!opened);
    QCOMPARE(opened.error(), error);
}

void tst_ClipboardSnapshot::vaultRoundTrip()
{
    const auto empty = BlobVault::seal({}, fakeSeal);
    QVERIFY(empty);
    // Sealing nothing gives 33 bytes: the 5-byte header (magic plus version byte 1) followed by
    // the 28-byte fake box.
    QCOMPARE(empty->size(), 33);
    QVERIFY(empty->startsWith("ORV1\x01"));
    // An empty plaintext opens to an empty array rather than an error.
    QCOMPARE(BlobVault::open(*empty, fakeOpen), QByteArray());
    const QByteArray plain("conteúdo");
    // Non-ASCII plaintext comes back byte for byte through seal and then open.
    QCOMPARE(BlobVault::open(*BlobVault::seal(plain, fakeSeal), fakeOpen), plain);
}

void tst_ClipboardSnapshot::sealFailureIsCipherFailed()
{
    const auto sealed = BlobVault::seal("x", [](const QByteArray &) -> std::expected<QByteArray, QString> {
        return std::unexpected(u"sem formato combinado"_s);
    });
    // The seal callback's error text is wrapped in cipherFailed and kept exactly as given.
    QCOMPARE(sealed.error(), BlobVaultError::cipherFailed(u"sem formato combinado"_s));
}

void tst_ClipboardSnapshot::looksLikeVault()
{
    // looksLikeVault checks only the four magic bytes: no version byte is required, and any
    // version, here 9, still counts.
    QVERIFY(BlobVault::looksLikeVault("ORV1"));
    QVERIFY(BlobVault::looksLikeVault(QByteArray("ORV1\x09") + "anything"));
    QVERIFY(!BlobVault::looksLikeVault("ORV"));
    // Three bytes, or one differing magic byte, are enough for a no.
    QVERIFY(!BlobVault::looksLikeVault("XRV1\x01"));
}

void tst_ClipboardSnapshot::encodedForm()
{
    // The ClipboardPolicy::make arguments follow the encoded policy keys: limit, ignored bundle
    // IDs, ignored pasteboard types, then the three size limits and retention days.
    ClipboardSnapshot snapshot {1, fixtures::at(0), ClipboardPolicy::make(2, {u"a.b"_s}, {}, 3, 4, 5, 14),
        {fixtures::textItem(10, u"x"_s)}};
    // The exact bytes fix key order, compact form, seconds-precision UTC dates ending in Z,
    // uppercase UUID text and the nested text/_0 shape of text content; the textItem fixture gives
    // copyCount 1, isPinned false and origin copy here.
    QCOMPARE(snapshot.encoded(),
        QByteArray(
            R"({"version":1,"savedAt":"2025-03-01T12:00:00Z","policy":{"limit":2,"ignoredBundleIDs":["a.b"],)"
            R"("ignoredPasteboardTypes":[],"maxTextCharacters":3,"maxImageBytes":4,"maxItemBytes":5,)"
            R"("retentionDays":14},"items":[{"id":"0000000A-0000-0000-0000-000000000000",)"
            R"("content":{"text":{"_0":"x"}},"createdAt":"2025-03-01T12:00:00Z",)"
            R"("lastCopiedAt":"2025-03-01T12:00:00Z","copyCount":1,"isPinned":false,"origin":"copy"}]})"));
    snapshot.items[0].content = ClipboardContent::files({u"/v.mov"_s});
    // An infinite duration has no JSON number form, so encoded() returns no value instead of
    // bytes.
    snapshot.items[0].videoInfo = ClipboardVideoInfo {
        u"v.mov"_s, std::nullopt, std::numeric_limits<double>::infinity(), std::nullopt};
    QVERIFY(!snapshot.encoded());
}

void tst_ClipboardSnapshot::roundTripIsByteForByte()
{
    const ClipboardSnapshot snapshot = sampleSnapshot();
    const auto bytes = snapshot.encoded();
    QVERIFY(bytes);
    const auto decoded = ClipboardSnapshot::decode(*bytes);
    QVERIFY(decoded);
    // Decoding must give back an equal snapshot, and re-encoding it must give identical bytes, not
    // just equivalent JSON.
    QCOMPARE(*decoded, snapshot);
    QCOMPARE(decoded->encoded(), *bytes);

    // Going through ClipboardHistory and back with the same savedAt must also keep every field the
    // encoder writes, including the source names and the zero copyCount.
    const ClipboardHistory history = decoded->makeHistory();
    QCOMPARE(ClipboardSnapshot::fromHistory(history, fixtures::at(300)).encoded(), *bytes);
}

void tst_ClipboardSnapshot::byteOrderMarkSurvives_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("only the mark") << u"\uFEFF"_s << QByteArray(R"("_0":"\ufeff")");
    QTest::newRow("leading") << u"\uFEFFolá"_s << QByteArray("\"_0\":\"\\ufeffol\xC3\xA1\"");
    QTest::newRow("inside and at the end") << u"a\uFEFFb\uFEFF"_s << QByteArray(R"("_0":"a\ufeffb\ufeff")");
}

void tst_ClipboardSnapshot::byteOrderMarkSurvives()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    const ClipboardSnapshot snapshot {1, fixtures::at(0), ClipboardPolicy(), {fixtures::textItem(1, text)}};
    const auto bytes = snapshot.encoded();
    QVERIFY(bytes);
    // On failure, the encoded bytes are printed to show what was written instead.
    QVERIFY2(bytes->contains(written), bytes->constData());
    const auto decoded = ClipboardSnapshot::decode(*bytes);
    QVERIFY(decoded);
    // The escaped mark decodes back to U+FEFF at its original position.
    QCOMPARE(*decoded->items.at(0).content.asText(), text);
}

void tst_ClipboardSnapshot::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<ClipboardSnapshotError>>("error");
    // Once version and savedAt are present, an empty policy object and an empty items list are
    // enough for a valid file.
    const QByteArray rest = R"("savedAt":"2025-03-01T12:00:00Z","policy":{},"items":[])";
    const auto corrupt = std::optional(ClipboardSnapshotError::corrupt());
    QTest::newRow("version 1") << QByteArray(R"({"version":1,)" + rest + "}")
                               << std::optional<ClipboardSnapshotError>();
    // Versions below 1 load; only versions above 1 are refused.
    QTest::newRow("version 0 loads") << QByteArray(R"({"version":0,)" + rest + "}")
                                     << std::optional<ClipboardSnapshotError>();
    // A newer version is reported before any other field is checked, so a file with only the
    // version key, or with an items string, still gives newerVersion with that number.
    QTest::newRow("version 2 alone") << QByteArray(R"({"version":2})")
                                     << std::optional(ClipboardSnapshotError::newerVersion(2));
    QTest::newRow("version 3 with junk") << QByteArray(R"({"version":3,"items":"x"})")
                                         << std::optional(ClipboardSnapshotError::newerVersion(3));
    // Version must be an integer JSON number; a string, a missing key or 1.5 each make the file
    // corrupt.
    QTest::newRow("version as string") << QByteArray(R"({"version":"1",)" + rest + "}") << corrupt;
    QTest::newRow("version missing") << QByteArray("{" + rest + "}") << corrupt;
    QTest::newRow("version fractional") << QByteArray(R"({"version":1.5,)" + rest + "}") << corrupt;
    // The root must be an object; an array, or text that is not JSON at all such as vault magic,
    // is corrupt.
    QTest::newRow("empty array") << QByteArray("[]") << corrupt;
    QTest::newRow("not JSON") << QByteArray("ORV1") << corrupt;
    QTest::newRow("items missing") << QByteArray(
        R"({"version":1,"savedAt":"2025-03-01T12:00:00Z","policy":{}})")
                                   << corrupt;
    // Policy must be an object, and a wrongly typed field inside it, here a string limit, rejects
    // the whole file.
    QTest::newRow("policy null") << QByteArray(
        R"({"version":1,"savedAt":"2025-03-01T12:00:00Z","policy":null,"items":[]})")
                                 << corrupt;
    QTest::newRow("policy rejected") << QByteArray(
        R"({"version":1,"savedAt":"2025-03-01T12:00:00Z","policy":{"limit":"2"},"items":[]})")
                                     << corrupt;
    // savedAt must have whole seconds; a fractional timestamp is refused rather than truncated.
    QTest::newRow("savedAt fractional")
        << QByteArray(R"({"version":1,"savedAt":"2025-03-01T12:00:00.123Z","policy":{},"items":[]})")
        << corrupt;
    // A raw UTF-8 byte order mark inside text still decodes; this item also omits lastCopiedAt,
    // copyCount, isPinned and origin, and it loads without them.
    QTest::newRow("raw U+FEFF of an older file")
        << QByteArray(R"({"version":1,"savedAt":"2025-03-01T12:00:00Z","policy":{},"items":[)"
                      R"({"id":"00000001-0000-0000-0000-000000000000","content":{"text":{"_0":")"
                      "\xEF\xBB\xBF"
                      R"(a"}},"createdAt":"2025-03-01T12:00:00Z"}]})")
        << std::optional<ClipboardSnapshotError>();
    // An unknown origin in the second item makes the whole decode fail instead of dropping only
    // that item.
    QTest::newRow("one bad item spoils all") << QByteArray(
        R"({"version":1,"savedAt":"2025-03-01T12:00:00Z","policy":{},"items":[)"
        R"({"id":"00000001-0000-0000-0000-000000000000","content":{"text":{"_0":"a"}},"createdAt":"2025-03-01T12:00:00Z"},)"
        R"({"id":"00000002-0000-0000-0000-000000000000","content":{"text":{"_0":"b"}},"createdAt":"2025-03-01T12:00:00Z","origin":"paste"}]})")
                                             << corrupt;
}

void tst_ClipboardSnapshot::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(std::optional<ClipboardSnapshotError>, error);
    const auto decoded = ClipboardSnapshot::decode(json);
    // Success is expected exactly when the row gives no error.
    QCOMPARE(bool(decoded), !error);
    if (error)
        QCOMPARE(decoded.error(), *error);
    // Error text names the kind, with the version number in parentheses for newerVersion.
    QCOMPARE(ClipboardSnapshotError::newerVersion(2).text(), u"newerVersion(2)"_s);
    QCOMPARE(ClipboardSnapshotError::corrupt().text(), u"corrupt"_s);
}

void tst_ClipboardSnapshot::datesHaveWholeSeconds()
{
    ClipboardSnapshot snapshot = sampleSnapshot();
    // The 999 ms are dropped when encoding, not rounded up to the next second.
    snapshot.savedAt = fixtures::at(0).addMSecs(999);
    const auto decoded = ClipboardSnapshot::decode(*snapshot.encoded());
    QVERIFY(decoded);
    QCOMPARE(decoded->savedAt, fixtures::at(0));
}

void tst_ClipboardSnapshot::makeHistoryTrims()
{
    ClipboardPolicy policy;
    // With limit 2, four items and item 2 pinned, the pinned item comes first and does not count
    // toward the limit, the first two unpinned items (1 and 3) follow, and item 4 is dropped,
    // leaving three.
    policy.limit = 2;
    ClipboardSnapshot snapshot {1, fixtures::at(0), policy,
        {fixtures::textItem(1, u"a"_s), fixtures::textItem(2, u"b"_s, 0, true), fixtures::textItem(3, u"c"_s),
            fixtures::textItem(4, u"d"_s)}};
    const ClipboardHistory history = snapshot.makeHistory();
    QCOMPARE(history.items().size(), 3);
    QVERIFY(history.items().first().isPinned);
    QCOMPARE(history.items().last().id, fixtures::uuid(3));
    // makeHistory starts the history unpaused.
    QVERIFY(!history.isPaused);
}

void tst_ClipboardSnapshot::blobName_data()
{
    QTest::addColumn<QString>("fingerprint");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    QTest::newRow("pure hex") << u"0f3a"_s << u"img"_s << u"0f3a.img"_s;
    // Only hex digits are kept, in their original case; the dash is dropped.
    QTest::newRow("case kept, dash dropped") << u"AB-12"_s << u"vthumb"_s << u"AB12.vthumb"_s;
    // With no hex digit left, the base falls back to blob.
    QTest::newRow("no hex digit") << u"ghij"_s << u"thumb"_s << u"blob.thumb"_s;
    // Dots and slashes go along with every other non-hex character, leaving e and c from the
    // middle part and a and b from the end.
    QTest::newRow("path tricks dropped")
        << u"../../etc/ab"_s << u"img"_s << u"ecab.img"_s; // "etc" gives e and c
}

void tst_ClipboardSnapshot::blobName()
{
    QFETCH(QString, fingerprint);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    QCOMPARE(ClipboardBlobPlanner::blobName(fingerprint, suffix), name);
    // Every name that blobName produces must also pass isSafeBlobName.
    QVERIFY(ClipboardBlobPlanner::isSafeBlobName(name));
}

void tst_ClipboardSnapshot::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("empty") << QString() << false;
    // A name that starts with a dot is refused even without a slash.
    QTest::newRow("leading dot") << u".DS_Store"_s << false;
    QTest::newRow("slash") << u"a/b.img"_s << false;
    QTest::newRow("backslash") << u"a\\b.img"_s << false;
    // Two dots in a row are refused anywhere in the name, not only as a path part.
    QTest::newRow("two dots") << u"a..img"_s << false;
    QTest::newRow("climbing") << u"../x.img"_s << false;
    QTest::newRow("plain") << u"abc.img"_s << true;
}

void tst_ClipboardSnapshot::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ClipboardBlobPlanner::isSafeBlobName(name), safe);
}

void tst_ClipboardSnapshot::orphans()
{
    // orphans returns the names in the first list that are missing from the keep list, sorted;
    // b.img and a.thumb are unreferenced and come back as a.thumb, b.img.
    QCOMPARE(ClipboardBlobPlanner::orphans({u"b.img"_s, u"a.thumb"_s, u"c.img"_s}, {u"c.img"_s}),
        (QStringList {u"a.thumb"_s, u"b.img"_s}));
    // Duplicates are kept and hidden names are not filtered, so the result is the sorted input,
    // with .h before x.
    QCOMPARE(ClipboardBlobPlanner::orphans({u"x"_s, u".h"_s, u"x"_s}, {}),
        (QStringList {u".h"_s, u"x"_s, u"x"_s}));
}

QTEST_GUILESS_MAIN(tst_ClipboardSnapshot)
#include "tst_ClipboardSnapshot.moc"
