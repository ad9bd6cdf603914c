#include "core/System/SwayIpc.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace orvi::SwayIpc {

namespace {
constexpr QByteArrayView magic = "i3-ipc";
// Beyond any layout of real screens: a rectangle past it is no output's.
constexpr double maxCoordinate = 1'000'000;

std::optional<Rect> rectOf(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    const Rect r {o.value(u"x"_s).toDouble(NAN), o.value(u"y"_s).toDouble(NAN),
        o.value(u"width"_s).toDouble(NAN), o.value(u"height"_s).toDouble(NAN)};
    if (!r.isFinite() || r.isEmpty() || std::abs(r.x) > maxCoordinate || std::abs(r.y) > maxCoordinate
        || r.width > maxCoordinate || r.height > maxCoordinate)
        return std::nullopt;
    return r;
}

QJsonArray children(const QJsonObject &node)
{
    QJsonArray all = node.value(u"nodes"_s).toArray();
    for (const QJsonValue &floating : node.value(u"floating_nodes"_s).toArray())
        all.append(floating);
    return all;
}

// Whether a window shown now is in the container: itself or one of its descendants.
bool showsWindow(const QJsonObject &container)
{
    QList<QJsonObject> pending {container};
    while (!pending.isEmpty()) {
        const QJsonObject node = pending.takeLast();
        if (node.value(u"visible"_s).toBool())
            return true;
        for (const QJsonValue &child : children(node))
            pending.append(child.toObject());
    }
    return false;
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
    QList<Rect> areas;
    QList<QJsonObject> pending {QJsonDocument::fromJson(tree).object()};
    while (!pending.isEmpty()) {
        const QJsonObject node = pending.takeLast();
        const QString type = node.value(u"type"_s).toString();
        // A workspace is full screen by sway's own count: only windows and containers are.
        const bool isContainer = type == u"con"_s || type == u"floating_con"_s;
        if (isContainer && node.value(u"fullscreen_mode"_s).toInt() != 0 && showsWindow(node)) {
            if (const auto rect = rectOf(node.value(u"rect"_s)); rect && !areas.contains(*rect))
                areas.append(*rect);
            continue;
        }
        for (const QJsonValue &child : children(node))
            pending.append(child.toObject());
    }
    return areas;
}

bool windowEventMatters(const QByteArray &event)
{
    const QString change = QJsonDocument::fromJson(event).object().value(u"change"_s).toString();
    return change == u"new"_s || change == u"close"_s || change == u"fullscreen_mode"_s || change == u"move"_s
        || change == u"floating"_s;
}

} // namespace orvi::SwayIpc
