/*
 * Tests how a saved display preference is resolved against the connected displays, and how the
 * display menu is built from it. The resolver maps a mode (all, built-in, external or one specific
 * screen) to indices into the display list. When the request cannot be met, it falls back to all
 * screens with a notice, and the diagnostic line and notices render that result as text. The menu
 * maps the same preference to a choice, lists the items to offer for the current displays, and
 * turns a picked choice back into a preference, keeping the saved screen's key and name across
 * mode changes.
 */
#include "core/Shell/OrviDisplayMenu.hpp"
#include "core/Shell/OrviDisplayTargetResolver.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Displays = QList<OrviDisplayDescriptor>;
using Indices = QList<qsizetype>;
using Items = QList<OrviDisplayMenuItem>;

Q_DECLARE_METATYPE(orvi::OrviDisplayPreference)
Q_DECLARE_METATYPE(orvi::OrviDisplayDecision)
Q_DECLARE_METATYPE(orvi::OrviDisplayChoice)

namespace {
// Its three flags are all true where external's are all false; the built-in and external modes in
// the resolve rows split the list along this difference.
OrviDisplayDescriptor builtIn(const QString &id = u"Tela Retina#1552-41012-0"_s)
{
    return {id, u"Tela Retina"_s, true, true, true};
}

OrviDisplayDescriptor external(const QString &id, const QString &name)
{
    return {id, name, false, false, false};
}

// id is the saved screen key used for matching; name is the label that notices and menu items show
// when that screen is gone.
OrviDisplayPreference preference(
    OrviDisplayMode mode, std::optional<QString> id = {}, std::optional<QString> name = {})
{
    return {mode, std::move(id), std::move(name)};
}

// Suffix shared by the notices whose decision falls back to all screens.
const QString allScreensFallback = u"; mostrando em todas as telas."_s;
} // namespace

class tst_OrviDisplayTarget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolve_data();
    void resolve();
    void noDisplaysInEveryMode();
    void noticeMessages();
    void diagnosticLine_data();
    void diagnosticLine();
    void modeLabels();
    void choiceWithoutDisplays();
    void menuForLaptopAndOneMonitor();
    void menuSelectsTheOnlyExternalForItsKey();
    void menuNumbersTwinMonitors();
    void menuShowsAMissingSavedScreen();
    void menuKeepsAKindItemThatIsSelected();
    void applyingKeepsTheSavedScreen();
};

void tst_OrviDisplayTarget::resolve_data()
{
    QTest::addColumn<Displays>("displays");
    QTest::addColumn<OrviDisplayPreference>("preference");
    QTest::addColumn<OrviDisplayDecision>("decision");
    const Displays laptopAndTwo {builtIn(), external(u"A"_s, u"DELL"_s), external(u"B"_s, u"LG"_s)};
    const Displays desktop {external(u"A"_s, u"DELL"_s), external(u"B"_s, u"LG"_s)};
    const OrviDisplayNotice none = OrviDisplayNotice::none();
    // Decision fields, in order: the active display indices, the notice, and whether the
    // preference was met as asked.
    QTest::newRow("all") << laptopAndTwo << preference(OrviDisplayMode::all)
                         << OrviDisplayDecision {{0, 1, 2}, none, true};
    QTest::newRow("built-in") << laptopAndTwo << preference(OrviDisplayMode::builtIn)
                              << OrviDisplayDecision {{0}, none, true};
    QTest::newRow("external") << laptopAndTwo << preference(OrviDisplayMode::external)
                              << OrviDisplayDecision {{1, 2}, none, true};
    // Without a built-in screen the mode cannot be met, so every display stays active, honored is
    // false and the notice says why.
    QTest::newRow("built-in on a desktop falls back")
        << desktop << preference(OrviDisplayMode::builtIn)
        << OrviDisplayDecision {{0, 1}, OrviDisplayNotice::noBuiltInDisplay(), false};
    QTest::newRow("external on a lone laptop falls back")
        << Displays {builtIn()} << preference(OrviDisplayMode::external)
        << OrviDisplayDecision {{0}, OrviDisplayNotice::noExternalDisplay(), false};
    // A specific screen is matched by key; B is at index 2.
    QTest::newRow("specific screen present")
        << laptopAndTwo << preference(OrviDisplayMode::specific, u"B"_s, u"LG"_s)
        << OrviDisplayDecision {{2}, none, true};
    // The saved name of the missing screen is carried into the notice.
    QTest::newRow("specific screen gone")
        << laptopAndTwo << preference(OrviDisplayMode::specific, u"C"_s, u"Sala"_s)
        << OrviDisplayDecision {{0, 1, 2}, OrviDisplayNotice::chosenDisplayMissing(u"Sala"_s), false};
    // Specific mode with no key behaves like a missing screen, with no name in the notice.
    QTest::newRow("specific without a key")
        << laptopAndTwo << preference(OrviDisplayMode::specific)
        << OrviDisplayDecision {{0, 1, 2}, OrviDisplayNotice::chosenDisplayMissing(std::nullopt), false};
    // With duplicate keys the first display wins, so only index 0 is active.
    QTest::newRow("specific picks the first of duplicate keys")
        << Displays {external(u"A"_s, u"X"_s), external(u"A"_s, u"Y"_s)}
        << preference(OrviDisplayMode::specific, u"A"_s) << OrviDisplayDecision {{0}, none, true};
}

void tst_OrviDisplayTarget::resolve()
{
    QFETCH(Displays, displays);
    QFETCH(OrviDisplayPreference, preference);
    QFETCH(OrviDisplayDecision, decision);
    QCOMPARE(OrviDisplayTargetResolver::resolve(displays, preference), decision);
}

void tst_OrviDisplayTarget::noDisplaysInEveryMode()
{
    // With no displays, every mode gives an empty active list, no notice and honored true, so an
    // empty display list is not treated as a fallback in any mode.
    for (const OrviDisplayMode mode : {OrviDisplayMode::all, OrviDisplayMode::builtIn,
             OrviDisplayMode::external, OrviDisplayMode::specific}) {
        const OrviDisplayDecision d = OrviDisplayTargetResolver::resolve({}, preference(mode, u"A"_s));
        QVERIFY(d.activeIndices.isEmpty());
        QCOMPARE(d.notice, OrviDisplayNotice::none());
        QVERIFY(d.honored);
    }
}

void tst_OrviDisplayTarget::noticeMessages()
{
    // none carries no message at all, so there is nothing to show.
    QVERIFY(!OrviDisplayNotice::none().message());
    QCOMPARE(OrviDisplayNotice::noBuiltInDisplay().message(),
        u"Não há tela embutida conectada (computador sem tela própria ou tampa fechada)"_s
            + allScreensFallback);
    QCOMPARE(OrviDisplayNotice::noExternalDisplay().message(),
        u"Nenhum monitor externo está conectado"_s + allScreensFallback);
    QCOMPARE(OrviDisplayNotice::chosenDisplayMissing(std::nullopt).message(),
        u"A tela escolhida não está conectada"_s + allScreensFallback);
    // An empty name gives the same text as no name.
    QCOMPARE(OrviDisplayNotice::chosenDisplayMissing(QString()).message(),
        u"A tela escolhida não está conectada"_s + allScreensFallback);
    // A named missing screen gets a fuller message that quotes the name and says the choice stays
    // saved.
    QCOMPARE(OrviDisplayNotice::chosenDisplayMissing(u"LG HDR 4K"_s).message(),
        u"A tela escolhida (LG HDR 4K) não está conectada; mostrando em todas as telas. A escolha continua salva."_s);
    // Notices compare by name too, so a different missing screen counts as a different notice.
    QVERIFY(
        OrviDisplayNotice::chosenDisplayMissing(u"A"_s) != OrviDisplayNotice::chosenDisplayMissing(u"B"_s));
}

void tst_OrviDisplayTarget::diagnosticLine_data()
{
    QTest::addColumn<Displays>("displays");
    QTest::addColumn<OrviDisplayPreference>("preference");
    QTest::addColumn<QString>("line");
    const Displays desktop {external(u"A"_s, u"DELL"_s), external(u"B"_s, u"LG"_s)};
    // The line gives the mode label, the active/total count and the chosen screen; ', caiu para
    // todas' is appended only when the decision fell back.
    QTest::newRow("all") << desktop << preference(OrviDisplayMode::all)
                         << u"Mostrar em=todas, telas ativas=2/2, tela escolhida=—"_s;
    // Outside specific mode the chosen screen shows a dash, even when a key and name are saved.
    QTest::newRow("built-in on a desktop")
        << desktop << preference(OrviDisplayMode::builtIn, u"B"_s, u"LG"_s)
        << u"Mostrar em=embutida, telas ativas=2/2, tela escolhida=—, caiu para todas"_s;
    QTest::newRow("specific present") << desktop << preference(OrviDisplayMode::specific, u"B"_s, u"LG"_s)
                                      << u"Mostrar em=específica, telas ativas=1/2, tela escolhida=LG"_s;
    QTest::newRow("specific gone")
        << desktop << preference(OrviDisplayMode::specific, u"C"_s, u"Sala"_s)
        << u"Mostrar em=específica, telas ativas=2/2, tela escolhida=ausente (Sala), caiu para todas"_s;
    // The chosen-screen text comes from the saved name, not from the display: A is present and
    // named DELL, yet the line reports no name.
    QTest::newRow("specific present without a saved name")
        << desktop << preference(OrviDisplayMode::specific, u"A"_s)
        << u"Mostrar em=específica, telas ativas=1/2, tela escolhida=sem nome"_s;
    // With no screens the key is absent, yet no fallback suffix appears, which matches the honored
    // decision for an empty list.
    QTest::newRow("no screens")
        << Displays {} << preference(OrviDisplayMode::specific, u"A"_s, u"DELL"_s)
        << u"Mostrar em=específica, telas ativas=0/0, tela escolhida=ausente (DELL)"_s;
}

void tst_OrviDisplayTarget::diagnosticLine()
{
    QFETCH(Displays, displays);
    QFETCH(OrviDisplayPreference, preference);
    QFETCH(QString, line);
    QCOMPARE(OrviDisplayTargetResolver::diagnosticLine(displays, preference), line);
}

void tst_OrviDisplayTarget::modeLabels()
{
    QCOMPARE(OrviDisplayTargetResolver::modeLabel(OrviDisplayMode::all), u"todas"_s);
    QCOMPARE(OrviDisplayTargetResolver::modeLabel(OrviDisplayMode::builtIn), u"embutida"_s);
    QCOMPARE(OrviDisplayTargetResolver::modeLabel(OrviDisplayMode::external), u"externas"_s);
    QCOMPARE(OrviDisplayTargetResolver::modeLabel(OrviDisplayMode::specific), u"específica"_s);
}

void tst_OrviDisplayTarget::choiceWithoutDisplays()
{
    // Without a display list, modes map directly: a specific key becomes a screen choice, and
    // specific with no key becomes all.
    QCOMPARE(OrviDisplayMenu::choice(preference(OrviDisplayMode::external, u"A"_s)),
        OrviDisplayChoice::external());
    QCOMPARE(OrviDisplayMenu::choice(preference(OrviDisplayMode::specific, u"A"_s)),
        OrviDisplayChoice::screen(u"A"_s));
    QCOMPARE(OrviDisplayMenu::choice(preference(OrviDisplayMode::specific)), OrviDisplayChoice::all());
    // A lone built-in display gives a keyless specific preference nothing to match, so the choice
    // is still all.
    QCOMPARE(OrviDisplayMenu::choice(preference(OrviDisplayMode::specific), {builtIn()}),
        OrviDisplayChoice::all());
}

void tst_OrviDisplayTarget::menuForLaptopAndOneMonitor()
{
    const Displays displays {builtIn(), external(u"A"_s, u"DELL U2720Q"_s)};
    // With exactly one external, the external item names that monitor and no per-screen items
    // follow.
    QCOMPARE(OrviDisplayMenu::items(displays, preference(OrviDisplayMode::all)),
        (Items {{OrviDisplayChoice::all(), u"Todas as telas"_s},
            {OrviDisplayChoice::builtIn(), u"Só na tela embutida do computador"_s},
            {OrviDisplayChoice::external(), u"Só no monitor externo (DELL U2720Q)"_s}}));
    // Without any external display, the external item is left out.
    QCOMPARE(OrviDisplayMenu::items({builtIn()}, preference(OrviDisplayMode::all)),
        (Items {{OrviDisplayChoice::all(), u"Todas as telas"_s},
            {OrviDisplayChoice::builtIn(), u"Só na tela embutida do computador"_s}}));
}

void tst_OrviDisplayTarget::menuSelectsTheOnlyExternalForItsKey()
{
    const Displays displays {builtIn(), external(u"A"_s, u"DELL"_s)};
    const OrviDisplayPreference pref = preference(OrviDisplayMode::specific, u"A"_s, u"DELL"_s);
    // A specific key that belongs to the only external is shown as the external item; a key
    // matching the built-in maps to the built-in item in the same way.
    QCOMPARE(OrviDisplayMenu::choice(pref, displays), OrviDisplayChoice::external());
    QCOMPARE(OrviDisplayMenu::choice(preference(OrviDisplayMode::specific, builtIn().id), displays),
        OrviDisplayChoice::builtIn());
    const Items items = OrviDisplayMenu::items(displays, pref);
    // Three items, because the external item stands in for screen A instead of a separate screen
    // item.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.last(),
        (OrviDisplayMenuItem {OrviDisplayChoice::external(), u"Só no monitor externo (DELL)"_s}));
}

void tst_OrviDisplayTarget::menuNumbersTwinMonitors()
{
    const Displays displays {builtIn(), external(u"LG#1-2-3"_s, u"LG HDR 4K"_s),
        external(u"Sala#9-9-9"_s, u"Sala"_s), external(u"LG#1-2-3@2"_s, u"LG HDR 4K"_s)};
    const OrviDisplayPreference pref = preference(OrviDisplayMode::specific, u"LG#1-2-3@2"_s, u"LG HDR 4K"_s);
    // With more than one external, a specific key stays a screen choice rather than collapsing to
    // the external item.
    QCOMPARE(OrviDisplayMenu::choice(pref, displays), OrviDisplayChoice::screen(u"LG#1-2-3@2"_s));
    // With several externals, the external item covers all monitors and each external gets its own
    // item in display order. Same-named monitors are numbered (1) and (2) by position, while a
    // unique name such as Sala stays unnumbered.
    QCOMPARE(OrviDisplayMenu::items(displays, pref),
        (Items {{OrviDisplayChoice::all(), u"Todas as telas"_s},
            {OrviDisplayChoice::builtIn(), u"Só na tela embutida do computador"_s},
            {OrviDisplayChoice::external(), u"Só nos monitores externos (todos)"_s},
            {OrviDisplayChoice::screen(u"LG#1-2-3"_s), u"Só em: LG HDR 4K (1)"_s},
            {OrviDisplayChoice::screen(u"Sala#9-9-9"_s), u"Só em: Sala"_s},
            {OrviDisplayChoice::screen(u"LG#1-2-3@2"_s), u"Só em: LG HDR 4K (2)"_s}}));
}

void tst_OrviDisplayTarget::menuShowsAMissingSavedScreen()
{
    const Displays displays {builtIn()};
    // A saved screen that is not connected still gets an item after the kind items, using its
    // saved name with a disconnected marker, so the current choice stays visible.
    Items items
        = OrviDisplayMenu::items(displays, preference(OrviDisplayMode::specific, u"Gone"_s, u"Sala"_s));
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.last(),
        (OrviDisplayMenuItem {OrviDisplayChoice::screen(u"Gone"_s), u"Só em: Sala (desconectada)"_s}));
    // Without a saved name, that item uses a generic title instead.
    items = OrviDisplayMenu::items(displays, preference(OrviDisplayMode::specific, u"Gone"_s));
    QCOMPARE(items.last().title, u"Só em: tela salva (desconectada)"_s);
}

void tst_OrviDisplayTarget::menuKeepsAKindItemThatIsSelected()
{
    // A desktop without a built-in screen still lists the built-in item while it is the choice.
    const Items items
        = OrviDisplayMenu::items({external(u"A"_s, u"DELL"_s)}, preference(OrviDisplayMode::builtIn));
    QCOMPARE(items,
        (Items {{OrviDisplayChoice::all(), u"Todas as telas"_s},
            {OrviDisplayChoice::builtIn(), u"Só na tela embutida do computador"_s},
            {OrviDisplayChoice::external(), u"Só no monitor externo (DELL)"_s}}));
    // The external item likewise stays while it is the choice, but with no monitor name because
    // none is connected.
    QCOMPARE(OrviDisplayMenu::items({builtIn()}, preference(OrviDisplayMode::external)).last(),
        (OrviDisplayMenuItem {OrviDisplayChoice::external(), u"Só no monitor externo"_s}));
}

void tst_OrviDisplayTarget::applyingKeepsTheSavedScreen()
{
    const Displays displays {builtIn(), external(u"A"_s, u"DELL"_s), external(u"B"_s, u"LG"_s)};
    const OrviDisplayPreference specific = preference(OrviDisplayMode::specific, u"B"_s, u"LG"_s);
    // Switching to all keeps the saved key and name, so the specific screen can be restored later.
    const OrviDisplayPreference all = OrviDisplayMenu::applying(OrviDisplayChoice::all(), specific, displays);
    QCOMPARE(all, preference(OrviDisplayMode::all, u"B"_s, u"LG"_s));
    // Choosing B again rebuilds exactly the earlier specific preference.
    QCOMPARE(OrviDisplayMenu::applying(OrviDisplayChoice::screen(u"B"_s), all, displays), specific);
    // Choosing A takes its name, DELL, from the connected display.
    QCOMPARE(OrviDisplayMenu::applying(OrviDisplayChoice::screen(u"A"_s), all, displays),
        preference(OrviDisplayMode::specific, u"A"_s, u"DELL"_s));
    // A key no display has keeps the saved name.
    QCOMPARE(OrviDisplayMenu::applying(OrviDisplayChoice::screen(u"Z"_s), all, displays),
        preference(OrviDisplayMode::specific, u"Z"_s, u"LG"_s));
    // Only the mode is checked when picking the external kind; the saved fields are not compared
    // here.
    QCOMPARE(OrviDisplayMenu::applying(OrviDisplayChoice::external(), specific, displays).mode,
        OrviDisplayMode::external);
}

QTEST_GUILESS_MAIN(tst_OrviDisplayTarget)
#include "tst_OrviDisplayTarget.moc"
