/*
 * Checks SwayIpc, which frames messages for sway's i3-style IPC socket and reads its JSON answers
 * into rectangles and yes/no answers. readHeader is fed buffers from empty to a full 14-byte
 * header, telling input that is not yet complete apart from input that can never be a header.
 * usableAreas reads a get_workspaces answer, fullScreenAreas a get_tree answer, focusedOutput a
 * get_outputs answer and windowEventMatters a window event. Each gives an empty result, or false,
 * when the text is not JSON of the expected shape. The builders in the anonymous namespace produce
 * the get_tree answers used by the full-screen rows.
 */
#include "core/System/SwayIpc.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// QTest columns hold their values in QVariant, so a list of Rect must be a declared metatype
// before addColumn<QList<Rect>> can use it.
Q_DECLARE_METATYPE(QList<orvi::Rect>)

namespace {
// Two outputs side by side, a 23 px bar at the top of each, as sway 1.7 answers get_workspaces.
const QByteArray twoOutputsWithBars = R"([
  {"type": "workspace", "name": "1", "visible": true, "focused": true, "output": "HEADLESS-1",
   "rect": {"x": 0, "y": 23, "width": 1920, "height": 1057}, "fullscreen_mode": 1},
  {"type": "workspace", "name": "3", "visible": false, "focused": false, "output": "HEADLESS-1",
   "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}, "fullscreen_mode": 1},
  {"type": "workspace", "name": "2", "visible": true, "focused": false, "output": "HEADLESS-2",
   "rect": {"x": 1920, "y": 23, "width": 1280, "height": 697}, "fullscreen_mode": 1}
])";

// A tree: the scratchpad, a full-screen X11 window over a tiled one on the first output, and
// whatever the row puts on the second output's workspace.
QByteArray treeWith(const QByteArray &secondWorkspace)
{
    // On the first output, the tiled window is hidden under a visible full-screen one. The
    // scratchpad's floating window is full screen but not visible, so it adds no area of its own.
    return R"({"type": "root", "rect": {"x": 0, "y": 0, "width": 3200, "height": 1080}, "nodes": [
  {"type": "output", "name": "__i3", "nodes": [
    {"type": "workspace", "name": "__i3_scratch", "fullscreen_mode": 1,
     "rect": {"x": 0, "y": 0, "width": 3200, "height": 1080}, "nodes": [], "floating_nodes": [
      {"type": "floating_con", "fullscreen_mode": 1, "visible": false,
       "rect": {"x": 5, "y": 5, "width": 100, "height": 100}, "nodes": []}]}]},
  {"type": "output", "name": "HEADLESS-1", "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}, "nodes": [
    {"type": "workspace", "name": "1", "fullscreen_mode": 1,
     "rect": {"x": 0, "y": 23, "width": 1920, "height": 1057}, "nodes": [
      {"type": "con", "app_id": "foot", "fullscreen_mode": 0, "visible": false,
       "rect": {"x": 0, "y": 48, "width": 960, "height": 1032}, "nodes": []},
      {"type": "con", "name": "xterm", "fullscreen_mode": 1, "visible": true,
       "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}, "nodes": []}], "floating_nodes": []}]},
  {"type": "output", "name": "HEADLESS-2", "rect": {"x": 1920, "y": 0, "width": 1280, "height": 720}, "nodes": [
    )" + secondWorkspace
        + R"(]}]})";
}
// `depth` full-screen containers on one output, each inside the one before and each a pixel
// smaller; the deepest holds one window, shown or not.
QByteArray nestedFullScreen(int depth, bool windowShown)
{
    // Each level opens a container object and its nodes array. The text's depth is therefore 6
    // levels for root, output and workspace, plus 2 per container and 1 for the window: 7 + 2 ×
    // depth.
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < depth; ++i) {
        // Widths shrink from 1920, so only the outermost container's 1920-wide rectangle can match
        // the expected area.
        open
            += R"({"type": "con", "fullscreen_mode": 1, "visible": false, "rect": {"x": 0, "y": 0, "width": )"
            + QByteArray::number(1920 - i) + R"(, "height": 1080}, "nodes": [)";
        close += "]}";
    }
    // Only the innermost window can be visible; every container around it says visible false. A
    // container therefore counts through a shown descendant, not through its own flag.
    const QByteArray window = windowShown ? R"({"type": "con", "visible": true})" : R"({"type": "con"})";
    return R"({"type": "root", "nodes": [{"type": "output", "nodes": [{"type": "workspace", "nodes": [)"
        + open + window + close + "]}]}]}";
}
} // namespace

class tst_SwayIpc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodesTheFrame();
    void readsHeaders_data();
    void readsHeaders();
    void usableAreas_data();
    void usableAreas();
    void fullScreenAreas_data();
    void fullScreenAreas();
    void windowEvents_data();
    void windowEvents();
    void focusedOutput_data();
    void focusedOutput();
};

// The frame is 6 magic bytes, a 4-byte payload length and a 4-byte type, followed by the payload.
void tst_SwayIpc::encodesTheFrame()
{
    const QByteArray message = SwayIpc::encode(SwayIpc::subscribe, R"(["window"])"_ba);
    // The size is 14 header bytes plus the 10 bytes of ["window"].
    QCOMPARE(message.size(), 14 + 10);
    QCOMPARE(message.first(6), "i3-ipc"_ba);
    QCOMPARE(message.mid(14), R"(["window"])"_ba);
    const auto header = SwayIpc::readHeader(message);
    QVERIFY(header.has_value());
    // Reading back the frame just made gives payload length 10 and the subscribe type, 2.
    QCOMPARE(header->value(), (SwayIpc::Header {10, 2}));
}

void tst_SwayIpc::readsHeaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // readHeader returns an optional inside an optional. An empty outer one means the bytes can
    // never be a header; an empty inner one means more bytes are needed.
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<quint32>("length");
    QTest::addColumn<quint32>("type");

    // Writes length and type in the host's byte order, the order the i3 IPC protocol uses, so the
    // rows match what readHeader expects on this machine.
    const auto frame = [](quint32 length, quint32 type) {
        QByteArray bytes = "i3-ipc"_ba;
        bytes.append(reinterpret_cast<const char *>(&length), 4);
        bytes.append(reinterpret_cast<const char *>(&type), 4);
        return bytes;
    };
    QTest::newRow("nothing yet") << QByteArray() << false << false << 0u << 0u;
    QTest::newRow("half the magic") << "i3-"_ba << false << false << 0u << 0u;
    // These eight bytes are the magic plus half of the length, so the reader is still waiting for
    // more.
    QTest::newRow("magic and part of the length") << "i3-ipc\x05\x00"_ba << false << false << 0u << 0u;
    QTest::newRow("an event") << frame(120, 0x80000003u) << false << true << 120u << 0x80000003u;
    QTest::newRow("an empty reply") << frame(0, 4) << false << true << 0u << 4u;
    // 4 × 1024 × 1024 = 4194304 is the largest accepted payload length. The next row, one byte
    // more, is refused outright rather than waited for.
    QTest::newRow("the longest payload") << frame(4 * 1024 * 1024, 4) << false << true << 4194304u << 4u;
    QTest::newRow("one byte too long") << frame(4 * 1024 * 1024 + 1, 4) << true << false << 0u << 0u;
    QTest::newRow("a huge length") << frame(0xFFFFFFFFu, 4) << true << false << 0u << 0u;
    // A prefix that already differs from the magic fails before all 6 bytes arrive.
    QTest::newRow("another protocol, told at once") << "HTTP/"_ba << true << false << 0u << 0u;
    // Case matters: "i3-IPC" differs from the magic in its last three letters.
    QTest::newRow("a wrong magic") << "i3-IPC\0\0\0\0\0\0\0\0"_ba << true << false << 0u << 0u;
}

void tst_SwayIpc::readsHeaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, failed);
    QFETCH(bool, complete);
    QFETCH(quint32, length);
    QFETCH(quint32, type);

    const auto header = SwayIpc::readHeader(bytes);
    // Failure is checked first, and completeness only for a header that did not fail.
    QCOMPARE(!header.has_value(), failed);
    if (failed)
        return;
    QCOMPARE(header->has_value(), complete);
    if (complete)
        QCOMPARE(header->value(), (SwayIpc::Header {length, type}));
}

void tst_SwayIpc::usableAreas_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<Rect>>("areas");

    // Workspace "3" on HEADLESS-1 is hidden and skipped, leaving one rectangle per visible
    // workspace, in the answer's order.
    QTest::newRow("a bar at the top of two outputs, one hidden workspace")
        << twoOutputsWithBars << QList<Rect> {{0, 23, 1920, 1057}, {1920, 23, 1280, 697}};
    QTest::newRow("no bar")
        << R"([{"visible": true, "rect": {"x": 0, "y": 0, "width": 1280, "height": 720}}])"_ba
        << QList<Rect> {{0, 0, 1280, 720}};
    QTest::newRow("a bar at the bottom")
        << R"([{"visible": true, "rect": {"x": 0, "y": 0, "width": 1280, "height": 697}}])"_ba
        << QList<Rect> {{0, 0, 1280, 697}};
    // Of the five entries only the last survives. A zero width, no rect, a rect that is text, and
    // an x of 1e300 are each dropped without failing the whole answer.
    QTest::newRow("an empty or missing rectangle is left out")
        << R"([{"visible": true, "rect": {"x": 0, "y": 0, "width": 0, "height": 720}},
              {"visible": true}, {"visible": true, "rect": "big"},
              {"visible": true, "rect": {"x": 1e300, "y": 0, "width": 10, "height": 10}},
              {"visible": true, "rect": {"x": 10, "y": 0, "width": 10, "height": 10}}])"_ba
        << QList<Rect> {{10, 0, 10, 10}};
    // A truncated or wrongly shaped answer gives no areas at all, not a partial list.
    QTest::newRow("not JSON") << "[{\"visible\": tr"_ba << QList<Rect> {};
    QTest::newRow("an object, not a list") << R"({"visible": true})"_ba << QList<Rect> {};
}

void tst_SwayIpc::usableAreas()
{
    QFETCH(QByteArray, answer);
    QFETCH(QList<Rect>, areas);
    QCOMPARE(SwayIpc::usableAreas(answer), areas);
}

void tst_SwayIpc::fullScreenAreas_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<Rect>>("areas");

    // Only the visible full-screen xterm counts, with a rectangle covering the whole first output;
    // the second output's workspace is empty.
    QTest::newRow("a full-screen window on the first output, an empty second")
        << treeWith(R"({"type": "workspace", "fullscreen_mode": 1,
             "rect": {"x": 1920, "y": 23, "width": 1280, "height": 697}, "nodes": []})")
        << QList<Rect> {{0, 0, 1920, 1080}};
    // The full-screen container counts because one of its children is visible. The second output's
    // area comes before the first's, following the tree walk that takes the last child first.
    QTest::newRow("a full-screen container of tiled windows on the second")
        << treeWith(R"({"type": "workspace", "fullscreen_mode": 1,
             "rect": {"x": 1920, "y": 23, "width": 1280, "height": 697}, "nodes": [
              {"type": "con", "fullscreen_mode": 1, "rect": {"x": 1920, "y": 0, "width": 1280, "height": 720},
               "nodes": [{"type": "con", "fullscreen_mode": 0, "visible": false, "nodes": []},
                         {"type": "con", "fullscreen_mode": 0, "visible": true, "nodes": []}]}]})")
        << QList<Rect> {{1920, 0, 1280, 720}, {0, 0, 1920, 1080}};
    // fullscreen_mode 2 on a floating container counts like mode 1, giving a rectangle that spans
    // both outputs.
    QTest::newRow("a floating window in global full screen")
        << treeWith(R"({"type": "workspace", "fullscreen_mode": 1,
             "rect": {"x": 1920, "y": 23, "width": 1280, "height": 697}, "nodes": [], "floating_nodes": [
              {"type": "floating_con", "fullscreen_mode": 2, "visible": true,
               "rect": {"x": 0, "y": 0, "width": 3200, "height": 1080}, "nodes": []}]})")
        << QList<Rect> {{0, 0, 3200, 1080}, {0, 0, 1920, 1080}};
    // This container is full screen, but neither it nor any child is visible, so only the first
    // output's area remains.
    QTest::newRow("full screen on a hidden workspace does not count")
        << treeWith(R"({"type": "workspace", "fullscreen_mode": 1,
             "rect": {"x": 1920, "y": 23, "width": 1280, "height": 697}, "nodes": [
              {"type": "con", "fullscreen_mode": 1, "visible": false,
               "rect": {"x": 1920, "y": 0, "width": 1280, "height": 720}, "nodes": []}]})")
        << QList<Rect> {{0, 0, 1920, 1080}};
    // The workspace's fullscreen_mode 1 does not count, because only containers do, and the one
    // container here is not full screen.
    QTest::newRow("no full-screen window")
        << R"({"type": "root", "nodes": [{"type": "output", "nodes": [{"type": "workspace", "fullscreen_mode": 1,
             "rect": {"x": 0, "y": 0, "width": 10, "height": 10}, "nodes": [
              {"type": "con", "fullscreen_mode": 0, "visible": true,
               "rect": {"x": 0, "y": 0, "width": 10, "height": 10}}]}]}]})"_ba
        << QList<Rect> {};
    // The first 200 bytes end partway through the text, so nothing is read and no area is given.
    QTest::newRow("cut short") << treeWith("").first(200) << QList<Rect> {};
    // The window on the second output's workspace has the same rectangle as the one on the first
    // output, and equal rectangles appear only once.
    QTest::newRow("two full-screen windows on one output count once")
        << treeWith(R"({"type": "workspace", "nodes": [
              {"type": "con", "fullscreen_mode": 1, "visible": true,
               "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}}]})")
        << QList<Rect> {{0, 0, 1920, 1080}};
    // The outermost container counts; those inside it add nothing.
    QTest::newRow("nested full-screen containers around a shown window")
        << nestedFullScreen(3, true) << QList<Rect> {{0, 0, 1920, 1080}};
    QTest::newRow("nested full-screen containers around a hidden window")
        << nestedFullScreen(3, false) << QList<Rect> {};
    // About as deep as JSON reads (1,024 levels of arrays and objects, two a container).
    QTest::newRow("500 nested full-screen containers")
        << nestedFullScreen(500, true) << QList<Rect> {{0, 0, 1920, 1080}};
    // This text is 7 + 2 × 600 = 1207 levels deep, past the 1024 the reader accepts, so the whole
    // tree is refused. The 500 row is 1007 levels and passes.
    QTest::newRow("deeper than JSON reads") << nestedFullScreen(600, true) << QList<Rect> {};
}

void tst_SwayIpc::fullScreenAreas()
{
    QFETCH(QByteArray, answer);
    QFETCH(QList<Rect>, areas);
    QCOMPARE(SwayIpc::fullScreenAreas(answer), areas);
}

void tst_SwayIpc::windowEvents_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<bool>("matters");

    // These five changes matter; title and focus changes do not, and text that is not JSON counts
    // as not mattering.
    QTest::newRow("full screen") << R"({"change": "fullscreen_mode", "container": {}})"_ba << true;
    QTest::newRow("closed") << R"({"change": "close"})"_ba << true;
    QTest::newRow("new") << R"({"change": "new"})"_ba << true;
    QTest::newRow("moved to another workspace") << R"({"change": "move"})"_ba << true;
    QTest::newRow("floating") << R"({"change": "floating"})"_ba << true;
    QTest::newRow("a title") << R"({"change": "title"})"_ba << false;
    QTest::newRow("focus") << R"({"change": "focus"})"_ba << false;
    QTest::newRow("not JSON") << "change: close"_ba << false;
}

void tst_SwayIpc::windowEvents()
{
    QFETCH(QByteArray, event);
    QFETCH(bool, matters);
    QCOMPARE(SwayIpc::windowEventMatters(event), matters);
}

void tst_SwayIpc::focusedOutput_data()
{
    QTest::addColumn<QByteArray>("answer");
    // The focused output's rectangle, or none.
    QTest::addColumn<QList<Rect>>("focused");

    // Two outputs side by side, as sway 1.7 answers get_outputs (fields Orvi does not read left out).
    const auto twoOutputs = [](bool firstFocused) {
        // %1 and %2 always get opposite values, so exactly one output is focused in each row.
        return uR"([
  {"name": "HEADLESS-1", "active": true, "focused": %1, "current_workspace": "1",
   "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}},
  {"name": "HEADLESS-2", "active": true, "focused": %2, "current_workspace": "2",
   "rect": {"x": 1920, "y": 0, "width": 1280, "height": 720}}])"_s
            .arg(firstFocused ? u"true"_s : u"false"_s, firstFocused ? u"false"_s : u"true"_s)
            .toUtf8();
    };
    QTest::newRow("the second of two") << twoOutputs(false) << QList<Rect> {{1920, 0, 1280, 720}};
    QTest::newRow("the first of two") << twoOutputs(true) << QList<Rect> {{0, 0, 1920, 1080}};
    QTest::newRow("none focused") << R"([{"name": "HEADLESS-1", "active": true, "focused": false,
              "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}}])"_ba
                                  << QList<Rect> {};
    // Being focused is not enough; the output must also be active.
    QTest::newRow("a focused output that is off")
        << R"([{"name": "HEADLESS-1", "active": false, "focused": true,
              "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}}])"_ba
        << QList<Rect> {};
    // The focused output's rectangle is unusable, and the other, unfocused output is not used in
    // its place.
    QTest::newRow("a focused output with no usable rectangle")
        << R"([{"name": "HEADLESS-1", "active": true, "focused": true,
              "rect": {"x": 1e300, "y": 0, "width": 1920, "height": 1080}},
             {"name": "HEADLESS-2", "active": true, "focused": false,
              "rect": {"x": 1920, "y": 0, "width": 1280, "height": 720}}])"_ba
        << QList<Rect> {};
    QTest::newRow("not JSON") << R"([{"focused": tr)"_ba << QList<Rect> {};
    QTest::newRow("an object, not a list")
        << R"({"focused": true, "rect": {"x": 0, "y": 0, "width": 10, "height": 10}})"_ba << QList<Rect> {};
}

void tst_SwayIpc::focusedOutput()
{
    QFETCH(QByteArray, answer);
    QFETCH(QList<Rect>, focused);
    const std::optional<Rect> output = SwayIpc::focusedOutput(answer);
    // The optional is put into a list so this row can share the QList<Rect> column; an empty list
    // stands for no output.
    QCOMPARE(output ? QList<Rect> {*output} : QList<Rect> {}, focused);
}

// The parsers need no application object, so the appless main creates none.
QTEST_APPLESS_MAIN(tst_SwayIpc)
#include "tst_SwayIpc.moc"
