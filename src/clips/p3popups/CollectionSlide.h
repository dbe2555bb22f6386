#pragma once
// The frame rules of the card viewer's four slide clips, whose motions differ and so are four
// symbols of no class of their own: hidden and stopped on frame 1, shown from frame 2; each
// timeline carries a card (`_in`) in or out and comes back to frame 1.
#include "display/MovieClip.h"

class CollectionCard;

class CollectionSlide {
public:
    // Gives `clip` the frame rules and puts it in its frame-1 state now.
    static void bind(rt::MovieClip& clip);
    static CollectionCard* card(rt::MovieClip& clip);
};
