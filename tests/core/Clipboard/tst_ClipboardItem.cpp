/*
 * Exercises clipboard content and item rules through Qt Test: URL detection, display kinds, blob
 * names, origin labels, the defaults make sets, JSON decoding per field and per content case, and
 * encode/decode round trips. validItemObject supplies one fully populated item object, and
 * fieldRules changes one key of it at a time to pin down what is required, what has a default and
 * which JSON types fail. encode runs an item through ClipboardJsonWriter so the exact bytes can be
 * compared or parsed back with QJsonDocument. Content is an object with a single case key ("text",
 * "image", "files") whose payload sits under "_0". Each *_data slot feeds the same-named test
 * through QFETCH columns.
 */
#include "ClipboardFixtures.hpp"
#include "core/Clipboard/ClipboardItem.hpp"
#include "core/Clipboard/ClipboardJson.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Every key holds a non-default value (copyCount 3, pinned, screenshot origin, videoInfo present),
// so decodesEveryField can tell each decoded field from its fallback; lastCopiedAt is one day
// after createdAt, which is why it compares to fixtures::at(86400).
QJsonObject validItemObject()
{
    return QJsonDocument::fromJson(R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
        "content":{"text":{"_0":"olá"}},"createdAt":"2025-03-01T12:00:00Z",
        "lastCopiedAt":"2025-03-02T12:00:00Z","copyCount":3,"sourceBundleID":"com.example.app",
        "sourceAppName":"Exemplo","isPinned":true,"origin":"screenshot",
        "videoInfo":{"fileName":"a.mov","byteCount":10,"durationSeconds":1.5,"thumbnailFileName":"ab.vthumb"}})")
        .object();
}

// Serializes with ClipboardJsonWriter rather than QJsonDocument, so key order and escaping are the
// writer's own; encodeRoundTrip compares these bytes exactly.
QByteArray encode(const ClipboardItem &item)
{
    ClipboardJsonWriter writer;
    item.encode(writer);
    return writer.bytes();
}
} // namespace

class tst_ClipboardItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void looksLikeURL_data();
    void looksLikeURL();
    void displayKind();
    void blobNames();
    void originLabels();
    void newItemDefaults();
    void decodesEveryField();
    void fieldRules_data();
    void fieldRules();
    void contentObject_data();
    void contentObject();
    void encodeRoundTrip();
    void equalityIsNotIdentity();
};

// The rows require a http, https, ftp or mailto scheme followed by at least one more character,
// with the scheme matched case-insensitively; blanks around the text are ignored, but any inner
// whitespace, including U+00A0, rejects it, and file: or scheme-less text is not a link.
void tst_ClipboardItem::looksLikeURL_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("link");
    QTest::newRow("scheme alone") << u"https://"_s << false;
    QTest::newRow("scheme and one more") << u"https://a"_s << true;
    QTest::newRow("capital scheme") << u"HTTP://Example.COM"_s << true;
    QTest::newRow("ftp") << u"ftp://host"_s << true;
    QTest::newRow("surrounding blanks") << u"  \nhttps://example.com/x\t\n"_s << true;
    QTest::newRow("inner space") << u"https://exa mple.com"_s << false;
    QTest::newRow("inner tab") << u"https://a\tb"_s << false;
    QTest::newRow("inner no-break space") << u"https://a\u00a0b"_s << false;
    QTest::newRow("mailto with address") << u"mailto:a"_s << true;
    QTest::newRow("mailto alone") << u"mailto:"_s << false;
    QTest::newRow("file scheme") << u"file:///tmp/a"_s << false;
    QTest::newRow("no scheme") << u"www.example.com"_s << false;
    QTest::newRow("blank") << u" \n\t"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_ClipboardItem::looksLikeURL()
{
    QFETCH(QString, text);
    QFETCH(bool, link);
    QCOMPARE(ClipboardContent::looksLikeURL(text), link);
}

// Whitespace-only text still shows as text, not url; allCases is checked with this exact order, so
// reordering the enum list breaks the test.
void tst_ClipboardItem::displayKind()
{
    QCOMPARE(ClipboardContent::text(u"https://x.org"_s).displayKind(), ClipboardDisplayKind::url);
    QCOMPARE(ClipboardContent::text(u"   "_s).displayKind(), ClipboardDisplayKind::text);
    QCOMPARE(ClipboardContent::image(fixtures::image(u"ab"_s)).displayKind(), ClipboardDisplayKind::image);
    QCOMPARE(ClipboardContent::files({u"/a"_s}).displayKind(), ClipboardDisplayKind::files);
    QCOMPARE(ClipboardDisplayKinds::allCases(),
        (QList<ClipboardDisplayKind> {ClipboardDisplayKind::text, ClipboardDisplayKind::url,
            ClipboardDisplayKind::image, ClipboardDisplayKind::files}));
}

// An image lists blob names only when its descriptor carries them: bare has both optional names
// empty and yields nothing, while the fixture gives "<fingerprint>.img" then ".thumb". For a whole
// item, allBlobNames adds the video thumbnail; here files content contributes nothing and the
// video's fileName is not listed, leaving only "cd.vthumb".
void tst_ClipboardItem::blobNames()
{
    ImageDescriptor bare {u"ab"_s, 1, 1, 1, std::nullopt, std::nullopt};
    QVERIFY(ClipboardContent::image(bare).blobNames().isEmpty());
    QCOMPARE(ClipboardContent::image(fixtures::image(u"ab"_s)).blobNames(),
        (QStringList {u"ab.img"_s, u"ab.thumb"_s}));
    QVERIFY(ClipboardContent::text(u"x"_s).blobNames().isEmpty());

    ClipboardItem video = fixtures::textItem(1, {});
    video.content = ClipboardContent::files({u"/v.mov"_s});
    video.videoInfo = ClipboardVideoInfo {u"v.mov"_s, std::nullopt, std::nullopt, u"cd.vthumb"_s};
    QCOMPARE(video.allBlobNames(), QStringList {u"cd.vthumb"_s});
}

// A plain copy has no label (nullopt); the other origins get short Portuguese labels.
void tst_ClipboardItem::originLabels()
{
    QCOMPARE(ClipboardOrigins::label(ClipboardOrigin::copy), std::nullopt);
    QCOMPARE(ClipboardOrigins::label(ClipboardOrigin::screenshot), u"print"_s);
    QCOMPARE(ClipboardOrigins::label(ClipboardOrigin::recording), u"gravação"_s);
}

// make sets lastCopiedAt equal to createdAt and copyCount to 1, leaves videoInfo empty and keeps
// the pinned flag and origin passed in.
void tst_ClipboardItem::newItemDefaults()
{
    const ClipboardItem item = ClipboardItem::make(fixtures::uuid(1), ClipboardContent::text(u"x"_s),
        fixtures::at(5), u"b.id"_s, u"App"_s, true, ClipboardOrigin::recording);
    QCOMPARE(item.lastCopiedAt, fixtures::at(5));
    QCOMPARE(item.copyCount, 1);
    QCOMPARE(item.videoInfo, std::nullopt);
    QVERIFY(item.isPinned);
}

// The JSON id is upper case yet equals the lower-case QUuid parse, because QUuid compares by
// value.
void tst_ClipboardItem::decodesEveryField()
{
    const auto item = ClipboardItem::decode(validItemObject());
    QVERIFY(item);
    QCOMPARE(item->id, QUuid::fromString(u"e621e1f8-c36c-495a-93fc-0c247a3e6e5f"_s));
    QCOMPARE(item->content, ClipboardContent::text(u"olá"_s));
    QCOMPARE(item->createdAt, fixtures::at(0));
    QCOMPARE(item->lastCopiedAt, fixtures::at(86400));
    QCOMPARE(item->copyCount, 3);
    QCOMPARE(item->sourceBundleID, u"com.example.app"_s);
    QCOMPARE(item->sourceAppName, u"Exemplo"_s);
    QVERIFY(item->isPinned);
    QCOMPARE(item->origin, ClipboardOrigin::screenshot);
    QCOMPARE(item->videoInfo, (ClipboardVideoInfo {u"a.mov"_s, 10, 1.5, u"ab.vthumb"_s}));
}

// Each row changes one key of a valid item: removes it (undefined), sets it to null, or to
// another value; `ok` says whether the item still decodes, `check` what the field then holds.
void tst_ClipboardItem::fieldRules_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("check");
    // fieldRules removes the key for an Undefined value instead of inserting it, which is how
    // "missing" differs from "null" in these rows.
    const QJsonValue missing(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    // id is required and must be a plain hyphenated UUID string; numbers, short text and the
    // braced form fail, while lower case decodes.
    QTest::newRow("id missing") << u"id"_s << missing << false << QString();
    QTest::newRow("id null") << u"id"_s << null << false << QString();
    QTest::newRow("id number") << u"id"_s << QJsonValue(5) << false << QString();
    QTest::newRow("id not a uuid") << u"id"_s << QJsonValue(u"E621E1F8"_s) << false << QString();
    QTest::newRow("id in braces") << u"id"_s << QJsonValue(u"{E621E1F8-C36C-495A-93FC-0C247A3E6E}"_s) << false
                                  << QString();
    QTest::newRow("id lower case") << u"id"_s << QJsonValue(u"e621e1f8-c36c-495a-93fc-0c247a3e6e5f"_s) << true
                                   << QString();
    // content must be an object; a string, null or absence fails the item.
    QTest::newRow("content missing") << u"content"_s << missing << false << QString();
    QTest::newRow("content null") << u"content"_s << null << false << QString();
    QTest::newRow("content string") << u"content"_s << QJsonValue(u"x"_s) << false << QString();
    // createdAt must be a string with whole seconds and a zone: fractional seconds or no zone
    // fail, but an offset is accepted and converted, 14:00+02:00 being the same instant as
    // fixtures::at(0).
    QTest::newRow("createdAt missing") << u"createdAt"_s << missing << false << QString();
    QTest::newRow("createdAt null") << u"createdAt"_s << null << false << QString();
    QTest::newRow("createdAt number") << u"createdAt"_s << QJsonValue(1.0e9) << false << QString();
    QTest::newRow("createdAt fractional")
        << u"createdAt"_s << QJsonValue(u"2025-03-01T12:00:00.5Z"_s) << false << QString();
    QTest::newRow("createdAt no zone")
        << u"createdAt"_s << QJsonValue(u"2025-03-01T12:00:00"_s) << false << QString();
    QTest::newRow("createdAt offset")
        << u"createdAt"_s << QJsonValue(u"2025-03-01T14:00:00+02:00"_s) << true << u"createdAt"_s;
    // A missing or null lastCopiedAt falls back to createdAt, but a present unparsable string
    // fails the whole item.
    QTest::newRow("lastCopiedAt missing") << u"lastCopiedAt"_s << missing << true << u"lastCopiedAt"_s;
    QTest::newRow("lastCopiedAt null") << u"lastCopiedAt"_s << null << true << u"lastCopiedAt"_s;
    QTest::newRow("lastCopiedAt bad")
        << u"lastCopiedAt"_s << QJsonValue(u"yesterday"_s) << false << QString();
    // copyCount defaults to 1 when missing or null; decoded integers are not clamped (0 and -4
    // stay), while strings and non-integral numbers fail.
    QTest::newRow("copyCount missing") << u"copyCount"_s << missing << true << u"copyCount=1"_s;
    QTest::newRow("copyCount null") << u"copyCount"_s << null << true << u"copyCount=1"_s;
    QTest::newRow("copyCount zero kept") << u"copyCount"_s << QJsonValue(0) << true << u"copyCount=0"_s;
    QTest::newRow("copyCount negative kept") << u"copyCount"_s << QJsonValue(-4) << true << u"copyCount=-4"_s;
    QTest::newRow("copyCount string") << u"copyCount"_s << QJsonValue(u"2"_s) << false << QString();
    QTest::newRow("copyCount fraction") << u"copyCount"_s << QJsonValue(2.5) << false << QString();
    // For the optional strings and isPinned, missing or null gives nullopt or false, whereas a
    // value of the wrong JSON type fails.
    QTest::newRow("sourceBundleID missing") << u"sourceBundleID"_s << missing << true << u"noBundle"_s;
    QTest::newRow("sourceBundleID null") << u"sourceBundleID"_s << null << true << u"noBundle"_s;
    QTest::newRow("sourceBundleID number") << u"sourceBundleID"_s << QJsonValue(1) << false << QString();
    QTest::newRow("sourceAppName missing") << u"sourceAppName"_s << missing << true << u"noApp"_s;
    QTest::newRow("sourceAppName null") << u"sourceAppName"_s << null << true << u"noApp"_s;
    QTest::newRow("sourceAppName bool") << u"sourceAppName"_s << QJsonValue(true) << false << QString();
    QTest::newRow("isPinned missing") << u"isPinned"_s << missing << true << u"unpinned"_s;
    QTest::newRow("isPinned null") << u"isPinned"_s << null << true << u"unpinned"_s;
    QTest::newRow("isPinned number") << u"isPinned"_s << QJsonValue(1) << false << QString();
    // origin defaults to copy; it is read only as one of its names, so unknown text or a number
    // fails.
    QTest::newRow("origin missing") << u"origin"_s << missing << true << u"copy"_s;
    QTest::newRow("origin null") << u"origin"_s << null << true << u"copy"_s;
    QTest::newRow("origin other text") << u"origin"_s << QJsonValue(u"paste"_s) << false << QString();
    QTest::newRow("origin number") << u"origin"_s << QJsonValue(0) << false << QString();
    QTest::newRow("videoInfo missing") << u"videoInfo"_s << missing << true << u"noVideo"_s;
    QTest::newRow("videoInfo null") << u"videoInfo"_s << null << true << u"noVideo"_s;
    // Inside videoInfo only fileName is required; a wrong type on any member fails, and null
    // members count as absent.
    QTest::newRow("videoInfo without fileName")
        << u"videoInfo"_s << QJsonValue(QJsonObject {{u"byteCount"_s, 3}}) << false << QString();
    QTest::newRow("videoInfo byteCount string")
        << u"videoInfo"_s << QJsonValue(QJsonObject {{u"fileName"_s, u"a"_s}, {u"byteCount"_s, u"3"_s}})
        << false << QString();
    QTest::newRow("videoInfo nulls are absent")
        << u"videoInfo"_s
        << QJsonValue(QJsonObject {{u"fileName"_s, u"a"_s}, {u"durationSeconds"_s, QJsonValue::Null}}) << true
        << u"videoNameOnly"_s;
    // An empty check means only that decoding succeeds is asserted.
    QTest::newRow("unknown key ignored") << u"extra"_s << QJsonValue(u"?"_s) << true << QString();
}

void tst_ClipboardItem::fieldRules()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, ok);
    QFETCH(QString, check);
    // Each row starts from a fresh valid object, so exactly one key differs from the baseline.
    QJsonObject object = validItemObject();
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    const auto item = ClipboardItem::decode(object);
    QCOMPARE(bool(item), ok);
    if (!item)
        return;
    // The check tag selects what to assert; for "copyCount=N" the expected count is the text after
    // the 10-character prefix, e.g. "copyCount=-4" gives mid(10) "-4", i.e. -4.
    if (check == u"lastCopiedAt")
        QCOMPARE(item->lastCopiedAt, item->createdAt);
    else if (check == u"createdAt")
        QCOMPARE(item->createdAt, fixtures::at(0));
    else if (check.startsWith(u"copyCount="))
        QCOMPARE(item->copyCount, check.mid(10).toLongLong());
    else if (check == u"noBundle")
        QCOMPARE(item->sourceBundleID, std::nullopt);
    else if (check == u"noApp")
        QCOMPARE(item->sourceAppName, std::nullopt);
    else if (check == u"unpinned")
        QVERIFY(!item->isPinned);
    else if (check == u"copy")
        QCOMPARE(item->origin, ClipboardOrigin::copy);
    else if (check == u"noVideo")
        QCOMPARE(item->videoInfo, std::nullopt);
    else if (check == u"videoNameOnly")
        QCOMPARE(item->videoInfo, (ClipboardVideoInfo {u"a"_s, std::nullopt, std::nullopt, std::nullopt}));
}

// A content object must hold exactly one known case key: unknown extra keys are tolerated, but two
// cases or none fail. The "_0" payload must have the case's type: a string for text, an array of
// strings for files, and for image fingerprint, pixelWidth, pixelHeight and byteCount, with
// storedFileName optional but type-checked.
void tst_ClipboardItem::contentObject_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::newRow("text") << QByteArray(R"({"text":{"_0":"a"}})") << true;
    QTest::newRow("text with extra key") << QByteArray(R"({"text":{"_0":"a"},"other":1})") << true;
    QTest::newRow("two cases") << QByteArray(R"({"text":{"_0":"a"},"image":{"_0":{}}})") << false;
    QTest::newRow("no case") << QByteArray(R"({"other":{"_0":"a"}})") << false;
    QTest::newRow("text not a string") << QByteArray(R"({"text":{"_0":5}})") << false;
    QTest::newRow("payload missing") << QByteArray(R"({"text":{}})") << false;
    QTest::newRow("files") << QByteArray(R"({"files":{"_0":["/a","/b"]}})") << true;
    QTest::newRow("files with a number") << QByteArray(R"({"files":{"_0":["/a",1]}})") << false;
    QTest::newRow("image") << QByteArray(
        R"({"image":{"_0":{"fingerprint":"ab","pixelWidth":1,"pixelHeight":2,"byteCount":3}}})")
                           << true;
    QTest::newRow("image without size")
        << QByteArray(R"({"image":{"_0":{"fingerprint":"ab","pixelWidth":1}}})") << false;
    QTest::newRow("image name wrong type") << QByteArray(
        R"({"image":{"_0":{"fingerprint":"ab","pixelWidth":1,"pixelHeight":2,"byteCount":3,"storedFileName":4}}})")
                                           << false;
}

void tst_ClipboardItem::contentObject()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QCOMPARE(bool(ClipboardContent::decode(QJsonDocument::fromJson(json).object())), ok);
}

// The expected bytes fix the writer's key order and show that absent optionals (sourceBundleID,
// videoInfo) are left out rather than written as null, that uuid(7) prints in lower case without
// braces, that non-ASCII text is written as is with quotes escaped, and that make filled
// lastCopiedAt and copyCount 1. The fixture image comes out as 640x480, 1000 bytes, with names
// derived from the fingerprint.
void tst_ClipboardItem::encodeRoundTrip()
{
    ClipboardItem image
        = ClipboardItem::make(fixtures::uuid(7), ClipboardContent::image(fixtures::image(u"0f3a"_s)),
            fixtures::at(0), std::nullopt, u"Prévia \"x\""_s, false, ClipboardOrigin::screenshot);
    QCOMPARE(encode(image),
        QByteArray(
            R"({"id":"00000007-0000-0000-0000-000000000000","content":{"image":{"_0":{"fingerprint":"0f3a",)"
            R"("pixelWidth":640,"pixelHeight":480,"byteCount":1000,"storedFileName":"0f3a.img",)"
            R"("thumbnailFileName":"0f3a.thumb"}}},"createdAt":"2025-03-01T12:00:00Z",)"
            R"("lastCopiedAt":"2025-03-01T12:00:00Z","copyCount":1,"sourceAppName":"Prévia \"x\"",)"
            R"("isPinned":false,"origin":"screenshot"})"));
    const auto decoded = ClipboardItem::decode(QJsonDocument::fromJson(encode(image)).object());
    QVERIFY(decoded);
    QCOMPARE(*decoded, image);

    // Text with a newline, tab, quotes, backslash, a U+0001 control character and a surrogate-pair
    // emoji must survive the writer's escaping and QJsonDocument parsing unchanged.
    ClipboardItem text = fixtures::textItem(8, u"linha\n\t\"aspas\" \\ \u0001 🇧🇷"_s);
    const auto back = ClipboardItem::decode(QJsonDocument::fromJson(encode(text)).object());
    QVERIFY(back);
    QCOMPARE(*back, text);
}

// Equality compares every field, id included: same content under different ids is unequal, same id
// and content equal.
void tst_ClipboardItem::equalityIsNotIdentity()
{
    QVERIFY(fixtures::textItem(1, u"a"_s) != fixtures::textItem(2, u"a"_s));
    QVERIFY(fixtures::textItem(1, u"a"_s) == fixtures::textItem(1, u"a"_s));
}

QTEST_GUILESS_MAIN(tst_ClipboardItem)
#include "tst_ClipboardItem.moc"
