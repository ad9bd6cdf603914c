#pragma once

// Synthesized key presses: the paste shortcut sent to the window that has the keyboard, and
// whether the user still holds a modifier key.

namespace orvi {

class KeySynth {
public:
    virtual ~KeySynth() = default;
    // Whether Shift, Control, Alt or Super is held now.
    virtual bool modifiersHeld() const = 0;
    // Presses and releases Ctrl+V; false when the events cannot be made or sent.
    virtual bool postPaste() = 0;
};

} // namespace orvi
