// Orvi's GNOME keybinding against the real gsettings and dconf (started by a private session bus,
// writing under a throw-away config folder), checked as GNOME's settings daemon reads it.

#include "platform/linux/GsettingsDesktopKeybindings.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::DesktopKeybindingError)

namespace {

const QString kList = u"org.gnome.settings-daemon.plugins.media-keys"_s;
const QString kEntrySchema = u"org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:"_s;
const QString kUserPath = u"/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/"_s;
const QString kOrviPath = u"/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/orvi/"_s;

// gsettings as a person or GNOME would run it; its output trimmed, or "failed".
QString gsettings(const QStringList &arguments)
{
    QProcess process;
    process.start(u"gsettings"_s, arguments);
    if (!process.waitForFinished(10'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return u"failed"_s;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// dconf as a person would run it, `input` on its standard input; its output trimmed, or "failed".
QString dconf(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(u"dconf"_s, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(10'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return u"failed"_s;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

const QString kListKey = u"/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings"_s;

// The user's 2,000 custom keybindings, a few of them with paths in gsettings' escapes and both
// quote styles: a list longer than one argument to a program can be (128 KiB), which GNOME's
// settings write through GSettings with no such bound.
QString longList()
{
    QStringList quoted {uR"('/x/a\rb/')"_s, uR"('/t\a\b\f\v/')"_s, uR"("/it's/")"_s, uR"('/\U000e0080/')"_s};
    for (int i = 4; i < 2000; ++i)
        quoted.append(
            u"'/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom%1/'"_s.arg(i));
    return u"["_s + quoted.join(u", "_s) + u"]"_s;
}

void setLongList()
{
    const QString list = longList();
    QVERIFY2(list.toUtf8().size() > 128 * 1024, qPrintable(QString::number(list.toUtf8().size())));
    QCOMPARE(dconf({u"load"_s, u"/org/gnome/settings-daemon/plugins/media-keys/"_s},
                 "[/]\ncustom-keybindings=" + list.toUtf8() + "\n"),
        QString());
    QCOMPARE(dconf({u"read"_s, kListKey}), list);
}

QString entry(const QString &path, const QString &key)
{
    return gsettings({u"get"_s, kEntrySchema + path, key});
}

template <typename Result> Result await(const std::function<void(std::function<void(Result)>)> &start)
{
    std::optional<Result> result;
    start([&](Result r) { result = std::move(r); });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20'000); }();
    return result.value_or(Result(std::unexpected(DesktopKeybindingError::notSaved)));
}

using WriteResult = std::expected<void, DesktopKeybindingError>;
using ReadResult = std::expected<std::optional<DesktopKeybinding>, DesktopKeybindingError>;

WriteResult write(DesktopKeybindings &port, const DesktopKeybinding &binding)
{
    return await<WriteResult>([&](auto done) { port.write(binding, std::move(done)); });
}

ReadResult read(DesktopKeybindings &port)
{
    return await<ReadResult>([&](auto done) { port.read(std::move(done)); });
}

QByteArray errorName(DesktopKeybindingError error)
{
    switch (error) {
    case DesktopKeybindingError::unavailable:
        return "unavailable";
    case DesktopKeybindingError::notSaved:
        return "notSaved";
    case DesktopKeybindingError::listTooLong:
        return "listTooLong";
    }
    return QByteArray::number(int(error));
}
} // namespace

// What a failed comparison prints of an answer.
namespace QTest {
template <> char *toString(const WriteResult &result)
{
    return qstrdup(result ? "written" : "error " + errorName(result.error()));
}
template <> char *toString(const ReadResult &result)
{
    if (!result)
        return qstrdup("error " + errorName(result.error()));
    if (!*result)
        return qstrdup("no binding");
    return qstrdup(
        ((*result)->name + u" | "_s + (*result)->command + u" | "_s + (*result)->binding).toUtf8());
}
} // namespace QTest

class tst_GsettingsDesktopKeybindings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void writesBesideTheUsersBindings();
    void keepsTheUsersEntriesWhole();
    void failures_data();
    void failures();
    void writesIntoAListLongerThanOneArgument();
    void aListLongerThanOneArgumentWithoutDconfLeavesNothingBehind();

private:
    QString m_gsettings = QStandardPaths::findExecutable(u"gsettings"_s);
    QString m_dconf = QStandardPaths::findExecutable(u"dconf"_s);
};

void tst_GsettingsDesktopKeybindings::initTestCase()
{
    QVERIFY2(!m_gsettings.isEmpty(), "gsettings is missing (scripts/deps installs it)");
    QVERIFY(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::tempPath()));
    // The user's own binding, made as GNOME's keyboard settings make one.
    QCOMPARE(gsettings({u"set"_s, kEntrySchema + kUserPath, u"name"_s, u"'Terminal'"_s}), QString());
    QCOMPARE(gsettings({u"set"_s, kEntrySchema + kUserPath, u"command"_s, u"'gnome-terminal'"_s}), QString());
    QCOMPARE(gsettings({u"set"_s, kEntrySchema + kUserPath, u"binding"_s, u"'<Super>t'"_s}), QString());
    QCOMPARE(gsettings({u"set"_s, kList, u"custom-keybindings"_s, u"['"_s + kUserPath + u"']"_s}), QString());
}

void tst_GsettingsDesktopKeybindings::writesBesideTheUsersBindings()
{
    GsettingsDesktopKeybindings port(m_gsettings, m_dconf);
    QCOMPARE(read(port), ReadResult(std::nullopt));

    const DesktopKeybinding first {u"Orvi"_s, u"'/opt/Meus Apps/orvi'"_s, u"<Control><Alt><Super>space"_s};
    QCOMPARE(write(port, first), WriteResult());
    QCOMPARE(gsettings({u"get"_s, kList, u"custom-keybindings"_s}),
        u"['"_s + kUserPath + u"', '"_s + kOrviPath + u"']"_s);
    QCOMPARE(entry(kOrviPath, u"name"_s), u"'Orvi'"_s);
    QCOMPARE(entry(kOrviPath, u"command"_s), uR"("'/opt/Meus Apps/orvi'")"_s);
    QCOMPARE(entry(kOrviPath, u"binding"_s), u"'<Control><Alt><Super>space'"_s);
    QCOMPARE(read(port), ReadResult(first));

    // A second write updates the same entry: the list keeps one of it.
    const DesktopKeybinding second {u"Orvi"_s, u"/usr/bin/orvi"_s, u"<Super>o"_s};
    QCOMPARE(write(port, second), WriteResult());
    QCOMPARE(gsettings({u"get"_s, kList, u"custom-keybindings"_s}),
        u"['"_s + kUserPath + u"', '"_s + kOrviPath + u"']"_s);
    QCOMPARE(entry(kOrviPath, u"binding"_s), u"'<Super>o'"_s);
    QCOMPARE(entry(kOrviPath, u"command"_s), u"'/usr/bin/orvi'"_s);

    // The user's binding is as it was.
    QCOMPARE(entry(kUserPath, u"name"_s), u"'Terminal'"_s);
    QCOMPARE(entry(kUserPath, u"command"_s), u"'gnome-terminal'"_s);
    QCOMPARE(entry(kUserPath, u"binding"_s), u"'<Super>t'"_s);

    // Taken out of the list in GNOME's settings, Orvi's entry no longer counts.
    QCOMPARE(gsettings({u"set"_s, kList, u"custom-keybindings"_s, u"['"_s + kUserPath + u"']"_s}), QString());
    QCOMPARE(read(port), ReadResult(std::nullopt));
    // Written again, it joins the list after the user's.
    QCOMPARE(write(port, second), WriteResult());
    QCOMPARE(gsettings({u"get"_s, kList, u"custom-keybindings"_s}),
        u"['"_s + kUserPath + u"', '"_s + kOrviPath + u"']"_s);
}

void tst_GsettingsDesktopKeybindings::keepsTheUsersEntriesWhole()
{
    // Paths GNOME's list may hold, in gsettings' escapes and both quote styles.
    const QString users = uR"(['/x/a\rb/', '/t\a\b\f\v/', "/it's/", '/\U000e0080/'])"_s;
    QCOMPARE(gsettings({u"set"_s, kList, u"custom-keybindings"_s, users}), QString());
    GsettingsDesktopKeybindings port(m_gsettings, m_dconf);
    QCOMPARE(write(port, {u"Orvi"_s, u"/usr/bin/orvi --toggle"_s, u"<Super>o"_s}), WriteResult());
    QCOMPARE(gsettings({u"get"_s, kList, u"custom-keybindings"_s}),
        uR"(['/x/a\rb/', '/t\a\b\f\v/', "/it's/", '/\U000e0080/', ')"_s + kOrviPath + u"']"_s);
}

void tst_GsettingsDesktopKeybindings::failures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<DesktopKeybindingError>("error");
    QTest::newRow("no gsettings") << u"/nonexistent/gsettings"_s << QByteArray() << QByteArray()
                                  << DesktopKeybindingError::unavailable;
    // Not a GNOME system: the keybindings' schema is not installed.
    QTest::newRow("no schema") << QString() << QByteArray("XDG_DATA_DIRS") << QByteArray("/nonexistent")
                               << DesktopKeybindingError::unavailable;
    // gsettings without dconf keeps the write in its own memory and ends happily.
    QTest::newRow("no dconf") << QString() << QByteArray("GSETTINGS_BACKEND") << QByteArray("memory")
                              << DesktopKeybindingError::notSaved;
}

void tst_GsettingsDesktopKeybindings::failures()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(DesktopKeybindingError, error);
    const QByteArray before = qgetenv(variable.constData());
    if (!variable.isEmpty())
        qputenv(variable.constData(), value);
    GsettingsDesktopKeybindings port(program.isEmpty() ? m_gsettings : program, m_dconf);
    const WriteResult written = write(port, {u"Orvi"_s, u"/usr/bin/orvi"_s, u"<Super>x"_s});
    if (!variable.isEmpty() && before.isNull())
        qunsetenv(variable.constData());
    else if (!variable.isEmpty())
        qputenv(variable.constData(), before);
    QCOMPARE(written, WriteResult(std::unexpected(error)));
    // Nothing of it reached GNOME.
    QVERIFY(entry(kOrviPath, u"binding"_s) != u"'<Super>x'"_s);
}

void tst_GsettingsDesktopKeybindings::writesIntoAListLongerThanOneArgument()
{
    setLongList();
    GsettingsDesktopKeybindings port(m_gsettings, m_dconf);
    const DesktopKeybinding binding {u"Orvi"_s, u"/usr/bin/orvi --toggle"_s, u"<Super>o"_s};
    QCOMPARE(write(port, binding), WriteResult());
    QCOMPARE(dconf({u"read"_s, kListKey}), longList().chopped(1) + u", '"_s + kOrviPath + u"']"_s);
    QCOMPARE(entry(kOrviPath, u"binding"_s), u"'<Super>o'"_s);
    QCOMPARE(read(port), ReadResult(binding));
}

void tst_GsettingsDesktopKeybindings::aListLongerThanOneArgumentWithoutDconfLeavesNothingBehind()
{
    setLongList();
    QCOMPARE(dconf({u"reset"_s, u"-f"_s, kOrviPath}), QString());
    GsettingsDesktopKeybindings port(m_gsettings, u"/nonexistent/dconf"_s);
    QCOMPARE(write(port, {u"Orvi"_s, u"/usr/bin/orvi --toggle"_s, u"<Super>o"_s}),
        WriteResult(std::unexpected(DesktopKeybindingError::listTooLong)));
    QCOMPARE(GnomeKeybinding::errorText(DesktopKeybindingError::listTooLong),
        u"A lista de atalhos personalizados do GNOME é longa demais para o gsettings, e o dconf (pacote "
        u"dconf-cli) não a gravou: o atalho do Orvi ficou de fora."_s);
    // Neither in the list nor as keys of its own.
    QCOMPARE(dconf({u"read"_s, kListKey}), longList());
    QCOMPARE(dconf({u"list"_s, kOrviPath}), QString());
    QCOMPARE(read(port), ReadResult(std::nullopt));
}

int main(int argc, char *argv[])
{
    // dconf writes under the config folder the private bus hands it: a throw-away one.
    if (!std::getenv("ORVI_PRIVATE_SESSION_BUS")) {
        QByteArray home = QDir::tempPath().toUtf8() + "/orvi-gsettings-XXXXXX";
        if (!::mkdtemp(home.data()))
            return 1;
        ::setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
        ::setenv("XDG_CACHE_HOME", (home + "/cache").constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", home.constData(), 1);
        ::setenv("ORVI_TEST_HOME", home.constData(), 1);
    }
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_GsettingsDesktopKeybindings test;
    const int status = QTest::qExec(&test, argc, argv);
    QDir(qEnvironmentVariable("ORVI_TEST_HOME")).removeRecursively();
    return status;
}

#include "tst_GsettingsDesktopKeybindings.moc"
