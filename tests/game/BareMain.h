#pragma once
// The application object as the benches build it: no start-up, the document of the player,
// master tables from text, a save state on the storage folder already set, and the managers
// the scenes and popups reach through it.
#include <memory>

#include "app/Main.h"
#include "app/StatusManager.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "player/Player.h"
#include "system/MyClickManager.h"
#include "system/MySqlLite.h"

namespace testbench {

inline std::shared_ptr<Main> makeBareMain(rt::Player& player, const Pro::Texts& tables) {
    auto main = std::make_shared<Main>(Main::Bare{});
    player.setDocument(main);
    main->pro = std::make_shared<Pro>(main.get());
    main->pro->parseTables(tables);
    main->so = MySqlLite::getLocal("pomla2");
    main->stm = StatusManager::getInstance();
    main->stm->_init();
    main->myClickManager = std::make_shared<MyClickManager>();
    main->soundMaster = std::make_shared<SoundMaster>(main.get());
    main->bitmapDataMaster = std::make_shared<BitmapDataMaster>(main.get());
    main->bitmapDataMaster->_init();
    return main;
}

}  // namespace testbench
