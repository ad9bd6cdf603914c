#include "platform/linux/JsonFileUserDefaults.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
int modeOf(const QString &path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
} // namespace

class tst_JsonFileUserDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindSurvivesAReload();
    void fileIsPrivateAndReplacedWhole();
    void corruptFileIsSetAside_data();
    void corruptFileIsSetAside();
    void removeForgetsTheKey();

private:
    QTemporaryDir m_dir;
};

void tst_JsonFileUserDefaults::everyKindSurvivesAReload()
{
    const QString path = m_dir.filePath(u"kinds/defaults.json"_s);
    const QVariantMap nested {{u"a"_s, true}, {u"b"_s, u"x"_s}};
    const QByteArray bytes("\x00\x01\xff{\"", 5);
    {
        JsonFileUserDefaults d(path);
        d.setBool(u"bool"_s, true);
        d.setInteger(u"int"_s, -42);
        d.setInteger(u"big"_s, qint64(1) << 52);
        d.setDouble(u"double"_s, 0.1);
        d.setString(u"text"_s, u"ação 1,5"_s);
        d.setStringArray(u"list"_s, {u"um"_s, u"dois"_s});
        d.setDictionary(u"dict"_s, nested);
        d.setData(u"data"_s, bytes);
    }
    JsonFileUserDefaults d(path);
    QCOMPARE(d.value(u"bool"_s), QVariant(true));
    QCOMPARE(d.integerValue(u"int"_s), -42);
    QCOMPARE(d.integerValue(u"big"_s), qint64(1) << 52);
    QCOMPARE(d.doubleValue(u"double"_s), 0.1);
    QCOMPARE(d.string(u"text"_s), u"ação 1,5"_s);
    QCOMPARE(d.stringArray(u"list"_s), QStringList({u"um"_s, u"dois"_s}));
    QCOMPARE(d.dictionary(u"dict"_s), nested);
    QCOMPARE(d.data(u"data"_s), bytes);
}

void tst_JsonFileUserDefaults::fileIsPrivateAndReplacedWhole()
{
    const QString path = m_dir.filePath(u"private/defaults.json"_s);
    JsonFileUserDefaults d(path);
    d.setString(u"k"_s, u"first"_s);
    d.setString(u"k"_s, u"second"_s);

    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(modeOf(QFileInfo(path).absolutePath()), 0700);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList {u"defaults.json"_s});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(JsonFileUserDefaults::decode(f.readAll())->value(u"k"_s), QVariant(u"second"_s));
}

void tst_JsonFileUserDefaults::corruptFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << QByteArray("{\"orvi.shell.panelWidth\": 5");
    QTest::newRow("not an object") << QByteArray("[1,2,3]");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
}

void tst_JsonFileUserDefaults::corruptFileIsSetAside()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"defaults.json"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    QStringList errors;
    JsonFileUserDefaults d(path, [&](const QString &e) { errors << e; });
    QVERIFY(d.keys().isEmpty());
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(u"corrompidas"_s));
    QFile aside(path + u".corrupt"_s);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), content);

    d.setBool(u"orvi.shell.tolpaEnabled"_s, false);
    QCOMPARE(JsonFileUserDefaults(path).value(u"orvi.shell.tolpaEnabled"_s), QVariant(false));
}

void tst_JsonFileUserDefaults::removeForgetsTheKey()
{
    const QString path = m_dir.filePath(u"remove/defaults.json"_s);
    JsonFileUserDefaults d(path);
    d.setInteger(u"a"_s, 1);
    d.setInteger(u"b"_s, 2);
    d.remove(u"a"_s);
    d.setValue(u"b"_s, QVariant());
    JsonFileUserDefaults reloaded(path);
    QVERIFY(!reloaded.contains(u"a"_s));
    QVERIFY(!reloaded.contains(u"b"_s));
}

QTEST_GUILESS_MAIN(tst_JsonFileUserDefaults)
#include "tst_JsonFileUserDefaults.moc"
