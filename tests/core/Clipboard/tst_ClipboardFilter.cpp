#include "ClipboardFixtures.hpp"
#include "core/Clipboard/ClipboardFilter.hpp"
#include "core/Clipboard/ClipboardTextMatch.hpp"
#include "core/Text/UserText.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
using fixtures::textItem;

namespace {
// 1 text, 2 link, 3 screenshot image (app Prévia), 4 recording, 5 files from Finder, 6 pinned text,
// 7 image with neither app nor label.
QList<ClipboardItem> sample()
{
    ClipboardItem text = textItem(1, u"Café com leite e Foo Bar"_s);
    text.sourceAppName = u"Notas"_s;
    ClipboardItem link = textItem(2, u"https://example.com/print"_s);
    ClipboardItem shot = textItem(3, {});
    shot.content = ClipboardContent::image(fixtures::image(u"aa"_s));
    shot.origin = ClipboardOrigin::screenshot;
    shot.sourceAppName = u"Prévia"_s;
    ClipboardItem recording = textItem(4, {});
    recording.content = ClipboardContent::files({u"/home/ana/Vídeos/tela.mov"_s});
    recording.origin = ClipboardOrigin::recording;
    ClipboardItem files = textItem(5, {});
    files.content = ClipboardContent::files({u"/home/ana/Projetos/a.txt"_s, u"/tmp/b.png"_s});
    files.sourceAppName = u"Arquivos"_s;
    ClipboardItem pinned = textItem(6, u"foo e depois bar"_s, 0, true);
    ClipboardItem bare = textItem(7, {});
    bare.content = ClipboardContent::image(fixtures::image(u"bb"_s));
    return {pinned, text, link, shot, recording, files, bare};
}

QList<int> idsOf(const QList<ClipboardItem> &items)
{
    QList<int> ids;
    for (const ClipboardItem &item : items)
        ids.append(int(item.id.data1));
    return ids;
}
} // namespace

class tst_ClipboardFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void apply_data();
    void apply();
    void sessionNarrowsAndWidens();
    void sessionSeesAChangedList();
    void contentCarriesItsFolds();
    void preview_data();
    void preview();
    void kindFilterTable();
    void fastFoldMatchesUserText_data();
    void fastFoldMatchesUserText();
    void needleFindsEveryPlace_data();
    void needleFindsEveryPlace();
};

void tst_ClipboardFilter::apply_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<ClipboardKindFilter>("kind");
    QTest::addColumn<QList<int>>("ids");
    using K = ClipboardKindFilter;
    QTest::newRow("all, blank query") << u" \n "_s << K::all << QList<int> {6, 1, 2, 3, 4, 5, 7};
    QTest::newRow("text leaves links out") << QString() << K::text << QList<int> {6, 1};
    QTest::newRow("url") << QString() << K::url << QList<int> {2};
    QTest::newRow("image") << QString() << K::image << QList<int> {3, 7};
    QTest::newRow("files shows the recording") << QString() << K::files << QList<int> {4, 5};
    QTest::newRow("pinned") << QString() << K::pinned << QList<int> {6};
    QTest::newRow("cafe finds Café") << u"cafe"_s << K::all << QList<int> {1};
    QTest::newRow("CAFÉ finds Café") << u"CAFÉ"_s << K::all << QList<int> {1};
    QTest::newRow("gravacao finds recordings") << u"gravacao"_s << K::all << QList<int> {4};
    QTest::newRow("print: screenshots and texts") << u"print"_s << K::all << QList<int> {2, 3};
    QTest::newRow("app name, any kind") << u"prévia"_s << K::all << QList<int> {3};
    QTest::newRow("query is one run") << u"foo bar"_s << K::all << QList<int> {1};
    QTest::newRow("folder on the path") << u"projetos"_s << K::all << QList<int> {5};
    QTest::newRow("second path") << u"b.png"_s << K::all << QList<int> {5};
    QTest::newRow("pinned and matching") << u"foo"_s << K::pinned << QList<int> {6};
    QTest::newRow("kind and query together") << u"leite"_s << K::url << QList<int> {};
}

void tst_ClipboardFilter::apply()
{
    QFETCH(QString, query);
    QFETCH(ClipboardKindFilter, kind);
    QFETCH(QList<int>, ids);
    QCOMPARE(idsOf(ClipboardFilter::apply(sample(), query, kind)), ids);
}

void tst_ClipboardFilter::sessionNarrowsAndWidens()
{
    const QList<ClipboardItem> items = sample();
    ClipboardFilter::Session session;
    using K = ClipboardKindFilter;
    // Each step's answer is what a fresh filter gives for that query alone.
    const QList<std::tuple<QString, K, QList<int>>> steps {
        {u"f"_s, K::all, {6, 1}},
        {u"fo"_s, K::all, {6, 1}},
        {u"foo"_s, K::all, {6, 1}},
        {u"foo "_s, K::all, {6, 1}},
        {u"foo b"_s, K::all, {1}},
        {u"fo"_s, K::all, {6, 1}},
        {u"o"_s, K::all, {6, 1, 2, 4, 5}},
        {u"o"_s, K::pinned, {6}},
        {u"oo"_s, K::all, {6, 1}},
        {u"pr"_s, K::all, {2, 3, 5}},
        {u"prévia"_s, K::all, {3}},
    };
    for (const auto &[query, kind, ids] : steps)
        QCOMPARE(idsOf(session.apply(items, query, kind)), ids);
}

void tst_ClipboardFilter::sessionSeesAChangedList()
{
    QList<ClipboardItem> items = sample();
    ClipboardFilter::Session session;
    QCOMPARE(idsOf(session.apply(items, u"caf"_s, ClipboardKindFilter::all)), QList<int> {1});
    // A copy that the earlier query did not see must be found by a longer one.
    items.prepend(textItem(8, u"Café da manhã"_s));
    QCOMPARE(idsOf(session.apply(items, u"cafe"_s, ClipboardKindFilter::all)), (QList<int> {8, 1}));
    items.removeLast();
    items[0].content = ClipboardContent::text(u"chá"_s);
    QCOMPARE(idsOf(session.apply(items, u"cafe "_s, ClipboardKindFilter::all)), QList<int> {1});
}

void tst_ClipboardFilter::contentCarriesItsFolds()
{
    QCOMPARE(ClipboardContent::text(u"Ação CAFÉ"_s).foldedSearchTexts(), QStringList {u"acao cafe"_s});
    QCOMPARE(ClipboardContent::files({u"/home/Ana/Vídeos/a.mov"_s, u"/tmp/B"_s}).foldedSearchTexts(),
        (QStringList {u"/home/ana/videos/a.mov"_s, u"/tmp/b"_s}));
    QCOMPARE(ClipboardContent::image(fixtures::image(u"aa"_s)).foldedSearchTexts(), QStringList {});

    // Copies share what was worked out; a content moved from stays whole.
    ClipboardContent first = ClipboardContent::text(u"Ação"_s);
    const ClipboardContent moved = std::move(first);
    QCOMPARE(*first.asText(), u"Ação"_s);
    QCOMPARE(first.foldedSearchTexts(), QStringList {u"acao"_s});
    QVERIFY(first == moved);
    QVERIFY(first.sameFingerprint(moved));
}

void tst_ClipboardFilter::preview_data()
{
    QTest::addColumn<ClipboardContent>("content");
    QTest::addColumn<qsizetype>("maxLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("indented lines") << ClipboardContent::text(u"  primeira\n\n\tsegunda  "_s)
                                    << qsizetype(160) << u"primeira segunda"_s;
    QTest::newRow("CRLF and unicode breaks")
        << ClipboardContent::text(u"a\r\nb\u2028c\u0085d"_s) << qsizetype(160) << u"a b c d"_s;
    QTest::newRow("blank lines only") << ClipboardContent::text(u" \n\t\n "_s) << qsizetype(160) << QString();
    QTest::newRow("three files") << ClipboardContent::files({u"/x/a.txt"_s, u"/y/b.png"_s, u"/z/c.pdf"_s})
                                 << qsizetype(160) << u"a.txt, b.png e mais 1"_s;
    QTest::newRow("two files") << ClipboardContent::files({u"/x/a.txt"_s, u"/y/b.png"_s}) << qsizetype(160)
                               << u"a.txt, b.png"_s;
    QTest::newRow("folder with trailing slash")
        << ClipboardContent::files({u"/x/Fotos/"_s}) << qsizetype(160) << u"Fotos"_s;
    QTest::newRow("no files") << ClipboardContent::files({}) << qsizetype(160) << QString();
    QTest::newRow("image is never cut")
        << ClipboardContent::image(ImageDescriptor {u"a"_s, 1920, 1080, 1, {}, {}}) << qsizetype(5)
        << u"Imagem 1920×1080"_s;
    QTest::newRow("exactly 160") << ClipboardContent::text(QString(160, u'x')) << qsizetype(160)
                                 << QString(160, u'x');
    QTest::newRow("161 is cut") << ClipboardContent::text(QString(161, u'x')) << qsizetype(160)
                                << QString(159, u'x') + u"…"_s;
    QTest::newRow("cut never splits a flag")
        << ClipboardContent::text(u"🇧🇷🇧🇷🇧🇷"_s) << qsizetype(2) << u"🇧🇷…"_s;
}

void tst_ClipboardFilter::preview()
{
    QFETCH(ClipboardContent, content);
    QFETCH(qsizetype, maxLength);
    QFETCH(QString, expected);
    QCOMPARE(ClipboardFilter::preview(content, maxLength), expected);
}

void tst_ClipboardFilter::kindFilterTable()
{
    const QList<ClipboardKindFilter> all = ClipboardKindFilters::allCases();
    QStringList raws;
    QStringList labels;
    for (const ClipboardKindFilter filter : all) {
        raws.append(ClipboardKindFilters::rawValue(filter));
        labels.append(ClipboardKindFilters::label(filter));
        QCOMPARE(ClipboardKindFilters::fromRaw(raws.last()), filter);
    }
    QCOMPARE(raws, (QStringList {u"all"_s, u"pinned"_s, u"text"_s, u"url"_s, u"image"_s, u"files"_s}));
    QCOMPARE(
        labels, (QStringList {u"Tudo"_s, u"Fixados"_s, u"Texto"_s, u"Links"_s, u"Imagens"_s, u"Arquivos"_s}));
    QCOMPARE(ClipboardKindFilters::fromRaw(u"Links"_s), std::nullopt);
}

void tst_ClipboardFilter::fastFoldMatchesUserText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << u"Hello, World! 123 ~"_s;
    QTest::newRow("accents") << u"Ação CAFÉ Über naïve"_s;
    QTest::newRow("combining marks") << u"a\u0301c\u0327a\u0303o"_s;
    QTest::newRow("sharp s and dotted I") << u"Straße İstanbul"_s;
    QTest::newRow("ligature and width") << u"ﬁ ＡＢＣ ½"_s;
    QTest::newRow("hangul and emoji") << u"한국어 👨‍👩‍👧 🇧🇷"_s;
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) + u"x"_s;
}

void tst_ClipboardFilter::fastFoldMatchesUserText()
{
    QFETCH(QString, text);
    const QString slow = UserText::foldedForSearch(text);
    QCOMPARE(ClipboardTextMatch::folded(text), slow);
    // The in-place search finds exactly what a search in the folded text finds.
    for (qsizetype i = 0; i + 2 <= slow.size(); ++i)
        QVERIFY2(ClipboardTextMatch::contains(text, slow.mid(i, 2)), qPrintable(slow.mid(i, 2)));
    QVERIFY(!ClipboardTextMatch::contains(text, u"#nada#"_s));
}

void tst_ClipboardFilter::needleFindsEveryPlace_data()
{
    // Texts are long enough to be searched in blocks; the needle "acao" is looked for by its
    // "c" and its last "o".
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    const QString pad(37, u'e');
    QTest::newRow("at the start") << u"acao"_s + pad << u"acao"_s << true;
    QTest::newRow("at the very end") << pad + u"acao"_s << u"acao"_s << true;
    QTest::newRow("across a block edge") << u"eeeeee"_s + u"acao"_s + pad << u"acao"_s << true;
    QTest::newRow("both letters, not the rest") << pad + u"xcxo acxo"_s + pad << u"acao"_s << false;
    QTest::newRow("after a near miss in the same block") << u"xcxoacao"_s + pad << u"acao"_s << true;
    QTest::newRow("the whole text") << u"acao"_s << u"acao"_s << true;
    QTest::newRow("longer than the text") << u"aca"_s << u"acao"_s << false;
    QTest::newRow("one letter, last") << pad + u"q"_s << u"q"_s << true;
    QTest::newRow("one letter, absent") << pad + pad << u"q"_s << false;
    QTest::newRow("one repeated letter") << QString(40, u'a') + u"b"_s << u"aab"_s << true;
    QTest::newRow("one repeated letter, no end") << QString(40, u'a') << u"aab"_s << false;
    QTest::newRow("a phrase with spaces")
        << pad + u"lembrete do dentista na quinta"_s + pad << u"dentista na quinta"_s << true;
}

void tst_ClipboardFilter::needleFindsEveryPlace()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    QCOMPARE(ClipboardTextMatch::Needle(needle).isIn(text), found);
}

QTEST_GUILESS_MAIN(tst_ClipboardFilter)
#include "tst_ClipboardFilter.moc"
