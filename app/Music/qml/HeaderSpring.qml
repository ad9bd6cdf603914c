import QtQuick

// The header's spring (response 0.4 s, damping fraction 0.92) overshoots by less than 0.1 %: an ease-out
// over its settling time draws the same motion.
NumberAnimation {
    duration: 400
    easing.type: Easing.OutCubic
}
