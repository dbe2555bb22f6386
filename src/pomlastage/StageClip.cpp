/*
 * Gives timeline clips several scripts per frame and builds the common patterns from them. The
 * pattern helpers go through scriptAt(), which keeps the lists that a frame's single registered
 * function runs.
 */
#include "pomlastage/StageClip.h"

#include <utility>

#include "app/Main.h"
#include "display/DisplayObjectContainer.h"
#include "lib/SoundMaster.h"

StageClip::StageClip(const std::string& className) : rt::MovieClip(className) {}

void StageClip::scriptAt(int frame, std::function<void()> fn) {
    auto& list = scripts_[frame];
    list.push_back(std::move(fn));
    // The function registered for the first script looks the list up when the frame runs, so later
    // ones need only be appended.
    if (list.size() > 1) return;
    addFrameScript(frame, [this, frame] {
        // Copied: a script may add scripts, or remove the clip, while it runs.
        auto run = scripts_[frame];
        for (auto& script : run) script();
    });
}

void StageClip::startsHidden() {
    scriptAt(1, [this] {
        stop();
        setMouseEnabled(false);
        setMouseChildren(false);
        setVisible(false);
    });
    // Frame 2 restores visibility alone; the mouse settings from frame 1 stay off.
    scriptAt(2, [this] { setVisible(true); });
}

void StageClip::stopsAtFirst() {
    scriptAt(1, [this] { stop(); });
}

void StageClip::stopsAtFirstNoTaps() {
    scriptAt(1, [this] {
        stop();
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

void StageClip::stopAt(int frame) {
    scriptAt(frame, [this] { stop(); });
}

void StageClip::loopAt(int frame) {
    // Frame 2 skips the stop that the start patterns put on frame 1.
    scriptAt(frame, [this] { gotoAndPlay(2); });
}

void StageClip::soundAt(int frame, const std::string& seId) {
    scriptAt(frame, [seId] {
        Main* main = Main::getInstance();
        if (main && main->soundMaster) main->soundMaster->playSE(seId);
    });
}
