/*
 * Lets a test step a Player by hand: load() feeds symbol JSON to the library and ticks() advances
 * frames. Library, queue, mixer and trace are process-wide singletons or static state, so they are
 * cleared before and after each test.
 */
#pragma once
// Shared fixture: a player on the virtual clock and a fresh library, reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Clock.h"
#include "core/PlatformQueue.h"
#include "display/Library.h"
#include "media/SoundMixer.h"
#include "player/Player.h"
#include "trace/Trace.h"

namespace rt::test {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Library::instance().clear();
        PlatformQueue::instance().clear();
        SoundMixer::reset();
        Trace::instance().reset();
        player = std::make_unique<Player>(std::make_unique<VirtualClock>());
    }
    void TearDown() override {
        SoundMixer::reset();
        // Destroyed before the library is cleared, so the stage lets go of its clips while their
        // symbols still exist.
        player.reset();
        Library::instance().clear();
        PlatformQueue::instance().clear();
        Trace::instance().reset();
    }
    void load(const std::string& json) { Library::instance().loadText("test.json", json); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) player->tick();
    }

    std::unique_ptr<Player> player;
};

}  // namespace rt::test
