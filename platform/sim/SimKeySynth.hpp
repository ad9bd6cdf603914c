#pragma once

// Synthesized keys the test scripts: which modifiers are held, whether sending works, and how
// many pastes were sent.

#include "platform/KeySynth.hpp"

namespace orvi {

class SimKeySynth final : public KeySynth {
public:
    bool isAvailable() const override { return m_works; }
    bool modifiersHeld() const override { return m_held; }
    bool postPaste() override
    {
        if (!m_works)
            return false;
        ++m_pastes;
        return true;
    }

    void setModifiersHeld(bool held) { m_held = held; }
    void setWorks(bool works) { m_works = works; }
    int pastes() const { return m_pastes; }

private:
    bool m_held = false;
    bool m_works = true;
    int m_pastes = 0;
};

} // namespace orvi
