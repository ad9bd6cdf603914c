/*
 * Checks how ClipboardKeyStore gets the 32-byte clipboard history key from a keychain.
 * loadOrCreate reads the item under service() and account() and creates it from the random source
 * only when there is none; deleteKey removes it. MemoryKeychain and SimSecureRandom can each be
 * made to fail, so the tests check the summary text for every failure and that a failed or
 * malformed read never writes a new item. The last test passes the key to
 * ClipboardStore::openWithKey: a saved history reopens with the same key but not with a freshly
 * made one.
 */
#include "platform/linux/ClipboardKeyStore.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/linux/KernelSecureRandom.hpp"
#include "platform/sim/MemoryKeychain.hpp"
#include "platform/sim/SimSecureRandom.hpp"

#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ClipboardKeyStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createsOnceThenReads();
    void wrongLengthIsNeverReplaced();
    void failures_data();
    void failures();
    void deleteMakesNewKey();
    void storeWithKeyOpensAfterRestart();
};

void tst_ClipboardKeyStore::createsOnceThenReads()
{
    MemoryKeychain keychain;
    KernelSecureRandom random;
    // The first call finds no item, so it draws 32 bytes and stores them. The later call must then
    // return those same bytes instead of drawing again.
    const auto first = ClipboardKeyStore::loadOrCreate(keychain, random);
    QVERIFY(first);
    QCOMPARE(first->size(), 32);
    const auto item = keychain.item(u"app.orvi.Orvi.clipboard"_s, u"history-key-v1"_s);
    QVERIFY(item);
    QCOMPARE(item->data, *first);
    QCOMPARE(item->label, u"Orvi: chave do histórico do Clipboard"_s);
    QCOMPARE(ClipboardKeyStore::loadOrCreate(keychain, random), *first);
}

void tst_ClipboardKeyStore::wrongLengthIsNeverReplaced()
{
    MemoryKeychain keychain;
    SimSecureRandom random;
    // A 16-byte item is planted where a 32-byte key belongs. loadOrCreate reports badKeyData and
    // does not overwrite it, so a second call fails the same way and the planted bytes are still
    // there afterwards.
    keychain.plant(ClipboardKeyStore::service(), ClipboardKeyStore::account(), QByteArray(16, 'x'));
    const auto key = ClipboardKeyStore::loadOrCreate(keychain, random);
    QCOMPARE(key.error(), ClipboardKeyError::badKeyData());
    QCOMPARE(key.error().summary(), u"a chave guardada no chaveiro tem formato inesperado"_s);
    QCOMPARE(ClipboardKeyStore::loadOrCreate(keychain, random).error(), ClipboardKeyError::badKeyData());
    QCOMPARE(
        keychain.item(ClipboardKeyStore::service(), ClipboardKeyStore::account())->data, QByteArray(16, 'x'));
}

void tst_ClipboardKeyStore::failures_data()
{
    QTest::addColumn<std::optional<qint32>>("keychainFailure");
    QTest::addColumn<std::optional<qint32>>("randomFailure");
    QTest::addColumn<QString>("summary");
    // Each keychain status has its own summary. A status with no summary of its own, as in the
    // "another answer" row, has its number put into the text.
    QTest::newRow("locked keyring") << std::optional<qint32>(-25308) << std::optional<qint32>()
                                    << u"o chaveiro está bloqueado ou recusou o acesso"_s;
    QTest::newRow("no keyring") << std::optional<qint32>(KeychainStatus::notAvailable)
                                << std::optional<qint32>()
                                << u"nenhum chaveiro (Secret Service) respondeu neste desktop"_s;
    QTest::newRow("canceled") << std::optional<qint32>(KeychainStatus::userCanceled)
                              << std::optional<qint32>() << u"o pedido ao chaveiro foi cancelado"_s;
    QTest::newRow("another answer") << std::optional<qint32>(KeychainStatus::internalError)
                                    << std::optional<qint32>() << u"o chaveiro recusou (código -2070)"_s;
    // Here the keychain works but the random source fails with -1, and that number is carried into
    // the summary.
    QTest::newRow("random failed") << std::optional<qint32>() << std::optional<qint32>(-1)
                                   << u"falha ao gerar chave aleatória (-1)"_s;
}

void tst_ClipboardKeyStore::failures()
{
    QFETCH(std::optional<qint32>, keychainFailure);
    QFETCH(std::optional<qint32>, randomFailure);
    QFETCH(QString, summary);
    MemoryKeychain keychain;
    SimSecureRandom random;
    // A nullopt failure leaves that side working, so each row makes exactly one of the two fail.
    keychain.setFailure(keychainFailure);
    random.setFailure(randomFailure);
    const auto key = ClipboardKeyStore::loadOrCreate(keychain, random);
    QVERIFY(!key);
    QCOMPARE(key.error().summary(), summary);
    // The failure is lifted first so that item() can answer. The check is that the failed attempt
    // stored nothing.
    keychain.setFailure(std::nullopt);
    QVERIFY(!keychain.item(ClipboardKeyStore::service(), ClipboardKeyStore::account()));
}

void tst_ClipboardKeyStore::deleteMakesNewKey()
{
    MemoryKeychain keychain;
    KernelSecureRandom random;
    const auto first = ClipboardKeyStore::loadOrCreate(keychain, random);
    // Deleting twice shows that removing an absent key is not an error. The next loadOrCreate
    // finds nothing and draws a new key from KernelSecureRandom, which must differ from the first.
    ClipboardKeyStore::deleteKey(keychain);
    ClipboardKeyStore::deleteKey(keychain); // nothing left: still fine
    const auto second = ClipboardKeyStore::loadOrCreate(keychain, random);
    QVERIFY(first && second);
    QVERIFY(*first != *second);
}

void tst_ClipboardKeyStore::storeWithKeyOpensAfterRestart()
{
    QTemporaryDir dir;
    MemoryKeychain keychain;
    KernelSecureRandom random;
    const QString folder = dir.path() + u"/Clipboard"_s;
    ClipboardSnapshot snapshot;
    // A fixed savedAt keeps the snapshot comparable after the round trip.
    snapshot.savedAt = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);
    {
        // The braces close the first store before a second one opens the same folder, like a
        // restart. Both take the key from the same keychain.
        auto store = ClipboardStore::openWithKey(folder, keychain, random);
        QVERIFY(store);
        QVERIFY(store->saveHistory(snapshot));
    }
    auto again = ClipboardStore::openWithKey(folder, keychain, random);
    QVERIFY(again);
    QCOMPARE(again->loadHistory().snapshot, snapshot);

    // After the key is gone, the old file cannot be opened with the new one.
    ClipboardKeyStore::deleteKey(keychain);
    // openWithKey still succeeds here by making and storing a fresh key, but the history sealed
    // under the old key will not decrypt, and loadHistory gives the reason.
    auto fresh = ClipboardStore::openWithKey(folder, keychain, random);
    QCOMPARE(fresh->loadHistory().reason, u"cofre: não decifrou (chave diferente ou arquivo corrompido)"_s);

    // With the keychain unavailable, openWithKey fails with that keychain error instead of opening
    // a store.
    keychain.setFailure(KeychainStatus::notAvailable);
    QCOMPARE(ClipboardStore::openWithKey(folder, keychain, random).error(),
        ClipboardKeyError::keychain(KeychainStatus::notAvailable));
}

QTEST_GUILESS_MAIN(tst_ClipboardKeyStore)
#include "tst_ClipboardKeyStore.moc"
