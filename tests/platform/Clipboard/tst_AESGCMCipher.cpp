/*
 * Tests the AES-256-GCM box. seal prepends a 12-byte nonce and appends a 16-byte tag, so every box
 * is exactly 28 bytes longer than its input. open verifies the tag before returning the plaintext,
 * and both calls return an expected-style value whose error() names why it refused. Known-answer
 * vectors tie this layout to the standard, and a separate test checks the kernel random source.
 */
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/KernelSecureRandom.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_AESGCMCipher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sealsWithFreshNonce();
    void opensBoxesOfTheStandard_data();
    void opensBoxesOfTheStandard();
    void emptyPlaintext();
    void sealedBufferIsExactlyItsSize_data();
    void sealedBufferIsExactlyItsSize();
    void openRefusals_data();
    void openRefusals();
    void everyFlippedByteIsRefused();
    void randomBytesDiffer();
};

namespace {
// Builds a 32-byte key, the AES-256 size, from one repeated character so each test can name a
// distinct key.
QByteArray key(char fill)
{
    return QByteArray(32, fill);
}
} // namespace

void tst_AESGCMCipher::sealsWithFreshNonce()
{
    const AESGCMCipher cipher(key('k'));
    const QByteArray plain("olá, área de transferência");
    const auto a = cipher.seal(plain);
    const auto b = cipher.seal(plain);
    QVERIFY(a && b);
    // Two seals of the same text must differ because each one draws a new nonce. The extra 28
    // bytes are 12 of nonce and 16 of tag.
    QVERIFY(*a != *b);
    QCOMPARE(a->size(), plain.size() + 28);
    // The plaintext must not appear in the clear anywhere in the box.
    QVERIFY(!a->contains(plain));
    QCOMPARE(cipher.open(*a), plain);
    QCOMPARE(cipher.open(*b), plain);
}

void tst_AESGCMCipher::opensBoxesOfTheStandard_data()
{
    // AES-256-GCM with a 96-bit nonce, from the published GCM test cases, as nonce + ciphertext + tag:
    // the history written by any earlier build opens.
    QTest::addColumn<QByteArray>("sealed");
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("empty") << QByteArray::fromHex("000000000000000000000000"
                                                  "530f8afbc74536b9a963b4f1c4cb738b")
                           << QByteArray();
    QTest::newRow("one block") << QByteArray::fromHex("000000000000000000000000"
                                                      "cea7403d4d606b6e074ec5d3baf39d18"
                                                      "d0d1c8a799996bf0265b98b5d48ab919")
                               << QByteArray(16, '\0');
}

void tst_AESGCMCipher::opensBoxesOfTheStandard()
{
    QFETCH(QByteArray, sealed);
    QFETCH(QByteArray, plain);
    QCOMPARE(AESGCMCipher(QByteArray(32, '\0')).open(sealed), plain);
}

void tst_AESGCMCipher::emptyPlaintext()
{
    const AESGCMCipher cipher(key('k'));
    const auto sealed = cipher.seal({});
    // An empty input still yields a nonce and a tag, and opening that box gives an empty array,
    // not an error.
    QCOMPARE(sealed->size(), 28);
    QCOMPARE(cipher.open(*sealed), QByteArray());
}

void tst_AESGCMCipher::sealedBufferIsExactlyItsSize_data()
{
    QTest::addColumn<qsizetype>("plaintext");
    QTest::addColumn<qsizetype>("sealed");
    // 16 << 20 is 16,777,216 bytes, so the box must hold exactly that plus 28.
    QTest::newRow("16 MiB") << qsizetype(16 << 20) << qsizetype((16 << 20) + 28);
    QTest::newRow("31 MiB") << qsizetype(31 << 20) << qsizetype((31 << 20) + 28);
}

// A fresh buffer that grew by doubling would hold far more than the sealed bytes.
void tst_AESGCMCipher::sealedBufferIsExactlyItsSize()
{
    QFETCH(qsizetype, plaintext);
    QFETCH(qsizetype, sealed);
    const auto box = AESGCMCipher(key('k')).seal(QByteArray(plaintext, 'x'));
    QVERIFY(box);
    QCOMPARE(box->size(), sealed);
    // Capacity equal to size means seal reserved the exact output length up front.
    QCOMPARE(box->capacity(), sealed);
}

void tst_AESGCMCipher::openRefusals_data()
{
    QTest::addColumn<QByteArray>("sealed");
    QTest::addColumn<QString>("error");
    const AESGCMCipher other(key('o'));
    // One byte short of nonce plus tag fails the length check. At exactly 28 bytes the length
    // passes and the tag check fails instead.
    QTest::newRow("27 bytes") << QByteArray(27, 'x') << u"incorrectParameterSize"_s;
    QTest::newRow("28 bytes of junk") << QByteArray(28, 'x') << u"authenticationFailure"_s;
    // A box sealed under another key has a valid layout, but its tag cannot verify under key 'k'.
    QTest::newRow("another key") << *other.seal("segredo") << u"authenticationFailure"_s;
}

void tst_AESGCMCipher::openRefusals()
{
    QFETCH(QByteArray, sealed);
    QFETCH(QString, error);
    const auto opened = AESGCMCipher(key('k')).open(sealed);
    QVERIFY(!opened);
    QCOMPARE(opened.error(), error);
}

void tst_AESGCMCipher::everyFlippedByteIsRefused()
{
    const AESGCMCipher cipher(key('k'));
    const QByteArray sealed = *cipher.seal("abc");
    // Flips the low bit of each byte in turn, across nonce, ciphertext and tag, and each change
    // must break authentication. Dropping the last byte shortens the tag, so that box must be
    // refused too.
    for (qsizetype i = 0; i < sealed.size(); ++i) {
        QByteArray altered = sealed;
        altered[i] = char(altered[i] ^ 0x01);
        QVERIFY2(!cipher.open(altered), qPrintable(u"byte %1"_s.arg(i)));
    }
    QVERIFY(!cipher.open(sealed.chopped(1)));
}

void tst_AESGCMCipher::randomBytesDiffer()
{
    KernelSecureRandom random;
    const auto a = random.bytes(32);
    const auto b = random.bytes(32);
    // Both 32-byte reads must succeed, have the requested length and differ from each other.
    QVERIFY(a && b);
    QCOMPARE(a->size(), 32);
    QVERIFY(*a != *b);
}

QTEST_GUILESS_MAIN(tst_AESGCMCipher)
#include "tst_AESGCMCipher.moc"
