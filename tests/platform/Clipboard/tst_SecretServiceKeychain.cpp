// Runs against a real Secret Service: the test starts itself again inside a private session bus
// with a keyring daemon of its own (in a temporary home), so the user's keyring is never touched.

#include "platform/linux/ClipboardKeyStore.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/linux/HelperKeychain.hpp"
#include "platform/linux/KernelSecureRandom.hpp"
#include "platform/linux/SecretServiceKeychain.hpp"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <qt6keychain/keychain.h>

#include <unistd.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const char *const insideBus = "ORVI_TEST_KEYRING_BUS";
const char *const withoutService = "ORVI_TEST_NO_SECRET_SERVICE";
// Orvi's keyring program as built.
const QString keyringProgram = QStringLiteral(ORVI_KEYRING_PROGRAM);

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

ClipboardSnapshot sample()
{
    ClipboardSnapshot snapshot;
    snapshot.savedAt = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);
    snapshot.items.append(ClipboardItem::make(QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"_s),
        ClipboardContent::text(u"segredo copiado"_s), snapshot.savedAt, std::nullopt, std::nullopt, false,
        ClipboardOrigin::copy));
    return snapshot;
}
} // namespace

class tst_SecretServiceKeychain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusTable();
    void keyLivesInTheKeyring();
    void keyringProgramSharesTheItems();
    void missingKeyringIsAReportedFailure();
    void noServiceChild();
};

void tst_SecretServiceKeychain::statusTable()
{
    QCOMPARE(SecretServiceKeychain::statusFor(QKeychain::NoError), 0);
    QCOMPARE(SecretServiceKeychain::statusFor(QKeychain::EntryNotFound), -25300);
    QCOMPARE(SecretServiceKeychain::statusFor(QKeychain::AccessDenied), -25308);
    QCOMPARE(SecretServiceKeychain::statusFor(QKeychain::AccessDeniedByUser), -128);
    QCOMPARE(SecretServiceKeychain::statusFor(QKeychain::NoBackendAvailable), -25291);
    QCOMPARE(SecretServiceKeychain::statusFor(QKeychain::OtherError), -2070);
}

void tst_SecretServiceKeychain::keyLivesInTheKeyring()
{
    if (!qEnvironmentVariableIsSet(insideBus) || qEnvironmentVariableIsSet(withoutService))
        QSKIP("needs dbus-run-session and gnome-keyring-daemon");
    QTemporaryDir dir;
    KernelSecureRandom random;
    QByteArray key;
    {
        SecretServiceKeychain keychain;
        QCOMPARE(keychain.read(ClipboardKeyStore::service(), ClipboardKeyStore::account()).error(),
            KeychainStatus::itemNotFound);
        const auto made = ClipboardKeyStore::loadOrCreate(keychain, random);
        QVERIFY2(made, made ? "" : qPrintable(made.error().summary()));
        key = *made;
        QCOMPARE(key.size(), 32);
        QCOMPARE(keychain.add(ClipboardKeyStore::service(), ClipboardKeyStore::account(), "other", u"x"_s),
            KeychainStatus::duplicateItem);
        auto store = ClipboardStore::openWithKey(dir.path(), keychain, random);
        QVERIFY(store && store->saveHistory(sample()));
    }
    // A new run of the store finds the same key and reads its history back.
    SecretServiceKeychain keychain;
    QCOMPARE(ClipboardKeyStore::loadOrCreate(keychain, random), key);
    auto reopened = ClipboardStore::openWithKey(dir.path(), keychain, random);
    QVERIFY(reopened);
    QCOMPARE(reopened->loadHistory().snapshot, sample());

    ClipboardKeyStore::deleteKey(keychain);
    QCOMPARE(keychain.read(ClipboardKeyStore::service(), ClipboardKeyStore::account()).error(),
        KeychainStatus::itemNotFound);
    const auto fresh = ClipboardKeyStore::loadOrCreate(keychain, random);
    QVERIFY(fresh && *fresh != key);
    ClipboardKeyStore::deleteKey(keychain);
}

void tst_SecretServiceKeychain::keyringProgramSharesTheItems()
{
    if (!qEnvironmentVariableIsSet(insideBus) || qEnvironmentVariableIsSet(withoutService))
        QSKIP("needs dbus-run-session and gnome-keyring-daemon");
    const QString service = ClipboardKeyStore::service();
    const QString account = ClipboardKeyStore::account();
    const QByteArray stored("\x00\xff\n\xc3(chave)\x80", 11);
    HelperKeychain program(keyringProgram);
    SecretServiceKeychain inProcess;
    QCOMPARE(program.read(service, account).error(), KeychainStatus::itemNotFound);

    // An item QtKeychain stored in the program itself, as earlier Orvi versions did, is found.
    QCOMPARE(inProcess.add(service, account, stored, u"Orvi"_s), KeychainStatus::success);
    QCOMPARE(program.read(service, account).value_or(QByteArray()), stored);
    QCOMPARE(program.add(service, account, "outra"_ba, u"Orvi"_s), KeychainStatus::duplicateItem);
    QCOMPARE(program.remove(service, account), KeychainStatus::success);
    QCOMPARE(inProcess.read(service, account).error(), KeychainStatus::itemNotFound);

    // The whole key path through the program: made once, found again.
    KernelSecureRandom random;
    const auto made = ClipboardKeyStore::loadOrCreate(program, random);
    QVERIFY2(made, made ? "" : qPrintable(made.error().summary()));
    QCOMPARE(made->size(), 32);
    QCOMPARE(inProcess.read(service, account).value_or(QByteArray()), *made);
    QCOMPARE(ClipboardKeyStore::loadOrCreate(program, random), made);
    // The same key when the program is not waited for.
    std::optional<std::expected<QByteArray, ClipboardKeyError>> fetched;
    const Subscription fetching
        = ClipboardKeyStore::fetch(program, random, [&](const auto &key) { fetched = key; });
    QTRY_VERIFY_WITH_TIMEOUT(fetched, 30'000);
    QCOMPARE(*fetched, made);
    ClipboardKeyStore::deleteKey(program);
    QCOMPARE(inProcess.read(service, account).error(), KeychainStatus::itemNotFound);
}

void tst_SecretServiceKeychain::missingKeyringIsAReportedFailure()
{
    if (!qEnvironmentVariableIsSet(insideBus))
        QSKIP("needs dbus-run-session");
    // The same test binary, with a session bus address that leads nowhere.
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(withoutService), home.path());
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + home.path() + u"/no-bus"_s);
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.path() + u"/config"_s);
    env.insert(u"XDG_DATA_HOME"_s, home.path() + u"/data"_s);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {u"noServiceChild"_s});
    QVERIFY(child.waitForFinished(60'000));
    const QByteArray output = child.readAllStandardOutput();
    QVERIFY2(child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : tst_SecretServiceKeychain::noServiceChild()"), output.constData());
    // Nothing at all was written: no plain-text fallback file, no store folder.
    QCOMPARE(filesUnder(home.path()), QStringList());
}

void tst_SecretServiceKeychain::noServiceChild()
{
    const QString home = qEnvironmentVariable(withoutService);
    if (home.isEmpty())
        QSKIP("run by missingKeyringIsAReportedFailure");
    SecretServiceKeychain keychain;
    KernelSecureRandom random;
    const auto store = ClipboardStore::openWithKey(home + u"/data/orvi/Clipboard"_s, keychain, random);
    QVERIFY(!store);
    QCOMPARE(store.error().summary(), u"nenhum chaveiro (Secret Service) respondeu neste desktop"_s);
    // The keyring program gives the same answer.
    HelperKeychain program(keyringProgram);
    QCOMPARE(program.read(ClipboardKeyStore::service(), ClipboardKeyStore::account()).error(),
        KeychainStatus::notAvailable);
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet(insideBus) && !qEnvironmentVariableIsSet(withoutService)) {
        // Start again inside a private bus with an unlocked keyring in a throw-away home.
        ::setenv(insideBus, "1", 1);
        static const char script[]
            = "home=$(mktemp -d) && export HOME=\"$home\" XDG_DATA_HOME=\"$home/data\" "
              "XDG_CONFIG_HOME=\"$home/config\""
              " && . " ORVI_KEYRING_SCRIPT " && start_unlocked_keyring"
              " && \"$@\"; status=$?; rm -rf \"$home\"; exit $status";
        std::vector<char *> args {const_cast<char *>("dbus-run-session"), const_cast<char *>("--"),
            const_cast<char *>("bash"), const_cast<char *>("-c"), const_cast<char *>(script),
            const_cast<char *>("bash")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        ::execvp("dbus-run-session", args.data());
        ::unsetenv(insideBus); // no bus tool: the keyring tests skip
    }
    QCoreApplication app(argc, argv);
    tst_SecretServiceKeychain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SecretServiceKeychain.moc"
