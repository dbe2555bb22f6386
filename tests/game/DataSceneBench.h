#pragma once
// The records screen as the scene controller runs it, over the real title: the play-scene
// bench's application object and services, the ad manager on the stand-in ad network (its
// videos short), a card table chosen by each test with a picture for every card, and the
// title, records, viewer and video popup symbols of the game's own library.
#include <string>
#include <vector>

#include "popups/AdMovieFailPop.h"
#include "popups/AdMovieHelpPop.h"
#include "records/CollectionHintPop.h"
#include "popups/CollectionPop.h"
#include "records/DataScene.h"
#include "GamePopupsBench.h"
#include "title/TitleHeader.h"
#include "title/TitleScene.h"
#include "clips/p3popups/CollectionCard.h"
#include "clips/data/DataHeader.h"
#include "clips/data/DataIcon.h"
#include "clips/data/DataPanel.h"

namespace databench {

constexpr const char* ADMOB = "com.admob.ane";

// A card of the table: its stage's custom number, its rarity and its hint.
struct Card {
    int stage;
    int rare;
    std::string hint = "hint";
};

class DataBench : public popbench::PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        for (const char* file : {"p3popups.json", "title.json", "p4popups.json", "data.json"})
            rt::Library::instance().loadText(file, popbench::readAsset(std::string("library/") + file));
        rt::ExtensionRegistry::setting(ADMOB, "showMs", "100");
        main->adManager = std::make_shared<AdManager>(main.get(), "127.0.0.1:1", 122, "pomla2", "1.4.0");
        main->videoRewards = VideoRewardsPlus::getInstance();
        main->videoRewards->main = main.get();
        TitleScene::autoIn = false;
        sc->firstLoadFlg = 1;  // the bench's data stands in for the start-up's
        sc->registScence(TitleScene::CLASS_NAME, [] { return rt::make<TitleScene>(); });
        sc->registScence(DataScene::CLASS_NAME, [] { return rt::make<DataScene>(); });
        ticks(1);  // the first video has loaded
    }
    void TearDown() override {
        // The controller is dropped first: its scenes go with it, before the services.
        if (sc) sc->toScene(TitleScene::CLASS_NAME);
        sc.reset();
        main->sceneController.reset();
        for (auto& child : main->childrenSnapshot())
            if (dynamic_cast<IFScene*>(child.get())) main->removeChild(child.get());
        TitleScene::autoIn = false;
        PlayBench::TearDown();
    }

    // `n` cards of stage 40 (select position 0), rarities 1, 2, 3 in turn.
    void useCards(int n) {
        std::vector<Card> cards;
        for (int i = 0; i < n; ++i) cards.push_back({40, 1 + i % 3});
        useCards(cards);
    }
    void useCards(const std::vector<Card>& cards) {
        std::vector<std::string> rows;
        for (const Card& c : cards)
            rows.push_back(std::to_string(c.stage) + ",札," + std::to_string(c.rare) + ",0," + c.hint);
        Pro::Texts texts = popbench::tables();
        texts.collectionTable = popbench::rows(rows);
        main->pro->parseTables(texts);
        const std::string file = "cards" + std::to_string(cardFiles++);
        std::string pictures = R"({ "symbols": { ")" + file + R"(": { "frames": 1 })";
        for (int n = 0; n < main->pro->COLLECTION_NUM(); ++n) {
            std::string name = BitmapDataMaster::dataIconName(main->pro->getCollectionStageNo(n),
                                                              main->pro->getCollectionStageIndex(n));
            if (!rt::Library::instance().has(name)) pictures += popbench::picture(name, 20, 20);
        }
        rt::Library::instance().loadText(file + ".json", pictures + "} }");
        main->bitmapDataMaster = std::make_shared<BitmapDataMaster>(main.get());
        main->bitmapDataMaster->_init();
    }

    // The title in select mode, as the player reaches it.
    TitleScene& toTitle() {
        sc->toScene(TitleScene::CLASS_NAME);
        ticksUntil([&] { return dynamic_cast<TitleScene*>(sc->getStartScene()) != nullptr; }, 200);
        auto* t = dynamic_cast<TitleScene*>(sc->getStartScene());
        t->autoGoInGame();
        return *t;
    }
    // The records screen stacked over the title and started.
    DataScene& toRecords() {
        TitleScene& t = toTitle();
        t.toDataScene();
        ticksUntil([&] { return dynamic_cast<DataScene*>(sc->getStartScene()) != nullptr; }, 200);
        return records();
    }
    DataScene& records() const { return *dynamic_cast<DataScene*>(sc->getStartScene()); }
    // The records screen once its parts have slid in.
    DataScene& settledRecords() { return settle(toRecords()); }
    DataScene& settle(DataScene& d) {
        ticksUntil([&] { return d.panelOpenedFlg && d.nextBtnOpenedFlg && d.prevBtnOpenedFlg; }, 100);
        return d;
    }

    int cardFiles = 0;
};

}  // namespace databench
