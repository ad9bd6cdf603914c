/*
 * Tests the rules in CursorSession, CursorLoginPolicy, CursorSettings and CursorWarningText
 * without touching the network. It covers which cookie domains, cookie values and request URLs are
 * accepted, how far apart requests must be, which login navigations are allowed, how settings are
 * clamped, changed and coded to JSON, and the exact consent wording. Settings are a value type
 * whose methods return changed copies, so the tests compare whole structs. The spacing check takes
 * the current time as an argument, so the test passes a fixed instant.
 */
#include "core/Cursor/CursorSession.hpp"
#include "core/Cursor/CursorSettings.hpp"
#include "core/Cursor/CursorWarningText.hpp"

#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_CursorSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void domains_data();
    void domains();
    void cookieValues_data();
    void cookieValues();
    void cookieHeaderAndAccepts();
    void urls_data();
    void urls();
    void spacing_data();
    void spacing();
    void loginPolicy_data();
    void loginPolicy();
    void settingsRules();
    void settingsCoding_data();
    void settingsCoding();
    void consentTexts();
};

void tst_CursorSession::domains_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("host") << u"cursor.com"_s << true;
    // Leading dots are stripped and case is ignored before matching.
    QTest::newRow("capitals, two dots") << u"..CURSOR.COM"_s << true;
    QTest::newRow("subdomain") << u"www.cursor.com"_s << true;
    // A match must be the exact domain or follow a dot, so a longer name ending in it, or one that
    // continues after it, is refused.
    QTest::newRow("letters before, no dot") << u"evilcursor.com"_s << false;
    QTest::newRow("followed by another") << u"cursor.com.evil.net"_s << false;
    QTest::newRow("empty") << u""_s << false;
    // An empty name, or one made only of dots, leaves nothing to match.
    QTest::newRow("dots only") << u"..."_s << false;
}

void tst_CursorSession::domains()
{
    QFETCH(QString, domain);
    QFETCH(bool, accepted);
    QCOMPARE(CursorSession::isCursorDomain(domain), accepted);
}

void tst_CursorSession::cookieValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    // Length is capped at 8192 characters; one more fails.
    QTest::newRow("8192 letters") << QString(8192, u'a') << true;
    QTest::newRow("8193 letters") << QString(8193, u'a') << false;
    // Letters, digits, percent escapes and _ - . ~ ! are allowed.
    QTest::newRow("token") << u"user_01%3A%3Aey.J-x~!"_s << true;
    // Whitespace, control characters, semicolon, comma, backslash, double quote and non-ASCII
    // letters are refused, and so is an empty value.
    QTest::newRow("space") << u"a b"_s << false;
    QTest::newRow("semicolon") << u"a;b"_s << false;
    QTest::newRow("comma") << u"a,b"_s << false;
    QTest::newRow("backslash") << u"a\\b"_s << false;
    QTest::newRow("quote") << u"a\"b"_s << false;
    QTest::newRow("tab") << u"a\tb"_s << false;
    QTest::newRow("accent") << u"açb"_s << false;
    QTest::newRow("delete") << u"a\x7f"_s << false;
    QTest::newRow("empty") << u""_s << false;
}

void tst_CursorSession::cookieValues()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(CursorSession::isValidCookieValue(value), valid);
}

void tst_CursorSession::cookieHeaderAndAccepts()
{
    // The header is the fixed cookie name, an equals sign and the value; it is nullopt when
    // isValidCookieValue refuses the value.
    QCOMPARE(CursorSession::cookieHeader(u"abc.123"_s), u"WorkosCursorSessionToken=abc.123"_s);
    QCOMPARE(CursorSession::cookieHeader(u"a b"_s), std::nullopt);
    QVERIFY(CursorSession::accepts(u"WorkosCursorSessionToken"_s, u".cursor.com"_s, u"v1"_s));
    // The cookie name must match exactly, including case, and the domain and the value must each
    // pass their own checks.
    QVERIFY(!CursorSession::accepts(u"workoscursorsessiontoken"_s, u".cursor.com"_s, u"v1"_s));
    QVERIFY(!CursorSession::accepts(u"WorkosCursorSessionToken"_s, u"example.com"_s, u"v1"_s));
    QVERIFY(!CursorSession::accepts(u"WorkosCursorSessionToken"_s, u"cursor.com"_s, u""_s));
    QCOMPARE(CursorSession::endpoint(), QUrl(u"https://cursor.com/api/usage-summary"_s));
    QCOMPARE(CursorSession::loginURL(), QUrl(u"https://cursor.com/settings"_s));
}

void tst_CursorSession::urls_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("allowed");
    // Scheme and host are compared case-insensitively, and subdomains pass.
    QTest::newRow("capital scheme, subdomain") << QUrl(u"HTTPS://WWW.CURSOR.COM/x?y=1"_s) << true;
    // Only scheme and host are checked, so a non-default port is allowed.
    QTest::newRow("port ignored") << QUrl(u"https://cursor.com:8443/api"_s) << true;
    // Plain http, a missing host, a host that merely starts with the domain, and relative URLs are
    // all refused.
    QTest::newRow("http") << QUrl(u"http://www.cursor.com/x"_s) << false;
    QTest::newRow("no host") << QUrl(u"https:///api"_s) << false;
    QTest::newRow("other host") << QUrl(u"https://cursor.com.evil.net/"_s) << false;
    QTest::newRow("relative") << QUrl(u"/api/usage-summary"_s) << false;
}

void tst_CursorSession::urls()
{
    QFETCH(QUrl, url);
    QFETCH(bool, allowed);
    QCOMPARE(CursorSession::isAllowedURL(url), allowed);
}

void tst_CursorSession::spacing_data()
{
    QTest::addColumn<std::optional<QDateTime>>("last");
    QTest::addColumn<bool>("allowed");
    const QDateTime now(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC);
    QTest::newRow("first") << std::optional<QDateTime>() << true;
    // Requests need at least 30,000 ms since the last one: 29,900 fails and exactly 30,000 passes.
    QTest::newRow("29.9 s") << std::optional(now.addMSecs(-29'900)) << false;
    QTest::newRow("30.0 s") << std::optional(now.addMSecs(-30'000)) << true;
    // A last-request time in the future blocks requests rather than counting as long ago.
    QTest::newRow("future") << std::optional(now.addSecs(60)) << false;
}

void tst_CursorSession::spacing()
{
    QFETCH(std::optional<QDateTime>, last);
    QFETCH(bool, allowed);
    QCOMPARE(CursorSession::canRequest(last, QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC)), allowed);
}

void tst_CursorSession::loginPolicy_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("navigates");
    QTest::addColumn<bool>("sameWindow");
    // Any https page may load, including other hosts, and opens in the same window.
    QTest::newRow("https elsewhere") << QUrl(u"https://accounts.example.org/login"_s) << true << true;
    // about: pages may load but get no same-window target.
    QTest::newRow("about") << QUrl(u"about:blank"_s) << true << false;
    // http, file and empty URLs are refused outright.
    QTest::newRow("http") << QUrl(u"http://cursor.com/"_s) << false << false;
    QTest::newRow("file") << QUrl(u"file:///etc/passwd"_s) << false << false;
    QTest::newRow("no url") << QUrl() << false << false;
}

void tst_CursorSession::loginPolicy()
{
    QFETCH(QUrl, url);
    QFETCH(bool, navigates);
    QFETCH(bool, sameWindow);
    QCOMPARE(CursorLoginPolicy::allowsNavigation(url), navigates);
    QCOMPARE(CursorLoginPolicy::sameWindowTarget(url).has_value(), sameWindow);
}

void tst_CursorSession::settingsRules()
{
    // The fields are feature enabled, consent version and refresh minutes, in the order the JSON
    // keys map to them; clamping turns an unsupported interval such as 10 into 0, while 5, 15 and
    // 60 are kept.
    QCOMPARE((CursorSettings {true, 1, 10}).clamped(), (CursorSettings {true, 1, 0}));
    QCOMPARE((CursorSettings {true, 1, 60}).clamped(), (CursorSettings {true, 1, 60}));
    // With the feature off, clamping clears consent.
    QCOMPARE((CursorSettings {false, 1, 15}).clamped(), (CursorSettings {false, 0, 15}));
    const CursorSettings newer {true, 7, 5};
    // Consent version 7 survives clamping unchanged, yet hasConsent is false for it, while
    // mayUseNetwork accepts version 1.
    QCOMPARE(newer.clamped(), newer);
    QVERIFY(!newer.hasConsent());
    // givingConsent does nothing while the feature is off and sets version 1 when it is on.
    QCOMPARE((CursorSettings {false, 0, 5}).givingConsent(), (CursorSettings {false, 0, 5}));
    QCOMPARE((CursorSettings {true, 0, 5}).givingConsent(), (CursorSettings {true, 1, 5}));
    // Turning the feature off drops consent, and turning it back on does not restore it.
    QCOMPARE((CursorSettings {true, 1, 5}).settingFeature(false).settingFeature(true),
        (CursorSettings {true, 0, 5}));
    // Network use needs the feature on and consent given; a refresh interval of 0 does not block
    // it.
    QVERIFY((CursorSettings {true, 1, 0}).mayUseNetwork());
    QVERIFY(!(CursorSettings {false, 1, 0}).mayUseNetwork());
    // Zero means refreshing only on request; other values read as an every-N-minutes label.
    QCOMPARE(CursorSettings::refreshLabel(0), u"Só quando eu pedir"_s);
    QCOMPARE(CursorSettings::refreshLabel(15), u"A cada 15 min"_s);
}

void tst_CursorSession::settingsCoding_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<CursorSettings>>("settings");
    using S = std::optional<CursorSettings>;
    // Extra keys are ignored when all three are present with the right types.
    QTest::newRow("all three") << QByteArray(
        R"({"featureEnabled":true,"consentVersion":1,"refreshMinutes":15,"x":0})")
                               << S(CursorSettings {true, 1, 15});
    // Any missing key, a string flag or a fractional version makes fromJson return nullopt.
    QTest::newRow("missing minutes") << QByteArray(R"({"featureEnabled":true,"consentVersion":1})") << S();
    QTest::newRow("string flag") << QByteArray(
        R"({"featureEnabled":"true","consentVersion":1,"refreshMinutes":0})")
                                 << S();
    QTest::newRow("fraction") << QByteArray(
        R"({"featureEnabled":true,"consentVersion":1.5,"refreshMinutes":0})")
                              << S();
}

void tst_CursorSession::settingsCoding()
{
    QFETCH(QByteArray, json);
    QFETCH(std::optional<CursorSettings>, settings);
    QCOMPARE(CursorSettings::fromJson(QJsonDocument::fromJson(json).object()), settings);
    // QJsonObject keeps keys sorted, so the compact output lists consentVersion, featureEnabled,
    // refreshMinutes.
    QCOMPARE(QJsonDocument((CursorSettings {false, 0, 0}).toJson()).toJson(QJsonDocument::Compact),
        QByteArray(R"({"consentVersion":0,"featureEnabled":false,"refreshMinutes":0})"));
}

void tst_CursorSession::consentTexts()
{
    const QStringList paragraphs = CursorWarningText::paragraphs();
    // There are exactly four paragraphs; the first, the third and the end of the fourth are
    // checked word for word.
    QCOMPARE(paragraphs.size(), 4);
    QCOMPARE(paragraphs[0],
        u"O Cursor não tem API pública para ver o uso do seu plano. Este recurso usa um endereço interno e "
        u"não "
        u"documentado (cursor.com/api/usage-summary) com o cookie de sessão do SEU login no site do Cursor."_s);
    QCOMPARE(paragraphs[2],
        u"Pode quebrar a qualquer momento, sem aviso. Quando não der para ler, o Orvi mostra \"Não consegui "
        u"ler\" e o "
        u"motivo, nunca um número inventado."_s);
    QVERIFY(paragraphs[3].endsWith(u"A única rede usada é cursor.com. Nada é enviado a mais ninguém."_s));
    QCOMPARE(CursorWarningText::title(), u"Uso do Cursor (experimental, com risco)"_s);
    QCOMPARE(CursorWarningText::confirmButton(), u"Continuar e permitir o login"_s);
    // The fallback address equals loginURL.
    QCOMPARE(CursorWarningText::officialFallback(), QUrl(u"https://cursor.com/settings"_s));
}

QTEST_GUILESS_MAIN(tst_CursorSession)
#include "tst_CursorSession.moc"
