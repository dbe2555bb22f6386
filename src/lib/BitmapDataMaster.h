#pragma once
// The one place where the names of the item, stage and card pictures are built and the
// pictures made. Every picture is made once and shared by all its users for the whole run:
// users show it through bitmaps of their own and neither change nor dispose of it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/BitmapData.h"

class Main;
class Pro;

class BitmapDataMaster {
public:
    using Picture = std::shared_ptr<rt::BitmapData>;

    static constexpr int CACHE_BD_NUM = 31;
    static constexpr const char* TWEET_ICON_NAME = "IMG_Tweet";

    // Keeps the application object and its master tables (built before this); makes nothing.
    explicit BitmapDataMaster(Main* main);

    // Checks that the library holds every picture the tables name (a Pro::TableError naming
    // the table row otherwise), then makes the item icons, the stage pictures, the tweet
    // picture and, rarity by rarity, the card placeholder and the card frame.
    void _init();

    // Null when the entry is empty (or the number names none).
    Picture getItemIcon(int itemNo) const;
    Picture getStageIcon(int selectNo) const;
    Picture getTweetIcon() const { return tweetIcon_; }
    // A rarity outside 1 to 3 picks the rarity-1 picture.
    Picture getDataIconNone(int rare) const;
    Picture getDataIconWaku(int rare) const;
    // The picture of a card by its custom stage number and its index within the stage, made
    // on the first request; null for a negative number or a stage beyond the tables.
    Picture getDataIcon(int stage, int index);
    // A picture of its own by library name, kept among the 31 most recently asked for (the
    // least recent is disposed of); null when the library has no such picture.
    Picture getBitmapData(const std::string& name);

    // The library names.
    static std::string itemIconName(const std::string& itemName) { return "IMG_ICON_" + itemName; }
    static std::string stageIconName(int selectNo) { return "IMG_StageIcon" + std::to_string(selectNo); }
    static std::string dataIconNoneName(int rareIndex) { return "IMG_DataIconNone" + std::to_string(rareIndex); }
    static std::string dataIconWakuName(int rareIndex) { return "IMG_DataIconWaku" + std::to_string(rareIndex); }
    static std::string dataIconName(int stage, int index) {
        return "IMG_ZUKAN_" + std::to_string(stage + 1) + "_" + std::to_string(index + 1);
    }

private:
    static int rareIndex(int rare);
    static Picture make(const std::string& name);
    void checkPictures() const;

    Main* main_;
    Pro* pro_;
    std::vector<Picture> itemIcons_;
    std::vector<Picture> stageIcons_;
    Picture tweetIcon_;
    std::vector<Picture> dataIconNone_;
    std::vector<Picture> dataIconWaku_;
    std::vector<std::vector<Picture>> dataIcons_;  // by custom stage number, then card index
    std::vector<std::pair<std::string, Picture>> cache_;  // least recent first
};
