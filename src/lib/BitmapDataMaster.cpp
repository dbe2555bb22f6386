/*
 * Supplies the game's pictures by table number instead of by library name. Calling _init first
 * compares the master tables with the library and then makes the small fixed sets (items, stages,
 * share picture, rarity placeholders and frames), so the tables have to be parsed before it runs.
 * Card pictures are left until getDataIcon is first asked for them, and are then kept in a grid by
 * stage and index. A separate cache, used by getBitmapData alone, hands out copies under any
 * library name and disposes of the oldest.
 */
#include "lib/BitmapDataMaster.h"

#include <algorithm>

#include "app/Main.h"
#include "display/Library.h"
#include "lib/Pro.h"

namespace {

std::string rowText(int row) { return " row " + std::to_string(row) + " (line " + std::to_string(row + 1) + ")"; }

}  // namespace

// Takes the raw table pointer once, so main->pro must already be set here and must outlive this
// object.
BitmapDataMaster::BitmapDataMaster(Main* main) : main_(main), pro_(main->pro.get()) {}

BitmapDataMaster::Picture BitmapDataMaster::make(const std::string& name) {
    return rt::Library::instance().bitmapData(name);
}

// Turns a rarity into a vector index: 1 gives 0 and 3 gives 2, while 0 or 7 falls back to 0.
int BitmapDataMaster::rareIndex(int rare) {
    return (rare >= Pro::COLLECTION_RARE_1 && rare <= Pro::COLLECTION_RARE_3) ? rare - 1 : 0;
}

// A missing picture would otherwise surface only when some screen first asks for it, and for
// a card perhaps never in testing; naming the table row makes the broken asset easy to find.
void BitmapDataMaster::checkPictures() const {
    auto require = [](const std::string& name, const std::string& where) {
        if (!rt::Library::instance().hasPicture(name)) throw Pro::TableError(where + ": the library has no picture \"" + name + "\"");
    };
    for (int i = 0; i < pro_->ITEM_NUM(); ++i)
        require(itemIconName(pro_->getItemName(i)),
                "ItemTable" + rowText(pro_->itemRow(i)) + ", item \"" + pro_->getItemName(i) + "\"");
    for (int n = 0; n < pro_->STAGE_NUM(); ++n) require(stageIconName(n), "StageCustomTable" + rowText(n));
    require(TWEET_ICON_NAME, "the share picture");
    for (int r = 0; r < Pro::COLLECTION_RARE_NUM; ++r) {
        require(dataIconNoneName(r), "rarity " + std::to_string(r + 1));
        require(dataIconWakuName(r), "rarity " + std::to_string(r + 1));
    }
    for (int k = 0; k < pro_->COLLECTION_NUM(); ++k)
        if (pro_->getCollectionStageNo(k) >= 0)  // an empty row holds no card
            require(dataIconName(pro_->getCollectionStageNo(k), pro_->getCollectionStageIndex(k)), "CollectionTable" + rowText(k));
}

// The check comes first, so a missing picture throws before a list is touched. The lists are
// cleared and refilled in table order, which keeps each position equal to the item, stage or
// rarity index used by the getters.
void BitmapDataMaster::_init() {
    checkPictures();
    itemIcons_.clear();
    for (int i = 0; i < pro_->ITEM_NUM(); ++i) itemIcons_.push_back(make(itemIconName(pro_->getItemName(i))));
    stageIcons_.clear();
    for (int n = 0; n < pro_->STAGE_NUM(); ++n) stageIcons_.push_back(make(stageIconName(n)));
    tweetIcon_ = make(TWEET_ICON_NAME);
    dataIconNone_.clear();
    dataIconWaku_.clear();
    for (int r = 0; r < Pro::COLLECTION_RARE_NUM; ++r) {
        dataIconNone_.push_back(make(dataIconNoneName(r)));
        dataIconWaku_.push_back(make(dataIconWakuName(r)));
    }
}

BitmapDataMaster::Picture BitmapDataMaster::getItemIcon(int itemNo) const {
    return (itemNo >= 0 && itemNo < int(itemIcons_.size())) ? itemIcons_[std::size_t(itemNo)] : nullptr;
}

BitmapDataMaster::Picture BitmapDataMaster::getStageIcon(int selectNo) const {
    return (selectNo >= 0 && selectNo < int(stageIcons_.size())) ? stageIcons_[std::size_t(selectNo)] : nullptr;
}

BitmapDataMaster::Picture BitmapDataMaster::getDataIconNone(int rare) const {
    std::size_t r = std::size_t(rareIndex(rare));
    // The index is always 0 to 2, but the list is still empty before _init has run; that case
    // answers null.
    return r < dataIconNone_.size() ? dataIconNone_[r] : nullptr;
}

BitmapDataMaster::Picture BitmapDataMaster::getDataIconWaku(int rare) const {
    std::size_t r = std::size_t(rareIndex(rare));
    return r < dataIconWaku_.size() ? dataIconWaku_[r] : nullptr;
}

BitmapDataMaster::Picture BitmapDataMaster::getDataIcon(int stage, int index) {
    // The outer list gets its size on the first request, from the stage count at that moment, so
    // the tables must be parsed by then.
    if (dataIcons_.empty()) dataIcons_.resize(std::size_t(pro_->STAGE_NUM()));
    if (stage < 0 || stage >= int(dataIcons_.size()) || index < 0) return nullptr;
    auto& row = dataIcons_[std::size_t(stage)];
    // The row grows to fit the index. Asking for stage 2, index 4 widens that row to 5 null
    // entries, then fills the last with IMG_ZUKAN_3_5.
    if (int(row.size()) <= index) row.resize(std::size_t(index) + 1);
    auto& entry = row[std::size_t(index)];
    if (!entry) entry = make(dataIconName(stage, index));
    return entry;
}

// Nothing in the game asks for pictures this way. Because the cache disposes of what it
// drops, it hands out copies of its own and never the library's shared pictures.
BitmapDataMaster::Picture BitmapDataMaster::getBitmapData(const std::string& name) {
    auto hit = std::find_if(cache_.begin(), cache_.end(), [&](auto& e) { return e.first == name; });
    if (hit != cache_.end()) {
        // A hit is moved to the back, which keeps the list ordered from least to most recently
        // used.
        auto entry = std::move(*hit);
        cache_.erase(hit);
        cache_.push_back(std::move(entry));
        return cache_.back().second;
    }
    if (!rt::Library::instance().hasPicture(name)) return nullptr;
    Picture shared = make(name);
    auto own = std::make_shared<rt::BitmapData>(shared->width(), shared->height(), shared->transparent(), 0);
    own->copyPixels(*shared, shared->rect(), {0, 0});
    cache_.emplace_back(name, own);
    // The 32nd different name makes the size 32, above 31, so the front entry is disposed of and
    // dropped. The new picture sits at the back and is not the one to go.
    if (int(cache_.size()) > CACHE_BD_NUM) {
        cache_.front().second->dispose();
        cache_.erase(cache_.begin());
    }
    return own;
}
