#pragma once

// sway's get_tree answer read in one pass over its text, without building a JSON document: each
// node (the root, and every object in a node's "nodes" and "floating_nodes") with what Orvi reads
// of it. The text is strict JSON, nested no deeper than QJsonDocument reads (1,024 arrays and
// objects); a key given twice counts by its last value. Time linear in the text and memory linear
// in its nodes, whatever the tree's shape: a peer may nest containers as deep as JSON allows.

#include "core/Geometry/Geometry.hpp"

#include <QByteArrayView>
#include <QList>

namespace orvi::SwayTree {

struct Node {
    // The parent's index in the list; -1 for the root.
    qsizetype parent = -1;
    // "type" is "con" or "floating_con": a window, or a container of windows.
    bool isContainer = false;
    // "fullscreen_mode" is a whole number other than 0.
    bool fullScreen = false;
    // "visible" is true.
    bool visible = false;
    // "rect"'s x, y, width and height; NaN where one is missing or no number.
    Rect rect;

    friend bool operator==(const Node &, const Node &) = default;
};

// Nesting QJsonDocument refuses past.
constexpr qsizetype maxDepth = 1024;

// The nodes in the order a depth-first walk from the root meets them, taking each node's last child
// first (a node's children are its tiled ones, then its floating ones): a parent always comes
// before its children. Empty when the text is no JSON, or its value no object.
QList<Node> read(QByteArrayView json);

} // namespace orvi::SwayTree
