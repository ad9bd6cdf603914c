/*
 * Checks the binary messages passed between Orvi and its dialogs program. Requests and answers
 * must decode back to what was encoded, the exact bytes of a few messages are pinned in hex,
 * broken or oversized input must decode to nothing, and takeShown must strip a leading "ODSH"
 * marker from the program's output. Each _data slot fills the columns that its paired slot
 * fetches, one run per row.
 */
#include "platform/linux/DialogsHelperProtocol.hpp"

#include <QTest>

using namespace orvi;
using namespace orvi::DialogsHelperProtocol;
using namespace Qt::StringLiterals;

// The messages between Orvi and its dialogs program: whatever is read back is exactly what was
// sent, and a message that is not whole is refused.
class tst_DialogsHelperProtocol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestsRoundTrip_data();
    void requestsRoundTrip();
    void answersRoundTrip_data();
    void answersRoundTrip();
    void wireFormIsFixed();
    void refusesWhatIsNotWhole_data();
    void refusesWhatIsNotWhole();
    void shownComesOffTheFront_data();
    void shownComesOffTheFront();
};

void tst_DialogsHelperProtocol::requestsRoundTrip_data()
{
    QTest::addColumn<Request>("request");
    QTest::newRow("alert") << Request {AlertRequest {u"Bem-vindo ao Orvi"_s,
        u"O Orvi fica no topo da tela.\n"_s, {u"Entendi"_s, u"Abrir o guia de permissões"_s}}};
    // Empty strings and an empty button list must round-trip just like filled ones.
    QTest::newRow("alert without texts or buttons") << Request {AlertRequest {}};
    QTest::newRow("folder") << Request {FolderPanelRequest {u"Escolher"_s, u"Pasta das gravações"_s}};
    QTest::newRow("save file") << Request {SaveFileRequest {
        {u"Exportar ajustes do Orvi"_s, u"Onde salvar"_s, u"JSON (*.json)"_s, u"orvi-ajustes.json"_s}}};
    QTest::newRow("open file") << Request {
        OpenFileRequest {{u"Importar ajustes do Orvi"_s, u"Qual arquivo"_s, u"JSON (*.json)"_s}}};
    // The same fields as a save, read as an open: the kind travels with them.
    QTest::newRow("open file with a name") << Request {OpenFileRequest {{u"t"_s, u"m"_s, u"f"_s, u"n"_s}}};
    // 17 bytes around the text's 1048558: one byte under the limit.
    QTest::newRow("largest") << Request {AlertRequest {u""_s, QString(524279, u'x'), {}}};
}

void tst_DialogsHelperProtocol::requestsRoundTrip()
{
    QFETCH(Request, request);
    // decodeRequest yields an empty result on failure, so a refused message fails this comparison
    // too.
    QCOMPARE(decodeRequest(encode(request)), request);
}

void tst_DialogsHelperProtocol::answersRoundTrip_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("first button") << Answer {0, std::nullopt};
    QTest::newRow("second button") << Answer {1, std::nullopt};
    QTest::newRow("chosen path") << Answer {0, u"/home/ana/Documentos/orvi-ajustes ç.json"_s};
    QTest::newRow("cancelled") << Answer {};
}

void tst_DialogsHelperProtocol::answersRoundTrip()
{
    QFETCH(Answer, answer);
    QCOMPARE(decodeAnswer(encode(answer)), answer);
}

// Each string is a 4-byte big-endian byte count followed by UTF-16 big-endian code units: "a" is
// 0002 then 0061, and "á" is 0002 then 00e1. The request's kind takes one byte after the leading
// four.
void tst_DialogsHelperProtocol::wireFormIsFixed()
{
    // Orvi and an older or newer dialogs program read it alike.
    QCOMPARE(encode(Request {FolderPanelRequest {u"a"_s, u"á"_s}}).toHex(),
        "4f445251"
        "02"
        "000000020061"
        "0000000200e1"_ba);
    // After the leading four bytes, an answer holds a 4-byte button index, a one-byte flag for
    // whether a path follows, and then the path: "/x" is 4 bytes, 002f 0078.
    QCOMPARE(encode(Answer {1, u"/x"_s}).toHex(),
        "4f445241"
        "00000001"
        "01"
        "00000004002f0078"_ba);
    // With no path the flag is 00 and nothing follows it.
    QCOMPARE(encode(Answer {2, std::nullopt}).toHex(), "4f4452410000000200"_ba);
    // The marker is the four bytes alone, with no length or payload.
    QCOMPARE(encodeShown(), "ODSH"_ba);
}

void tst_DialogsHelperProtocol::refusesWhatIsNotWhole_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("asAnswer");
    const QByteArray request = encode(Request {AlertRequest {u"m"_s, u"i"_s, {u"Entendi"_s}}});
    const QByteArray answer = encode(Answer {0, u"/tmp/a.json"_s});
    QTest::newRow("empty request") << QByteArray() << false;
    // Losing only the last byte must still be caught.
    QTest::newRow("request cut short") << request.first(request.size() - 1) << false;
    QTest::newRow("request with trailing bytes") << request + "x"_ba << false;
    // A kind byte the decoder does not know is refused.
    QTest::newRow("unknown kind 0") << QByteArray::fromHex("4f4452510000000000") << false;
    QTest::newRow("unknown kind 5") << QByteArray::fromHex("4f4452510500000000") << false;
    // Lengths and counts that claim far more than there is.
    QTest::newRow("lying text length") << QByteArray::fromHex("4f44525102ffff0000") << false;
    // Two empty strings, then a button count of 4294967295 with only two bytes left to back it.
    QTest::newRow("lying button count") << QByteArray::fromHex("4f445251"
                                                               "01"
                                                               "00000000"
                                                               "00000000"
                                                               "ffffffff"
                                                               "0000")
                                        << false;
    // 524280 characters are 1048560 bytes; with the same 17 bytes of framing that makes 1048577,
    // two bytes past the "largest" row that round-trips.
    QTest::newRow("too large request")
        << encode(Request {AlertRequest {u""_s, QString(524280, u'x'), {}}}) << false;
    // Requests and answers open with different leading bytes, so neither is read as the other.
    QTest::newRow("answer as a request") << answer << false;
    QTest::newRow("empty answer") << QByteArray() << true;
    QTest::newRow("answer cut short") << answer.first(answer.size() - 1) << true;
    QTest::newRow("answer with trailing bytes") << answer + "x"_ba << true;
    // 524282 characters are 1048564 bytes, and 13 bytes of framing (4 leading, 4 button, 1 flag, 4
    // length) bring it to 1048577, the same size as the refused request.
    QTest::newRow("too large answer") << encode(Answer {0, QString(524282, u'x')}) << true;
    QTest::newRow("request as an answer") << request << true;
}

void tst_DialogsHelperProtocol::refusesWhatIsNotWhole()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, asAnswer);
    if (asAnswer)
        QVERIFY(!decodeAnswer(message));
    else
        QVERIFY(!decodeRequest(message));
}

void tst_DialogsHelperProtocol::shownComesOffTheFront_data()
{
    // What the program has written so far; whether the word was there; what is left of it.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("the word alone") << "ODSH"_ba << true << QByteArray();
    QTest::newRow("the word and an answer") << "ODSHODRA"_ba << true << "ODRA"_ba;
    QTest::newRow("part of the word") << "ODS"_ba << false << "ODS"_ba;
    // The marker is taken only at the very start; once an answer comes first, output is left
    // untouched.
    QTest::newRow("an answer without it") << "ODRAODSH"_ba << false << "ODRAODSH"_ba;
}

void tst_DialogsHelperProtocol::shownComesOffTheFront()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, shown);
    QFETCH(QByteArray, left);
    // takeShown edits output in place, which is why the remaining bytes are compared afterwards.
    QCOMPARE(takeShown(output), shown);
    QCOMPARE(output, left);
}

QTEST_GUILESS_MAIN(tst_DialogsHelperProtocol)
#include "tst_DialogsHelperProtocol.moc"
