pragma Singleton
import QtQuick

// Durations (milliseconds) of the design system's small animations.
QtObject {
    readonly property int hover: 120
    readonly property int press: 80
    readonly property int chipHover: 150
    readonly property int chipHoverReduced: 80
    readonly property int chipPress: 400
    readonly property int selection: 250
}
