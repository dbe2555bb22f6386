/*
 * Fills one records icon. The constructor looks up the number text and the rarity mark by name;
 * showCard sets both, then adds the picture layers through addPicture. It only adds layers and
 * takes none away.
 */
#include "clips/data/DataIcon.h"

#include <algorithm>
#include <string>

#include "app/Main.h"
#include "clips/p3popups/CollectionCard.h"
#include "display/Bitmap.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "display/TextField.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"

namespace {
const rt::RegisterClass<DataIcon> registration(DataIcon::CLASS_NAME);
}

DataIcon::DataIcon() : rt::MovieClip(std::string(CLASS_NAME)) {
    iconNo_text = child<rt::TextField>("iconNo_text");
    rare_mark = part<rt::MovieClip>("rare_mark");
    if (rare_mark) rare_mark->stop();
    addFrameScript(1, [this] {
        if (iconNo_text) iconNo_text->setMouseEnabled(false);
        setMouseChildren(false);
    });
}

void DataIcon::removeDummy() {
    if (auto* dummy = getChildByName("dummy")) removeChild(dummy);
}

void DataIcon::showCard(Main* main, int n, int rare, bool found) {
    if (iconNo_text) iconNo_text->setText(CollectionCard::numberText(n));
    // Frames count from 1, and the inner max keeps the clamp's bounds in order if the clip reports
    // no frames. On a three-frame mark, rare 5 shows frame 3 and rare 0 shows frame 1.
    if (rare_mark) rare_mark->gotoAndStop(std::clamp(rare, 1, std::max(1, rare_mark->totalFrames())));
    BitmapDataMaster* pictures = main ? main->bitmapDataMaster.get() : nullptr;
    const Pro* pro = main ? main->pro.get() : nullptr;
    // The number and mark are already set by now, so only the picture is left out.
    if (!pictures || !pro) return;
    if (found) {
        addPicture(pictures->getDataIcon(pro->getCollectionStageNo(n), pro->getCollectionStageIndex(n)), CARD_SCALE);
        // Added after the card so that the frame is drawn over it.
        addPicture(pictures->getDataIconWaku(rare), 1);
    } else if (rare == Pro::COLLECTION_RARE_3) {
        if (rt::Library::instance().has(KIRA_SYMBOL)) addChild(rt::Library::instance().create(KIRA_SYMBOL));
    } else {
        addPicture(pictures->getDataIconNone(rare), 1);
    }
}

void DataIcon::addPicture(const std::shared_ptr<rt::BitmapData>& data, double scale) {
    if (!data) return;
    auto bitmap = std::make_shared<rt::Bitmap>(data, true);
    bitmap->setScaleX(scale);
    bitmap->setScaleY(scale);
    // Centres the scaled picture on the icon's origin: a width of 100 at 0.56 gives x = -28.
    bitmap->setX(-data->width() * scale / 2);
    bitmap->setY(-data->height() * scale / 2);
    addChild(bitmap);
}
