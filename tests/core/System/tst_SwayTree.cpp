/*
 * Checks SwayTree::read, which walks a sway get_tree answer into a flat list of nodes. Each node
 * holds its parent's index in that list, its rectangle and three flags. The walk only enters
 * objects found in "nodes" and "floating_nodes". Reading is all or nothing: any text that is not
 * one well-formed JSON object gives an empty list. outline turns each node into a short line so a
 * whole list can be compared as a QStringList.
 */
#include "core/System/SwayTree.hpp"

#include <QTest>

#include <cmath>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A node in a line: its parent's index, its rectangle's x (which names it in the rows), and its
// flags (c: a container, f: full screen, v: visible).
QStringList outline(const QList<SwayTree::Node> &nodes)
{
    QStringList out;
    for (const SwayTree::Node &node : nodes) {
        QString flags;
        if (node.isContainer)
            flags += u'c';
        if (node.fullScreen)
            flags += u'f';
        if (node.visible)
            flags += u'v';
        // A missing x is kept as NaN and shown here as "-". trimmed drops the trailing space when
        // a node has no flags.
        out.append(u"%1 x=%2 %3"_s.arg(node.parent)
                       .arg(std::isnan(node.rect.x) ? u"-"_s : QString::number(node.rect.x), flags)
                       .trimmed());
    }
    return out;
}

// `levels` arrays and objects nested, the root object the first.
QByteArray nestedTo(int levels)
{
    // The root object plus levels - 1 nested arrays make the text exactly levels deep, so
    // nestedTo(1024) is 1024 levels.
    return "{\"deep\": " + QByteArray(levels - 1, '[') + QByteArray(levels - 1, ']') + "}";
}
} // namespace

class tst_SwayTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data();
    void reads();
    void fullRectangle();
    void everyCutIsUnreadable();
};

void tst_SwayTree::reads_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("nodes");

    // The walk takes the last child first; a node's tiled children come before its floating ones.
    QTest::newRow("the walk's order")
        << R"({"rect": {"x": 0}, "nodes": [{"rect": {"x": 1}, "nodes": [{"rect": {"x": 11}}, {"rect": {"x": 12}}]},
               {"rect": {"x": 2}}], "floating_nodes": [{"rect": {"x": 3}}]})"_ba
        << QStringList {u"-1 x=0"_s, u"0 x=3"_s, u"0 x=2"_s, u"0 x=1"_s, u"3 x=12"_s, u"3 x=11"_s};
    // Parent indices point into the returned list: in the row above, 11 and 12 name index 3, where
    // x=1 landed after 0, 3 and 2. In this row the floating list comes first in the text, yet its
    // node is still taken first.
    QTest::newRow("floating nodes written first")
        << R"({"floating_nodes": [{"rect": {"x": 3}}], "nodes": [{"rect": {"x": 1}}, {"rect": {"x": 2}}]})"_ba
        << QStringList {u"-1 x=-"_s, u"0 x=3"_s, u"0 x=2"_s, u"0 x=1"_s};
    // A node is a container only when its type is con or floating_con, read after escapes are
    // decoded. The workspace is full screen but not a container, and fullscreen_mode 2 sets the
    // flag just like 1.
    QTest::newRow("what a node is") << R"({"type": "root", "nodes": [
               {"type": "con", "fullscreen_mode": 1, "visible": true, "rect": {"x": 1}},
               {"type": "floating_con", "fullscreen_mode": 2, "visible": false, "rect": {"x": 2}},
               {"type": "workspace", "fullscreen_mode": 1, "visible": true, "rect": {"x": 3}},
               {"type": "c\u006fn", "vis\u0069ble": true, "rect": {"x": 4}}]})"_ba
                                    << QStringList {u"-1 x=-"_s, u"0 x=4 cv"_s, u"0 x=3 fv"_s, u"0 x=2 cf"_s,
                                           u"0 x=1 cfv"_s};
    // As QJsonValue's toBool and toInt read them.
    QTest::newRow("values of other kinds")
        << R"({"nodes": [{"visible": "true", "fullscreen_mode": 1.5, "type": ["con"], "rect": {"x": 1}},
               {"visible": 1, "fullscreen_mode": 1e10, "type": "CON", "rect": {"x": 2}},
               {"fullscreen_mode": "1", "rect": {"x": 3}}, {"fullscreen_mode": -1, "rect": {"x": 4}},
               {"fullscreen_mode": 2.0, "rect": {"x": 5}}, {"fullscreen_mode": {"a": 1}, "rect": {"x": 6}},
               {"rect": [1, 2]}, {"rect": {"x": "7"}}]})"_ba
        << QStringList {u"-1 x=-"_s, u"0 x=-"_s, u"0 x=-"_s, u"0 x=6"_s, u"0 x=5 f"_s, u"0 x=4 f"_s,
               u"0 x=3"_s, u"0 x=2"_s, u"0 x=1"_s};
    // When a key repeats, its last value wins. The root's second nodes list gives one child with
    // x=4, and floating_nodes ends as 7, which is not a list and adds nothing. In the row above,
    // visible needs a JSON true, and fullscreen_mode needs a nonzero whole number in int range: -1
    // and 2.0 count, while 1.5, 1e10 and "1" do not.
    QTest::newRow("a key given twice counts by its last value")
        << R"({"nodes": [{"rect": {"x": 1}}], "visible": true, "visible": false, "nodes": [{"rect": {"x": 2},
               "rect": {"x": 3, "x": 4}}], "floating_nodes": [{"rect": {"x": 5}}], "floating_nodes": 7})"_ba
        << QStringList {u"-1 x=-"_s, u"0 x=4"_s};
    // Elements that are not objects are skipped, including an array that itself holds an object,
    // so x=9 is never reached.
    QTest::newRow("elements that are no object are no node")
        << R"({"nodes": [1, "a", null, [{"rect": {"x": 9}}], {"rect": {"x": 1}}]})"_ba
        << QStringList {u"-1 x=-"_s, u"0 x=1"_s};
    // Children come only from nodes on a node object; a nodes key inside marks or rect is ignored.
    QTest::newRow("lists elsewhere hold no node")
        << R"({"marks": {"nodes": [{"rect": {"x": 1}}]}, "rect": {"nodes": [{"rect": {"x": 2}}]}})"_ba
        << QStringList {u"-1 x=-"_s};
    // A leading byte order mark and whitespace around the object are accepted, and -1.5e2 reads as
    // -150.
    QTest::newRow("numbers, escapes and spaces of every kind")
        << "\xEF\xBB\xBF \t\r\n{\"name\": \"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\xC3\xA9\", \"n\": [-0, "
           "1.5e+3, 2E-2, "
           "-12.25, true, false, null], \"rect\": {\"x\": -1.5e2}} \n"_ba
        << QStringList {u"-1 x=-150"_s};
    // 1024 levels is the deepest text that still reads; the "deeper" row below, at 1025 levels,
    // gives nothing.
    QTest::newRow("as deep as JSON reads") << nestedTo(1024) << QStringList {u"-1 x=-"_s};

    // Not JSON, or no object: no node at all.
    const QStringList none;
    QTest::newRow("deeper") << nestedTo(1025) << none;
    QTest::newRow("nothing") << QByteArray() << none;
    QTest::newRow("spaces only") << " \n"_ba << none;
    QTest::newRow("an array") << R"([{"nodes": []}])"_ba << none;
    QTest::newRow("cut short") << R"({"nodes": [{"rect": {"x": 1})"_ba << none;
    QTest::newRow("a comma too many") << R"({"nodes": [{}, ]})"_ba << none;
    QTest::newRow("a comma too many in an object") << R"({"a": 1, })"_ba << none;
    QTest::newRow("a comma missing") << R"({"a": 1 "b": 2})"_ba << none;
    QTest::newRow("no colon") << R"({"a" 1})"_ba << none;
    QTest::newRow("a key that is no text") << R"({1: 1})"_ba << none;
    QTest::newRow("something after") << R"({} {})"_ba << none;
    // A NUL byte after the object counts as trailing content, not as the end of the text.
    QTest::newRow("a zero after") << QByteArray("{}\0", 3) << none;
    QTest::newRow("a leading zero") << R"({"a": 01})"_ba << none;
    QTest::newRow("a point with no digits") << R"({"a": 1.})"_ba << none;
    QTest::newRow("an exponent with no digits") << R"({"a": 1e+})"_ba << none;
    QTest::newRow("a plus sign") << R"({"a": +1})"_ba << none;
    // A number that overflows a double is refused rather than turned into infinity.
    QTest::newRow("too large for a double") << R"({"a": 1e999})"_ba << none;
    QTest::newRow("infinity") << R"({"a": Infinity})"_ba << none;
    QTest::newRow("a word cut short") << R"({"a": tru})"_ba << none;
    QTest::newRow("an escape JSON has not") << R"({"a": "\x"})"_ba << none;
    QTest::newRow("a short code point") << R"({"a": "\u12"})"_ba << none;
    QTest::newRow("a code point that is no hex") << R"({"a": "\u12G4"})"_ba << none;
    // A raw line break inside a string is refused; it must be written as an escape.
    QTest::newRow("a line break in a text") << "{\"a\": \"x\ny\"}"_ba << none;
    QTest::newRow("text that never ends") << R"({"a": "x)"_ba << none;
    // The backslash escapes the closing quote, so the string never ends.
    QTest::newRow("a backslash at the end") << R"({"type": "x\)"_ba << none;
    QTest::newRow("a key that never ends") << R"({"nodes)"_ba << none;
}

void tst_SwayTree::reads()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, nodes);
    QCOMPARE(outline(SwayTree::read(json)), nodes);
}

void tst_SwayTree::fullRectangle()
{
    // The keys come in any order, the unknown key z is ignored, and the fractional width and
    // negative y are kept as read.
    const QList<SwayTree::Node> nodes
        = SwayTree::read(R"({"rect": {"height": 1080, "width": 1920.5, "y": -23, "x": 0, "z": 9}})");
    QCOMPARE(nodes.size(), 1);
    QCOMPARE(nodes.first().rect, (Rect {0, -23, 1920.5, 1080}));
}

void tst_SwayTree::everyCutIsUnreadable()
{
    // A text cut anywhere, inside a text, a number, a word or an escape, is no JSON.
    const QByteArray tree
        = R"({"type":"root","nodes":[{"type":"c\u006fn","visible":true,"fullscreen_mode":1,)"
          R"("rect":{"x":-1.5e2,"y":0,"width":10,"height":20},"name":"a\"b","urgent":false,)"
          R"("marks":null,"floating_nodes":[]}]})";
    // The whole text gives two nodes: the root and the one con beneath it.
    QCOMPARE(SwayTree::read(tree).size(), 2);
    // Every proper prefix, from empty to one byte short, must read as nothing; on failure the
    // message prints that prefix.
    for (qsizetype length = 0; length < tree.size(); ++length)
        QVERIFY2(SwayTree::read(tree.first(length)).isEmpty(), tree.first(length).constData());
}

QTEST_APPLESS_MAIN(tst_SwayTree)
#include "tst_SwayTree.moc"
