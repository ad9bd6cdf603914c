/*
 * Checks the settings search layer through its public functions: text normalization, tab and
 * option-id conversions, the option catalogue, and ranked search results. Each data-driven slot
 * fills rows in its `_data` partner, and QTest runs the paired slot once per row. `search` and
 * `searchOverGivenEntries` compare whole rankings, so the order of matches and every exact score
 * must agree. The expected scores suggest a base for the kind of match, less the entry's position
 * in the list searched.
 */
#include "core/Settings/OrviSearchText.hpp"
#include "core/Settings/OrviSettingsCatalog.hpp"
#include "core/Settings/OrviSettingsSearch.hpp"

#include <QLocale>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
using enum OrviSettingsOptionID;

using Ranking = QList<std::pair<OrviSettingsOptionID, qint64>>;

// The QObject and Q_OBJECT are needed so that moc registers the private slots as test functions;
// the `.moc` include at the end of the file supplies that code.
class tst_OrviSettingsSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalize_data();
    void normalize();
    void normalizeIgnoresTheProcessLocale();
    void tokens();
    void tabsAndIds();
    void catalogueCoversEveryOptionOnce();
    void locationText();
    void shortcutSummaryHoldsOnEveryDesktop();
    void search_data();
    void search();
    void everyEntryIsFoundWithAndWithoutAccents_data();
    void everyEntryIsFoundWithAndWithoutAccents();
    void searchOverGivenEntries();

private:
    // Reduces matches to (id, score) pairs so that one QCOMPARE checks both the order of the
    // results and each score.
    static Ranking ranking(const QList<OrviSettingsMatch> &matches)
    {
        Ranking out;
        for (const OrviSettingsMatch &match : matches)
            out.append({match.entry.id, match.score});
        return out;
    }
};

// Each row gives an input and its expected normalized form: lower case, accents dropped, every run
// of blanks (no-break space included) turned into one space, and the ends trimmed.
void tst_OrviSettingsSearch::normalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("accents, no-break space, blanks")
        << u"  Área de\u00A0Transferência "_s << u"area de transferencia"_s;
    // Input made only of blanks normalizes to an empty string, the same as a null input.
    QTest::newRow("blanks only") << u" \t \u00A0\n"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("full width") << u"ＭＡＣ　Ｔｅｌａ"_s << u"mac tela"_s;
    // Half-width katakana widens to its full-width letter and stays one character, while
    // full-width Latin letters and the ideographic space narrow to ASCII.
    QTest::newRow("half width katakana stays one letter") << u"ｱ"_s << u"ア"_s;
    QTest::newRow("cedilla and tilde") << u"AÇÃO\tRápida\n"_s << u"acao rapida"_s;
    QTest::newRow("combining mark typed apart") << u"pi\u0301lula"_s << u"pilula"_s;
    QTest::newRow("runs of blanks") << u"tela    cheia"_s << u"tela cheia"_s;
    QTest::newRow("punctuation kept") << u"Abrir/Fechar (Painel)"_s << u"abrir/fechar (painel)"_s;
    // The ligature is kept, so only width forms are folded here, not every compatibility form.
    QTest::newRow("ligature is not a width form") << u"ﬁ"_s << u"ﬁ"_s;
}

void tst_OrviSettingsSearch::normalize()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QCOMPARE(OrviSearchText::normalize(text), normalized);
}

void tst_OrviSettingsSearch::normalizeIgnoresTheProcessLocale()
{
    const QLocale before;
    // Under a Turkish default locale, lower-casing "I" could give a dotless i; the expected "ilha
    // icone" shows the fold does not follow the locale. The default is restored before comparing
    // so that a failure cannot leak the locale into later tests.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString folded = OrviSearchText::normalize(u"ILHA İcone"_s);
    QLocale::setDefault(before);
    QCOMPARE(folded, u"ilha icone"_s);
}

void tst_OrviSettingsSearch::tokens()
{
    // Tokens are the normalized words of the query, and blank input yields an empty list.
    QCOMPARE(OrviSearchText::tokens(u"  Tela\u00A0 CHEIA "_s), (QStringList {u"tela"_s, u"cheia"_s}));
    QCOMPARE(OrviSearchText::tokens(u"   "_s), QStringList());
    QCOMPARE(OrviSearchText::tokens(u"notch"_s), QStringList {u"notch"_s});
}

void tst_OrviSettingsSearch::tabsAndIds()
{
    QCOMPARE(OrviSettingsTabs::allCases(),
        (QList {OrviSettingsTab::general, OrviSettingsTab::modules, OrviSettingsTab::music,
            OrviSettingsTab::clipboard, OrviSettingsTab::shortcuts, OrviSettingsTab::feedback}));
    QCOMPARE(OrviSettingsTabs::title(OrviSettingsTab::clipboard), u"Clipboard e Notas"_s);
    QCOMPARE(OrviSettingsTabs::rawValue(OrviSettingsTab::shortcuts), u"shortcuts"_s);
    QCOMPARE(OrviSettingsTabs::fromRaw(u"music"_s), OrviSettingsTab::music);
    // `fromRaw` is case-sensitive: "Music" does not convert back to a tab, just as "lyricssync"
    // does not convert to an id below.
    QCOMPARE(OrviSettingsTabs::fromRaw(u"Music"_s), std::nullopt);
    QCOMPARE(OrviSettingsTabs::symbol(OrviSettingsTab::modules), u"square.grid.2x2"_s);
    QCOMPARE(OrviSettingsOptionIDs::rawValue(clipboardIgnoredApps), u"clipboardIgnoredApps"_s);
    QCOMPARE(OrviSettingsOptionIDs::fromRaw(u"lyricsSync"_s), lyricsSync);
    QCOMPARE(OrviSettingsOptionIDs::fromRaw(u"lyricssync"_s), std::nullopt);
    QCOMPARE(OrviSettingsOptionIDs::allCases().first(), shellMode);
    QCOMPARE(OrviSettingsOptionIDs::allCases().last(), updates);
}

void tst_OrviSettingsSearch::catalogueCoversEveryOptionOnce()
{
    const QList<OrviSettingsOptionID> ids = OrviSettingsOptionIDs::allCases();
    // Both counts are fixed at 28, so adding an option id without a catalogue entry, or the
    // reverse, fails here.
    QCOMPARE(ids.size(), 28);
    QCOMPARE(OrviSettingsCatalog::entries().size(), 28);
    for (const OrviSettingsOptionID id : ids) {
        const auto entry = OrviSettingsCatalog::entry(id);
        QVERIFY2(entry, qPrintable(OrviSettingsOptionIDs::rawValue(id)));
        QCOMPARE(entry->id, id);
    }
    // The catalogue keeps its own order, not the order of the ids.
    QCOMPARE(OrviSettingsCatalog::entries().at(5).id, splitByNotch);
    QCOMPARE(OrviSettingsCatalog::entries().at(21).id, permissionGuide);
    QCOMPARE(OrviSettingsCatalog::entries().at(26).id, feedback);
    QCOMPARE(OrviSettingsCatalog::entries().at(27).id, updates);
}

void tst_OrviSettingsSearch::locationText()
{
    QCOMPARE(
        OrviSettingsCatalog::entry(clipboardStorage)->locationText(), u"Clipboard e Notas › Armazenamento"_s);
    QCOMPARE(OrviSettingsCatalog::entry(coverTintPill)->locationText(), u"Música › Música: cor da capa"_s);
    QCOMPARE(OrviSettingsCatalog::entry(lyrics)->summary,
        u"Envia título, artista, álbum e duração ao lrclib.net para achar a letra."_s);
}

void tst_OrviSettingsSearch::shortcutSummaryHoldsOnEveryDesktop()
{
    // Under sway the panel never gets the keyboard: its keys are named on the page, per desktop.
    QCOMPARE(
        OrviSettingsCatalog::entry(globalShortcut)->summary, u"Tecla global que abre e fecha o painel."_s);
}

void tst_OrviSettingsSearch::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<Ranking>("expected");
    QTest::newRow("empty") << QString() << Ranking {};
    QTest::newRow("blanks") << u"  \u00A0 "_s << Ranking {};
    // The expected numbers are consistent with a base per kind of match less the catalogue
    // position. For example, 199998 = 200000 − 2 for two whole title words on hideFullScreen, and
    // 99973 = 100000 − 27 for updates, the last entry.
    QTest::newRow("two title words") << u"tela cheia"_s << Ranking {{hideFullScreen, 199998}};
    QTest::newRow("capitals") << u"TELA CHEIA"_s << Ranking {{hideFullScreen, 199998}};
    QTest::newRow("full width") << u"ｔｅｌａ　ｃｈｅｉａ"_s << Ranking {{hideFullScreen, 199998}};
    // One query word can match in the title, another in the tab title or a keyword; the three
    // entries fall into separate score bands.
    QTest::newRow("title, tab title and keyword")
        << u"notas pasta"_s
        << Ranking {{notesFolder, 199981}, {clipboardCapture, 69985}, {clipboardStorage, 69982}};
    QTest::newRow("keyword words") << u"Área de transferência"_s << Ranking {{clipboardHistory, 149986}};
    QTest::newRow("same words unaccented")
        << u"area de transferencia"_s << Ranking {{clipboardHistory, 149986}};
    // Equal match kinds keep the catalogue order because the position subtracted is smaller for
    // earlier entries: 99994, then 99984, then 99975.
    QTest::newRow("ties keep catalogue order")
        << u"atalho"_s
        << Ranking {{globalShortcut, 99994}, {clipboardShortcuts, 99984}, {shortcutList, 99975}};
    QTest::newRow("inside a longer title word scores 60")
        << u"tela"_s
        << Ranking {{hideFullScreen, 99998}, {splitByNotch, 99995}, {displayTarget, 59997},
               {shellMode, 50000}, {clipboardCapture, 49985}};
    // This row and the next share one ranking, since the query is normalized before matching.
    QTest::newRow("accented query") << u"Pílula"_s
                                    << Ranking {{shellMode, 100000}, {tolpa, 99996}, {splitByNotch, 99995},
                                           {coverTintPill, 99987}, {openTrigger, 19999},
                                           {hideFullScreen, 19998}, {displayTarget, 19997}};
    QTest::newRow("accent in the query only")
        << u"PÍLULA"_s
        << Ranking {{shellMode, 100000}, {tolpa, 99996}, {splitByNotch, 99995}, {coverTintPill, 99987},
               {openTrigger, 19999}, {hideFullScreen, 19998}, {displayTarget, 19997}};
    QTest::newRow("two keywords") << u"mascote porco"_s << Ranking {{tolpa, 99996}};
    // A word found only in the summary lands in the lowest band: 9986 = 10000 − 14, the same
    // position as 149986 in the rows above.
    QTest::newRow("summary only") << u"expiram"_s << Ranking {{clipboardHistory, 9986}};
    // Every query word must match somewhere; one unmatched word empties the result, even though
    // "tela" alone finds five entries.
    QTest::newRow("one word matching nothing") << u"tela xyzzy"_s << Ranking {};
    QTest::newRow("another system's name finds nothing") << u"macos"_s << Ranking {};
    QTest::newRow("a browser's tabs are not read here") << u"safari"_s << Ranking {};
    QTest::newRow("start of the updates title") << u"atualiza"_s << Ranking {{updates, 99973}};
}

void tst_OrviSettingsSearch::search()
{
    QFETCH(QString, query);
    QFETCH(Ranking, expected);
    QCOMPARE(ranking(OrviSettingsSearch::search(query)), expected);
}

// Each catalogue id gets an accented and a plain, often upper-case, query, and each must find that
// id somewhere in the results.
void tst_OrviSettingsSearch::everyEntryIsFoundWithAndWithoutAccents_data()
{
    QTest::addColumn<OrviSettingsOptionID>("id");
    QTest::addColumn<QString>("accented");
    QTest::addColumn<QString>("plain");
    QTest::newRow("shellMode") << shellMode << u"modo pílula"_s << u"MODO PILULA"_s;
    QTest::newRow("openTrigger") << openTrigger << u"abrir o painel"_s << u"ABRIR PAINEL"_s;
    QTest::newRow("hideFullScreen") << hideFullScreen << u"tela cheia"_s << u"TELA CHEIA"_s;
    QTest::newRow("displayTarget") << displayTarget << u"mostrar em"_s << u"MOSTRAR EM"_s;
    QTest::newRow("tolpa") << tolpa << u"Tolpa na pílula"_s << u"tolpa pilula"_s;
    QTest::newRow("splitByNotch") << splitByNotch << u"dividir tela"_s << u"DIVIDIR"_s;
    QTest::newRow("globalShortcut") << globalShortcut << u"atalho para abrir"_s << u"ATALHO ABRIR"_s;
    QTest::newRow("loginItem") << loginItem << u"início de sessão"_s << u"inicio de sessao"_s;
    QTest::newRow("panelSize") << panelSize << u"tamanho do painel"_s << u"TAMANHO"_s;
    QTest::newRow("surfaceStyle") << surfaceStyle << u"estilo do painel"_s << u"preto solido"_s;
    QTest::newRow("appIcon") << appIcon << u"Ícone do app"_s << u"icone coral"_s;
    QTest::newRow("backup") << backup << u"exportar ajustes"_s << u"IMPORTAR"_s;
    QTest::newRow("permissionGuide") << permissionGuide << u"guia de permissões"_s << u"permissoes"_s;
    QTest::newRow("shortcutList") << shortcutList << u"atalhos da Home"_s << u"ATALHOS HOME"_s;
    QTest::newRow("feedback") << feedback << u"mandar feedback"_s << u"FEEDBACK"_s;
    QTest::newRow("moduleList") << moduleList << u"módulos ordem"_s << u"modulos ordem"_s;
    QTest::newRow("coverTintPanel") << coverTintPanel << u"cor da capa no painel"_s << u"COR CAPA PAINEL"_s;
    QTest::newRow("coverTintPill") << coverTintPill << u"cor da capa na pílula"_s << u"cor capa pilula"_s;
    QTest::newRow("lyrics") << lyrics << u"letra da música"_s << u"letra musica"_s;
    QTest::newRow("lyricsSync") << lyricsSync << u"sincronia da letra"_s << u"SINCRONIA"_s;
    QTest::newRow("clipboardHistory") << clipboardHistory << u"histórico do clipboard"_s << u"historico"_s;
    QTest::newRow("clipboardCapture") << clipboardCapture << u"gravações"_s << u"gravacoes"_s;
    QTest::newRow("clipboardShortcuts")
        << clipboardShortcuts << u"atalhos do clipboard"_s << u"texto simples"_s;
    QTest::newRow("clipboardIgnoredApps") << clipboardIgnoredApps << u"apps ignorados"_s << u"IGNORADOS"_s;
    QTest::newRow("clipboardStorage") << clipboardStorage << u"armazenamento"_s << u"ARMAZENAMENTO"_s;
    QTest::newRow("notesFolder") << notesFolder << u"pasta das notas"_s << u"PASTA NOTAS"_s;
    QTest::newRow("notesEditor") << notesEditor << u"fonte monoespaçada"_s << u"monoespacada"_s;
    QTest::newRow("updates") << updates << u"atualizações"_s << u"ATUALIZAR"_s;
}

void tst_OrviSettingsSearch::everyEntryIsFoundWithAndWithoutAccents()
{
    QFETCH(OrviSettingsOptionID, id);
    QFETCH(QString, accented);
    QFETCH(QString, plain);
    // Only membership is checked, not rank, so these rows stay valid when scores shift.
    for (const QString &query : {accented, plain}) {
        bool found = false;
        for (const OrviSettingsMatch &match : OrviSettingsSearch::search(query))
            found = found || match.entry.id == id;
        QVERIFY2(found, qPrintable(query));
    }
}

// Searching a given list instead of the catalogue ranks by position in that list: shortcutList
// comes first here, so it gets 100000 and globalShortcut gets 99999, the reverse of their
// catalogue order.
void tst_OrviSettingsSearch::searchOverGivenEntries()
{
    const QList<OrviSettingsEntry> entries {
        *OrviSettingsCatalog::entry(shortcutList), *OrviSettingsCatalog::entry(globalShortcut)};
    QCOMPARE(ranking(OrviSettingsSearch::search(u"atalho"_s, entries)),
        (Ranking {{shortcutList, 100000}, {globalShortcut, 99999}}));
}

QTEST_GUILESS_MAIN(tst_OrviSettingsSearch)
#include "tst_OrviSettingsSearch.moc"
