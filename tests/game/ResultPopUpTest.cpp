// The two result popups as authored: in the review layout and at their placed positions, no
// button that shows lies over another at any frame from the buttons' showing on, and the
// game-over words stay on their backdrop.
#include "GamePopupsBench.h"

#include <set>

#include "popups/ClearPop.h"
#include "popups/GameoverPop.h"
#include "clips/p3popups/GameoverLogo.h"

namespace {

using popbench::PlayBench;

constexpr const char* ADMOB = "com.admob.ane";

class ResultPopUpTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p3popups.json", popbench::readAsset("library/p3popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_CLEAR, G::popupClassOf<G::POP_CLEAR, ClearPop>());
        G::registPopupClass(G::POP_GAMEOVER, G::popupClassOf<G::POP_GAMEOVER, GameoverPop>());
    }
    void TearDown() override {
        main->adManager.reset();
        PlayBench::TearDown();
        AdManager::resetClassValues();
    }
    // An ad network with ads; the review check passes only for the placed layout.
    void useAds(bool reviewPassed) {
        rt::Capabilities::setProfile("android");
        rt::ExtensionRegistry::setting(ADMOB, "hasAd", "true");
        AdmobAdvert::resetInstance();
        main->adManager = std::make_shared<AdManager>(main.get(), "127.0.0.1:1", 122, "pomla2", "1.4.0");
        main->adManager->checkOKFlg = reviewPassed ? 1 : 0;
    }
    ResultPopUp& opened(int slot, const std::vector<int>& cards) {
        playStarted(1);
        scene->collectionGetNoVector = cards;
        if (slot == GameScene::POP_CLEAR) scene->openClearPop(1);
        else scene->openGameoverPop();
        return pop<ResultPopUp>(slot);
    }
    void again() {
        leave();
        makeController();
        main->adManager.reset();
        AdManager::resetClassValues();
    }
    rt::Rectangle boundsIn(rt::DisplayObject& part, ResultPopUp& p) const { return part.getBounds(&p); }
};

bool overlap(const rt::Rectangle& a, const rt::Rectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const rt::Rectangle& inner, const rt::Rectangle& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(ResultPopUpTest, NoButtonCoversAnotherInEitherLayoutAndTheGameOverWordsSitOnTheirBackdrop) {
    struct Case {
        const char* name;
        int slot;
        bool placed;
        std::vector<int> cards;
        std::set<std::string> shown;
    };
    const std::set<std::string> all = {"collection_btn", "select_btn", "retry_btn"};
    const std::set<std::string> withHint = {"collection_btn", "hint_btn", "select_btn", "retry_btn"};
    const std::vector<Case> cases = {
        {"clear, review", GameScene::POP_CLEAR, false, {2, 5}, all},
        {"clear, placed", GameScene::POP_CLEAR, true, {2, 5}, all},
        {"game over, review", GameScene::POP_GAMEOVER, false, {2, 5}, withHint},
        {"game over, placed", GameScene::POP_GAMEOVER, true, {2, 5}, withHint},
        {"game over, review, no cards", GameScene::POP_GAMEOVER, false, {}, {"hint_btn", "select_btn", "retry_btn"}},
    };
    stm->dataSceneInitFlg(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useAds(c.placed);
        ResultPopUp& p = opened(c.slot, c.cards);
        ticksUntil([&] { return p.retry_btn->visible(); }, 120);
        EXPECT_EQ(p.sinsaModeFlg, !c.placed);
        // The card button pops in over 32 frames and the logo moves on to its frame 90.
        for (int t = 0; t <= 40; ++t) {
            std::vector<std::pair<std::string, rt::Rectangle>> buttons;
            for (auto& child : p.children()) {
                const std::string& name = child->name();
                if (name.size() > 4 && name.ends_with("_btn") && child->visible())
                    buttons.emplace_back(name, boundsIn(*child, p));
            }
            std::set<std::string> names;
            for (auto& [name, box] : buttons) names.insert(name);
            ASSERT_EQ(names, c.shown) << "tick " << t;
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                        << buttons[i].first << " and " << buttons[j].first << " at tick " << t;
            // The backdrop is not moved by either layout; it is placed for the review layout,
            // the one in force while the review check fails.
            auto* gameover = dynamic_cast<GameoverPop*>(&p);
            if (gameover && !c.placed) {
                rt::Rectangle backdrop = boundsIn(*gameover->title_logo2, p);
                for (auto& word : gameover->title_logo->children()) {
                    if (word->alpha() == 0) continue;
                    EXPECT_TRUE(inside(boundsIn(*word, p), backdrop)) << "a word off the backdrop at tick " << t;
                }
            }
            player->tick();
        }
        again();
    }
}

}  // namespace
