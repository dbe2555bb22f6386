#pragma once
// What every comic stage shares: the references it keeps, the decision arrays and the one end
// event, the frame, drop and tap prologues, and the helpers of the character state setters.
//
// A stage decides an ending once (toGameOver / toClear), plays its staging, and when the last
// clip of that staging calls back it ends with gameover() / clear(), which sends the end event
// exactly once. From the decision on, taps and drops are refused; from the end on, frames too.
//
// How a stage uses it:
//  - Constructor: first hostScripts, the calls and checks of its clips' frame scripts
//    (assets/SCRIPTS.md). Then pass the class name and the two ending counts, give each ending
//    its cards (setDecisionCards), find the named children (need; a numbered group with
//    needGroup) and the items it uses (needItem), read and remove editor markers (takeMarker),
//    hide what is not shown at first. No taps here.
//  - _start: scene->setItemCtrl(), then the taps: addTap (on press, no darkening), addButton
//    (on press, darkens as the registry's buttons do), addTapUp (on release without rolling
//    out; removeTap drops one), addGroupTap (one handler for a tagged group; a second tag
//    goes through myClickManager->setKeySUB / getKeySUB), then each character's first state
//    through its setter. Handlers are guarded by the decision unless `guarded` is false.
//  - play_loop: `if (isEnded()) return;` first. Stages 24 to 29 then take their start step
//    once the intro has gone: `if (stageStartStep()) { ... }`; stages 0 to 23 start at once.
//    A staging counter runs with startStaging / stagingStep.
//  - useItem: `auto p = dropPrologue(x, y); if (!p) return false;`, then the rules in order,
//    each testing the item (itemNo("NAME")) and the place: hits (own bounds at the position,
//    hidden targets too) or, where a stage tests what is on screen, hitsBox.
//  - Endings: toGameOver(i) / toClear(i) decide and report the cards (onDecided for what every
//    decision brings, such as locking the pages); gameover() / clear() end.
//  - Setters: hideClips / hideAndStop, then showPlay, showHold or showHoldPlayIn.
//  - Pick-ups: pickUp(name, xxxGetFlg, source).
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "pomlastage/IFPomlaStage.h"
#include "pomlastage/ScriptTable.h"
#include "display/ScriptHost.h"
#include "events/MouseEvent.h"

class Pro;
class MyClickManager;
class SoundMaster;

class PomlaStageBase : public IFPomlaStage, public rt::ScriptHost {
public:
    using TapHandler = std::function<void(rt::MouseEvent&)>;

    PomlaStageBase(const std::string& className, Main* main, GameScene* scene, int gameoverNum, int clearNum);

    Main* main;
    Pro* pro;
    GameScene* scene;

    bool clearFlg = false;
    bool gameoverFlg = false;
    const int GAMEOVER_NUM;
    const int CLEAR_NUM;
    std::vector<bool> toGameOverFlg;
    std::vector<bool> toClearFlg;
    // The frame of its own timeline a stage shows (only stages that change their picture).
    int frameCnt = 1;
    // Set on the first frame that sees the play scene's stageStartFlg (stages 24 to 29).
    bool startFlg = false;

    virtual void toGameOver(int i = 0);
    virtual void toClear(int i = 0);
    virtual void gameover();
    virtual void clear();

    void _remove() override;

    bool hostsScript(const std::string& name) const override;
    void callScript(const std::string& name, const Args& args) override;
    bool checkScript(const std::string& name, const Args& args) override;
    // Every call, check, host path and sound id in the stage's symbol tree fits the stage's
    // table and library; else an error naming the op's file, symbol and field, and the stage.
    void checkHostedScripts() const;

protected:
    MyClickManager* myClickManager;
    SoundMaster* soundMaster;

    bool isToGameOver() const;
    bool isToClear() const;
    bool isDecided() const { return isToClear() || isToGameOver(); }
    bool isEnded() const { return clearFlg || gameoverFlg; }

    // A stage whose later decisions stand as well (each sets its entry and reports its cards).
    bool laterDecisionsAllowed = false;
    // What a stage does with every decision that is taken, after its cards are reported.
    virtual void onDecided() {}
    // The cards each ending reports when it is decided: gameoverCards[i] for bad ending i.
    void setDecisionCards(std::vector<std::vector<int>> gameoverCards, std::vector<std::vector<int>> clearCards);

    // The drop prologue: nothing once ended or (unless later decisions are allowed) decided,
    // otherwise the drop point in stage coordinates.
    std::optional<rt::Point> dropPrologue(int x, int y);

    // A tap target that fires on press and keeps its look while pressed. A guarded handler
    // does nothing once an ending is decided or the stage has ended.
    void addTap(rt::DisplayObject& target, TapHandler handler, bool guarded = true);
    // The same, firing on a press and a release on the target without rolling out.
    void addTapUp(rt::DisplayObject& target, TapHandler handler, bool guarded = true);
    // A button: fires on press and darkens while pressed, with the registry's common lightness.
    void addButton(rt::DisplayObject& target, TapHandler handler, bool guarded = true);
    // Drops one target's registration, its handler and tags with it.
    void removeTap(const rt::DisplayObject& target);

    using GroupTapHandler = std::function<void(int key, rt::MouseEvent&)>;
    // A numbered group sharing one press handler: member i is tagged firstKey + i, and the
    // handler gets the tag of the pressed object. A tag outside the group's range does nothing;
    // that is what a press on a member's own tappable child gives (its tag reads 0), so a
    // group numbered from 0 must keep its members' children from taking presses.
    void addGroupTap(const std::vector<rt::MovieClip*>& group, int firstKey, GroupTapHandler handler,
                     bool guarded = true);

    // The start step of a stage that waits for its intro: true on the one frame on which the
    // play scene's stageStartFlg is first seen set; startFlg is set then.
    bool stageStartStep();

    // A named child clip the stage cannot do without: a library without it (or with something
    // else of that name) is broken, and the build is refused (see refuse) naming the child.
    rt::MovieClip* need(const rt::DisplayObjectContainer& parent, const std::string& name) const;
    // The same for a child of a kind of its own; `kind` says what it must be in the error
    // ("a text field", "a box stack (stage25.TobibakoUnit)").
    template <class T>
    T* needAs(const rt::DisplayObjectContainer& parent, const std::string& name, const std::string& kind) const {
        rt::DisplayObject* child = parent.getChildByName(name);
        if (auto* found = dynamic_cast<T*>(child)) return found;
        refuseChild(parent, name, kind, child);
    }
    // A numbered group: the children stem + i + suffix for i from `first` on, `count` of them,
    // each needed ("suna_mc" 0..9, "curry" 1..3 "_mc").
    std::vector<rt::MovieClip*> needGroup(const rt::DisplayObjectContainer& parent, const std::string& stem, int first,
                                          int count, const std::string& suffix = "") const;
    // An editor marker of the stage: its position as placed; it leaves the display for good.
    rt::Point takeMarker(const std::string& name);
    // An item the stage compares or hands out: a table without it is broken (every rule on it
    // would silently never match), and the error names the item table's file, the item and
    // the stage with its library file and symbol.
    void needItem(const std::string& name) const;

    // Refuses to build the stage on the library as it is, with an error in the library
    // loader's own form: the file and symbol of `at` (the stage's own, or a child clip's; for
    // an object of no symbol, the nearest symbol above it), then the stage's class and what
    // it finds wrong: "stage8.json: symbol PomlaStage8: pomlastage.PomlaStage8 needs a clip
    // "kenta_mc" on the stage".
    [[noreturn]] void refuse(const rt::DisplayObject& at, const std::string& what) const;
    // Where an object stands, for refuse's texts: "on the stage", or "in its instance
    // "ningyo_mc._in"" (the names down from the stage).
    std::string placeOf(const rt::DisplayObject& obj) const;

    void playSE(const std::string& id);
    int itemNo(const std::string& name) const;
    // Drop test: the point lies in the target's own bounds at its position, shown or not.
    static bool hits(const rt::DisplayObject& target, const rt::Point& p);
    // Drop test on what the target shows: the box of its current content on screen (position
    // and scale included, no shape test), at the stage point as it is. It agrees with hits
    // only while the stage stands at x 0 and the target is unscaled.
    static bool hitsBox(const rt::DisplayObject& target, const rt::Point& p);

    // A pick-up from an item source: nothing while getFlg is set; otherwise the item goes to
    // the panel, and only when the panel takes it is the flag set and the source (if any)
    // hidden. A full panel leaves the source to be tapped again. True when taken.
    bool pickUp(const std::string& itemName, bool& getFlg, rt::MovieClip* source);

    // Staging counters (xxxEnshutsuFlg, xxxEnshutsuCnt, XXX_ENSHUTSU_CNT_MAX). A step counts
    // one while the counter is below the limit; the step that finds it at the limit clears
    // flag and counter and gives true, and the stage finishes then. With the limit 0 the
    // first step finishes. Nothing while the flag is down.
    static void startStaging(bool& flg, int& cnt);
    static bool stagingStep(bool& flg, int& cnt, int max);

    // The state setters' picture steps: hide the character's clips, then show one clip
    // playing from frame 2 or held at a frame label. A hidden clip plays on (its scripts still
    // run, up to its own stop); child clips that belong to a state are hidden and stopped.
    static void hideClips(std::initializer_list<rt::MovieClip*> clips);
    static void hideAndStop(std::initializer_list<rt::MovieClip*> clips);
    static void showPlay(rt::MovieClip* clip);
    static void showHold(rt::MovieClip* clip, const std::string& frameLabel);
    // Held at a label whose picture is animated: the label's own inner clip `_in` (there at
    // once) plays from frame 2.
    static void showHoldPlayIn(rt::MovieClip* clip, const std::string& frameLabel);

    // The table of the stage's script calls and checks (see ScriptTable), then the check of
    // its symbol tree against it.
    template <class S>
    void hostScripts(S* self, std::initializer_list<ScriptTable::Row<S>> rows) {
        scriptTable_.bind(self, rows);
        checkHostedScripts();
    }

private:
    [[noreturn]] void refuseChild(const rt::DisplayObjectContainer& parent, const std::string& name,
                                  const std::string& kind, const rt::DisplayObject* found) const;
    bool decide(std::vector<bool>& flags, const std::vector<std::vector<int>>& cards, int i);
    void end(bool& flag, const char* eventType);
    TapHandler guard(TapHandler handler, bool guarded);

    std::vector<std::vector<int>> gameoverCards_;
    std::vector<std::vector<int>> clearCards_;
    ScriptTable scriptTable_;
};
