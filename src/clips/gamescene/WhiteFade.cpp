/*
 * Ties four frames of the fade to calls on the play scene: the fade-out starts at 2 and ends at
 * 29, the fade-in runs from 30 to 57.
 */
#include "clips/gamescene/WhiteFade.h"

#include <string>

#include "play/GameScene.h"
#include "display/ClassRegistry.h"
#include "display/DisplayObjectContainer.h"

namespace {
const rt::RegisterClass<WhiteFade> registration(WhiteFade::CLASS_NAME);
}

WhiteFade::WhiteFade() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { rest(); });
    addFrameScript(FRAME_START_FADEOUT, [this] {
        // Undoes the hiding done by `rest` on frame 1; without it the whole fade would run unseen.
        setVisible(true);
        if (GameScene* s = owner()) s->call_startFadeout();
    });
    addFrameScript(FRAME_END_FADEOUT, [this] {
        if (GameScene* s = owner()) s->call_endFadeout();
    });
    addFrameScript(FRAME_START_FADEIN, [this] {
        if (GameScene* s = owner()) s->call_startFadein();
    });
    addFrameScript(FRAME_END_FADEIN, [this] {
        if (GameScene* s = owner()) s->call_endFadein();
    });
}

void WhiteFade::rest() {
    stop();
    setVisible(false);
}

// Searches at each call and at any depth; with no scene above, the fade still plays but tells
// nobody.
GameScene* WhiteFade::owner() const {
    for (rt::DisplayObject* p = parent(); p; p = p->parent())
        if (auto* scene = dynamic_cast<GameScene*>(p)) return scene;
    return nullptr;
}
