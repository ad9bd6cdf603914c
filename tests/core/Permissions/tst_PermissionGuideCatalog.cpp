/*
 * Checks the permission guide catalog, whose free functions all live in the PermissionGuideCatalog
 * namespace, against fixed expectations. The full entries and the shorter visible list must both
 * carry the texts the guide shows and a settings URL. Where an entry names a TCC service, it must
 * also yield a reset command. Lookups by id are exact, and a set direct URL is what the settings
 * URL returns. tccutil reset commands are built only when both the service and the bundle ID pass
 * their character rules, and are empty otherwise.
 */
#include "core/Permissions/PermissionGuideCatalog.hpp"
#include "support/LinuxTexts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
namespace Catalog = PermissionGuideCatalog;

using OptText = std::optional<QString>;

class tst_PermissionGuideCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyEntryIsValid();
    void entriesAndVisibleEntries();
    void entryById_data();
    void entryById();
    void troubleshootingSteps();
    void settingsURL();
    void bundleID_data();
    void bundleID();
    void resetCommand_data();
    void resetCommand();
    void resetAllAndVisibleCommands();
};

void tst_PermissionGuideCatalog::everyEntryIsValid()
{
    QList<PermissionGuideEntry> all = Catalog::entries();
    all.append(Catalog::visibleEntries());
    QStringList ids;
    for (const PermissionGuideEntry &e : all) {
        QVERIFY2(!e.id.isEmpty() && !e.title.isEmpty() && !e.symbol.isEmpty(), qPrintable(e.id));
        // contains(QString()) also matches an empty non-null item, because QString compares by
        // content, so no blank line can get into the list.
        QVERIFY2(!e.usedFor.isEmpty() && !e.usedFor.contains(QString()), qPrintable(e.id));
        QVERIFY2(!e.whenAsked.isEmpty() && !e.withoutIt.isEmpty(), qPrintable(e.id));
        QVERIFY2(e.settingsURLString().has_value(), qPrintable(e.id));
        QVERIFY2(!e.anchorConfirmed, qPrintable(e.id));
        // Only entries that name a TCC service must yield a reset command, built here with the
        // default bundle ID.
        if (e.tccService)
            QVERIFY2(
                Catalog::resetCommand(*e.tccService, Catalog::defaultBundleID).has_value(), qPrintable(e.id));
        // The title, uses, when-asked and without-it texts are joined, and
        // test::foreignPlatformWords must find no word in them.
        const QString shown = e.title + e.usedFor.join(u' ') + e.whenAsked + e.withoutIt;
        QCOMPARE(test::foreignPlatformWords(shown), QStringList());
        ids.append(e.id);
    }
    // The five full ids come first in catalog order, then the three visible ones. Calendar and
    // notifications appear only in the first part.
    QCOMPARE(ids,
        (QStringList {u"accessibility"_s, u"automation"_s, u"calendar"_s, u"files"_s, u"notifications"_s,
            u"accessibility"_s, u"automation"_s, u"files"_s}));
    QVERIFY(Catalog::isValidBundleID(Catalog::defaultBundleID));
    const QString notes = Catalog::noPermissionNote + Catalog::noPermissionNoteV01 + Catalog::pasteboardNote
        + Catalog::troubleshootingSteps(true).join(u' ');
    QCOMPARE(test::foreignPlatformWords(notes), QStringList());
}

// The visible accessibility entry keeps only the plain-text paste use and has its own when-asked
// and without-it texts.
void tst_PermissionGuideCatalog::entriesAndVisibleEntries()
{
    const PermissionGuideEntry full = Catalog::entries().at(0);
    QCOMPARE(full.usedFor,
        (QStringList {u"Contador de não lidas do Slack (lê o selo do ícone do Slack)"_s,
            u"Colar como texto simples (o Orvi aperta Ctrl+V por você)"_s}));
    QCOMPARE(full.withoutIt,
        u"O contador do Slack fica vazio. Colar como texto simples só copia e avisa para você apertar Ctrl+V."_s);

    const QList<PermissionGuideEntry> visible = Catalog::visibleEntries();
    const PermissionGuideEntry first = visible.at(0);
    QCOMPARE(first.id, u"accessibility"_s);
    QCOMPARE(first.usedFor, QStringList {u"Colar como texto simples (o Orvi aperta Ctrl+V por você)"_s});
    QCOMPARE(first.whenAsked,
        u"O Orvi NÃO pede sozinho: ele só copia e avisa. Nos ajustes do computador > Privacidade e Segurança "
        u"> "
        u"Acessibilidade, ligue o Orvi."_s);
    QCOMPARE(first.withoutIt, u"Colar como texto simples só copia e avisa para você apertar Ctrl+V."_s);
    // Only the three texts differ from the full entry.
    PermissionGuideEntry restored = first;
    restored.usedFor = full.usedFor;
    restored.whenAsked = full.whenAsked;
    restored.withoutIt = full.withoutIt;
    QCOMPARE(restored, full);
    // Visible index 1 is full index 1, but visible index 2 is full index 3. The calendar entry at
    // full index 2 and notifications at index 4 are left out.
    QCOMPARE(visible.at(1), Catalog::entries().at(1));
    QCOMPARE(visible.at(2), Catalog::entries().at(3));
    QCOMPARE(visible.at(2).title, u"Arquivos e Pastas"_s);
    QCOMPARE(Catalog::hiddenInV01(), (QStringList {u"calendar"_s, u"notifications"_s}));
}

// entry() is case- and whitespace-sensitive and still finds hidden ids. "calendar" resolves, while
// "Calendar", "files " and an empty id give no entry.
void tst_PermissionGuideCatalog::entryById_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<OptText>("title");
    QTest::newRow("hidden calendar") << u"calendar"_s << OptText(u"Calendários"_s);
    QTest::newRow("visible files") << u"files"_s << OptText(u"Arquivos e Pastas"_s);
    QTest::newRow("letter case differs") << u"Calendar"_s << OptText();
    QTest::newRow("empty") << QString() << OptText();
    QTest::newRow("trailing space") << u"files "_s << OptText();
}

void tst_PermissionGuideCatalog::entryById()
{
    QFETCH(QString, id);
    QFETCH(OptText, title);
    const auto found = Catalog::entry(id);
    QCOMPARE(found ? OptText(found->title) : OptText(), title);
}

void tst_PermissionGuideCatalog::troubleshootingSteps()
{
    const QStringList three {
        u"Abra o painel da permissão (botão acima), selecione o Orvi na lista e clique em \"−\" para "
        u"remover. "
        u"Depois clique em \"+\" e adicione o Orvi de novo (a cópia que você está usando, a de ~/Applications)."_s,
        u"Se você recompilou ou trocou a cópia do app, o sistema pode ter guardado a permissão da cópia "
        u"antiga: "
        u"remover e adicionar de novo resolve (hipótese; não confirmada)."_s,
        u"Clique em \"Reiniciar o Orvi\" (a permissão só vale para o processo seguinte)."_s,
    };
    QCOMPARE(Catalog::troubleshootingSteps(false), three);
    QCOMPARE(Catalog::troubleshootingSteps(true),
        three
            + QStringList {
                u"Último recurso: zerar a permissão no Terminal com o comando abaixo (copie com o botão) "
                u"e liberar de novo quando o sistema perguntar."_s});
    // The remove button is written with U+2212 MINUS SIGN, not an ASCII hyphen, and this check
    // fails if the two are swapped.
    QVERIFY(Catalog::troubleshootingSteps(false).at(0).contains(u"\"\u2212\""_s));
}

void tst_PermissionGuideCatalog::settingsURL()
{
    QCOMPARE(Catalog::entry(u"automation"_s)->settingsURLString(),
        OptText(u"x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"_s));
    QCOMPARE(Catalog::entry(u"notifications"_s)->settingsURLString(),
        OptText(u"x-apple.systempreferences:com.apple.Notifications-Settings.extension"_s));
    PermissionGuideEntry both = *Catalog::entry(u"files"_s);
    // A set directURL is returned as is, in place of the URL the files entry gives on its own.
    both.directURL = u"x-apple.systempreferences:outro"_s;
    QCOMPARE(both.settingsURLString(), OptText(u"x-apple.systempreferences:outro"_s));
    // With neither directURL nor anchor set, there is nothing to build a URL from, so the result
    // is nullopt.
    both.directURL.reset();
    both.anchor.reset();
    QCOMPARE(both.settingsURLString(), OptText());
}

// The rows fix these rules: the ID is non-empty and at most 155 characters ("a" repeated 155
// passes, 156 fails). The first character is neither a dash nor a dot, and every character is an
// ASCII letter, digit, dot or dash, so a trailing dot or dash passes. This keeps text like
// "app.orvi;rm" out of the copied command line.
void tst_PermissionGuideCatalog::bundleID_data()
{
    QTest::addColumn<QString>("bundleID");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default") << u"app.orvi.Orvi"_s << true;
    QTest::newRow("155 characters") << u"a"_s.repeated(155) << true;
    QTest::newRow("156 characters") << u"a"_s.repeated(156) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("starts with dash") << u"-app.orvi"_s << false;
    QTest::newRow("starts with dot") << u".app.orvi"_s << false;
    QTest::newRow("ends with dot") << u"app.orvi."_s << true;
    QTest::newRow("ends with dash") << u"app.orvi-"_s << true;
    QTest::newRow("digits and dashes") << u"app2.or-vi.9"_s << true;
    QTest::newRow("underscore") << u"app.orvi_x"_s << false;
    QTest::newRow("space") << u"app.orvi x"_s << false;
    QTest::newRow("shell command") << u"app.orvi;rm"_s << false;
    QTest::newRow("non-ASCII letter") << u"app.orví"_s << false;
    QTest::newRow("fullwidth letter") << u"app.ｏrvi"_s << false;
}

void tst_PermissionGuideCatalog::bundleID()
{
    QFETCH(QString, bundleID);
    QFETCH(bool, valid);
    QCOMPARE(Catalog::isValidBundleID(bundleID), valid);
}

// A service passes when it holds only letters and digits, and the letters may be non-ASCII.
// Spaces, underscores, dots, semicolons, an empty service or a refused bundle ID give nullopt. A
// valid pair becomes "tccutil reset <service> <bundleID>".
void tst_PermissionGuideCatalog::resetCommand_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("bundleID");
    QTest::addColumn<OptText>("command");
    QTest::newRow("accessibility") << u"Accessibility"_s << u"app.orvi.Orvi"_s
                                   << OptText(u"tccutil reset Accessibility app.orvi.Orvi"_s);
    QTest::newRow("all") << u"All"_s << u"app.orvi.Orvi"_s << OptText(u"tccutil reset All app.orvi.Orvi"_s);
    QTest::newRow("digits") << u"Service2"_s << u"a.b"_s << OptText(u"tccutil reset Service2 a.b"_s);
    QTest::newRow("non-ASCII letters") << u"Câmera"_s << u"a.b"_s << OptText(u"tccutil reset Câmera a.b"_s);
    // Each of these letters takes a surrogate pair in UTF-16, so the service check has to judge
    // whole code points rather than single QChar units.
    QTest::newRow("letters outside the basic plane")
        << u"𝐀𝐁"_s << u"a.b"_s << OptText(u"tccutil reset 𝐀𝐁 a.b"_s);
    QTest::newRow("space in service") << u"Apple Events"_s << u"a.b"_s << OptText();
    QTest::newRow("underscore in service") << u"Apple_Events"_s << u"a.b"_s << OptText();
    QTest::newRow("dot in service") << u"Apple.Events"_s << u"a.b"_s << OptText();
    QTest::newRow("semicolon in service") << u"All;reboot"_s << u"a.b"_s << OptText();
    QTest::newRow("empty service") << QString() << u"a.b"_s << OptText();
    QTest::newRow("invalid bundle") << u"All"_s << u"a b"_s << OptText();
    QTest::newRow("empty bundle") << u"All"_s << QString() << OptText();
}

void tst_PermissionGuideCatalog::resetCommand()
{
    QFETCH(QString, service);
    QFETCH(QString, bundleID);
    QFETCH(OptText, command);
    QCOMPARE(Catalog::resetCommand(service, bundleID), command);
}

void tst_PermissionGuideCatalog::resetAllAndVisibleCommands()
{
    QCOMPARE(Catalog::resetAllCommand(u"app.orvi.Orvi"_s), OptText(u"tccutil reset All app.orvi.Orvi"_s));
    QCOMPARE(Catalog::resetAllCommand(u"-orvi"_s), OptText());
    // The three visible entries give two commands, for Accessibility and AppleEvents, in list
    // order. An invalid bundle ID gives an empty list, not a partial one.
    QCOMPARE(Catalog::resetVisibleCommands(Catalog::defaultBundleID),
        (QStringList {
            u"tccutil reset Accessibility app.orvi.Orvi"_s, u"tccutil reset AppleEvents app.orvi.Orvi"_s}));
    QCOMPARE(Catalog::resetVisibleCommands(u"app orvi"_s), QStringList());
}

QTEST_GUILESS_MAIN(tst_PermissionGuideCatalog)
#include "tst_PermissionGuideCatalog.moc"
