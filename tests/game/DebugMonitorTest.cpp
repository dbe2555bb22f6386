#include <gtest/gtest.h>

#include "TestSupport.h"
#include "display/TextField.h"
#include "system/DebugMonitor.h"

using DebugMonitorTest = rt::test::PlayerTest;

TEST_F(DebugMonitorTest, CountsTheFramesOfEachSecondAndShowsMemory) {
    EXPECT_EQ(DebugMonitor::describe(24, 35.25 * 1024 * 1024), "FPS:24 MEM:35.2MB");
    EXPECT_GT(DebugMonitor::residentBytes(), 0);
    auto monitor = std::make_shared<DebugMonitor>();
    player->stage().addChild(monitor);
    ticks(25);  // a second on the virtual clock at 24 fps, and the frame that ends it
    auto* text = dynamic_cast<rt::TextField*>(monitor->getChildAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text().rfind("FPS:24 ", 0), 0u) << text->text();
    EXPECT_FALSE(player->hitTarget(10, 10) == monitor.get());  // it never takes a tap
}
