/*
 * Tests the home shortcuts: the two built-in links, the user's own links and the store that keeps
 * them. normalizedURL cleans up typed addresses, and make uses it to build a shortcut from a name
 * and a link. all puts the built-ins first and the user's links after them. encode and decode turn
 * the user list into compact JSON, and decode counts the elements it drops. OrviShortcutStore
 * reads that JSON from a user-defaults object when it is built, and on setUser writes it back and
 * calls onChange.
 */
#include "core/Home/OrviShortcutStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Outcome = std::optional<OrviShortcutInputError>;

class tst_OrviUserShortcuts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInLinks();
    void normalizedURL_data();
    void normalizedURL();
    void make_data();
    void make();
    void allAndRemoval();
    void jsonRoundTrip();
    void decode_data();
    void decode();
    void storeReadsSavesAndAnnounces();
};

namespace {
// Builds a user shortcut titled "Site " plus the id, with the "link" icon, no asset icon and the
// given URL.
OrviShortcut userLink(const QString &id, const QString &address)
{
    return {id, u"Site "_s + id, u"link"_s, std::nullopt, QUrl(address)};
}
} // namespace

void tst_OrviUserShortcuts::builtInLinks()
{
    const QList<OrviShortcut> &builtIn = OrviShortcuts::defaults();
    QCOMPARE(builtIn.size(), 2);
    QCOMPARE(builtIn[0].id, u"jogos-do-tolpa"_s);
    QCOMPARE(builtIn[0].title, u"Jogos do Tolpa"_s);
    QCOMPARE(builtIn[0].iconSystemName, u"gamecontroller"_s);
    QCOMPARE(builtIn[1].id, u"reportar-bug"_s);
    QCOMPARE(builtIn[1].iconAssetName, std::optional(u"tolpa-bug"_s));
    // The url is dereferenced directly, since a built-in always has one.
    QVERIFY(builtIn[1].url->toString().endsWith(u"/#/suporte/quick-report"_s));
    QVERIFY(builtIn[0].isEnabled() && builtIn[1].isEnabled());
    QVERIFY(!OrviUserShortcuts::isRemovable(builtIn[0]));
    // A shortcut is disabled when its URL is not http(s), as with ftp, or when there is no URL at
    // all.
    QVERIFY(!(OrviShortcut {u"x"_s, u"x"_s, u"link"_s, std::nullopt, QUrl(u"ftp://a.b"_s)}.isEnabled()));
    QVERIFY(!(OrviShortcut {u"x"_s, u"x"_s, u"link"_s, std::nullopt, std::nullopt}.isEnabled()));
}

void tst_OrviUserShortcuts::normalizedURL_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address"); // empty: refused
    // An address with no scheme gets https in front.
    QTest::newRow("host without scheme") << u"exemplo.com.br"_s << u"https://exemplo.com.br"_s;
    QTest::newRow("host and path") << u"exemplo.com.br/a/b?c=1"_s << u"https://exemplo.com.br/a/b?c=1"_s;
    // Blanks are trimmed, the no-break space included, and an existing http scheme is kept.
    QTest::newRow("blanks around") << u" \n\thttp://exemplo.com \u00A0"_s << u"http://exemplo.com"_s;
    // The expected result is lowercase in both the scheme and the host.
    QTest::newRow("scheme in capitals") << u"HTTPS://Exemplo.com"_s << u"https://exemplo.com"_s;
    QTest::newRow("scheme later in the text")
        << u"exemplo.com/?next=https://x.y"_s << u"https://exemplo.com/?next=https://x.y"_s;
    // localhost with a port passes, while a bare host without a dot is refused, as the "intranet"
    // and "LOCALHOST" rows show.
    QTest::newRow("localhost with port") << u"localhost:8080"_s << u"https://localhost:8080"_s;
    QTest::newRow("host with port and path") << u"exemplo.com:8080/a"_s << u"https://exemplo.com:8080/a"_s;
    // A scheme must be followed by "//", even a web one, as in the next row.
    QTest::newRow("scheme without slashes") << u"mailto:ana@exemplo.com"_s << QString();
    QTest::newRow("web scheme without slashes") << u"https:exemplo.com"_s << QString();
    QTest::newRow("ftp") << u"ftp://exemplo.com"_s << QString();
    QTest::newRow("space inside") << u"exemplo .com"_s << QString();
    QTest::newRow("host without a dot") << u"intranet"_s << QString();
    QTest::newRow("localhost in capitals") << u"LOCALHOST"_s << QString();
    QTest::newRow("non-numeric port") << u"exemplo.com:porta"_s << QString();
    QTest::newRow("empty") << u"   "_s << QString();
    QTest::newRow("scheme without host") << u"https://"_s << QString();
}

void tst_OrviUserShortcuts::normalizedURL()
{
    QFETCH(QString, typed);
    QFETCH(QString, address);
    const std::optional<QUrl> url = OrviUserShortcuts::normalizedURL(typed);
    if (address.isEmpty())
        QCOMPARE(url, std::nullopt);
    else
        QCOMPARE(url.value_or(QUrl()).toString(), address);
}

void tst_OrviUserShortcuts::make_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link");
    QTest::addColumn<Outcome>("error");
    QTest::addColumn<QString>("title");
    QTest::newRow("good") << u"  Jornal  "_s << u"jornal.com.br"_s << Outcome() << u"Jornal"_s;
    // With both fields blank, the name error is the one reported.
    QTest::newRow("blank name and link")
        << u"   "_s << u"  "_s << Outcome(OrviShortcutInputError::emptyName) << QString();
    QTest::newRow("blank link") << u"Jornal"_s << u" \t"_s << Outcome(OrviShortcutInputError::emptyLink)
                                << QString();
    QTest::newRow("bad link") << u"Jornal"_s << u"ftp://jornal.com"_s
                              << Outcome(OrviShortcutInputError::invalidLink) << QString();
    // The name is trimmed, then cut to its first 40 characters.
    QTest::newRow("45 characters keep 40") << u" abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrs "_s << u"a.b"_s
                                           << Outcome() << u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn"_s;
    // Accented letters count as one character each towards the 40.
    QTest::newRow("accented letters count once") << u"Ação"_s << u"a.b"_s << Outcome() << u"Ação"_s;
}

void tst_OrviUserShortcuts::make()
{
    QFETCH(QString, name);
    QFETCH(QString, link);
    QFETCH(Outcome, error);
    QFETCH(QString, title);
    // make returns either the shortcut or an error, and the id is the one passed in.
    const auto made = OrviUserShortcuts::make(name, link, u"user-1"_s);
    if (error) {
        QVERIFY(!made);
        QCOMPARE(made.error(), *error);
        return;
    }
    QVERIFY(made);
    QCOMPARE(made->id, u"user-1"_s);
    QCOMPARE(made->title, title);
    QCOMPARE(made->iconSystemName, u"link"_s);
    QCOMPARE(made->iconAssetName, std::nullopt);
    QVERIFY(made->isEnabled());
    QCOMPARE(OrviShortcutInputErrors::message(OrviShortcutInputError::emptyName), u"Dê um nome ao atalho."_s);
    QCOMPARE(OrviShortcutInputErrors::message(OrviShortcutInputError::invalidLink),
        u"Link inválido: use um endereço http(s) com domínio."_s);
}

void tst_OrviUserShortcuts::allAndRemoval()
{
    const OrviShortcut a = userLink(u"user-A"_s, u"https://a.com"_s);
    const OrviShortcut b = userLink(u"user-B"_s, u"https://b.com"_s);
    // A user shortcut whose id matches a built-in is left out of all.
    const OrviShortcut impostor = userLink(u"reportar-bug"_s, u"https://c.com"_s);
    QCOMPARE(OrviUserShortcuts::all({}), OrviShortcuts::defaults());
    const QList<OrviShortcut> shown = OrviUserShortcuts::all({a, impostor, b});
    // Two built-ins plus a and b: the impostor is gone and the user order is kept after the
    // built-ins.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[2], a);
    QCOMPARE(shown[3], b);
    QCOMPARE(OrviUserShortcuts::removing(u"user-A"_s, {a, b}), QList {b});
    // Removing an unknown id returns the list unchanged.
    QCOMPARE(OrviUserShortcuts::removing(u"user-Z"_s, {a, b}), (QList {a, b}));
    QVERIFY(OrviUserShortcuts::isRemovable(a));
}

void tst_OrviUserShortcuts::jsonRoundTrip()
{
    const QList<OrviShortcut> list {userLink(u"user-A"_s, u"https://a.com/x?y=%C3%A7"_s)};
    // encode returns an optional byte array.
    const std::optional<QByteArray> data = OrviUserShortcuts::encode(list);
    QVERIFY(data);
    const QByteArray expected
        = R"([{"iconSystemName":"link","id":"user-A","title":"Site user-A","url":"https://a.com/x?y=%C3%A7"}])";
    QCOMPARE(*data, expected);
    QCOMPARE(OrviUserShortcuts::decode(data).shortcuts, list);
    QCOMPARE(OrviUserShortcuts::encode({}), QByteArray("[]"));
}

void tst_OrviUserShortcuts::decode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("skipped");
    const QByteArray a = R"({"id":"user-A","title":"A","iconSystemName":"link","url":"https://a.com"})";
    const QByteArray b = R"({"id":"user-B","title":"B","iconSystemName":"link","url":"http://b.com"})";
    // http links are accepted when decoding, as well as https.
    QTest::newRow("two") << "[" + a + "," + b + "]" << QStringList {u"user-A"_s, u"user-B"_s} << 0;
    // Each dropped element adds one to skipped, while the elements around it are kept in order.
    QTest::newRow("ftp element dropped")
        << "[" + a + R"(,{"id":"user-F","title":"F","iconSystemName":"link","url":"ftp://f.com"},)" + b + "]"
        << QStringList {u"user-A"_s, u"user-B"_s} << 1;
    QTest::newRow("element without title skipped, others kept")
        << "[" + a + R"(,{"id":"user-T","iconSystemName":"link","url":"https://t.com"},)" + b + "]"
        << QStringList {u"user-A"_s, u"user-B"_s} << 1;
    // A repeated id keeps the first entry, and the later one counts as skipped.
    QTest::newRow("repeated id keeps the first")
        << "[" + a + R"(,{"id":"user-A","title":"A2","iconSystemName":"link","url":"https://a2.com"}])"
        << QStringList {u"user-A"_s} << 1;
    // A built-in id is not accepted from stored data.
    QTest::newRow("built-in id dropped")
        << R"([{"id":"jogos-do-tolpa","title":"J","iconSystemName":"link","url":"https://j.com"}])"_ba
        << QStringList() << 1;
    QTest::newRow("no url dropped") << R"([{"id":"user-N","title":"N","iconSystemName":"link"}])"_ba
                                    << QStringList() << 1;
    // Bad JSON or a top-level value that is not an array gives an empty list with 0 skipped, not
    // an error count.
    QTest::newRow("not json") << "{oops"_ba << QStringList() << 0;
    QTest::newRow("not an array") << R"({"id":"user-A"})"_ba << QStringList() << 0;
}

void tst_OrviUserShortcuts::decode()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, ids);
    QFETCH(int, skipped);
    const OrviUserShortcuts::Decoded decoded = OrviUserShortcuts::decode(data);
    QStringList got;
    for (const OrviShortcut &s : decoded.shortcuts)
        got.append(s.id);
    QCOMPARE(got, ids);
    QCOMPARE(decoded.skipped, skipped);
    // Missing data, nullopt, decodes to an empty list.
    QCOMPARE(OrviUserShortcuts::decode(std::nullopt).shortcuts, QList<OrviShortcut>());
}

void tst_OrviUserShortcuts::storeReadsSavesAndAnnounces()
{
    MemoryUserDefaults defaults;
    // This is the key the store reads from and writes to.
    defaults.setData(u"orvi.shortcuts.user.v1"_s,
        R"([{"id":"user-A","title":"A","iconSystemName":"link","url":"https://a.com"}])"_ba);
    // The store reads the saved list when it is constructed.
    OrviShortcutStore store(defaults);
    QCOMPARE(store.user().size(), 1);
    int changes = 0;
    store.onChange = [&] { ++changes; };
    // setUser writes the encoded list at once and calls onChange once per call.
    store.setUser({});
    QCOMPARE(changes, 1);
    QCOMPARE(defaults.data(u"orvi.shortcuts.user.v1"_s), QByteArray("[]"));
    store.setUser({userLink(u"user-B"_s, u"https://b.com"_s)});
    // A fresh store on the same defaults reads back what the first one saved.
    QCOMPARE(OrviShortcutStore(defaults).user(), store.user());
}

QTEST_GUILESS_MAIN(tst_OrviUserShortcuts)
#include "tst_OrviUserShortcuts.moc"
