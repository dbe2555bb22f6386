#pragma once
// The result popups' card button: the first new card's picture at 0.56 in its rarity frame,
// and the number of new cards.
#include <vector>

#include "display/MovieClip.h"

class Main;

class FirstCardButton {
public:
    static constexpr double CARD_SCALE = 0.56;
    // Fills `button`'s inner clip for the first card of `cards` (not empty).
    static void show(Main& main, rt::MovieClip& button, const std::vector<int>& cards);
};
