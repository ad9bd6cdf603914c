import QtQuick

// The closed pill: a black capsule.
Rectangle {
    id: pill
    color: "black"
    radius: height / 2
}
