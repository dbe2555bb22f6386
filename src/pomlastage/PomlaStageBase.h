#pragma once
// What every comic stage shares: the references it keeps, the decision arrays and the one end
// event, the frame, drop and tap prologues, and the helpers of the character state setters.
//
// A stage decides an ending once (toGameOver / toClear), plays its staging, and when the last
// clip of that staging calls back it ends with gameover() / clear(), which sends the end event
// exactly once. From the decision on, taps and drops are refused; from the end on, frames too.
//
// A stage hosts the `call` and `check` ops of its clips' frame scripts (assets/SCRIPTS.md)
// through hostScripts, at the end of its constructor.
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

    virtual void toGameOver(int i = 0);
    virtual void toClear(int i = 0);
    virtual void gameover();
    virtual void clear();

    void _remove() override;

    bool hostsScript(const std::string& name) const override;
    void callScript(const std::string& name, const Args& args) override;
    bool checkScript(const std::string& name, const Args& args) override;
    // Every call, check, host path and sound id in the stage's symbol tree fits the stage's
    // table and library; else an error naming the stage, the symbol and the op.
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

    // A named child clip the stage cannot do without: a library without it is broken, and the
    // error names the stage, the parent and the child.
    rt::MovieClip* need(const rt::DisplayObjectContainer& parent, const std::string& name) const;

    void playSE(const std::string& id);
    int itemNo(const std::string& name) const;
    // Drop test: the point lies in the target's own bounds at its position, shown or not.
    static bool hits(const rt::DisplayObject& target, const rt::Point& p);

    // The state setters' picture steps: hide the character's clips, then show one clip
    // playing from frame 2 or held at a frame label. A hidden clip plays on (its scripts still
    // run, up to its own stop); child clips that belong to a state are hidden and stopped.
    static void hideClips(std::initializer_list<rt::MovieClip*> clips);
    static void hideAndStop(std::initializer_list<rt::MovieClip*> clips);
    static void showPlay(rt::MovieClip* clip);
    static void showHold(rt::MovieClip* clip, const std::string& frameLabel);

    // The table of the stage's script calls and checks (see ScriptTable), then the check of
    // its symbol tree against it.
    template <class S>
    void hostScripts(S* self, std::initializer_list<ScriptTable::Row<S>> rows) {
        scriptTable_.bind(self, rows);
        checkHostedScripts();
    }

private:
    bool decide(std::vector<bool>& flags, const std::vector<std::vector<int>>& cards, int i);
    void end(bool& flag, const char* eventType);
    TapHandler guard(TapHandler handler, bool guarded);

    std::vector<std::vector<int>> gameoverCards_;
    std::vector<std::vector<int>> clearCards_;
    ScriptTable scriptTable_;
};
