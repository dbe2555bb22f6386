#pragma once
// The process-wide state of the platform's services and of the game, put back to a fresh
// start between tests that build the application or parts of it.
#include "app/Main.h"
#include "app/StatusManager.h"
#include "core/PlatformQueue.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/NativeApplication.h"
#include "device/RemoteNotifier.h"
#include "lib/VideoRewardsPlus.h"
#include "player/AutomationRoots.h"
#include "storage/File.h"
#include "storage/SharedObject.h"
#include "system/AdManager.h"
#include "system/MainShori.h"
#include "system/MySqlLite.h"
#include "system/ZrPushIOS.h"

namespace testbench {

// Save files, folders, native sides, the lifecycle and the device profile.
inline void resetServiceGlobals() {
    ZrPushIOS::releaseAll();
    rt::RemoteNotifier::reset();
    MySqlLite::forgetAll();
    rt::SharedObject::forgetAll();
    rt::File::resetSettings();
    rt::ExtensionRegistry::reset();
    rt::NativeApplication::reset();
    rt::Capabilities::reset();
}

// Those, and the game's own singletons and class values, the automation roots and what the
// platform still had queued.
inline void resetGameGlobals() {
    resetServiceGlobals();
    rt::AutomationRoots::instance().clear();
    rt::PlatformQueue::instance().clear();
    StatusManager::forgetInstance();
    VideoRewardsPlus::resetInstance();
    MainShori::resetState();
    AdManager::resetClassValues();
    Main::show_cross = false;
}

}  // namespace testbench
