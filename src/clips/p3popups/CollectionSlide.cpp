/*
 * Gives an ordinary movie clip its hide and show rules from outside, through frame scripts.
 */
#include "clips/p3popups/CollectionSlide.h"

#include "clips/p3popups/CollectionCard.h"

namespace {
void frameOne(rt::MovieClip& clip) {
    clip.setVisible(false);
    clip.setMouseEnabled(false);
    clip.setMouseChildren(false);
    clip.stop();
}
}  // namespace

void CollectionSlide::bind(rt::MovieClip& clip) {
    rt::MovieClip* c = &clip;
    clip.addFrameScript(1, [c] { frameOne(*c); });
    clip.addFrameScript(2, [c] { c->setVisible(true); });
    // Applied at once too, so the clip is hidden without waiting for its frame-1 script.
    frameOne(clip);
}

CollectionCard* CollectionSlide::card(rt::MovieClip& clip) { return clip.part<CollectionCard>("_in"); }
