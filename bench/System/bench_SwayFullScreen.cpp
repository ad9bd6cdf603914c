// The cost of reading which outputs full-screen windows cover from sway's get_tree answer, which
// runs on the main thread each time sway reports a change: for trees of nested full-screen
// containers over many windows (a hostile or broken peer; the shape that once made the reading cost
// depth × size), a wide tree of full-screen siblings, and a desktop's ordinary tree. Prints the
// median time of the whole reading, the JSON text's included, in ms. Goal: well under 100 ms for
// every tree up to the protocol's 4 MiB bound. Run by scripts/bench, never by ctest.

#include "core/System/SwayIpc.hpp"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QTextStream>

#include <algorithm>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

const QByteArray fullHd = R"("rect": {"x": 0, "y": 0, "width": 1920, "height": 1080})"_ba;

QByteArray treeAround(const QByteArray &workspaceNodes)
{
    return R"({"type": "root", "nodes": [{"type": "output", "nodes": [{"type": "workspace", "nodes": [)"_ba
        + workspaceNodes + "]}]}]}";
}

// `depth` full-screen containers, each inside the one before, none showing a window; the deepest
// holds `leaves` hidden windows.
QByteArray nested(int depth, int leaves)
{
    QByteArray innermost;
    innermost.reserve(qsizetype(leaves) * 18);
    for (int i = 0; i < leaves; ++i)
        innermost += i ? R"(,{"visible":false})" : R"({"visible":false})";
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"type":"con","fullscreen_mode":1,"visible":false,)" + fullHd + R"(,"nodes":[)";
        close += "]}";
    }
    return treeAround(open + innermost + close);
}

// `count` full-screen windows side by side, each shown and on a rectangle of its own.
QByteArray siblings(int count)
{
    QByteArray nodes;
    for (int i = 0; i < count; ++i) {
        if (i)
            nodes += ',';
        nodes += R"({"type":"con","fullscreen_mode":1,"visible":true,"rect":{"x":)" + QByteArray::number(i)
            + R"(,"y":0,"width":1920,"height":1080}})";
    }
    return treeAround(nodes);
}

// Two outputs with a few workspaces of tiled windows and one full-screen window.
QByteArray ordinary()
{
    QByteArray windows;
    for (int i = 0; i < 40; ++i)
        windows += (i ? ","_ba : QByteArray()) + R"({"type":"con","fullscreen_mode":)"
            + (i == 7 ? "1"_ba : "0"_ba) + R"(,"visible":true,"name":"janela )" + QByteArray::number(i)
            + R"(",)" + fullHd + "}";
    return treeAround(windows);
}

template <typename Work> double medianMs(Work work)
{
    // At least once; up to five times while under a second in all.
    QList<double> times;
    QElapsedTimer total;
    total.start();
    while (times.size() < 5 && (times.isEmpty() || total.elapsed() < 1000)) {
        QElapsedTimer one;
        one.start();
        work();
        times.append(double(one.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(times);
    return times.at(times.size() / 2);
}

} // namespace

int main()
{
    QTextStream out(stdout);
    const QList<std::pair<QString, QByteArray>> trees {
        {u"100 nested full-screen containers over 20,000 windows"_s, nested(100, 20'000)},
        {u"500 nested full-screen containers over 200,000 windows"_s, nested(500, 200'000)},
        {u"20,000 full-screen windows side by side"_s, siblings(20'000)},
        {u"an ordinary desktop, 40 windows"_s, ordinary()},
    };
    for (const auto &[what, tree] : trees) {
        qsizetype areas = 0;
        const double reading = medianMs([&] { areas = SwayIpc::fullScreenAreas(tree).size(); });
        out << what << u" ("_s << QString::number(double(tree.size()) / (1024 * 1024), 'f', 2) << u" MiB, "_s
            << areas << u" areas): "_s << QString::number(reading, 'f', 1) << u" ms (goal < 100)"_s
            << Qt::endl;
    }
    return 0;
}
