/*
 * Tests GnomeScreenshotFolder::find, which names the screenshot folder under a pictures folder by
 * looking up "Screenshots" in gnome-shell gettext catalogues, following LANGUAGE and then LANG.
 * initTestCase writes fake catalogues once into a temporary locale tree. Each data row then builds
 * a bare environment, creates any folders that already exist, and compares the full path that
 * comes back. A final test uses the system's catalogue and runs only where it is installed.
 */
#include "platform/linux/GnomeScreenshotFolder.hpp"
#include "support/GettextCatalogFile.hpp"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_GnomeScreenshotFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void findsGnomesFolder_data();
    void findsGnomesFolder();
    void readsTheInstalledCatalogue();

private:
    QTemporaryDir m_locales;
};

// Catalogues as gnome-shell ships them, made here: pt_BR and pt translate the name, es lacks it,
// and de holds a name that would lead out of the pictures folder.
void tst_GnomeScreenshotFolder::initTestCase()
{
    QVERIFY(m_locales.isValid());
    const QList<std::pair<QString, QByteArray>> catalogues {
        {u"pt_BR"_s, "Capturas de tela"},
        {u"pt"_s, "Capturas de ecrã"},
        {u"es"_s, QByteArray()},
        {u"de"_s, "../Bildschirmfotos"},
    };
    for (const auto &[language, name] : catalogues) {
        const QString folder = m_locales.filePath(language + u"/LC_MESSAGES"_s);
        QVERIFY(QDir().mkpath(folder));
        // Every catalogue also holds an unrelated entry, so the Spanish one still exists without
        // the "Screenshots" message.
        QList<std::pair<QByteArray, QByteArray>> entries {{"Screenshot", "x"}};
        if (!name.isEmpty())
            entries.append({"Screenshots", name});
        QVERIFY(test::writeFile(folder + u"/gnome-shell.mo"_s, test::gettextCatalogue(entries)));
    }
    // Another program's catalogue is not GNOME Shell's.
    QVERIFY(QDir().mkpath(m_locales.filePath(u"fr/LC_MESSAGES"_s)));
    QVERIFY(test::writeFile(m_locales.filePath(u"fr/LC_MESSAGES/nautilus.mo"_s),
        test::gettextCatalogue({{"Screenshots", "Captures d’écran"}})));
}

void tst_GnomeScreenshotFolder::findsGnomesFolder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    const QStringList none;
    QTest::newRow("pt_BR, made") << QString() << u"pt_BR.UTF-8"_s << QStringList {u"Capturas de tela"_s}
                                 << u"Capturas de tela"_s;
    QTest::newRow("pt_BR, not made yet") << QString() << u"pt_BR.UTF-8"_s << none << u"Capturas de tela"_s;
    // An English folder that already exists is used rather than a translated one that does not.
    QTest::newRow("pt_BR, only the English one")
        << QString() << u"pt_BR.UTF-8"_s << QStringList {u"Screenshots"_s} << u"Screenshots"_s;
    // When both exist the translated name wins.
    QTest::newRow("pt_BR, both") << QString() << u"pt_BR.UTF-8"_s
                                 << QStringList {u"Screenshots"_s, u"Capturas de tela"_s}
                                 << u"Capturas de tela"_s;
    // No pt_PT catalogue exists, so the bare language "pt" is tried next.
    QTest::newRow("pt_PT falls back to pt") << QString() << u"pt_PT.UTF-8"_s << none << u"Capturas de ecrã"_s;
    // LANGUAGE is read before LANG: here its first entry, pt, wins over the pt_BR locale.
    QTest::newRow("LANGUAGE first") << u"pt:pt_BR"_s << u"pt_BR.UTF-8"_s << none << u"Capturas de ecrã"_s;
    // es has no translation, so the next LANGUAGE entry, pt_BR, supplies the name.
    QTest::newRow("LANGUAGE skips a catalogue without it")
        << u"es:pt_BR"_s << u"es_ES.UTF-8"_s << none << u"Capturas de tela"_s;
    QTest::newRow("English") << QString() << u"en_US.UTF-8"_s << none << u"Screenshots"_s;
    // Under the C locale gettext ignores LANGUAGE, so the English name is used even though pt_BR
    // is listed.
    QTest::newRow("C locale") << u"pt_BR"_s << u"C.UTF-8"_s << none << u"Screenshots"_s;
    // fr has only nautilus.mo, which find must not read.
    QTest::newRow("no catalogue of GNOME Shell") << QString() << u"fr_FR.UTF-8"_s << none << u"Screenshots"_s;
    // A translation containing ".." is rejected in favour of the English name.
    QTest::newRow("a name leading out") << QString() << u"de_DE.UTF-8"_s << none << u"Screenshots"_s;
}

void tst_GnomeScreenshotFolder::findsGnomesFolder()
{
    QFETCH(QString, language);
    QFETCH(QString, lang);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QTemporaryDir pictures;
    for (const QString &folder : existing)
        QVERIFY(QDir(pictures.path()).mkdir(folder));
    // Starts empty, so only the variables set below reach find and none come from the test runner.
    QProcessEnvironment environment;
    if (!language.isEmpty())
        environment.insert(u"LANGUAGE"_s, language);
    environment.insert(u"LANG"_s, lang);
    QCOMPARE(GnomeScreenshotFolder::find(pictures.path(), environment, m_locales.path()),
        pictures.path() + u'/' + expected);
}

// The message GNOME Shell translates is the one read here: checked on its own catalogue, where the
// machine has GNOME Shell's translations (Debian's gnome-shell-common).
void tst_GnomeScreenshotFolder::readsTheInstalledCatalogue()
{
    if (!QFileInfo::exists(u"/usr/share/locale/pt_BR/LC_MESSAGES/gnome-shell.mo"_s))
        QSKIP("GNOME Shell's translations are not installed");
    QTemporaryDir pictures;
    QProcessEnvironment environment;
    environment.insert(u"LANG"_s, u"pt_BR.UTF-8"_s);
    // Without the locale folder argument, find reads the installed catalogue whose presence is
    // checked above.
    QCOMPARE(
        GnomeScreenshotFolder::find(pictures.path(), environment), pictures.path() + u"/Capturas de tela"_s);
}

QTEST_GUILESS_MAIN(tst_GnomeScreenshotFolder)
#include "tst_GnomeScreenshotFolder.moc"
