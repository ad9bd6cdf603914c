/*
 * Tests ClipboardPolicy and ClipboardRetention: bundle-id normalization, adding, removing and
 * matching ignored apps, the per-item size limit set in megabytes, snapping retention days to the
 * offered periods, and JSON decode and encode. decode fills defaults for missing or null keys,
 * keeps values that make would keep, and fails on wrong JSON types. A default-constructed policy
 * holds the default ignored ids and types, and make goes through the same retention clamp. Writer
 * output is compared byte for byte and then decoded back to an equal policy.
 */
#include "core/Clipboard/ClipboardJson.hpp"
#include "core/Clipboard/ClipboardPolicy.hpp"
#include "core/Clipboard/ClipboardRetention.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

using Edit = ClipboardPolicy::IgnoredAppEdit;

class tst_ClipboardPolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalizeBundleID_data();
    void normalizeBundleID();
    void ignoredApps();
    void isIgnored_data();
    void isIgnored();
    void itemLimit_data();
    void itemLimit();
    void clamp_data();
    void clamp();
    void initializerClampsRetention();
    void decode_data();
    void decode();
    void encodeRoundTrip();
};

// Normalization trims and keeps letter case; the rows accept ASCII letters, digits, dots, dashes
// and underscores, with no dot required and consecutive dots allowed, and reject an empty result,
// a leading or trailing dot, inner spaces, non-ASCII letters and slashes.
void tst_ClipboardPolicy::normalizeBundleID_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized"); // empty: invalid
    QTest::newRow("trimmed") << u" com.example.app\n"_s << u"com.example.app"_s;
    QTest::newRow("mixed case kept") << u"Com.Example.APP"_s << u"Com.Example.APP"_s;
    QTest::newRow("executable name, no dot") << u" kwalletmanager5 "_s << u"kwalletmanager5"_s;
    QTest::newRow("lone dot") << u"."_s << QString();
    QTest::newRow("leading dot") << u".com.example"_s << QString();
    QTest::newRow("trailing dot") << u"com.example."_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("double dot ok") << u"com..example"_s << u"com..example"_s;
    QTest::newRow("inner space") << u"com.ex ample"_s << QString();
    QTest::newRow("non-ASCII letter") << u"com.exämple"_s << QString();
    QTest::newRow("slash") << u"com/example"_s << QString();
    QTest::newRow("dash and underscore") << u"org.my-app_2"_s << u"org.my-app_2"_s;
}

void tst_ClipboardPolicy::normalizeBundleID()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    // An invalid id comes back as nullopt and is compared as an empty string, matching the empty
    // column.
    const auto result = ClipboardPolicy::normalizeBundleID(text);
    QCOMPARE(result.value_or(QString()), normalized);
}

// addIgnoredApp checks for duplicates case-insensitively: the upper-case id reports alreadyPresent
// with the text as given and leaves the list equal to the defaults. removeIgnoredApp needs the
// stored case, so only the lower-case call removes. Added ids are stored trimmed with their case
// kept; text failing normalization yields Kind::invalid.
void tst_ClipboardPolicy::ignoredApps()
{
    ClipboardPolicy policy;
    QCOMPARE(policy.addIgnoredApp(u"COM.BITWARDEN.DESKTOP"_s),
        (Edit {Edit::Kind::alreadyPresent, u"COM.BITWARDEN.DESKTOP"_s}));
    QCOMPARE(policy.ignoredBundleIDs, ClipboardPolicy::defaultIgnoredBundleIDs());
    QVERIFY(!policy.removeIgnoredApp(u"COM.BITWARDEN.DESKTOP"_s));
    QVERIFY(policy.removeIgnoredApp(u"com.bitwarden.desktop"_s));
    QCOMPARE(policy.addIgnoredApp(u"  Org.Zed.App "_s), (Edit {Edit::Kind::added, u"Org.Zed.App"_s}));
    QVERIFY(policy.ignoredBundleIDs.contains(u"Org.Zed.App"_s));
    QCOMPARE(policy.addIgnoredApp(u"enpass"_s), (Edit {Edit::Kind::added, u"enpass"_s}));
    QCOMPARE(policy.addIgnoredApp(u"cofre/senhas"_s).kind, Edit::Kind::invalid);

    // Twelve entries: 11 defaults, minus the removed one, plus two added. The order ignores case,
    // so "Org.Zed.App" falls between "org.keepassxc.KeePassXC" and "seahorse", and
    // "org.gnome.seahorse.Application" precedes "org.gnome.World.Secrets".
    QCOMPARE(policy.sortedIgnoredApps(),
        (QStringList {u"1password"_s, u"bitwarden"_s, u"enpass"_s, u"keepass2"_s, u"keepassxc"_s,
            u"kwalletmanager5"_s, u"org.gnome.seahorse.Application"_s, u"org.gnome.World.Secrets"_s,
            u"org.kde.kwalletmanager5"_s, u"org.keepassxc.KeePassXC"_s, u"Org.Zed.App"_s, u"seahorse"_s}));

    // Reset brings back all 11 defaults, including the one removed above, and drops the additions.
    policy.resetIgnoredApps();
    QCOMPARE(policy.ignoredBundleIDs, ClipboardPolicy::defaultIgnoredBundleIDs());
    QCOMPARE(policy.ignoredBundleIDs.size(), 11);
}

void tst_ClipboardPolicy::isIgnored_data()
{
    // The names the clipboard's owner gets on X11: the executable's, else the desktop entry or Flatpak id.
    QTest::addColumn<QString>("owner");
    // The rows show that matching ignores letter case but does not trim.
    QTest::addColumn<bool>("ignored");
    QTest::newRow("KeePassXC executable") << u"keepassxc"_s << true;
    QTest::newRow("KeePassXC desktop entry") << u"org.keepassxc.KeePassXC"_s << true;
    QTest::newRow("KeePass 2 desktop entry") << u"keepass2"_s << true;
    QTest::newRow("Bitwarden executable") << u"bitwarden"_s << true;
    QTest::newRow("Bitwarden Flatpak") << u"com.bitwarden.desktop"_s << true;
    QTest::newRow("1Password") << u"1password"_s << true;
    QTest::newRow("Seahorse executable") << u"seahorse"_s << true;
    QTest::newRow("Seahorse desktop entry") << u"org.gnome.seahorse.Application"_s << true;
    QTest::newRow("Secrets Flatpak") << u"org.gnome.World.Secrets"_s << true;
    QTest::newRow("KWalletManager executable") << u"kwalletmanager5"_s << true;
    QTest::newRow("KWalletManager desktop entry") << u"org.kde.kwalletmanager5"_s << true;
    QTest::newRow("letter case ignored") << u"KEEPASSXC"_s << true;
    QTest::newRow("not trimmed") << u" keepassxc"_s << false;
    QTest::newRow("an editor") << u"org.gnome.TextEditor"_s << false;
    QTest::newRow("the other system's keychain") << u"com.apple.keychainaccess"_s << false;
}

// A missing owner (nullopt) is never ignored, whatever the list holds.
void tst_ClipboardPolicy::isIgnored()
{
    QFETCH(QString, owner);
    QFETCH(bool, ignored);
    const ClipboardPolicy policy;
    QVERIFY(!policy.isIgnored(std::nullopt));
    QCOMPARE(policy.isIgnored(owner), ignored);
}

// setItemLimitMB takes megabytes as 1,000,000 bytes; values that are not an option, such as 7 and
// 0, fall back to 10 MB, i.e. 10,000,000 bytes.
void tst_ClipboardPolicy::itemLimit_data()
{
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("7 is not an option") << qint64(7) << qint64(10'000'000);
    QTest::newRow("50") << qint64(50) << qint64(50'000'000);
    QTest::newRow("1") << qint64(1) << qint64(1'000'000);
    QTest::newRow("0") << qint64(0) << qint64(10'000'000);
}

void tst_ClipboardPolicy::itemLimit()
{
    QFETCH(qint64, chosen);
    QFETCH(qint64, bytes);
    ClipboardPolicy policy;
    policy.setItemLimitMB(chosen);
    QCOMPARE(policy.maxItemBytes, bytes);

    // Reading back never goes below 1: 0, 999,999 and 1,999,999 bytes each report 1 MB, and
    // 10,000,000 reports 10.
    for (const qint64 small : {0, 999'999, 1'999'999}) {
        policy.maxItemBytes = small;
        QCOMPARE(policy.itemLimitMB(), 1);
    }
    policy.maxItemBytes = 10'000'000;
    QCOMPARE(policy.itemLimitMB(), 10);
}

// clamp snaps to the nearest of 7, 14, 30, 60 and 90 days, with ties going to the smaller one: 10
// gives 7 and 11 gives 14 around the 10.5 midpoint, while 22, 45 and 75 sit exactly on midpoints
// and go down. Anything below 7 gives 7 and above 90 gives 90, even at the qint64 extremes.
void tst_ClipboardPolicy::clamp_data()
{
    QTest::addColumn<qint64>("days");
    QTest::addColumn<qint64>("clamped");
    const QList<std::pair<qint64, qint64>> rows {{10, 7}, {11, 14}, {22, 14}, {45, 30}, {75, 60}, {100, 90},
        {0, 7}, {-3, 7}, {7, 7}, {14, 14}, {30, 30}, {60, 60}, {90, 90},
        {std::numeric_limits<qint64>::min(), 7}, {std::numeric_limits<qint64>::max(), 90}};
    // Each row is named after its day count, so a failure shows which input broke.
    for (const auto &[days, clamped] : rows)
        QTest::addRow("%lld", static_cast<long long>(days)) << days << clamped;
}

void tst_ClipboardPolicy::clamp()
{
    QFETCH(qint64, days);
    QFETCH(qint64, clamped);
    QCOMPARE(ClipboardRetention::clamp(days), clamped);
}

// Retention 10 passed to make is clamped to 7 like any other input, and limit 5 is kept as given.
void tst_ClipboardPolicy::initializerClampsRetention()
{
    const ClipboardPolicy policy = ClipboardPolicy::make(5, {}, {}, 1, 2, 3, 10);
    QCOMPARE(policy.retentionDays, 7);
    QCOMPARE(policy.limit, 5);
    QCOMPARE(ClipboardRetention::label(30), u"30 dias"_s);
}

// Missing keys give limit 200, retention 7 and the default app list, and null counts as missing.
// Retention is clamped (10 becomes 7) but a negative limit is kept. An empty app array replaces
// the defaults rather than falling back to them. Wrong types fail the whole policy and unknown
// keys are ignored; the zero columns on failing rows are never read.
void tst_ClipboardPolicy::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("retention");
    QTest::addColumn<bool>("defaultApps");
    QTest::newRow("empty object") << QByteArray("{}") << true << qint64(200) << qint64(7) << true;
    QTest::newRow("retention 10") << QByteArray(R"({"retentionDays":10})") << true << qint64(200) << qint64(7)
                                  << true;
    QTest::newRow("limit null") << QByteArray(R"({"limit":null})") << true << qint64(200) << qint64(7)
                                << true;
    QTest::newRow("negative limit kept")
        << QByteArray(R"({"limit":-5})") << true << qint64(-5) << qint64(7) << true;
    QTest::newRow("limit string") << QByteArray(R"({"limit":"200"})") << false << qint64(0) << qint64(0)
                                  << false;
    QTest::newRow("empty app list") << QByteArray(R"({"ignoredBundleIDs":[]})") << true << qint64(200)
                                    << qint64(7) << false;
    QTest::newRow("number in app list")
        << QByteArray(R"({"ignoredBundleIDs":["a.b",1]})") << false << qint64(0) << qint64(0) << false;
    QTest::newRow("object for types")
        << QByteArray(R"({"ignoredPasteboardTypes":{}})") << false << qint64(0) << qint64(0) << false;
    QTest::newRow("bool for max bytes")
        << QByteArray(R"({"maxItemBytes":true})") << false << qint64(0) << qint64(0) << false;
    QTest::newRow("unknown key") << QByteArray(R"({"limit":3,"x":[]})") << true << qint64(3) << qint64(7)
                                 << true;
}

void tst_ClipboardPolicy::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(qint64, limit);
    QFETCH(qint64, retention);
    QFETCH(bool, defaultApps);
    // Keys none of the rows set must still hold their defaults, including maxTextCharacters
    // 200,000.
    const auto policy = ClipboardPolicy::decode(QJsonDocument::fromJson(json).object());
    QCOMPARE(bool(policy), ok);
    if (!policy)
        return;
    QCOMPARE(policy->limit, limit);
    QCOMPARE(policy->retentionDays, retention);
    QCOMPARE(policy->ignoredBundleIDs == ClipboardPolicy::defaultIgnoredBundleIDs(), defaultApps);
    QCOMPARE(policy->ignoredPasteboardTypes, ClipboardPolicy::defaultIgnoredPasteboardTypes());
    QCOMPARE(policy->maxTextCharacters, 200'000);
}

// encode writes a fixed key order and sorts ignoredBundleIDs, so "b.b","a.a" comes out as
// "a.a","b.b"; retention 60 is an offered period, so it survives unchanged. Both this policy and
// the defaults decode back to equal policies.
void tst_ClipboardPolicy::encodeRoundTrip()
{
    ClipboardPolicy policy = ClipboardPolicy::make(12, {u"b.b"_s, u"a.a"_s}, {u"t"_s}, 10, 20, 30, 60);
    ClipboardJsonWriter writer;
    policy.encode(writer);
    QCOMPARE(writer.bytes(),
        QByteArray(R"({"limit":12,"ignoredBundleIDs":["a.a","b.b"],"ignoredPasteboardTypes":["t"],)"
                   R"("maxTextCharacters":10,"maxImageBytes":20,"maxItemBytes":30,"retentionDays":60})"));
    QCOMPARE(ClipboardPolicy::decode(QJsonDocument::fromJson(writer.bytes()).object()), policy);
    const ClipboardPolicy defaults;
    ClipboardJsonWriter again;
    defaults.encode(again);
    QCOMPARE(ClipboardPolicy::decode(QJsonDocument::fromJson(again.bytes()).object()), defaults);
}

QTEST_GUILESS_MAIN(tst_ClipboardPolicy)
#include "tst_ClipboardPolicy.moc"
