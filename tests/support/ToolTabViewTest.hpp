#pragma once

// The base of a small tool's tab test (keep-awake, pomodoro): the tab's window, and the sim clock,
// main queue and tools settings over memory that the tool runs on, made fresh for each test.

#include "TabViewTest.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <memory>

namespace orvi::test {

class ToolTabViewTest : public TabViewTest {
protected:
    void makeTools()
    {
        m_clock = std::make_unique<SimClock>();
        m_queue = std::make_unique<SimMainQueue>(*m_clock);
        m_store = std::make_unique<MemoryDataStore>();
        m_tools = std::make_unique<ToolsSettingsModel>(*m_store);
    }

    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<MemoryDataStore> m_store;
    std::unique_ptr<ToolsSettingsModel> m_tools;
};

} // namespace orvi::test
