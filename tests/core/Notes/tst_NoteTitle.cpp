/*
 * Checks how note text becomes a title and a preview, and how note lists are filtered by a query
 * and sorted. Each `_data` slot builds rows of input and expected output. Its paired slot fetches
 * a row and compares it with `NoteTitle`, `NoteSearch` or `NoteSorting`. The helpers wrap text as
 * editable summaries and reduce results to file names, so one string-list comparison checks both
 * which notes came back and in what order. No slot shares state with another; each builds its own
 * notes.
 */
#include "core/Notes/NoteSearch.hpp"
#include "core/Notes/NoteSorting.hpp"
#include "core/Notes/NoteTitle.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Makes an editable summary. `modified` defaults to `NoteSummary::noDate()`, so rows that ignore
// time pass only a name and text.
NoteSummary note(
    const QString &fileName, const QString &text, const QDateTime &modified = NoteSummary::noDate())
{
    return NoteSummary::editable(fileName, text, modified);
}

// Keeps the file names in result order, so `QCOMPARE` also catches a wrong ordering, not just a
// wrong set.
QStringList names(const QList<NoteSummary> &notes)
{
    QStringList out;
    for (const NoteSummary &n : notes)
        out.append(n.fileName);
    return out;
}
} // namespace

class tst_NoteTitle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derive_data();
    void derive();
    void preview_data();
    void preview();
    void search_data();
    void search();
    void searchFindsUneditableNotesByTheirPreview();
    void sortByTitle();
    void sortNewestFirst();
    void sortOrderTexts();
};

// The expected titles show the rule. The first line that still has text after its leading marks
// (`#`, `-`, `+`, `>`, rule lines) are stripped becomes the title, trimmed. Nothing left yields
// "Sem título", and long titles are cut to 80 characters.
void tst_NoteTitle::derive_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("heading after empty lines")
        << u"\n\n  # Lista de compras  \nleite"_s << u"Lista de compras"_s;
    // "---" is a rule line, so it is passed over and the next line, "Olá", gives the title.
    QTest::newRow("rule line is passed over") << u"---\nOlá\nmundo"_s << u"Olá"_s;
    // Only the leading "- " is removed, so the checkbox text "[ ] tarefa" stays in the title.
    QTest::newRow("task") << u"- [ ] tarefa"_s << u"[ ] tarefa"_s;
    QTest::newRow("hashtag") << u"#hashtag"_s << u"hashtag"_s;
    QTest::newRow("plus") << u"+5 graus"_s << u"5 graus"_s;
    // Several leading marks in a row are all stripped: "> - " goes, leaving "citação".
    QTest::newRow("mixed marks") << u"> - citação"_s << u"citação"_s;
    // Only leading marks are stripped, so the trailing "**" survives.
    QTest::newRow("bold keeps its end") << u"**negrito**"_s << u"negrito**"_s;
    QTest::newRow("empty") << QString() << u"Sem título"_s;
    QTest::newRow("spaces and line feeds") << u"  \n \n\t"_s << u"Sem título"_s;
    // Both lines are marks only, so neither counts as text and the fallback title is used.
    QTest::newRow("marks only") << u"# \n---"_s << u"Sem título"_s;
    QTest::newRow("CR LF ends a line") << u"Mercado\r\nleite\r\n"_s << u"Mercado"_s;
    // A lone CR splits lines just as LF and CR LF do.
    QTest::newRow("lone CR ends a line") << u"Mercado\rleite"_s << u"Mercado"_s;
    // 100 x characters come back as exactly the first 80.
    QTest::newRow("100 characters cut to 80") << QString(100, u'x') << QString(80, u'x');
}

void tst_NoteTitle::derive()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QCOMPARE(NoteTitle::derive(text), title);
}

// The preview drops the first non-blank line, whatever it is. It then trims each remaining line,
// skips blank ones, joins the rest with single spaces and keeps their marks. Finally it cuts the
// result at the limit given to `preview`.
void tst_NoteTitle::preview_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("preview");
    QTest::newRow("line after the title") << u"\n\n  # Lista de compras  \nleite"_s << u"leite"_s;
    // The dropped line is "---", not the title line, so "Olá" appears in the preview even though
    // it is also the title.
    QTest::newRow("rule line is the skipped one") << u"---\nOlá\nmundo"_s << u"Olá mundo"_s;
    // With nothing after the first line, the preview is a null `QString`.
    QTest::newRow("one line") << u"# Só título"_s << QString();
    QTest::newRow("marks stay, blank lines skipped") << u"T\n\n- um\n\n  > dois  "_s << u"- um > dois"_s;
    QTest::newRow("CR LF lines") << u"T\r\num\r\ndois"_s << u"um dois"_s;
    const QString fifty = QString(50, u'a');
    const QString b50 = QString(50, u'b');
    const QString c50 = QString(50, u'c');
    // Worked length: 50 a's + space + 50 b's + space = 102 characters, so only 18 c's fit under
    // 120. The "mais" line is never reached.
    QTest::newRow("three lines of 50 make 120") << u"Título\n"_s + fifty + u'\n' + b50 + u'\n' + c50
            + u"\nmais"_s << fifty + u' ' + b50 + u' ' + QString(18, u'c');
}

void tst_NoteTitle::preview()
{
    QFETCH(QString, text);
    QFETCH(QString, preview);
    // Every preview row uses a limit of 120 characters.
    QCOMPARE(NoteTitle::preview(text, 120), preview);
}

// Queries split into terms on plain spaces only, and a note must contain every term. Case and
// accents are folded, so "cafe ACUCAR" matches "Açúcar e café". A query of only spaces keeps every
// note.
void tst_NoteTitle::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    // Only a.md holds both terms; b.md has "Café" but no "açúcar".
    QTest::newRow("every term, folded") << u"cafe  ACUCAR"_s << QStringList {u"a.md"_s};
    QTest::newRow("one term") << u"café"_s << QStringList {u"a.md"_s, u"b.md"_s};
    QTest::newRow("spaces only keep every note")
        << u"   "_s << QStringList {u"a.md"_s, u"b.md"_s, u"c.md"_s, u"d.md"_s};
    QTest::newRow("title is searched") << u"receitas"_s << QStringList {u"c.md"_s};
    // Every note's file name is excluded from matching, so "b.md" finds nothing.
    QTest::newRow("file name is not searched") << u"b.md"_s << QStringList();
    // A tab does not split terms, and no note contains "café", a tab and "pão" in a row.
    QTest::newRow("tab is part of a term") << u"café\tpão"_s << QStringList();
    // U+00A0 stays inside the term, and no "café" in the notes is followed by one.
    QTest::newRow("no-break space is part of a term") << u"CAFÉ\u00A0"_s << QStringList();
    // d.md really holds "Pão" U+00A0 "de", so the term matches it after case folding.
    QTest::newRow("no-break space finds itself") << u"PÃO\u00A0DE"_s << QStringList {u"d.md"_s};
    // U+202F is a different character from the U+00A0 in d.md, so nothing matches.
    QTest::newRow("narrow no-break space is part of a term") << u"pão\u202Fde"_s << QStringList();
}

void tst_NoteTitle::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    // The four notes every search row filters; d.md deliberately contains a no-break space.
    const QList<NoteSummary> notes {note(u"a.md"_s, u"Lista\nAçúcar e café"_s), note(u"b.md"_s, u"Café"_s),
        note(u"c.md"_s, u"# Receitas\npão"_s), note(u"d.md"_s, u"Pão\u00A0de queijo"_s)};
    QCOMPARE(names(NoteSearch::filter(notes, query)), found);
}

// An oversized summary is built from a file name and date only. The expected results show it found
// by "grande" and by "enorme", while "Pequena" in b.md contains neither term.
void tst_NoteTitle::searchFindsUneditableNotesByTheirPreview()
{
    const QList<NoteSummary> notes {
        NoteSummary::oversized(u"Enorme.md"_s, NoteSummary::noDate()), note(u"b.md"_s, u"Pequena"_s)};
    QCOMPARE(names(NoteSearch::filter(notes, u"grande"_s)), QStringList {u"Enorme.md"_s});
    QCOMPARE(names(NoteSearch::filter(notes, u"enorme"_s)), QStringList {u"Enorme.md"_s});
}

// Expected order: accents and case are ignored ("Árvore" first, "b" before "Ideias"). Digit runs
// compare as numbers, so "nota 10" follows "Ideias" and "Nota 2" comes last.
void tst_NoteTitle::sortByTitle()
{
    const QList<NoteSummary> notes {note(u"z.md"_s, u"Nota 2"_s), note(u"y.md"_s, u"b"_s),
        note(u"x.md"_s, u"nota 10"_s), note(u"w.md"_s, u"Árvore"_s), note(u"Ideias 2.md"_s, u"Ideias"_s),
        note(u"Ideias.md"_s, u"ideias"_s)};
    QCOMPARE(names(NoteSorting::sorted(notes, NoteSortOrder::titleAscending)),
        (QStringList {u"w.md"_s, u"y.md"_s, u"Ideias 2.md"_s, u"Ideias.md"_s, u"x.md"_s, u"z.md"_s}));
}

// b.md and c.md share the same time. Their tie resolves to "batata" before "Cebola", the reverse
// of input order, so ties fall back to a case-insensitive title order.
void tst_NoteTitle::sortNewestFirst()
{
    const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    const QList<NoteSummary> notes {note(u"old.md"_s, u"A"_s, noon.addDays(-1)),
        note(u"c.md"_s, u"Cebola"_s, noon), note(u"b.md"_s, u"batata"_s, noon),
        note(u"new.md"_s, u"Z"_s, noon.addSecs(1))};
    QCOMPARE(names(NoteSorting::sorted(notes, NoteSortOrder::modifiedNewestFirst)),
        (QStringList {u"new.md"_s, u"b.md"_s, u"c.md"_s, u"old.md"_s}));
}

// `allCases` lists newest-first before title order. `fromRaw` is case-sensitive, so
// "TitleAscending" yields `nullopt`.
void tst_NoteTitle::sortOrderTexts()
{
    QCOMPARE(NoteSortOrders::allCases(),
        (QList<NoteSortOrder> {NoteSortOrder::modifiedNewestFirst, NoteSortOrder::titleAscending}));
    QCOMPARE(NoteSortOrders::rawValue(NoteSortOrder::titleAscending), u"titleAscending"_s);
    QCOMPARE(NoteSortOrders::label(NoteSortOrder::titleAscending), u"Título (A–Z)"_s);
    QCOMPARE(NoteSortOrders::label(NoteSortOrder::modifiedNewestFirst), u"Mais recentes"_s);
    QCOMPARE(NoteSortOrders::fromRaw(u"modifiedNewestFirst"_s), NoteSortOrder::modifiedNewestFirst);
    QCOMPARE(NoteSortOrders::fromRaw(u"TitleAscending"_s), std::nullopt);
}

// `QTEST_APPLESS_MAIN` runs the slots without creating any application object, which these pure
// functions do not need.
QTEST_APPLESS_MAIN(tst_NoteTitle)
#include "tst_NoteTitle.moc"
