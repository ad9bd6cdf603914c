/*
 * Tests JSON coding of permission kinds and module descriptors, the raw-text helpers for card
 * sizes, permission states and module ids, and the reduction of a list of states to its worst one.
 * A PermissionKind is encoded as an object with exactly one key naming the case, whose value is an
 * object holding that case's payload. Every encoding is checked in both directions, and a round
 * trip must give an equal value. Decoders return an expected-style result, and its error text is
 * compared only where a row supplies one.
 */
#include "core/Modules/ModuleDescriptor.hpp"
#include "core/Modules/PermissionState.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Compact serialization. QJsonObject keeps keys sorted, which is why the expected descriptor bytes
// list keys alphabetically.
QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Anything that is not an array is read as an object, so the array row still reaches the decoder
// as an array and tests the "not an object" rejection.
QJsonValue parse(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}
} // namespace

class tst_ModuleDescriptor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void permissionKindCoding_data();
    void permissionKindCoding();
    void permissionKindRejects_data();
    void permissionKindRejects();
    void portugueseNames_data();
    void portugueseNames();
    void descriptorCoding();
    void descriptorRequiresEveryKey_data();
    void descriptorRequiresEveryKey();
    void rawTexts();
    void worstState_data();
    void worstState();
};

void tst_ModuleDescriptor::permissionKindCoding_data()
{
    QTest::addColumn<PermissionKind>("kind");
    QTest::addColumn<QByteArray>("json");
    // Payload-free cases encode as an empty object. Automation carries "bundleID", folder carries
    // "name", and non-ASCII names appear unescaped in the compact output.
    QTest::newRow("accessibility") << PermissionKind::accessibility()
                                   << QByteArray(R"({"accessibility":{}})");
    QTest::newRow("calendar") << PermissionKind::calendar() << QByteArray(R"({"calendar":{}})");
    QTest::newRow("automation") << PermissionKind::automation(u"com.spotify.client"_s)
                                << QByteArray(R"({"automation":{"bundleID":"com.spotify.client"}})");
    QTest::newRow("folder") << PermissionKind::folder(u"Área de Trabalho"_s)
                            << QByteArray(R"({"folder":{"name":"Área de Trabalho"}})");
    QTest::newRow("pasteboard") << PermissionKind::pasteboard() << QByteArray(R"({"pasteboard":{}})");
}

void tst_ModuleDescriptor::permissionKindCoding()
{
    QFETCH(PermissionKind, kind);
    QFETCH(QByteArray, json);
    QCOMPARE(compact(kind.toJson()), json);
    const auto decoded = PermissionKind::fromJson(parse(json));
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, kind);
}

// Only a wrong key count has a fixed message. The other rows pin nothing but the failure.
void tst_ModuleDescriptor::permissionKindRejects_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    const QString keys = u"Invalid number of keys found, expected one."_s;
    QTest::newRow("no key") << QByteArray("{}") << keys;
    QTest::newRow("two keys") << QByteArray(R"({"calendar":{},"pasteboard":{}})") << keys;
    QTest::newRow("unknown case") << QByteArray(R"({"camera":{}})") << QString();
    QTest::newRow("missing bundle id") << QByteArray(R"({"automation":{}})") << QString();
    QTest::newRow("bundle id not a text") << QByteArray(R"({"automation":{"bundleID":3}})") << QString();
    // A folder payload must use "name". Any other key, even one that is valid for automation, is
    // rejected.
    QTest::newRow("missing folder name") << QByteArray(R"({"folder":{"bundleID":"x"}})") << QString();
    // The payload must be an object, even for cases that carry no data.
    QTest::newRow("payload not an object") << QByteArray(R"({"pasteboard":true})") << QString();
    QTest::newRow("not an object") << QByteArray(R"(["pasteboard"])") << QString();
}

void tst_ModuleDescriptor::permissionKindRejects()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    const auto decoded = PermissionKind::fromJson(parse(json));
    QVERIFY(!decoded.has_value());
    // An empty error column means the message is not checked for that row.
    if (!error.isEmpty())
        QCOMPARE(decoded.error(), error);
}

// Display names: automation appends its bundle id in parentheses, and folder prefixes "Pasta" to
// the folder name.
void tst_ModuleDescriptor::portugueseNames_data()
{
    QTest::addColumn<PermissionKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("accessibility") << PermissionKind::accessibility() << u"Acessibilidade"_s;
    QTest::newRow("calendar") << PermissionKind::calendar() << u"Calendários"_s;
    QTest::newRow("automation") << PermissionKind::automation(u"com.apple.Music"_s)
                                << u"Automação (com.apple.Music)"_s;
    QTest::newRow("folder") << PermissionKind::folder(u"Downloads"_s) << u"Pasta Downloads"_s;
    QTest::newRow("pasteboard") << PermissionKind::pasteboard() << u"Área de transferência"_s;
}

void tst_ModuleDescriptor::portugueseNames()
{
    QFETCH(PermissionKind, kind);
    QFETCH(QString, name);
    QCOMPARE(kind.portugueseName(), name);
}

void tst_ModuleDescriptor::descriptorCoding()
{
    // Positional fields: id, title, system image, permissions, enabled by default, preferred card
    // size. The expected JSON shows that mapping.
    const ModuleDescriptor music {u"musica"_s, u"Música"_s, u"music.note"_s,
        {PermissionKind::automation(u"com.spotify.client"_s), PermissionKind::folder(u"Músicas"_s)}, true,
        CardSize::large};
    // Permissions serialize as an array in the order given, and the card size as its raw text.
    QCOMPARE(compact(music.toJson()),
        QByteArray(R"({"enabledByDefault":true,"id":"musica","permissions":[{"automation":{"bundleID":)"
                   R"("com.spotify.client"}},{"folder":{"name":"Músicas"}}],"preferredCardSize":"large",)"
                   R"("systemImage":"music.note","title":"Música"})"));
    const auto decoded = ModuleDescriptor::fromJson(parse(compact(music.toJson())));
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, music);
}

// Each row either removes one key or gives it a wrongly typed or unknown value, and every row must
// make decoding fail.
void tst_ModuleDescriptor::descriptorRequiresEveryKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("replacement"); // undefined removes the key
    QTest::newRow("no id") << u"id"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no title") << u"title"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no symbol") << u"systemImage"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no permissions") << u"permissions"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no default") << u"enabledByDefault"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no card size") << u"preferredCardSize"_s << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("id as number") << u"id"_s << QJsonValue(3);
    QTest::newRow("default as text") << u"enabledByDefault"_s << QJsonValue(u"true"_s);
    QTest::newRow("unknown card size") << u"preferredCardSize"_s << QJsonValue(u"huge"_s);
    // An array holding an empty object fails because a permission needs exactly one key. One bad
    // element rejects the whole descriptor.
    QTest::newRow("bad permission") << u"permissions"_s << QJsonValue(QJsonArray {QJsonObject {}});
}

void tst_ModuleDescriptor::descriptorRequiresEveryKey()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, replacement);
    const ModuleDescriptor home {u"home"_s, u"Início"_s, u"house"_s, {}, true, CardSize::medium};
    QJsonObject json = home.toJson();
    // The untouched encoding must decode first, so the later failure can only come from the single
    // change.
    QVERIFY(ModuleDescriptor::fromJson(json).has_value());
    if (replacement.isUndefined())
        json.remove(key);
    else
        json.insert(key, replacement);
    QVERIFY(!ModuleDescriptor::fromJson(json).has_value());
}

// Raw texts match case-sensitively ("Medium" is rejected), and the fromJson helpers reject values
// that are not strings.
void tst_ModuleDescriptor::rawTexts()
{
    QCOMPARE(CardSizes::allCases(), (QList<CardSize> {CardSize::small, CardSize::medium, CardSize::large}));
    for (const CardSize size : CardSizes::allCases())
        QCOMPARE(CardSizes::fromJson(CardSizes::toJson(size)), size);
    QCOMPARE(CardSizes::rawValue(CardSize::medium), u"medium"_s);
    QCOMPARE(CardSizes::fromRaw(u"Medium"_s), std::nullopt);
    QCOMPARE(PermissionStates::rawValue(PermissionState::notRequired), u"notRequired"_s);
    QCOMPARE(PermissionStates::fromJson(QJsonValue(u"denied"_s)), PermissionState::denied);
    QCOMPARE(PermissionStates::fromJson(QJsonValue(1)), std::nullopt);
    QCOMPARE(ModuleID::fromJson(QJsonValue(u"notas"_s)), ModuleID(u"notas"_s));
    QCOMPARE(ModuleID::fromJson(QJsonValue(true)), std::nullopt);
}

// The rows imply the order notRequired < granted < unknown < denied, and an empty list yields
// notRequired.
void tst_ModuleDescriptor::worstState_data()
{
    using S = PermissionState;
    QTest::addColumn<QList<S>>("states");
    QTest::addColumn<S>("worst");
    QTest::newRow("empty") << QList<S> {} << S::notRequired;
    QTest::newRow("granted, unknown") << QList<S> {S::granted, S::unknown} << S::unknown;
    QTest::newRow("granted, denied") << QList<S> {S::granted, S::denied} << S::denied;
    QTest::newRow("denied beats unknown") << QList<S> {S::denied, S::unknown} << S::denied;
    QTest::newRow("granted beats not required") << QList<S> {S::notRequired, S::granted} << S::granted;
}

void tst_ModuleDescriptor::worstState()
{
    QFETCH(QList<PermissionState>, states);
    QFETCH(PermissionState, worst);
    QCOMPARE(PermissionStates::worst(states), worst);
}

QTEST_GUILESS_MAIN(tst_ModuleDescriptor)
#include "tst_ModuleDescriptor.moc"
