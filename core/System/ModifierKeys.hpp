#pragma once

// Keys that only modify another: a shortcut made of one of them alone is no shortcut.

#include <Qt>

namespace orvi {

// Shift, Ctrl, Alt, AltGr, Super (Meta), Hyper and Caps Lock.
constexpr bool isModifierKey(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace orvi
