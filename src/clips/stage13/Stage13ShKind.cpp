/*
 * Hooks two frames of the clip: the first turns on the child coin_mc, the second plays a sound and
 * runs eff_mc. Both first ask the hosting stage through its isCoinGet script, and a true answer
 * leaves sound and children untouched.
 */
#include "clips/stage13/Stage13ShKind.h"

#include <string>

#include "display/ClassRegistry.h"
#include "display/ScriptHost.h"
#include "display/ScriptSound.h"

namespace {
const rt::RegisterClass<Stage13ShKind> registration("stage13.ShKind");
const char* const COIN_CHECK = "isCoinGet";
}  // namespace

Stage13ShKind::Stage13ShKind() : rt::MovieClip(std::string("stage13.ShKind")) {
    addFrameScript(FRAME_COIN, [this] { showCoin(); });
    addFrameScript(FRAME_GLINT, [this] { glintCoin(); });
}

// With no stage to ask, the coin counts as taken: nothing shows.
bool Stage13ShKind::coinLeftTheBag() {
    rt::ScriptHost* stage = rt::ScriptHost::hostOf(*this, COIN_CHECK);
    return !stage || stage->checkScript(COIN_CHECK, {});
}

void Stage13ShKind::showCoin() {
    if (coinLeftTheBag()) return;
    if (rt::DisplayObject* coin = getChildByName("coin_mc")) coin->setVisible(true);
}

void Stage13ShKind::glintCoin() {
    if (coinLeftTheBag()) return;
    rt::ScriptSound::play("SE_Coin5");
    // A missing child, or one that is not a MovieClip, gives null here, and then only the sound
    // plays.
    if (auto* eff = dynamic_cast<rt::MovieClip*>(getChildByName("eff_mc"))) {
        eff->setVisible(true);
        eff->gotoAndPlay(2);
    }
}
