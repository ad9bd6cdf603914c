#include "platform/linux/PluginSecrets.hpp"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The secrets library as built, loaded the way the program loads it.
const QString secretsLibrary = QStringLiteral(ORVI_SECRETS_LIBRARY);

bool mapped(const QByteArray &name)
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
} // namespace

// The keyring, the random source and the cipher behind a library loaded on first use. The
// keyring itself is exercised against a Secret Service by the keychain's own test.
class tst_PluginSecrets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsTheLibraryOnFirstUse();
    void withoutTheLibraryEverythingFails();
};

void tst_PluginSecrets::loadsTheLibraryOnFirstUse()
{
    PluginSecrets secrets(secretsLibrary);
    QVERIFY(!mapped("orvi-secrets.so"));
    QVERIFY(!mapped("keychain"));

    const auto key = secrets.random().bytes(32);
    QVERIFY(key);
    QCOMPARE(key->size(), 32);
    QVERIFY(mapped("orvi-secrets.so"));
    QVERIFY(secrets.available());

    const std::shared_ptr<const BlobCipher> cipher = secrets.cipher(*key);
    QVERIFY(cipher);
    const auto sealed = cipher->seal("Olá, histórico"_ba);
    QVERIFY(sealed);
    QCOMPARE(sealed->size(), qsizetype(sizeof("Olá, histórico") - 1 + 28));
    QCOMPARE(cipher->open(*sealed).value_or(QByteArray()), "Olá, histórico"_ba);
    // Another key cannot open it.
    QVERIFY(!secrets.cipher(QByteArray(32, 'x'))->open(*sealed));
}

void tst_PluginSecrets::withoutTheLibraryEverythingFails()
{
    PluginSecrets secrets(u"/nonexistent/orvi-secrets.so"_s);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^secrets library not loaded: "_s));
    QCOMPARE(secrets.keychain().read(u"app.orvi.Orvi.clipboard"_s, u"history-key-v1"_s).error(),
        KeychainStatus::notAvailable);
    QVERIFY(!secrets.available());
    QCOMPARE(secrets.keychain().add(u"s"_s, u"a"_s, "data"_ba, u"label"_s), KeychainStatus::notAvailable);
    QCOMPARE(secrets.keychain().remove(u"s"_s, u"a"_s), KeychainStatus::notAvailable);
    QVERIFY(!secrets.random().bytes(32));
    QVERIFY(!secrets.cipher(QByteArray(32, 'k')));
}

QTEST_GUILESS_MAIN(tst_PluginSecrets)
#include "tst_PluginSecrets.moc"
