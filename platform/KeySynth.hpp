#pragma once

// Synthesized key presses: the paste shortcut sent to the window that has the keyboard, whether
// the user still holds a modifier key, and whether key presses can be made here at all.

namespace orvi {

class KeySynth {
public:
    virtual ~KeySynth() = default;
    // The display offers synthesized keys (X11: the XTest extension).
    virtual bool isAvailable() const = 0;
    // Whether Shift, Control, Alt or Super is held now.
    virtual bool modifiersHeld() const = 0;
    // Presses and releases Ctrl+V; false when the events cannot be made or sent.
    virtual bool postPaste() = 0;
};

} // namespace orvi
