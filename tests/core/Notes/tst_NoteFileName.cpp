/*
 * Checks the pure helpers behind note files. NoteFileName validates names, turns a title into a
 * file stem, finds a free name among existing ones, and decides whether a note's file should
 * follow its new title. NotesLocation::resolve picks the notes folder from a stored choice. In
 * these rows, comparisons between names ignore letter case and Unicode normalisation, and names
 * are kept within 255 UTF-8 bytes. Existing names are passed in as sets, and folder existence as a
 * callback, so the tests need no files.
 */
#include "core/Notes/NoteFileName.hpp"
#include "core/Notes/NotesLocation.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_NoteFileName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isSafe_data();
    void isSafe();
    void stemOfName();
    void safeStem_data();
    void safeStem();
    void safeStemLimits_data();
    void safeStemLimits();
    void unique_data();
    void unique();
    void sameStemFamily_data();
    void sameStemFamily();
    void nameForTitle_data();
    void nameForTitle();
    void stemForNewNote();
    void resolveFolder_data();
    void resolveFolder();
};

// A safe name has a non-empty stem that does not start with a dot, the .md extension in any case,
// no slash or NUL, and at most 255 UTF-8 bytes. Backslash and colon are accepted.
void tst_NoteFileName::isSafe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << u"Ideias.md"_s << true;
    QTest::newRow("upper-case extension") << u"B.MD"_s << true;
    QTest::newRow("one-letter stem") << u"a.md"_s << true;
    QTest::newRow("accented stem") << u"é.md"_s << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only the extension") << u".md"_s << false;
    QTest::newRow("hidden") << u".hidden.md"_s << false;
    QTest::newRow("other extension") << u"notes.txt"_s << false;
    QTest::newRow("two dots") << u"x..y.md"_s << true;
    QTest::newRow("dots before the extension") << u"Espere...md"_s << true;
    QTest::newRow("slash") << u"a/b.md"_s << false;
    QTest::newRow("backslash") << u"a\\b.md"_s << true;
    QTest::newRow("colon") << u"a:b.md"_s << true;
    QTest::newRow("nul") << u"a\0b.md"_s << false;
    // 252 letters plus .md is 255 bytes and passes, while 253 letters make 256. Each é takes two
    // bytes, so 126 of them plus a.md is 252 + 4 = 256.
    QTest::newRow("255 bytes") << QString(252, u'a') + u".md"_s << true;
    QTest::newRow("256 bytes") << QString(253, u'a') + u".md"_s << false;
    QTest::newRow("256 bytes of two-byte letters") << QString(126, u'é') + u"a.md"_s << false;
}

void tst_NoteFileName::isSafe()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(NoteFileName::isSafe(name), safe);
}

// stem() drops .md in any case but returns any other name whole.
void tst_NoteFileName::stemOfName()
{
    QCOMPARE(NoteFileName::stem(u"Ideias.md"_s), u"Ideias"_s);
    QCOMPARE(NoteFileName::stem(u"B.MD"_s), u"B"_s);
    QCOMPARE(NoteFileName::stem(u"notes.txt"_s), u"notes.txt"_s);
    QCOMPARE(NoteFileName::fileName(u"Nova nota"_s), u"Nova nota.md"_s);
}

void tst_NoteFileName::safeStem_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stem");
    QTest::newRow("forbidden characters and spaces")
        << u"  Lista:  compras / casa  "_s << u"Lista- compras - casa"_s;
    QTest::newRow("every forbidden character") << u"a/b\\c:d*e?f\"g<h>i|j"_s << u"a-b-c-d-e-f-g-h-i-j"_s;
    QTest::newRow("dots only") << u"..."_s << u"Sem título"_s;
    QTest::newRow("empty") << QString() << u"Sem título"_s;
    // Tabs, line breaks of any form, NUL and a joined emoji sequence all count as blanks, but a
    // no-break space does not.
    QTest::newRow("tab and line feeds") << u"a\tb\n\nc"_s << u"a b c"_s;
    QTest::newRow("CR LF and lone CR") << u"a\r\nb\rc"_s << u"a b c"_s;
    QTest::newRow("NUL is a blank") << u"a\0b"_s << u"a b"_s;
    QTest::newRow("zero-width joiner sequence is blank") << u"a👨‍👩‍👧b"_s << u"a b"_s;
    QTest::newRow("no-break space stays") << u"a\u00A0b"_s << u"a\u00A0b"_s;
    QTest::newRow("leading and trailing dots") << u". .nota. ."_s << u"nota"_s;
    QTest::newRow("double dot inside stays") << u"Espere.. já volto"_s << u"Espere.. já volto"_s;
    // The stem is in NFC: decomposed letters compose and combining marks are reordered. A composed
    // sign such as ≮ is not a forbidden character, even though it decomposes to one.
    QTest::newRow("decomposed becomes NFC") << u"Cafe\u0301"_s << u"Café"_s;
    QTest::newRow("marks out of order become NFC") << u"Ca\u0301\u0316"_s << u"C\u00E1\u0316"_s;
    QTest::newRow("composed forbidden look-alike stays") << u"a <\u0338 b"_s << u"a ≮ b"_s;
    // A letter carrying 80,000 marks cannot fit, so the stem stops before it and the trailing
    // space is trimmed. A space carrying 5,000 marks still counts as a single blank.
    QTest::newRow("character too long to fit ends the stem")
        << u"Olá a"_s + QString(40'000, u'\u0301') + QString(40'000, u'\u0316') + u" fim"_s << u"Olá"_s;
    QTest::newRow("long blank character is one space")
        << u"a "_s + QString(5'000, u'\u0316') + u"b"_s << u"a b"_s;
}

void tst_NoteFileName::safeStem()
{
    QFETCH(QString, title);
    QFETCH(QString, stem);
    QCOMPARE(NoteFileName::safeStem(title), stem);
}

// The stem is cut both by characters and by bytes: 100 é give 80 characters (160 bytes), while 100
// four-byte emoji stop at 50 (200 bytes, 100 UTF-16 units, hence left(100)). A cut that ends on a
// space drops it, so 79 a plus " b" yields just the 79 a.
void tst_NoteFileName::safeStemLimits_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stem");
    QTest::newRow("100 two-byte letters: 80 characters, 160 bytes")
        << QString(100, u'é') << QString(80, u'é');
    QString emoji;
    for (int i = 0; i < 100; ++i)
        emoji += u"😀"_s;
    QTest::newRow("100 four-byte emoji: 50 characters, 200 bytes") << emoji << emoji.left(100);
    QTest::newRow("cut leaves a trailing space") << QString(79, u'a') + u" b"_s << QString(79, u'a');
}

void tst_NoteFileName::safeStemLimits()
{
    QFETCH(QString, title);
    QFETCH(QString, stem);
    const QString made = NoteFileName::safeStem(title);
    QCOMPARE(made, stem);
}

// Numbers start at 2 and count up past taken names, which are matched regardless of case,
// normalisation or extension case. A trailing number already in the stem is not parsed, so Plano 2
// becomes Plano 2 2.
void tst_NoteFileName::unique_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("result");
    QTest::newRow("free") << u"Nota"_s << QStringList {u"Outra.md"_s} << u"Nota"_s;
    QTest::newRow("case differs") << u"Nota"_s << QStringList {u"nota.md"_s, u"Nota 2.md"_s} << u"Nota 3"_s;
    QTest::newRow("normalisation differs") << u"Café"_s << QStringList {u"Cafe\u0301.md"_s} << u"Café 2"_s;
    QTest::newRow("extension case differs") << u"Nota"_s << QStringList {u"NOTA.MD"_s} << u"Nota 2"_s;
    QTest::newRow("a number already there")
        << u"Plano 2"_s << QStringList {u"Plano 2.md"_s} << u"Plano 2 2"_s;
    // A file name stays within 255 bytes: the number takes the place of the stem's last characters.
    QTest::newRow("252-byte stem") << QString(252, u'a') << QStringList {QString(252, u'a') + u".md"_s}
                                   << QString(250, u'a') + u" 2"_s;
    // 126 ç is 252 bytes; dropping one leaves 250, and 250 + 2 + 3 for .md is 255.
    QTest::newRow("252-byte stem, two bytes a letter")
        << QString(126, u'ç') << QStringList {QString(126, u'ç') + u".md"_s} << QString(125, u'ç') + u" 2"_s;
    // The upper-case 250 A plus " 2.md" takes the number 2 because the match ignores case, so 3 is
    // used with the same 250-letter cut.
    QTest::newRow("252-byte stem, its first number taken")
        << QString(252, u'a') << QStringList {QString(252, u'a') + u".md"_s, QString(250, u'A') + u" 2.md"_s}
        << QString(250, u'a') + u" 3"_s;
}

void tst_NoteFileName::unique()
{
    QFETCH(QString, stem);
    QFETCH(QStringList, existing);
    QFETCH(QString, result);
    QCOMPARE(NoteFileName::unique(stem, QSet<QString>(existing.cbegin(), existing.cend())), result);
}

// A current stem is in the desired stem's family when the two match ignoring case and
// normalisation, optionally followed by one space and a signed number that fits in 64 bits.
// 9223372036854775807 is the largest signed 64-bit value; one more fails.
void tst_NoteFileName::sameStemFamily_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("desired");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << u"Ideias"_s << u"Ideias"_s << true;
    QTest::newRow("case") << u"ideias"_s << u"IDEIAS"_s << true;
    QTest::newRow("normalisation") << u"Cafe\u0301"_s << u"Café"_s << true;
    QTest::newRow("numeric suffix") << u"Ideias 3"_s << u"Ideias"_s << true;
    QTest::newRow("signed suffix") << u"Ideias -4"_s << u"Ideias"_s << true;
    QTest::newRow("plus suffix") << u"Ideias +4"_s << u"Ideias"_s << true;
    QTest::newRow("letter in suffix") << u"Ideias 3b"_s << u"Ideias"_s << false;
    QTest::newRow("two spaces") << u"Ideias  3"_s << u"Ideias"_s << false;
    QTest::newRow("sign alone") << u"Ideias -"_s << u"Ideias"_s << false;
    QTest::newRow("beyond 64 bits") << u"Ideias 9223372036854775808"_s << u"Ideias"_s << false;
    QTest::newRow("largest 64-bit") << u"Ideias 9223372036854775807"_s << u"Ideias"_s << true;
    QTest::newRow("other title") << u"Ideias"_s << u"Compras"_s << false;
}

void tst_NoteFileName::sameStemFamily()
{
    QFETCH(QString, current);
    QFETCH(QString, desired);
    QFETCH(bool, same);
    QCOMPARE(NoteFileName::sameStemFamily(current, desired), same);
}

// The title comes from the content, with a leading heading mark removed. The file keeps its name
// when the title is blank or the name is already in the title's family; otherwise it takes the
// title's stem, made unique among the other names.
void tst_NoteFileName::nameForTitle_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("result");
    QTest::newRow("new note takes its title")
        << u"Nova nota.md"_s << u"# Compras da semana\nleite"_s << QStringList() << u"Compras da semana.md"_s;
    QTest::newRow("title taken") << u"Nova nota.md"_s << u"# Compras da semana"_s
                                 << QStringList {u"Compras da semana.md"_s} << u"Compras da semana 2.md"_s;
    QTest::newRow("numbered family keeps its name")
        << u"Ideias 2.md"_s << u"Ideias"_s << QStringList {u"Ideias.md"_s} << u"Ideias 2.md"_s;
    QTest::newRow("case change keeps its name")
        << u"ideias.md"_s << u"IDEIAS"_s << QStringList() << u"ideias.md"_s;
    QTest::newRow("blank keeps its name")
        << u"Nova nota.md"_s << u" \n\t\r\n"_s << QStringList() << u"Nova nota.md"_s;
    QTest::newRow("title over CR LF lines")
        << u"Nova nota.md"_s << u"Mercado\r\nleite\r\n"_s << QStringList() << u"Mercado.md"_s;
}

void tst_NoteFileName::nameForTitle()
{
    QFETCH(QString, fileName);
    QFETCH(QString, content);
    QFETCH(QStringList, others);
    QFETCH(QString, result);
    const auto name
        = NoteFileName::nameForTitle(fileName, content, QSet<QString>(others.cbegin(), others.cend()));
    QVERIFY(name.has_value());
    QCOMPARE(*name, result);
}

// An empty title gives Nova nota; in the heading the mark goes and the colon becomes a hyphen.
void tst_NoteFileName::stemForNewNote()
{
    QCOMPARE(NoteFileName::stemForNewNote(QString()), u"Nova nota"_s);
    QCOMPARE(NoteFileName::stemForNewNote(u"# Plano: 2026"_s), u"Plano- 2026"_s);
    // Dots inside a title stay in its file name.
    QCOMPARE(NoteFileName::nameForTitle(u"Nova nota.md"_s, u"Espere.. já volto"_s, {}).value_or(QString()),
        u"Espere.. já volto.md"_s);
    // The slash becomes a hyphen, giving ..-Reunião... amanhã, and then the leading dots are
    // stripped to leave -Reunião... amanhã.
    QCOMPARE(NoteFileName::nameForTitle(u"Nova nota.md"_s, u"../Reunião... amanhã"_s, {}).value_or(QString()),
        u"-Reunião... amanhã.md"_s);
}

// No choice, or a blank one, uses the Notes folder under the data directory with no note. A choice
// starting with ~/ or equal to ~ is expanded with the home argument, and an absolute one is
// trimmed. A relative path, a missing folder, or ~ followed by a name falls back to the default
// with the note.
void tst_NoteFileName::resolveFolder_data()
{
    QTest::addColumn<std::optional<QString>>("choice");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isCustom");
    QTest::addColumn<bool>("noted");
    const std::optional<QString> none;
    QTest::newRow("no choice") << none << u"/data/orvi/Notes"_s << false << false;
    QTest::newRow("blank choice") << std::optional(u" \n"_s) << u"/data/orvi/Notes"_s << false << false;
    QTest::newRow("home-relative") << std::optional(u"~/Documents/Notas"_s) << u"/home/ana/Documents/Notas"_s
                                   << true << false;
    QTest::newRow("home itself") << std::optional(u"~"_s) << u"/home/ana"_s << true << false;
    QTest::newRow("absolute, trimmed")
        << std::optional(u"  /mnt/notas\n"_s) << u"/mnt/notas"_s << true << false;
    // The relative string is itself in the existing set, so the fallback comes from it being
    // relative, not from the existence check.
    QTest::newRow("relative") << std::optional(u"Documents/Notas"_s) << u"/data/orvi/Notes"_s << false
                              << true;
    QTest::newRow("missing") << std::optional(u"/mnt/gone"_s) << u"/data/orvi/Notes"_s << false << true;
    QTest::newRow("tilde-name is not expanded")
        << std::optional(u"~ana/Notas"_s) << u"/data/orvi/Notes"_s << false << true;
}

void tst_NoteFileName::resolveFolder()
{
    QFETCH(std::optional<QString>, choice);
    QFETCH(QString, path);
    QFETCH(bool, isCustom);
    QFETCH(bool, noted);
    // Existence is decided by this set alone, passed to resolve as the callback.
    const QSet<QString> folders {
        u"/home/ana"_s, u"/home/ana/Documents/Notas"_s, u"/mnt/notas"_s, u"Documents/Notas"_s};
    const NotesFolder folder = NotesLocation::resolve(
        choice, u"/data/orvi"_s, u"/home/ana"_s, [&](const QString &p) { return folders.contains(p); });
    QCOMPARE(folder.path, path);
    QCOMPARE(folder.isCustom, isCustom);
    QCOMPARE(folder.note,
        noted ? std::optional(u"a pasta escolhida não existe mais; usando a padrão"_s) : std::nullopt);
}

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(tst_NoteFileName)
#include "tst_NoteFileName.moc"
