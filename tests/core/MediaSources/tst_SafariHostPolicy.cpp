/*
 * Unit tests for SafariHostPolicy. They check how it cuts a typed entry down to a bare host,
 * builds a capped list without duplicates, splits free text on mixed separators, takes the host
 * out of an http(s) address, and decides whether an address or host is allowed. Each `_data`
 * method adds rows and its partner fetches each row and compares. Results are optionals read with
 * value_or, so an empty expected string means no host. The standard() list serves as a fixed
 * reference for the round-trip and allow checks.
 */
#include "core/MediaSources/SafariHostPolicy.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_SafariHostPolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalizeHost_data();
    void normalizeHost();
    void hostLengthLimit();
    void buildingKeepsFirstOccurrencesUpToFifty();
    void parse_data();
    void parse();
    void hostOfURL_data();
    void hostOfURL();
    void allows_data();
    void allows();
    void supportsNext_data();
    void supportsNext();
};

void tst_SafariHostPolicy::normalizeHost_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("host"); // empty: dropped
    QTest::newRow("bare") << u"soundcloud.com"_s << u"soundcloud.com"_s;
    QTest::newRow("full address") << u"  HTTPS://user:pw@WWW.Example.COM:8443/a/b?q=1#frag "_s
                                  << u"example.com"_s;
    // The query is cut even when no slash comes before it.
    QTest::newRow("query without a path") << u"example.com?next=/a"_s << u"example.com"_s;
    QTest::newRow("leading www") << u"www.deezer.com"_s << u"deezer.com"_s;
    QTest::newRow("www inside") << u"music.www.example.com"_s << u"music.www.example.com"_s;
    QTest::newRow("www removed once") << u"www.www.example.com"_s << u"www.example.com"_s;
    QTest::newRow("wildcard") << u"*.bandcamp.com"_s << u"bandcamp.com"_s;
    // Dots at either end are trimmed, while an empty label in the middle rejects the entry, as the
    // next rows show.
    QTest::newRow("outer dots") << u"..example.com.."_s << u"example.com"_s;
    QTest::newRow("single label") << u"localhost"_s << QString();
    QTest::newRow("empty label") << u"a..com"_s << QString();
    // A 64-character label is rejected and the next row accepts 63, so 63 is the largest label
    // length allowed.
    QTest::newRow("label of 64") << QString(64, u'a') + u".com"_s << QString();
    QTest::newRow("label of 63") << QString(63, u'a') + u".com"_s << QString(63, u'a') + u".com"_s;
    QTest::newRow("leading hyphen") << u"-x.com"_s << QString();
    QTest::newRow("trailing hyphen") << u"x-.com"_s << QString();
    QTest::newRow("underscore") << u"my_site.com"_s << QString();
    QTest::newRow("accented") << u"música.com"_s << QString();
    // A host made only of numeric labels is rejected, but numeric labels followed by a letter
    // label are kept.
    QTest::newRow("numeric address") << u"192.168.0.1"_s << QString();
    QTest::newRow("numeric inside") << u"1.2.example"_s << u"1.2.example"_s;
    QTest::newRow("blank") << u" \t\n"_s << QString();
}

void tst_SafariHostPolicy::normalizeHost()
{
    QFETCH(QString, entry);
    QFETCH(QString, host);
    // value_or(QString()) turns a rejected entry into an empty string, so it matches the rows
    // whose expected host is QString().
    QCOMPARE(SafariHostPolicy::normalizeHost(entry).value_or(QString()), host);
}

void tst_SafariHostPolicy::hostLengthLimit()
{
    // Three labels of 62, one of 60 and "com" with their dots: 253 characters.
    const QString label = QString(62, u'a');
    // 62 × 3 + 60 + 3 letters plus four dots makes 253.
    const QString host253 = label + u'.' + label + u'.' + label + u'.' + QString(60, u'a') + u".com"_s;
    QCOMPARE(host253.size(), 253);
    QCOMPARE(SafariHostPolicy::normalizeHost(host253), host253);
    // One more character makes 254, and the whole host is then rejected.
    QCOMPARE(SafariHostPolicy::normalizeHost(u'b' + host253), std::nullopt);
}

void tst_SafariHostPolicy::buildingKeepsFirstOccurrencesUpToFifty()
{
    QStringList entries {u"b.com"_s, u"https://www.A.com/x"_s, u"a.com"_s, u"bad"_s, u"b.com"_s};
    QCOMPARE(SafariHostPolicy(entries).hosts, (QStringList {u"b.com"_s, u"a.com"_s}));

    QStringList sixty;
    for (int i = 1; i <= 60; ++i)
        sixty.append(u"site"_s + QString::number(i) + u".com"_s);
    // Of sixty valid hosts only the first fifty are kept, still in input order; an empty list
    // builds an empty policy.
    const SafariHostPolicy policy(sixty);
    QCOMPARE(policy.hosts.size(), 50);
    QCOMPARE(policy.hosts.first(), u"site1.com"_s);
    QCOMPARE(policy.hosts.last(), u"site50.com"_s);
    QVERIFY(SafariHostPolicy(QStringList()).hosts.isEmpty());
}

void tst_SafariHostPolicy::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    // Comma, semicolon, CRLF, tab, space and a lone CR all split entries, and text() joins the
    // kept hosts with "\n".
    QTest::newRow("mixed separators") << u"a.com, b.com;c.com\r\nd.com\te.com f.com\rg.com"_s
                                      << u"a.com\nb.com\nc.com\nd.com\ne.com\nf.com\ng.com"_s;
    QTest::newRow("runs and junk") << u"\n\n,, www.a.com ;; nope ;https://a.com/x"_s << u"a.com"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("separators alone") << u" ,;\n\t"_s << QString();
    // Printing the standard list with text() and parsing it again gives the same six hosts in the
    // same order.
    QTest::newRow("defaults round trip")
        << SafariHostPolicy::standard().text()
        << u"youtube.com\nmusic.youtube.com\nopen.spotify.com\nsoundcloud.com\n"
           "deezer.com\nbandcamp.com"_s;
}

void tst_SafariHostPolicy::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QCOMPARE(SafariHostPolicy::parse(text).text(), cleaned);
}

void tst_SafariHostPolicy::hostOfURL_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host"); // empty: none
    // host() keeps a leading www, unlike normalizeHost, so allowsURL sees the host as it appears
    // in the address.
    QTest::newRow("https") << u"https://www.youtube.com/watch?v=1"_s << u"www.youtube.com"_s;
    // Spaces are trimmed, the scheme and host are lowered, and user info and port are dropped.
    QTest::newRow("capitals") << u"  HTTP://User@Music.YouTube.COM:80/x "_s << u"music.youtube.com"_s;
    QTest::newRow("trailing dot") << u"https://soundcloud.com./a"_s << u"soundcloud.com"_s;
    // "#" ends the host even before any slash.
    QTest::newRow("fragment first") << u"https://a.com#b/c"_s << u"a.com"_s;
    // Only http and https schemes give a host, and an empty host after the scheme gives none.
    QTest::newRow("other scheme") << u"ftp://a.com/"_s << QString();
    QTest::newRow("no scheme") << u"a.com/x"_s << QString();
    QTest::newRow("nothing after scheme") << u"https:///x"_s << QString();
}

void tst_SafariHostPolicy::hostOfURL()
{
    QFETCH(QString, url);
    QFETCH(QString, host);
    QCOMPARE(SafariHostPolicy::host(url).value_or(QString()), host);
}

void tst_SafariHostPolicy::allows_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    // A host is allowed when it equals a listed host or ends with a dot followed by one. A mere
    // suffix match ("notsoundcloud.com") and a parent of a listed host are refused.
    QTest::newRow("listed host") << u"https://soundcloud.com/x"_s << true;
    QTest::newRow("www subdomain") << u"https://www.deezer.com/"_s << true;
    QTest::newRow("deeper subdomain") << u"https://m.open.spotify.com/"_s << true;
    QTest::newRow("same letters without a dot") << u"https://notsoundcloud.com/"_s << false;
    QTest::newRow("parent of a listed host") << u"https://spotify.com/"_s << false;
    // A non-http scheme is refused even when the listed host appears after it.
    QTest::newRow("not http") << u"file:///soundcloud.com"_s << false;
}

void tst_SafariHostPolicy::allows()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QCOMPARE(SafariHostPolicy::standard().allowsURL(address), allowed);
}

void tst_SafariHostPolicy::supportsNext_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("next");
    QTest::newRow("video site") << u"YouTube.com"_s << true;
    QTest::newRow("its music service") << u"music.youtube.com"_s << true;
    QTest::newRow("lookalike") << u"notyoutube.com"_s << false;
    QTest::newRow("another site") << u"soundcloud.com"_s << false;
}

void tst_SafariHostPolicy::supportsNext()
{
    QFETCH(QString, host);
    QFETCH(bool, next);
    // supportsNext ignores case and holds for youtube.com and its subdomains only.
    QCOMPARE(SafariHostPolicy::supportsNext(host), next);
    // An upper-case host matches, a trailing dot does not.
    QVERIFY(SafariHostPolicy::standard().allowsHost(u"SoundCloud.COM"_s));
    QVERIFY(!SafariHostPolicy::standard().allowsHost(u"soundcloud.com."_s));
}

QTEST_GUILESS_MAIN(tst_SafariHostPolicy)
#include "tst_SafariHostPolicy.moc"
