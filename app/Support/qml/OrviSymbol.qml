import QtQuick
import Orvi

// A named symbol ("gearshape", "music.note", …) drawn as one of our line icons in `color`.
// `pointSize` is the size of the text it stands beside.
Image {
    id: symbol

    property string name
    property color color: OrviColor.primary
    property real pointSize: 12

    readonly property real side: Math.round(pointSize * 1.3)
    // "#" would start a URL fragment: the provider takes the colour's hex digits alone.
    readonly property string colorDigits: symbol.color.toString().substring(1)

    width: side
    height: side
    sourceSize.width: side * 2
    sourceSize.height: side * 2
    source: name.length > 0 ? "image://orvisymbol/" + name + "?color=" + colorDigits : ""
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
}
