/*
 * Tests three small checks used before artwork is fetched or stored. ArtworkURLPolicy::validate
 * accepts only HTTPS links without credentials on a fixed set of image domains and returns them
 * normalized. ArtworkCacheKey::key turns text or a URL into a 16-digit hexadecimal cache name.
 * ArtworkImageData::looksLikeImage judges a body by its leading bytes and its size. All three are
 * pure functions, so each row is a literal input with its expected output.
 */
#include "core/Artwork/ArtworkCacheKey.hpp"
#include "core/Artwork/ArtworkImageData.hpp"
#include "core/Artwork/ArtworkURLPolicy.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ArtworkURLPolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validate_data();
    void validate();
    void lengthIsCountedInCharacters();
    void key_data();
    void key();
    void urlKeyHashesTheEncodedForm();
    void looksLikeImage_data();
    void looksLikeImage();
};

void tst_ArtworkURLPolicy::validate_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("allowed domain") << u"https://i.scdn.co/image/ab67"_s << u"https://i.scdn.co/image/ab67"_s;
    // Input is trimmed before parsing.
    QTest::newRow("trimmed") << u"  https://i.scdn.co/image/x\n"_s << u"https://i.scdn.co/image/x"_s;
    QTest::newRow("subdomain at depth")
        << u"https://is1-ssl.a.mzstatic.com/a.jpg"_s << u"https://is1-ssl.a.mzstatic.com/a.jpg"_s;
    // Scheme and host are lowercased in the result, while port, query and fragment survive.
    QTest::newRow("capital scheme and host") << u"HTTPS://I.SCDN.CO/x"_s << u"https://i.scdn.co/x"_s;
    QTest::newRow("port and query kept")
        << u"https://mosaic.scdn.co:8443/640/a?b=c#d"_s << u"https://mosaic.scdn.co:8443/640/a?b=c#d"_s;
    // Plain http, other schemes, a missing scheme or host, user info and an undecodable escape are
    // all refused.
    QTest::newRow("http") << u"http://i.scdn.co/image/x"_s << QString();
    QTest::newRow("no scheme") << u"i.scdn.co/image/x"_s << QString();
    QTest::newRow("ftp") << u"ftp://i.scdn.co/x"_s << QString();
    QTest::newRow("user") << u"https://me@i.scdn.co/x"_s << QString();
    QTest::newRow("user and password") << u"https://me:pw@i.scdn.co/x"_s << QString();
    // The host must equal an allowed domain or end in "." plus one at any depth, so letters glued
    // on before it, or the domain used as a subdomain of another host, fail.
    QTest::newRow("letters before domain") << u"https://evili.scdn.co/x"_s << QString();
    QTest::newRow("domain as subdomain elsewhere") << u"https://i.scdn.co.evil.com/x"_s << QString();
    QTest::newRow("foreign host") << u"https://example.com/x.jpg"_s << QString();
    QTest::newRow("empty") << u"   "_s << QString();
    QTest::newRow("no host") << u"https:///x"_s << QString();
    QTest::newRow("no url") << u"https://i.scdn.co/%zz"_s << QString();
}

void tst_ArtworkURLPolicy::validate()
{
    QFETCH(QString, raw);
    QFETCH(QString, expected);
    const auto url = ArtworkURLPolicy::validate(raw);
    // A refused URL compares as an empty string, matching the empty expected column.
    QCOMPARE(url ? url->toString() : QString(), expected);
}

void tst_ArtworkURLPolicy::lengthIsCountedInCharacters()
{
    const QString prefix = u"https://i.scdn.co/"_s; // 18 characters
    // 18 + 494 = 512 characters pass and 513 fail, so 512 is the inclusive cap.
    QVERIFY(ArtworkURLPolicy::validate(prefix + QString(494, u'a')));
    QVERIFY(!ArtworkURLPolicy::validate(prefix + QString(495, u'a')));
    // A combining accent joins its letter: 494 characters in 988 code units still pass.
    QVERIFY(ArtworkURLPolicy::validate(prefix + u"e\u0301"_s.repeated(494)));
}

void tst_ArtworkURLPolicy::key_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // Expected keys are fixed 16-digit lowercase hex strings. The é row shows the text is hashed
    // as its UTF-8 bytes.
    QTest::newRow("empty") << QString() << u"cbf29ce484222325"_s;
    QTest::newRow("a") << u"a"_s << u"af63dc4c8601ec8c"_s;
    QTest::newRow("abc") << u"abc"_s << u"e71fa2190541574b"_s;
    QTest::newRow("utf-8 bytes") << u"é"_s << u"0ac21707b7181e01"_s;
}

void tst_ArtworkURLPolicy::key()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(ArtworkCacheKey::key(text), key);
}

void tst_ArtworkURLPolicy::urlKeyHashesTheEncodedForm()
{
    const QUrl url(u"https://i.scdn.co/image/a b"_s);
    // key(QUrl) hashes the fully encoded form, so a space and %20 give the same key.
    QCOMPARE(ArtworkCacheKey::key(url), ArtworkCacheKey::key(u"https://i.scdn.co/image/a%20b"_s));
    // The two-argument form hashes the second argument, a bar and then the first.
    QCOMPARE(ArtworkCacheKey::key(u"abc"_s, u"spotify"_s), ArtworkCacheKey::key(u"spotify|abc"_s));
}

void tst_ArtworkURLPolicy::looksLikeImage_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("image");
    const auto padded
        = [](QByteArray head, qsizetype size) { return head + QByteArray(size - head.size(), 'x'); };
    // Twelve bytes is the smallest accepted body: the same header fails at 11.
    QTest::newRow("png 12") << padded("\x89PNG", 12) << true;
    QTest::newRow("png 11") << padded("\x89PNG", 11) << false;
    // maxBytes is inclusive: a body of exactly that size passes and one byte more fails.
    QTest::newRow("jpeg at limit") << padded("\xFF\xD8\xFF", ArtworkImageData::maxBytes) << true;
    QTest::newRow("jpeg over limit") << padded("\xFF\xD8\xFF", ArtworkImageData::maxBytes + 1) << false;
    QTest::newRow("gif") << padded("GIF89a", 20) << true;
    // The explicit length keeps the embedded zero bytes, which a plain C string would cut off.
    QTest::newRow("webp") << padded(QByteArray("RIFF\x10\0\0\0WEBP", 12), 20) << true;
    // A RIFF header counts only with WEBP after it; the same header with WAVE is refused.
    QTest::newRow("wav") << padded(QByteArray("RIFF\x10\0\0\0WAVE", 12), 20) << false;
    QTest::newRow("tiff le") << padded(QByteArray("II\x2A\0", 4), 20) << true;
    QTest::newRow("tiff be") << padded(QByteArray("MM\0\x2A", 4), 20) << true;
    // BMP, HTML and JSON bodies are refused.
    QTest::newRow("html") << padded("<!doctype html>", 40) << false;
    QTest::newRow("json") << padded("{\"error\":1}", 40) << false;
    QTest::newRow("bmp") << padded("BM", 40) << false;
}

void tst_ArtworkURLPolicy::looksLikeImage()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, image);
    QCOMPARE(ArtworkImageData::looksLikeImage(data), image);
}

QTEST_GUILESS_MAIN(tst_ArtworkURLPolicy)
#include "tst_ArtworkURLPolicy.moc"
