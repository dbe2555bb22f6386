#pragma once
// One stage of the whole game in play, for the stages' scenario tests: the run started on the
// stage, the stage as its own class, and the questions and moves every such test asks of it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "core/Value.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace scenario {

template <class S>
struct StagePlay {
    GameRun run;
    S* stage = nullptr;

    explicit StagePlay(int selectNo) {
        run.startStage(selectNo);
        stage = &run.stage<S>();
    }

    int item(const std::string& name) const { return stage->pro->getItemNo(rt::Value(name)); }
    int held(const std::string& name) {
        const auto& v = run.gameScene()->itemCtrl->itemVector;
        return int(std::count(v.begin(), v.end(), std::uint32_t(item(name))));
    }
    int heldCount() { return int(run.gameScene()->itemCtrl->itemVector.size()); }
    bool decided() const {
        auto any = [](const std::vector<bool>& v) { return std::find(v.begin(), v.end(), true) != v.end(); };
        return any(stage->toClearFlg) || any(stage->toGameOverFlg);
    }
    bool arrowsShown() { return run.gameScene()->left_btn->visible() || run.gameScene()->right_btn->visible(); }

    // The stage acts on the press.
    void press(const std::string& path) { run.run("press @stage." + path + "\nrelease"); }
    // A pick-up that opens the item popup, closed again.
    void take(const std::string& path) { run.run("press @stage." + path + "\nrelease\n" + CLOSE_ITEM_POPUP); }
    void drop(const std::string& itemName, const std::string& path) {
        run.run("drop " + itemName + " @stage." + path + "\nwait 1");
    }
};

}  // namespace scenario
