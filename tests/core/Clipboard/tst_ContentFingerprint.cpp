/*
 * Tests ContentFingerprint's 64-bit FNV-1a hash and its fixed-width hex text, and how
 * ClipboardContent builds a fingerprint key from them: a one-letter kind prefix, a colon and the
 * hex digest. Text and file lists are hashed from their contents, while images reuse the
 * fingerprint already stored in their descriptor. The cases check that keys are exact, with no
 * normalising of case, whitespace, Unicode form or path order.
 */
#include "core/Clipboard/ClipboardContent.hpp"
#include "core/Clipboard/ContentFingerprint.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ContentFingerprint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void knownHashes_data();
    void knownHashes();
    void hexAlwaysHasSixteenDigits();
    void contentKeys();
    void distinctContents_data();
    void distinctContents();
    void imagesCompareByStoredFingerprint();
};

void tst_ContentFingerprint::knownHashes_data()
{
    // Published FNV-1a 64 test vectors.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty is the offset basis") << QByteArray() << u"cbf29ce484222325"_s;
    QTest::newRow("a") << QByteArray("a") << u"af63dc4c8601ec8c"_s;
    QTest::newRow("foobar") << QByteArray("foobar") << u"85944171f73967e8"_s;
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << u"af63bd4c8601b7df"_s;
}

void tst_ContentFingerprint::knownHashes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hex);
    // The byte-view and string overloads must agree; each input here is the same bytes in UTF-8,
    // including the single NUL.
    QCOMPARE(ContentFingerprint::hex(QByteArrayView(bytes)), hex);
    QCOMPARE(ContentFingerprint::hex(QString::fromUtf8(bytes)), hex);
}

void tst_ContentFingerprint::hexAlwaysHasSixteenDigits()
{
    // Digits are lowercase and left-padded with zeros to sixteen.
    QCOMPARE(ContentFingerprint::hexText(0x00ab), u"00000000000000ab"_s);
    QCOMPARE(ContentFingerprint::hexText(0), u"0000000000000000"_s);
    QCOMPARE(ContentFingerprint::hexText(~std::uint64_t(0)), u"ffffffffffffffff"_s);
}

void tst_ContentFingerprint::contentKeys()
{
    // Empty text and an empty file list both hash nothing, so only the t: or f: prefix tells them
    // apart.
    QCOMPARE(ClipboardContent::text(QString()).fingerprint(), u"t:cbf29ce484222325"_s);
    QCOMPARE(ClipboardContent::files({}).fingerprint(), u"f:cbf29ce484222325"_s);
    QCOMPARE(ClipboardContent::text(u"foobar"_s).fingerprint(), u"t:85944171f73967e8"_s);
    // Paths are joined with one NUL between neighbours.
    QCOMPARE(ClipboardContent::files({u"/a"_s, u"/b"_s}).fingerprint(),
        u"f:"_s + ContentFingerprint::hex(QByteArrayView("/a\0/b", 5)));
    ImageDescriptor image {u"0123456789abcdef"_s, 1, 1, 10, std::nullopt, std::nullopt};
    // An image key is i: followed by the descriptor's stored fingerprint, used as given without
    // hashing again.
    QCOMPARE(ClipboardContent::image(image).fingerprint(), u"i:0123456789abcdef"_s);
}

void tst_ContentFingerprint::distinctContents_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("asFiles");
    QTest::newRow("trailing newline") << u"hello"_s << u"hello\n"_s << false;
    QTest::newRow("letter case") << u"Hello"_s << u"hello"_s << false;
    // Precomposed and combining forms give different keys, so no Unicode normalisation happens.
    QTest::newRow("precomposed vs combining") << u"caf\u00e9"_s << u"cafe\u0301"_s << false;
    // Splitting on commas yields two-path lists; reversing their order changes the key.
    QTest::newRow("path order") << u"a,b"_s << u"b,a"_s << true;
}

void tst_ContentFingerprint::distinctContents()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, asFiles);
    const auto make = [&](const QString &s) {
        return asFiles ? ClipboardContent::files(s.split(u',')) : ClipboardContent::text(s);
    };
    QVERIFY(make(a).fingerprint() != make(b).fingerprint());
}

void tst_ContentFingerprint::imagesCompareByStoredFingerprint()
{
    const ImageDescriptor one {u"00aa"_s, 10, 20, 30, u"x.img"_s, std::nullopt};
    const ImageDescriptor two {u"00aa"_s, 99, 98, 97, std::nullopt, u"y.thumb"_s};
    // Only the stored fingerprint counts: differing dimensions, sizes and blob names leave the key
    // unchanged.
    QCOMPARE(ClipboardContent::image(one).fingerprint(), ClipboardContent::image(two).fingerprint());
    // A text and a files entry holding the same string never share a key.
    QVERIFY(ClipboardContent::text(u"/tmp/a"_s).fingerprint()
        != ClipboardContent::files({u"/tmp/a"_s}).fingerprint());
}

QTEST_GUILESS_MAIN(tst_ContentFingerprint)
#include "tst_ContentFingerprint.moc"
