#include "platform/linux/PluginSecrets.hpp"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The secrets library as built, loaded the way the program loads it, and the keyring program.
const QString secretsLibrary = QStringLiteral(ORVI_SECRETS_LIBRARY);
const QString keyringProgram = QStringLiteral(ORVI_KEYRING_PROGRAM);

bool mapped(const QByteArray &name)
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
} // namespace

// The random source and the cipher behind a library loaded on first use, the keyring behind a
// program of its own. The keyring itself is exercised against a Secret Service by the keychain's
// own test.
class tst_PluginSecrets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsTheLibraryOnFirstUse();
    void withoutTheLibraryEverythingFails();
    void keyringProgramFailures_data();
    void keyringProgramFailures();
};

void tst_PluginSecrets::loadsTheLibraryOnFirstUse()
{
    PluginSecrets secrets(secretsLibrary, keyringProgram);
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

    // The keyring's libraries stay out of this process, whatever the keyring answers.
    secrets.keychain().read(u"app.orvi.Orvi.clipboard"_s, u"history-key-v1"_s);
    QVERIFY(!mapped("keychain"));
    QVERIFY(!mapped("libsecret"));
    QVERIFY(!mapped("libgio"));
}

void tst_PluginSecrets::withoutTheLibraryEverythingFails()
{
    PluginSecrets secrets(u"/nonexistent/orvi-secrets.so"_s, u"/nonexistent/orvi-keyring"_s);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^secrets library not loaded: "_s));
    QVERIFY(!secrets.random().bytes(32));
    QVERIFY(!secrets.available());
    QVERIFY(!secrets.cipher(QByteArray(32, 'k')));
}

void tst_PluginSecrets::keyringProgramFailures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<qint32>("status");
    QTest::newRow("missing") << u"/nonexistent/orvi-keyring"_s << u"^keyring program not started: "_s
                             << KeychainStatus::notAvailable;
    QTest::newRow("no answer") << u"/bin/true"_s
                               << u"^keyring program ended without an answer \\(exit code 0\\)$"_s
                               << KeychainStatus::internalError;
    QTest::newRow("failed") << u"/bin/false"_s
                            << u"^keyring program ended without an answer \\(exit code 1\\)$"_s
                            << KeychainStatus::internalError;
    // Anything but a whole answer is no answer: here the request itself comes back.
    QTest::newRow("garbled answer") << u"/bin/cat"_s << u"^keyring program ended without an answer"_s
                                    << KeychainStatus::internalError;
}

void tst_PluginSecrets::keyringProgramFailures()
{
    QFETCH(QString, program);
    QFETCH(QString, warning);
    QFETCH(qint32, status);
    PluginSecrets secrets(u"/nonexistent/orvi-secrets.so"_s, program);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(secrets.keychain().read(u"app.orvi.Orvi.clipboard"_s, u"history-key-v1"_s).error(), status);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(secrets.keychain().add(u"s"_s, u"a"_s, "data"_ba, u"label"_s), status);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(secrets.keychain().remove(u"s"_s, u"a"_s), status);
    // The keyring never needs the secrets library.
    QVERIFY(secrets.available());
}

QTEST_GUILESS_MAIN(tst_PluginSecrets)
#include "tst_PluginSecrets.moc"
