/*
 * Fills a card's face from the tables in `Pro` and the pictures in `BitmapDataMaster`. `_set`
 * writes number, title, marks and background into named children, skipping those that are missing,
 * and then puts the picture into `icon`. The bitmap is made once and given new data on later
 * calls, so one card can show different numbers in turn.
 */
#include "clips/p3popups/CollectionCard.h"

#include <cstdio>

#include "app/Main.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"

namespace {
const rt::RegisterClass<CollectionCard> registration(CollectionCard::CLASS_NAME);

const char* typeLabel(int type) {
    switch (type) {
        case Pro::COLLECTION_TYPE_GAMEOVER: return "FRAME_GAMEOVER";
        case Pro::COLLECTION_TYPE_CLEAR: return "FRAME_CLEAR";
        default: return "FRAME_ITEM";
    }
}
const char* rareLabel(int rare) {
    switch (rare) {
        case Pro::COLLECTION_RARE_2: return "FRAME_RARE2";
        case Pro::COLLECTION_RARE_3: return "FRAME_RARE3";
        default: return "FRAME_RARE1";
    }
}
}  // namespace

CollectionCard::CollectionCard() : rt::MovieClip(std::string(CLASS_NAME)) {
    // Empties `icon` of its authored content, so that it holds nothing but the picture `_set`
    // adds.
    if (auto* icon = part<rt::MovieClip>("icon"))
        while (icon->numChildren() > 0) icon->removeChildAt(0);
    addFrameScript(1, [this] {
        setMouseEnabled(false);
        setMouseChildren(false);
        stop();
    });
}

std::string CollectionCard::numberText(int no) {
    char digits[16];
    // Numbers count from 0: 0 gives "No.001", 99 gives "No.100" and 999 gives "No.1000", since the
    // width pads but does not cut.
    std::snprintf(digits, sizeof digits, "%03d", no + 1);
    return std::string("No.") + digits;
}

void CollectionCard::_set(Main* main, int no) {
    // Kept even when the tables are absent and nothing is drawn.
    number_ = no;
    const Pro* pro = main ? main->pro.get() : nullptr;
    if (!pro) return;
    if (auto* t = child<rt::TextField>("no_text")) t->setText(numberText(no));
    if (auto* t = child<rt::TextField>("title_text")) t->setText(pro->getCollectionTitle(no));
    if (auto* m = part<rt::MovieClip>("type_mark")) m->gotoAndStop(typeLabel(pro->getCollectionType(no)));
    const int rare = pro->getCollectionRare(no);
    // Here the rarity itself is the frame number, while the background below goes by label.
    if (auto* m = part<rt::MovieClip>("rare_mark")) m->gotoAndStop(rare);
    if (auto* m = part<rt::MovieClip>("haikei")) m->gotoAndStop(rareLabel(rare));
    auto* icon = part<rt::MovieClip>("icon");
    BitmapDataMaster* pictures = main->bitmapDataMaster.get();
    if (!icon || !pictures) return;
    auto data = pictures->getDataIcon(pro->getCollectionStageNo(no), pro->getCollectionStageIndex(no));
    if (!picture_) {
        picture_ = std::make_shared<rt::Bitmap>(data, true);
        if (data) {
            // Centres the picture on the origin of `icon`: a width of 100 gives x = -50.
            picture_->setX(-data->width() / 2.0);
            picture_->setY(-data->height() / 2.0);
        }
        icon->addChild(picture_);
    } else {
        picture_->setBitmapData(data);
    }
}
