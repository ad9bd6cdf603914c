/*
 * Tests the feedback form rules in OrviFeedback. Message and e-mail validation returns a list of
 * issues, and payload returns nothing while any issue remains. When there are none, the inputs
 * become a payload that encodes to a compact JSON body and decodes back to an equal payload. The
 * tests also cover the endpoint override and its fallback URL, the mapping from HTTP status to an
 * outcome with its user text, and the reduction of a kernel release string to three version
 * numbers. Each data-driven test has a _data slot whose rows QTest feeds, one by one, to the slot
 * of the same name.
 */
#include "core/Feedback/OrviFeedback.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Issues = QList<OrviFeedbackIssue>;
// These registrations let OrviFeedbackOutcome and the issue list be used as QTest data columns.
Q_DECLARE_METATYPE(OrviFeedbackOutcome)
Q_DECLARE_METATYPE(Issues)

class tst_OrviFeedback : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void issues_data();
    void issues();
    void issueTexts();
    void counter_data();
    void counter();
    void plausibleEmail_data();
    void plausibleEmail();
    void bodyBytes_data();
    void bodyBytes();
    void noPayloadWithIssues();
    void decode_data();
    void decode();
    void endpoint_data();
    void endpoint();
    void outcome_data();
    void outcome();
    void attachments();
    void systemVersion_data();
    void systemVersion();
};

namespace {
// Both issues carry 0 as their count. Only tooLong builds an issue with a real character count.
const OrviFeedbackIssue kEmpty {OrviFeedbackIssue::emptyMessage, 0};
const OrviFeedbackIssue kBadEmail {OrviFeedbackIssue::invalidEmail, 0};

// `count` letters "a" with a combining acute accent each: one character, two UTF-16 units.
QString accented(qsizetype count)
{
    return u"a\u0301"_s.repeated(count);
}
} // namespace

void tst_OrviFeedback::issues_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("email");
    QTest::addColumn<Issues>("expected");
    QTest::newRow("plain message") << u"Oi, tudo certo?"_s << QString() << Issues {};
    QTest::newRow("empty") << QString() << QString() << Issues {kEmpty};
    // The no-break space U+00A0 counts as blank too, so this message is still empty after
    // trimming.
    QTest::newRow("blanks and newlines only") << u"  \n\t \r\n\u00A0"_s << QString() << Issues {kEmpty};
    // 4000 accented letters are 8000 UTF-16 units but pass the limit. The limit counts
    // user-perceived characters, not code units.
    QTest::newRow("4000 characters") << accented(4000) << QString() << Issues {};
    // Blanks around the text are trimmed before counting, so the surrounding newlines and spaces
    // do not push 4000 characters over the limit.
    QTest::newRow("4000 characters and blanks around")
        << u"\n  "_s + accented(4000) + u"  \n"_s << QString() << Issues {};
    // One character over the limit gives tooLong carrying the real count, 4001.
    QTest::newRow("4001 characters") << accented(4001) << QString()
                                     << Issues {OrviFeedbackIssue::tooLong(4001)};
    QTest::newRow("plausible e-mail") << u"oi"_s << u" ana@exemplo.com.br "_s << Issues {};
    QTest::newRow("blank e-mail") << u"oi"_s << u"   "_s << Issues {};
    QTest::newRow("implausible e-mail") << u"oi"_s << u"ana@exemplo"_s << Issues {kBadEmail};
    // Both issues are reported together, message issue first, then e-mail issue.
    QTest::newRow("empty message, implausible e-mail") << QString() << u"ana"_s << Issues {kEmpty, kBadEmail};
    // "@x.com" has an empty local part, so it is implausible. The issues combine in the same order
    // as above.
    QTest::newRow("too long, implausible e-mail")
        << QString(4001, u'x') << u"@x.com"_s << Issues {OrviFeedbackIssue::tooLong(4001), kBadEmail};
}

void tst_OrviFeedback::issues()
{
    QFETCH(QString, message);
    QFETCH(QString, email);
    QFETCH(Issues, expected);
    QCOMPARE(OrviFeedback::issues(message, email), expected);
}

void tst_OrviFeedback::issueTexts()
{
    // The too-long text shows "count/limit", here 4001/4000.
    QCOMPARE(OrviFeedbackIssue::tooLong(4001).text(), u"Mensagem longa demais (4001/4000)."_s);
    QCOMPARE(kEmpty.text(), u"Escreva uma mensagem."_s);
    QCOMPARE(kBadEmail.text(), u"Esse e-mail não parece válido (ou deixe em branco)."_s);
}

void tst_OrviFeedback::counter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << u"0/4000"_s;
    // "e" plus a combining accent is one character. With the space and "ok" the count is 4, not 5.
    QTest::newRow("combining accent counts once") << u"e\u0301 ok"_s << u"4/4000"_s;
    // Unlike issues, the counter does not trim, so the four spaces around "a" count: 5.
    QTest::newRow("not trimmed") << u"  a  "_s << u"5/4000"_s;
    // The counter does not clamp; it shows the count even past the limit.
    QTest::newRow("over the limit") << accented(4001) << u"4001/4000"_s;
}

void tst_OrviFeedback::counter()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(OrviFeedback::counterText(text), expected);
}

void tst_OrviFeedback::plausibleEmail_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("plausible");
    // "a@" + domain gives 254 characters in all.
    const QString domain254 = QString(248, u'b') + u".com"_s;
    QTest::newRow("shortest") << u"a@b.co"_s << true;
    QTest::newRow("blanks around") << u"\n a@b.co \t"_s << true;
    QTest::newRow("one letter after the dot") << u"a@b.c"_s << false;
    QTest::newRow("domain starts with its only dot") << u"a@.com"_s << false;
    QTest::newRow("empty local part") << u"@b.com"_s << false;
    QTest::newRow("two at signs") << u"a@b@c.com"_s << false;
    QTest::newRow("domain without a dot") << u"a@localhost"_s << false;
    QTest::newRow("domain ends with a dot") << u"a@b.com."_s << false;
    QTest::newRow("space inside") << u"a b@c.com"_s << false;
    // A no-break space inside the address is refused, even though blanks at the edges are trimmed.
    QTest::newRow("no-break space inside") << u"ab@c.\u00A0com"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("254 characters") << u"a@"_s + domain254 << true;
    // One more local-part letter makes 255 characters, one past the accepted length of 254.
    QTest::newRow("255 characters") << u"aa@"_s + domain254 << false;
}

void tst_OrviFeedback::plausibleEmail()
{
    QFETCH(QString, address);
    QFETCH(bool, plausible);
    QCOMPARE(OrviFeedback::isPlausibleEmail(address), plausible);
}

void tst_OrviFeedback::bodyBytes_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QByteArray>("body");
    // The message is trimmed and no e-mail key is written. Keys come out in alphabetical order
    // with no spaces.
    QTest::newRow("without e-mail") << u"  Adorei o Orvi!\n"_s << QString() << u"1.2.0"_s
                                    << QByteArray(
                                           R"({"appBuild":"42","appVersion":"1.2.0","client":"orvi-linux",)"
                                           R"("macOSVersion":"6.1.0","message":"Adorei o Orvi!"})");
    // An e-mail that is blank after trimming is dropped from the body entirely, not sent as an
    // empty string.
    QTest::newRow("blank e-mail leaves the key out")
        << u"oi"_s << u"  \t"_s << u"1.2.0"_s
        << QByteArray(R"({"appBuild":"42","appVersion":"1.2.0","client":"orvi-linux",)"
                      R"("macOSVersion":"6.1.0","message":"oi"})");
    // The e-mail is trimmed. Non-ASCII text goes out as raw UTF-8 bytes, while quotes and the line
    // break are escaped.
    QTest::newRow("with e-mail, quotes, accents and a line break")
        << u"Ação \"rápida\"\nsegunda linha"_s << u" zé@exemplo.com "_s << u"?"_s
        << QByteArray("{\"appBuild\":\"42\",\"appVersion\":\"?\",\"client\":\"orvi-linux\","
                      "\"email\":\"z\xc3\xa9@exemplo.com\",\"macOSVersion\":\"6.1.0\","
                      "\"message\":\"A\xc3\xa7\xc3\xa3o \\\"r\xc3\xa1pida\\\"\\nsegunda linha\"}");
    // The version is passed through as given, blanks included. Only the message and e-mail are
    // trimmed.
    QTest::newRow("version texts untouched")
        << u"oi"_s << QString() << u" 1.0 beta "_s
        << QByteArray(R"({"appBuild":"42","appVersion":" 1.0 beta ","client":"orvi-linux",)"
                      R"("macOSVersion":"6.1.0","message":"oi"})");
}

void tst_OrviFeedback::bodyBytes()
{
    QFETCH(QString, message);
    QFETCH(QString, email);
    QFETCH(QString, version);
    QFETCH(QByteArray, body);
    // The last two arguments are the build and the system version. The system version ends up
    // under the "macOSVersion" key, and client is always "orvi-linux".
    const auto payload = OrviFeedback::payload(message, email, version, u"42"_s, u"6.1.0"_s);
    QVERIFY(payload);
    QCOMPARE(payload->client, u"orvi-linux"_s);
    QCOMPARE(OrviFeedback::encode(*payload), body);
    // Decoding the expected body must give back the same payload, so the payload itself holds the
    // trimmed message and e-mail.
    QCOMPARE(OrviFeedbackPayload::decode(body), payload);
}

void tst_OrviFeedback::noPayloadWithIssues()
{
    // Any issue makes payload return nullopt: a blank message here, an address without "@" next,
    // and 4001 characters last.
    QCOMPARE(OrviFeedback::payload(u" \n"_s, QString(), u"1"_s, u"2"_s, u"3"_s), std::nullopt);
    QCOMPARE(OrviFeedback::payload(u"oi"_s, u"nada"_s, u"1"_s, u"2"_s, u"3"_s), std::nullopt);
    QCOMPARE(OrviFeedback::payload(QString(4001, u'x'), QString(), u"1"_s, u"2"_s, u"3"_s), std::nullopt);
}

void tst_OrviFeedback::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::newRow("every key") << QByteArray(
        R"({"appBuild":"1","appVersion":"2","client":"c","email":"a@b.co","macOSVersion":"3","message":"m"})")
                               << true;
    QTest::newRow("without e-mail") << QByteArray(
        R"({"appBuild":"1","appVersion":"2","client":"c","macOSVersion":"3","message":"m"})")
                                    << true;
    // Every key but email is required.
    QTest::newRow("without client") << QByteArray(
        R"({"appBuild":"1","appVersion":"2","macOSVersion":"3","message":"m"})")
                                    << false;
    // A value with the wrong JSON type, here a number where a string belongs, makes the payload
    // unreadable.
    QTest::newRow("number for a string")
        << QByteArray(R"({"appBuild":1,"appVersion":"2","client":"c","macOSVersion":"3","message":"m"})")
        << false;
    QTest::newRow("not an object") << QByteArray("[]") << false;
}

void tst_OrviFeedback::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    QCOMPARE(OrviFeedbackPayload::decode(json).has_value(), readable);
}

void tst_OrviFeedback::endpoint_data()
{
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QUrl>("expected");
    // This fallback is used whenever the override is missing, empty, not https, has no host or
    // does not parse.
    const QUrl fallback(u"https://orvi.app/api/feedback"_s);
    QTest::newRow("missing") << std::optional<QString>() << fallback;
    QTest::newRow("empty") << std::optional(QString()) << fallback;
    QTest::newRow("https override kept with path and query")
        << std::optional(u"https://fb.exemplo.com:8443/v2/enviar?k=1"_s)
        << QUrl(u"https://fb.exemplo.com:8443/v2/enviar?k=1"_s);
    QTest::newRow("blanks around") << std::optional(u"  https://fb.exemplo.com/x \n"_s)
                                   << QUrl(u"https://fb.exemplo.com/x"_s);
    // The scheme is matched case-insensitively, and the URL compares equal to its lowercase form.
    QTest::newRow("scheme in capitals")
        << std::optional(u"HTTPS://fb.exemplo.com/x"_s) << QUrl(u"https://fb.exemplo.com/x"_s);
    // Only https overrides are accepted; plain http falls back.
    QTest::newRow("plain http") << std::optional(u"http://fb.exemplo.com/x"_s) << fallback;
    QTest::newRow("no scheme") << std::optional(u"fb.exemplo.com/x"_s) << fallback;
    QTest::newRow("no host") << std::optional(u"https:///x"_s) << fallback;
    QTest::newRow("unparsable") << std::optional(u"https://fb exemplo.com/x"_s) << fallback;
}

void tst_OrviFeedback::endpoint()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(QUrl, expected);
    QCOMPARE(OrviFeedback::endpoint(value), expected);
}

void tst_OrviFeedback::outcome_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<OrviFeedbackOutcome>("expected");
    QTest::addColumn<QString>("text");
    const QString sent = u"Valeu! Feedback enviado."_s;
    const QString rejected = u"O servidor recusou a mensagem. Confira o texto e o e-mail."_s;
    // An outcome holds its kind, a status number and a text. Only serverErrorWith fills in the
    // status.
    const OrviFeedbackOutcome ok {OrviFeedbackOutcome::sent, 0, {}};
    const OrviFeedbackOutcome refused {OrviFeedbackOutcome::rejected, 0, {}};
    QTest::newRow("200") << 200 << ok << sent;
    QTest::newRow("204") << 204 << ok << sent;
    QTest::newRow("299") << 299 << ok << sent;
    QTest::newRow("400") << 400 << refused << rejected;
    QTest::newRow("415") << 415 << refused << rejected;
    QTest::newRow("422") << 422 << refused << rejected;
    // 413 and 429 get their own kinds, though they lie in the same 4xx range as the rejected codes
    // 400, 415 and 422.
    QTest::newRow("413") << 413 << OrviFeedbackOutcome {OrviFeedbackOutcome::tooLarge, 0, {}}
                         << u"Mensagem grande demais para o servidor."_s;
    QTest::newRow("429") << 429 << OrviFeedbackOutcome {OrviFeedbackOutcome::rateLimited, 0, {}}
                         << u"Muitos envios seguidos. Tente de novo daqui a pouco."_s;
    // A redirect status is not followed. It is reported as a server error carrying its code.
    QTest::newRow("302") << 302 << OrviFeedbackOutcome::serverErrorWith(302)
                         << u"Erro no servidor (302). Tente mais tarde."_s;
    QTest::newRow("404") << 404 << OrviFeedbackOutcome::serverErrorWith(404)
                         << u"Erro no servidor (404). Tente mais tarde."_s;
    QTest::newRow("500") << 500 << OrviFeedbackOutcome::serverErrorWith(500)
                         << u"Erro no servidor (500). Tente mais tarde."_s;
    // Status 0, used when there is no HTTP status, also becomes a server error with code 0.
    QTest::newRow("not HTTP") << 0 << OrviFeedbackOutcome::serverErrorWith(0)
                              << u"Erro no servidor (0). Tente mais tarde."_s;
}

void tst_OrviFeedback::outcome()
{
    QFETCH(int, status);
    QFETCH(OrviFeedbackOutcome, expected);
    QFETCH(QString, text);
    const OrviFeedbackOutcome outcome = OrviFeedbackOutcome::from(status);
    QCOMPARE(outcome, expected);
    QCOMPARE(outcome.text(), text);
    // For these rows, success means exactly the 2xx range, 200 to 299.
    QCOMPARE(outcome.isSuccess(), status >= 200 && status <= 299);
}

void tst_OrviFeedback::attachments()
{
    // The arguments are version, build and system version, shown as "Orvi version (build) e Linux
    // system".
    QCOMPARE(OrviFeedback::attachmentsText(u"0.1.0"_s, u"?"_s, u"6.1.0"_s),
        u"Vai junto: Orvi 0.1.0 (?) e Linux 6.1.0. Nada mais é coletado; só sai quando você aperta Enviar."_s);
    // A network failure carries the error text, which the outcome text appends after a colon. It
    // never counts as success.
    const OrviFeedbackOutcome failed = OrviFeedbackOutcome::networkWith(u"a solicitação expirou"_s);
    QVERIFY(!failed.isSuccess());
    QCOMPARE(failed.text(), u"Sem conexão com o servidor: a solicitação expirou"_s);
}

void tst_OrviFeedback::systemVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The leading numbers are kept, up to three, and anything after them, such as "-18-amd64", is
    // cut off.
    QTest::newRow("kernel release") << u"6.1.0-18-amd64"_s << u"6.1.0"_s;
    // Missing minor or patch numbers are filled with 0.
    QTest::newRow("no patch") << u"6.8"_s << u"6.8.0"_s;
    QTest::newRow("major only") << u"7"_s << u"7.0.0"_s;
    // A fourth number is dropped along with the suffix.
    QTest::newRow("four numbers") << u"5.15.90.1-microsoft"_s << u"5.15.90"_s;
    // Text that does not start with a number gives an empty string.
    QTest::newRow("no number") << u"desconhecido"_s << QString();
}

void tst_OrviFeedback::systemVersion()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(OrviFeedback::threePartVersion(text), expected);
}

// No application object is created for these tests.
QTEST_APPLESS_MAIN(tst_OrviFeedback)
#include "tst_OrviFeedback.moc"
