#pragma once

// Synthesized keys through the XTEST extension: Ctrl+V as fake key events on the keycodes that
// the keyboard map gives for Control_L and v; held modifiers from the pointer query's mask.

#include "platform/KeySynth.hpp"
#include "platform/linux/XcbConnection.hpp"

#include <optional>

namespace orvi {

class XTestKeySynth final : public KeySynth {
public:
    XTestKeySynth();

    bool isAvailable() const override;
    bool modifiersHeld() const override;
    bool postPaste() override;

private:
    // Connected at the first use: most runs never paste.
    XcbConnection &x() const;

    mutable std::optional<XcbConnection> m_x;
};

} // namespace orvi
