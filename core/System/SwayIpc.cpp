#include "core/System/SwayIpc.hpp"

#include "core/System/SwayTree.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace orvi::SwayIpc {

namespace {
constexpr QByteArrayView magic = "i3-ipc";
// Beyond any layout of real screens: a rectangle past it is no output's.
constexpr double maxCoordinate = 1'000'000;

// A rectangle on the layout: finite, not empty, within any layout of real screens.
std::optional<Rect> checked(const Rect &r)
{
    if (!r.isFinite() || r.isEmpty() || std::abs(r.x) > maxCoordinate || std::abs(r.y) > maxCoordinate
        || r.width > maxCoordinate || r.height > maxCoordinate)
        return std::nullopt;
    return r;
}

std::optional<Rect> rectOf(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    return checked({o.value(u"x"_s).toDouble(NAN), o.value(u"y"_s).toDouble(NAN),
        o.value(u"width"_s).toDouble(NAN), o.value(u"height"_s).toDouble(NAN)});
}
} // namespace

QByteArray encode(quint32 type, const QByteArray &payload)
{
    const auto length = static_cast<quint32>(payload.size());
    QByteArray message = magic.toByteArray();
    message.append(reinterpret_cast<const char *>(&length), sizeof length);
    message.append(reinterpret_cast<const char *>(&type), sizeof type);
    return message + payload;
}

std::expected<std::optional<Header>, FrameError> readHeader(QByteArrayView bytes)
{
    // A wrong start is told at once, before the rest has come.
    const qsizetype start = std::min(bytes.size(), magic.size());
    if (bytes.first(start) != magic.first(start))
        return std::unexpected(FrameError::badMagic);
    if (bytes.size() < headerSize)
        return std::nullopt;
    Header header;
    std::memcpy(&header.length, bytes.data() + magic.size(), sizeof header.length);
    std::memcpy(&header.type, bytes.data() + magic.size() + sizeof header.length, sizeof header.type);
    if (header.length > maxPayload)
        return std::unexpected(FrameError::tooLong);
    return header;
}

QList<Rect> usableAreas(const QByteArray &workspaces)
{
    QList<Rect> areas;
    for (const QJsonValue &value : QJsonDocument::fromJson(workspaces).array()) {
        const QJsonObject workspace = value.toObject();
        if (!workspace.value(u"visible"_s).toBool())
            continue;
        if (const auto rect = rectOf(workspace.value(u"rect"_s)))
            areas.append(*rect);
    }
    return areas;
}

QList<Rect> fullScreenAreas(const QByteArray &tree)
{
    // One pass up and one down the nodes, whatever the tree's depth or width.
    QList<SwayTree::Node> nodes = SwayTree::read(tree);
    // A window shown anywhere below makes each of its ancestors show one.
    QList<bool> showsWindow(nodes.size());
    for (qsizetype i = nodes.size() - 1; i >= 0; --i)
        if (nodes.at(i).visible || showsWindow.at(i)) {
            showsWindow[i] = true;
            if (nodes.at(i).parent >= 0)
                showsWindow[nodes.at(i).parent] = true;
        }
    // The outermost full-screen container showing a window counts: what it holds adds nothing. A
    // workspace is full screen by sway's own count: only windows and containers are.
    QList<bool> covered(nodes.size());
    QList<Rect> areas;
    std::set<std::tuple<double, double, double, double>> seen;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const SwayTree::Node &node = nodes.at(i);
        if (node.parent >= 0 && covered.at(node.parent))
            covered[i] = true;
        if (covered.at(i) || !node.isContainer || !node.fullScreen || !showsWindow.at(i))
            continue;
        covered[i] = true;
        if (const auto rect = checked(node.rect);
            rect && seen.insert({rect->x, rect->y, rect->width, rect->height}).second)
            areas.append(*rect);
    }
    return areas;
}

std::optional<Rect> focusedOutput(const QByteArray &outputs)
{
    for (const QJsonValue &value : QJsonDocument::fromJson(outputs).array()) {
        const QJsonObject output = value.toObject();
        if (output.value(u"focused"_s).toBool() && output.value(u"active"_s).toBool(true))
            return rectOf(output.value(u"rect"_s));
    }
    return std::nullopt;
}

bool windowEventMatters(const QByteArray &event)
{
    const QString change = QJsonDocument::fromJson(event).object().value(u"change"_s).toString();
    return change == u"new"_s || change == u"close"_s || change == u"fullscreen_mode"_s || change == u"move"_s
        || change == u"floating"_s;
}

} // namespace orvi::SwayIpc
