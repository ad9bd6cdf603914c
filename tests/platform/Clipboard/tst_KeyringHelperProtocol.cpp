#include "platform/Keychain.hpp"
#include "platform/linux/KeyringHelperProtocol.hpp"

#include <QTest>

using namespace orvi;
using namespace orvi::KeyringHelperProtocol;
using namespace Qt::StringLiterals;

// The messages between Orvi and its keyring program: whatever is read back is exactly what was
// sent, and a message that is not whole is refused.
class tst_KeyringHelperProtocol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestsRoundTrip();
    void answersRoundTrip();
    void refusesWhatIsNotWhole_data();
    void refusesWhatIsNotWhole();
};

void tst_KeyringHelperProtocol::requestsRoundTrip()
{
    const Request add {Operation::add, u"app.orvi.Orvi.clipboard"_s, u"history-key-v1"_s,
        u"Orvi: chave do histórico do Clipboard"_s, QByteArray("\x00\xff\n\r k\x80", 7)};
    QCOMPARE(decodeRequest(encode(add)), add);
    const Request remove {Operation::remove, u"s"_s, u"a"_s, {}, {}};
    QCOMPARE(decodeRequest(encode(remove)), remove);
    // The wire form is fixed: Orvi and an older or newer keyring program read it alike.
    QCOMPARE(encode(Request {Operation::read, u"s"_s, u"á"_s, {}, {}}).toHex(),
        "4f4b5251"
        "01"
        "000000020073"
        "0000000200e1"
        "ffffffff"
        "ffffffff"_ba);
}

void tst_KeyringHelperProtocol::answersRoundTrip()
{
    const Answer found {KeychainStatus::success, QByteArray(32, '\x7f')};
    QCOMPARE(decodeAnswer(encode(found)), found);
    const Answer refused {KeychainStatus::interactionNotAllowed, {}};
    QCOMPARE(decodeAnswer(encode(refused)), refused);
    QCOMPARE(encode(refused).toHex(), "4f4b5241ffff9d24ffffffff"_ba);
    // A request is not an answer, nor the other way round.
    QVERIFY(!decodeAnswer(encode(Request {})));
    QVERIFY(!decodeRequest(encode(found)));
}

void tst_KeyringHelperProtocol::refusesWhatIsNotWhole_data()
{
    QTest::addColumn<QByteArray>("message");
    const QByteArray whole = encode(Request {Operation::read, u"s"_s, u"a"_s, {}, "dados"_ba});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << whole.first(whole.size() - 1);
    QTest::newRow("trailing bytes") << whole + "x"_ba;
    QTest::newRow("unknown operation 0") << encode(Request {Operation(0), u"s"_s, u"a"_s, {}, {}});
    QTest::newRow("unknown operation 4") << encode(Request {Operation(4), u"s"_s, u"a"_s, {}, {}});
    // A length that claims far more than there is.
    QTest::newRow("lying length") << QByteArray::fromHex("4f4b52510100ffff00");
    QTest::newRow("too large") << encode(
        Request {Operation::add, u"s"_s, u"a"_s, {}, QByteArray(maxMessage, 'x')});
}

void tst_KeyringHelperProtocol::refusesWhatIsNotWhole()
{
    QFETCH(QByteArray, message);
    QVERIFY(!decodeRequest(message));
}

QTEST_GUILESS_MAIN(tst_KeyringHelperProtocol)
#include "tst_KeyringHelperProtocol.moc"
