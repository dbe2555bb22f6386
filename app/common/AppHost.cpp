/*
 * Starts and shuts down the application around one player. start() puts the process-wide services
 * in order, reads the settings, fills the libraries, builds the player from the checked frame rate
 * and ends by creating the document. Most of the state it touches lives in singletons and statics,
 * so two hosts in one process would share it. player() dereferences a pointer that stays null
 * until start() has built the player.
 */
#include "app/common/AppHost.h"

#include <cstdlib>
#include <stdexcept>

#include "core/Random.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "device/sides/StandInSides.h"
#include "storage/File.h"
#include "storage/SharedObject.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "media/SoundLibrary.h"
#include "media/SoundMixer.h"
#include "net/URLLoader.h"
#include "render/TextLayout.h"
#include "trace/Trace.h"

namespace app {

AppHost::AppHost(AppOptions options) : options_(std::move(options)) {
    if (options_.appDir.empty()) options_.appDir = defaultAppDir();
}

// Also runs after a failed start(), when player_ may still be null. The trace file closes last, so
// that lines written while the player is torn down can still reach it.
AppHost::~AppHost() {
    rt::SharedObject::flushAll();
    rt::SoundMixer::reset();
    player_.reset();
    rt::Trace::instance().closeFile();
}

std::filesystem::path AppHost::defaultAppDir() {
    // A variable that is set but empty counts as unset, and the path built into the program is
    // used.
    if (const char* env = std::getenv("PIPORAKKA_APP_DIR"); env && *env) return env;
    return PIPORAKKA_APP_DIR;
}

void AppHost::loadSettings() {
    settings_ = AppSettings::read(assetsDir() / "settings.json");
    rt::URLLoader::setAllowRemoteHosts(settings_.allowRemoteHosts);
}

void AppHost::createDocument() {
    // The document given in the options wins over the one in the settings; the error names the
    // settings field in either case.
    std::string name = options_.document.empty() ? settings_.document : options_.document;
    std::string field = (assetsDir() / "settings.json").string() + ": field document: ";
    if (name.empty()) throw std::runtime_error(field + "names no document class");
    std::shared_ptr<rt::DisplayObject> doc;
    // A registered class hides a library symbol of the same name.
    if (rt::ClassRegistry::instance().has(name)) doc = rt::ClassRegistry::instance().create(name);
    else if (rt::Library::instance().has(name)) doc = rt::Library::instance().create(name);
    else throw std::runtime_error(field + "\"" + name + "\" is neither a registered class nor a symbol");
    player_->setDocument(doc);
}

void AppHost::start() {
    if (!options_.tracePath.empty() && !rt::Trace::instance().openFile(options_.tracePath))
        throw std::runtime_error(options_.tracePath + ": the trace file cannot be written");
    // Before anything is built: pages laid out at start-up (the store's error pages) must
    // measure their text as it will be drawn, and no renderer exists yet.
    rt::installTextLayout();
    rt::Random::instance().seed(options_.seed);
    rt::Capabilities::setProfile(options_.profile);
    rt::File::setAppFolder(options_.appDir);
    if (!options_.dataDir.empty()) rt::File::setStorageFolder(options_.dataDir);
    // Must come before the player is made, which takes its frame rate from here.
    loadSettings();
    auto& library = rt::Library::instance();
    // Both libraries are singletons, so what an earlier start loaded is dropped first.
    library.clear();
    library.loadFolder(assetsDir() / "library");
    library.checkClasses();
    rt::SoundLibrary::instance().clear();
    rt::SoundLibrary::instance().loadFile(assetsDir() / "sounds.json");
    std::unique_ptr<rt::Clock> clock;
    if (options_.virtualClock) clock = std::make_unique<rt::VirtualClock>();
    else clock = std::make_unique<rt::RealClock>();
    player_ = std::make_unique<rt::Player>(std::move(clock), 640, 1120, settings_.frameRate);
    player_->stage().fullScreenWidth = rt::Capabilities::screenResolutionX();
    player_->stage().fullScreenHeight = rt::Capabilities::screenResolutionY();
    // The native sides of the extensions are the platform's; they exist before the game asks.
    rt::registerStandInSides();
    rt::applyStandInSettings(settings_.native);
    // Needs player_, and the filled library to look the name up in.
    createDocument();
}

}  // namespace app
