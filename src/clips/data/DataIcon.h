#pragma once
// One card icon of a records page: the card's number, its rarity mark, and the picture the
// records scene puts on top (the card in its rarity frame, the blank of its rarity, or the
// sparkle of a rare card not yet found). The icon is tapped as a whole, so its parts take no
// pointer input and the tap's target is the icon itself.
#include <memory>

#include "display/BitmapData.h"
#include "display/MovieClip.h"

class Main;
namespace rt {
class TextField;
}

class DataIcon : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.data.DataIcon";
    static constexpr const char* KIRA_SYMBOL = "IconKira_Anime";
    static constexpr double CARD_SCALE = 0.56;

    DataIcon();

    // Removes the editor's placeholder picture.
    void removeDummy();
    // Card n with its rarity; `found` shows its picture in the rarity frame, else the blank
    // of the rarity (the sparkle for the highest).
    void showCard(Main* main, int n, int rare, bool found);

    rt::TextField* iconNo_text = nullptr;
    rt::MovieClip* rare_mark = nullptr;

private:
    void addPicture(const std::shared_ptr<rt::BitmapData>& data, double scale);
};
