/*
 * Draws the first card of a list on a button, with its frame on top and the size of the whole list
 * as a number. An empty list or a button without `_in` leaves everything as it was.
 */
#include "popups/FirstCardButton.h"

#include "app/Main.h"
#include "display/Bitmap.h"
#include "display/TextField.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"

void FirstCardButton::show(Main& main, rt::MovieClip& button, const std::vector<int>& cards) {
    auto* in = button.part<rt::MovieClip>("_in");
    if (!in || cards.empty()) return;
    const int cardNo = cards.front();
    // Emptied first, so repeated calls do not pile up pictures.
    if (auto* icon_mc = in->part<rt::MovieClip>("icon_mc")) {
        while (icon_mc->numChildren() > 0) icon_mc->removeChildAt(0);
        const Pro* pro = main.pro.get();
        BitmapDataMaster* pictures = main.bitmapDataMaster.get();
        if (pro && pictures) {
            auto card = pictures->getDataIcon(pro->getCollectionStageNo(cardNo), pro->getCollectionStageIndex(cardNo));
            if (card) {
                auto b = std::make_shared<rt::Bitmap>(card, true);
                b->setScaleX(CARD_SCALE);
                b->setScaleY(CARD_SCALE);
                // Scaling works from the top left corner, so the shift is half the scaled width:
                // 100 pixels at a scale of 0.5 would give -25.
                b->setX(-card->width() * CARD_SCALE / 2);
                b->setY(-card->height() * CARD_SCALE / 2);
                icon_mc->addChild(b);
            }
            // Added after the card to lie above it, and centred at its own unscaled size. It
            // appears even when the card picture is absent.
            if (auto frame = pictures->getDataIconWaku(pro->getCollectionRare(cardNo))) {
                auto b = std::make_shared<rt::Bitmap>(frame, true);
                b->setX(-frame->width() / 2.0);
                b->setY(-frame->height() / 2.0);
                icon_mc->addChild(b);
            }
        }
    }
    if (auto* cardNum = in->part<rt::MovieClip>("cardNum_mc"))
        if (auto* t = cardNum->child<rt::TextField>("num_text")) t->setText(std::to_string(cards.size()));
}
