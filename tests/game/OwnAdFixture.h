#pragma once
// The shared set-up of the own-ad tests: a player on the virtual clock, a bare application
// object as the document, the ad manager, the own-ad library symbols, a private storage
// folder and a capture of the game's diagnostic lines. Every global the own-ad layer touches
// is reset around each test.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "app/Main.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "common/GameSettings.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/NativeApplication.h"
#include "device/RemoteNotifier.h"
#include "display/Library.h"
#include "display/Sprite.h"
#include "storage/File.h"
#include "storage/SharedObject.h"
#include "system/AdManager.h"
#include "system/MySqlLite.h"
#include "system/ZrPushIOS.h"

namespace ownadtest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OwnAdTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resetGlobals();
        rt::File::setStorageFolder(storage.path());
        GameSettings::use(rt::Json{{"serviceScheme", "http"}});
        GameSettings::setDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        load(readFile(std::string(PIPORAKKA_APP_DIR) + "/assets/library/ownads.json"));
        main = std::make_shared<Main>(Main::Bare{});
        main->domain = "127.0.0.1:8080";
        // Something to press on: the application object hears presses on its children.
        auto floor = std::make_shared<rt::Sprite>();
        rt::ArtItem area;
        area.w = 640;
        area.h = 1120;
        floor->graphics().push_back(area);
        main->addChild(floor);
        player->setDocument(main);
    }
    void TearDown() override {
        adManager.reset();
        if (main) main->removeChildren();
        player->setDocument(nullptr);
        main.reset();
        resetGlobals();
        GameSettings::setDebugSink({});
        GameSettings::reset();
        PlayerTest::TearDown();
    }
    void resetGlobals() { testbench::resetServiceGlobals(); }
    // The ad manager as the application object builds it (with the service host above).
    AdManager& makeAdManager() {
        adManager = std::make_shared<AdManager>(main.get(), main->domain, main->appID, main->appPrefix, main->vNo);
        main->adManager = adManager;
        return *adManager;
    }
    bool logged(const std::string& line) const {
        for (auto& l : debugLines)
            if (l == line) return true;
        return false;
    }

    testsupport::TempFolder storage;
    std::shared_ptr<Main> main;
    std::shared_ptr<AdManager> adManager;
    std::vector<std::string> debugLines;
};

}  // namespace ownadtest
