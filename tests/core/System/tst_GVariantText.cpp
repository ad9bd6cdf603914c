/*
 * Checks GVariantText, which writes strings and string arrays in GLib's GVariant text form and
 * reads them back. quoted must produce single-quoted literals with exactly the escapes in the data
 * rows. parseString and parseStringArray return an empty optional on malformed, over-long or
 * mismatched input, and stringArray must name its type when the array is empty.
 * everyStringReadsBack ties writer and reader together by requiring that quoting and then parsing
 * returns the original text, both for a lone string and inside an array.
 */
#include "core/System/GVariantText.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptList = std::optional<QStringList>;
using OptString = std::optional<QString>;

class tst_GVariantText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quoted_data();
    void quoted();
    void parseStringArray_data();
    void parseStringArray();
    void everyStringReadsBack_data();
    void everyStringReadsBack();
    void parseString_data();
    void parseString();
    void arrayTextReadsBack();
    void longTextIsRefusedUnread();
};

void tst_GVariantText::quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << u"<Control><Alt><Super>space"_s << u"'<Control><Alt><Super>space'"_s;
    // Single quotes and backslashes are escaped, while double quotes stay as they are because the
    // literal is single-quoted.
    QTest::newRow("quotes and backslash") << uR"('a' "b" \b)"_s << uR"('\'a\' "b" \\b')"_s;
    QTest::newRow("letter escapes") << u"\a\b\f\n\r\t\v"_s << uR"('\a\b\f\n\r\t\v')"_s;
    // Controls with no letter escape take a four-digit lowercase hex escape, including the C1
    // control 0085.
    QTest::newRow("other controls") << u"\x01\x1b\x7f\u0085"_s << uR"('\u0001\u001b\u007f\u0085')"_s;
    QTest::newRow("format character") << u"a\u200bb"_s << uR"('a\u200bb')"_s;
    // A code point past the first plane with no printable form takes one eight-digit capital U
    // escape, not two escapes for its surrogate pair.
    QTest::newRow("unassigned, past the first plane") << u"\U000e0080"_s << uR"('\U000e0080')"_s;
    // Printable non-ASCII text, emoji included, is written unescaped.
    QTest::newRow("accents and emoji as they are") << u"não 😀"_s << u"'não 😀'"_s;
    QTest::newRow("empty") << QString() << u"''"_s;
}

void tst_GVariantText::quoted()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(GVariantText::quoted(text), literal);
}

void tst_GVariantText::parseStringArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptList>("items");
    // The typed form gsettings prints for an empty array must read as an empty list, not as a
    // failure.
    QTest::newRow("empty, typed") << u"@as []\n"_s << OptList(QStringList {});
    QTest::newRow("empty") << u"[]"_s << OptList(QStringList {});
    QTest::newRow("two") << u"['/a/custom0/', '/a/custom1/']\n"_s
                         << OptList(QStringList {u"/a/custom0/"_s, u"/a/custom1/"_s});
    QTest::newRow("double quotes and escapes")
        << uR"(["it's", 'say \'x\'', 'back\\slash', 'n\u00e3o'])"_s
        << OptList(QStringList {u"it's"_s, u"say 'x'"_s, uR"(back\slash)"_s, u"não"_s});
    QTest::newRow("every letter escape")
        << uR"(['/x/a\rb/', '\a\b\f\n\t\v'])"_s << OptList(QStringList {u"/x/a\rb/"_s, u"\a\b\f\n\t\v"_s});
    QTest::newRow("long escapes") << uR"(['\U0001F600', "\U000e0080", '\u00E3'])"_s
                                  << OptList(QStringList {u"😀"_s, u"\U000e0080"_s, u"ã"_s});
    // An unknown escape letter yields the letter itself, so backslash-zero is the digit 0 and not
    // a NUL.
    QTest::newRow("any other character escaped is itself")
        << uR"(['\0\x\"\q'])"_s << OptList(QStringList {u"0x\"q"_s});
    QTest::newRow("quotes of the other kind inside")
        << uR"(["a'b", 'c"d'])"_s << OptList(QStringList {u"a'b"_s, u"c\"d"_s});
    QTest::newRow("spaces anywhere") << u" @as\t[ 'a' ,\n'b' ] "_s << OptList(QStringList {u"a"_s, u"b"_s});
    QTest::newRow("no brackets") << u"'/a/'"_s << OptList();
    QTest::newRow("unclosed string") << u"['/a/]"_s << OptList();
    QTest::newRow("unclosed array") << u"['/a/'"_s << OptList();
    QTest::newRow("backslash at the end") << u"['/a/\\"_s << OptList();
    // Items must be separated by exactly one comma, so a missing comma and a trailing comma are
    // both refused.
    QTest::newRow("missing comma") << u"['/a/' '/b/']"_s << OptList();
    QTest::newRow("trailing comma") << u"['/a/',]"_s << OptList();
    QTest::newRow("text after") << u"['/a/'] x"_s << OptList();
    QTest::newRow("not a string") << u"[1, 2]"_s << OptList();
    // A short, non-hex, NUL, lone-surrogate or beyond-10FFFF unicode escape fails the whole array
    // instead of being skipped.
    QTest::newRow("short escape") << uR"(['\u00e'])"_s << OptList();
    QTest::newRow("not hex") << uR"(['\u00eg'])"_s << OptList();
    QTest::newRow("zero") << uR"(['\u0000'])"_s << OptList();
    QTest::newRow("surrogate") << uR"(['\ud800'])"_s << OptList();
    QTest::newRow("past Unicode") << uR"(['\U00110000'])"_s << OptList();
    // Hex digits must be ASCII; full-width digits are refused even though they are digits in
    // Unicode.
    QTest::newRow("full-width digits") << u"['\\u００４１']"_s << OptList();
    // Free text such as an error message reads as no list.
    QTest::newRow("error text") << u"No such schema “x”"_s << OptList();
}

void tst_GVariantText::parseStringArray()
{
    QFETCH(QString, text);
    QFETCH(OptList, items);
    QCOMPARE(GVariantText::parseStringArray(text), items);
}

void tst_GVariantText::everyStringReadsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("path") << u"/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/"_s;
    QTest::newRow("letter escapes") << u"/x/a\rb\a\b\f\n\t\v/"_s;
    QTest::newRow("quotes") << u"it's \"so\""_s;
    QTest::newRow("backslashes") << u"\\\\u0041\\"_s;
    QTest::newRow("controls") << u"\x01\x1f\x7f\u0085\u200e"_s;
    QTest::newRow("past the first plane") << u"😀\U000e0080\U0010fffd"_s;
    QTest::newRow("line separators") << u"a\u2028b\u2029"_s;
}

void tst_GVariantText::everyStringReadsBack()
{
    QFETCH(QString, text);
    // Round trip for the same text alone and as the first of two array items.
    QCOMPARE(GVariantText::parseString(GVariantText::quoted(text)), OptString(text));
    const QStringList list {text, u"/a/"_s};
    QCOMPARE(GVariantText::parseStringArray(GVariantText::stringArray(list)), OptList(list));
}

void tst_GVariantText::parseString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptString>("value");
    QTest::newRow("as gsettings prints it") << u"'orvi --toggle'\n"_s << OptString(u"orvi --toggle"_s);
    QTest::newRow("double quotes, as GLib prints a text with single quotes")
        << uR"("'/opt/o'\\''vi' --toggle")"_s << OptString(uR"('/opt/o'\''vi' --toggle)"_s);
    QTest::newRow("empty") << u"''"_s << OptString(QString());
    QTest::newRow("two strings") << u"'a' 'b'"_s << OptString();
    QTest::newRow("in a list") << u"['a']"_s << OptString();
    QTest::newRow("bare") << u"orvi"_s << OptString();
    QTest::newRow("nothing") << QString() << OptString();
}

void tst_GVariantText::parseString()
{
    QFETCH(QString, text);
    QFETCH(OptString, value);
    QCOMPARE(GVariantText::parseString(text), value);
}

void tst_GVariantText::arrayTextReadsBack()
{
    // An empty array carries the @as prefix, since a bare [] gives GVariant no element type.
    QCOMPARE(GVariantText::stringArray({}), u"@as []"_s);
    const QStringList items {u"/a/custom0/"_s, u"/b/it's/"_s};
    QCOMPARE(GVariantText::stringArray(items), uR"(['/a/custom0/', '/b/it\'s/'])"_s);
    QCOMPARE(GVariantText::parseStringArray(GVariantText::stringArray(items)), OptList(items));
}

void tst_GVariantText::longTextIsRefusedUnread()
{
    // At the bound a list reads; past it, it is refused, however it ends.
    const QString fits = u"['"_s + QString(GVariantText::maxTextLength - 4, u'a') + u"']"_s;
    // fits totals exactly maxTextLength characters: the two-character opening, maxTextLength - 4
    // letters and the two-character close. One more space, though trailing blanks are otherwise
    // allowed, makes it refused, so length is checked before parsing.
    QCOMPARE(GVariantText::parseStringArray(fits).value_or(QStringList()).value(0).size(),
        GVariantText::maxTextLength - 4);
    QCOMPARE(GVariantText::parseStringArray(fits + u' '), OptList());
    // A lone string of maxTextLength letters plus its two quotes is past the bound as well.
    QCOMPARE(
        GVariantText::parseString(u"'"_s + QString(GVariantText::maxTextLength, u'a') + u"'"_s), OptString());
}

QTEST_GUILESS_MAIN(tst_GVariantText)
#include "tst_GVariantText.moc"
