/*
 * Tests for classifying an executable path against a home folder, for the label and optional
 * warning of each AppLocation, and for parsing code-signing tool output into CodesignDetails. The
 * classify rows cover path normalization (tilde, doubled slashes, dot and dot-dot parts), build
 * folders taking priority over every other kind, and temporary places. The parse and summary rows
 * pin how key=value lines fill the details and how summary() renders them back into one line.
 * runOutcomes checks how the kind and exit code of a CodesignRun decide between details and an
 * error message.
 */
#include "core/Slack/AppLocation.hpp"
#include "core/Slack/CodesignDetails.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_AppLocation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classify_data();
    void classify();
    void labelsAndWarnings();
    void parse_data();
    void parse();
    void summary_data();
    void summary();
    void runOutcomes();
};

void tst_AppLocation::classify_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("home");
    QTest::addColumn<AppLocation>("location");
    // Home shared by most rows; only the empty-home, root-home and home-in-tmp rows use another.
    const QString home = u"/home/ana"_s;
    QTest::newRow("usr") << u"/usr/bin/orvi"_s << home << AppLocation::systemPrefix;
    QTest::newRow("usr local") << u"/usr/local/bin/orvi"_s << home << AppLocation::systemPrefix;
    QTest::newRow("user prefix") << u"/home/ana/.local/bin/orvi"_s << home << AppLocation::userPrefix;
    // A leading tilde is read as the given home, so this is the same place as the row above.
    QTest::newRow("tilde") << u"~/.local/bin/orvi"_s << home << AppLocation::userPrefix;
    // Doubled slash, "x/.." and "." collapse to the home's .local/bin before the path is
    // classified.
    QTest::newRow("redundant parts") << u"/home/ana//x/../.local/./bin/orvi"_s << home
                                     << AppLocation::userPrefix;
    // Only the given home's .local counts as userPrefix; another home's .local is other.
    QTest::newRow("another user's prefix") << u"/home/bia/.local/bin/orvi"_s << home << AppLocation::other;
    QTest::newRow("opt") << u"/opt/orvi/bin/orvi"_s << home << AppLocation::optFolder;
    // A file directly in the home, outside .local, is other rather than userPrefix.
    QTest::newRow("home itself") << u"/home/ana/orvi"_s << home << AppLocation::other;
    // With an empty home, not even a home-looking .local path matches, so an empty home never
    // widens userPrefix.
    QTest::newRow("empty home") << u"/home/ana/.local/bin/orvi"_s << u""_s << AppLocation::other;
    // Home "/" does not make /.local a user prefix.
    QTest::newRow("root home") << u"/.local/bin/orvi"_s << u"/"_s << AppLocation::other;
    QTest::newRow("build preset") << u"/home/ana/src/orvi/build/dev/bin/orvi"_s << home
                                  << AppLocation::buildFolder;
    // A build-release component beats the user prefix that contains it.
    QTest::newRow("build- folder wins over the prefix")
        << u"/home/ana/.local/src/orvi/build-release/orvi"_s << home << AppLocation::buildFolder;
    QTest::newRow("cmake-build folder")
        << u"/srv/orvi/cmake-build-debug/orvi"_s << home << AppLocation::buildFolder;
    // A file named build is not a folder, so the path stays systemPrefix; a component that merely
    // starts with "build", like buildroot, does not count either.
    QTest::newRow("a program named build") << u"/usr/bin/build"_s << home << AppLocation::systemPrefix;
    QTest::newRow("buildroot is no build folder") << u"/srv/buildroot/orvi"_s << home << AppLocation::other;
    QTest::newRow("tmp") << u"/tmp/orvi"_s << home << AppLocation::temporary;
    // A build folder wins even inside a temporary folder.
    QTest::newRow("build folder under tmp")
        << u"/tmp/x/build/dev/bin/orvi"_s << home << AppLocation::buildFolder;
    QTest::newRow("dev shm") << u"/dev/shm/orvi/bin/orvi"_s << home << AppLocation::temporary;
    QTest::newRow("var tmp") << u"/var/tmp/orvi"_s << home << AppLocation::temporary;
    // A home inside tmp: its .local prefix counts as userPrefix, but any other place in that home
    // is still temporary.
    QTest::newRow("prefix of a home in tmp")
        << u"/tmp/guest-x/.local/bin/orvi"_s << u"/tmp/guest-x"_s << AppLocation::userPrefix;
    QTest::newRow("elsewhere in a home in tmp")
        << u"/tmp/guest-x/Downloads/orvi"_s << u"/tmp/guest-x"_s << AppLocation::temporary;
}

void tst_AppLocation::classify()
{
    QFETCH(QString, path);
    QFETCH(QString, home);
    QFETCH(AppLocation, location);
    QCOMPARE(AppLocationClassifier::classify(path, home), location);
}

void tst_AppLocation::labelsAndWarnings()
{
    QCOMPARE(AppLocationClassifier::label(AppLocation::systemPrefix), u"prefixo do sistema"_s);
    QCOMPARE(AppLocationClassifier::label(AppLocation::userPrefix), u"prefixo do usuário (~/.local)"_s);
    QCOMPARE(AppLocationClassifier::label(AppLocation::optFolder), u"pasta /opt"_s);
    QCOMPARE(AppLocationClassifier::label(AppLocation::buildFolder), u"pasta de build do projeto"_s);
    QCOMPARE(AppLocationClassifier::label(AppLocation::other), u"outro local"_s);
    // systemPrefix and optFolder have no warning; temporary, other and buildFolder each have their
    // own text.
    QCOMPARE(AppLocationClassifier::warning(AppLocation::systemPrefix), std::nullopt);
    QCOMPARE(AppLocationClassifier::warning(AppLocation::optFolder), std::nullopt);
    QCOMPARE(AppLocationClassifier::warning(AppLocation::temporary),
        u"Atenção: este Orvi roda de um local temporário. Instale-o num caminho fixo, como "
        u"~/.local/bin/orvi."_s);
    QCOMPARE(AppLocationClassifier::warning(AppLocation::other),
        u"Este Orvi não está num prefixo de instalação (~/.local, /usr ou /opt). Para um caminho fixo, use "
        u"~/.local/bin/orvi."_s);
    QCOMPARE(AppLocationClassifier::warning(AppLocation::buildFolder),
        u"Atenção: este Orvi roda de uma pasta de build, que muda a cada compilação. Instale com cmake "
        u"--install e use a cópia instalada, como ~/.local/bin/orvi."_s);
}

void tst_AppLocation::parse_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<CodesignDetails>("details");
    // Indented Authority lines are trimmed and kept in order, and Executable and Signature size
    // are ignored. With no Signature line the signature stays nullopt and the ad-hoc flag false.
    // The brace fields are, by position, identifier, authorities, team identifier, signature and
    // ad-hoc flag.
    QTest::newRow("full")
        << u"Executable=/x\nIdentifier=app.orvi.Orvi\n  Authority=Developer ID Application: A\n"
           u"Authority=Developer ID CA\n\tAuthority=Root CA\nTeamIdentifier=ABC123\n"
           u"Signature size=9000\n"_s
        << CodesignDetails {u"app.orvi.Orvi"_s,
               {u"Developer ID Application: A"_s, u"Developer ID CA"_s, u"Root CA"_s}, u"ABC123"_s,
               std::nullopt, false};
    // "not set" as team gives nullopt, and a Signature of AdHoc sets the flag whatever its letter
    // case.
    QTest::newRow("team not set, adhoc any case")
        << u"Identifier=a\nTeamIdentifier=not set\nSignature=AdHoc\n"_s
        << CodesignDetails {u"a"_s, {}, std::nullopt, u"AdHoc"_s, true};
    // The adhoc marker in the CodeDirectory flags sets the flag without any Signature line, and
    // the missing Identifier stays nullopt.
    QTest::newRow("code directory flags")
        << u"CodeDirectory v=20400 size=1 flags=0x2(adhoc) hashes=3\nAuthority=X\n"_s
        << CodesignDetails {std::nullopt, {u"X"_s}, std::nullopt, std::nullopt, true};
    // A later Identifier replaces an earlier one.
    QTest::newRow("later identifier replaces")
        << u"Identifier=a\nIdentifier=b\n"_s
        << CodesignDetails {u"b"_s, {}, std::nullopt, std::nullopt, false};
    // Empty output gives default-built details.
    QTest::newRow("empty") << u""_s << CodesignDetails {};
}

void tst_AppLocation::parse()
{
    QFETCH(QString, output);
    QFETCH(CodesignDetails, details);
    QCOMPARE(CodesignOutputParser::parse(output), details);
}

void tst_AppLocation::summary_data()
{
    QTest::addColumn<CodesignDetails>("details");
    QTest::addColumn<QString>("summary");
    // Only the first of several authorities appears in the summary.
    QTest::newRow("first authority") << CodesignDetails {u"a"_s, {u"A1"_s, u"A2"_s, u"A3"_s}, u"T"_s, u"S"_s,
        false} << u"Identifier=a; Authority=A1; TeamIdentifier=T; Signature=S"_s;
    // The ad-hoc flag replaces the authority text, and a missing team prints a placeholder.
    QTest::newRow("adhoc wins over authorities")
        << CodesignDetails {u"a"_s, {u"A1"_s}, std::nullopt, u"adhoc"_s, true}
        << u"Identifier=a; Authority=ad-hoc (sem identidade fixa); TeamIdentifier=(sem team); Signature=adhoc"_s;
    // Each missing field gets its own placeholder instead of an empty value.
    QTest::newRow("empty")
        << CodesignDetails {}
        << u"Identifier=?; Authority=sem Authority (não confirmado); TeamIdentifier=(sem team); "
           u"Signature=?"_s;
}

void tst_AppLocation::summary()
{
    QFETCH(CodesignDetails, details);
    QFETCH(QString, summary);
    QCOMPARE(details.summary(), summary);
}

void tst_AppLocation::runOutcomes()
{
    using K = CodesignRun::Kind;
    // A launch failure prefixes the run's text with a fixed message, and the exit code is not
    // looked at.
    QCOMPARE(CodesignOutputParser::outcome({K::launchFailed, u"sem o programa"_s, 0}),
        (SigningOutcome {std::nullopt, u"não consegui rodar o codesign: sem o programa"_s}));
    // A non-zero exit gives only a message with the code; the printed text is not parsed even
    // though it holds an Identifier.
    QCOMPARE(CodesignOutputParser::outcome({K::exited, u"Identifier=a"_s, 1}),
        (SigningOutcome {std::nullopt, u"codesign saiu com código 1"_s}));
    // A printed run is parsed into details, with no message.
    QCOMPARE(CodesignOutputParser::outcome({K::printed, u"Identifier=a\n"_s, 0}),
        (SigningOutcome {CodesignDetails {u"a"_s, {}, std::nullopt, std::nullopt, false}, std::nullopt}));
}

QTEST_GUILESS_MAIN(tst_AppLocation)
#include "tst_AppLocation.moc"
