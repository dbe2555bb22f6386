#pragma once
// The player's progress: which stages are open and cleared, what the select screen has shown
// of them, the hints and cards unlocked, the selected stage, a few one-way flags, the
// questionnaire and review-prompt state and the bonus run's high score.
//
// Everything lives in the store "pomla_data": the lists held here are the store's own
// values, so a change is seen by the store at once, and the store is flushed on the frame
// after a change (play_loop), at suspend and at exit. Stage lists are indexed by select-order
// number, card lists by custom stage number and card index (see Pro). Lookups never raise
// errors: out-of-range numbers answer false or change nothing.
//
// Properties read as `name()` and are written as `name(value)`.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Value.h"

class Main;
class Pro;
class MySqlLite;
namespace rt {
class Event;
class EventDispatcher;
}

class StatusManager {
public:
    static constexpr const char* STORE_NAME = "pomla_data";
    static constexpr int DATASCENE_RELEASE_STAGE_NUM = 3;
    static constexpr int ANKE_RESULT_NONE = -1;
    static constexpr int ANKE_RESULT_BAD = 0;
    static constexpr int ANKE_RESULT_NOTGOOD = 1;
    static constexpr int ANKE_RESULT_GOOD = 2;

    // The one save state of the run, made on the first call: it keeps the application
    // object's master tables and opens the store. The application object must exist.
    static StatusManager* getInstance();
    // Drops the save state as a restart of the app does (tests, the runner).
    static void forgetInstance();

    ~StatusManager();
    StatusManager(const StatusManager&) = delete;
    StatusManager& operator=(const StatusManager&) = delete;

    // Loads the save, or writes and flushes the first-run values when there is none. Lists
    // saved with fewer stages, cards or hints than the tables are brought up to size.
    void _init();
    // Every frame: flushes the store once when something changed since the last flush.
    void play_loop(rt::Event* event = nullptr);

    // By select-order number.
    bool isStageClear(int n) const;
    bool isStageRelease(int n) const;
    bool isStageClearAtTitleScene(int n) const;
    bool isStageReleaseAtTitleScene(int n) const;
    bool saveStageClearData(int n);
    bool saveStageClearAtTitleScene(int n);
    bool saveStageReleaseAtTitleScene(int n);
    bool saveStageReleaseData(int n);
    // Opens locked stages in select order until five stand open and uncleared, the bonus run
    // only after all others are cleared; false (and nothing changed) when there was no room.
    bool checkStageNewRelease();
    bool isStageHintReleased(int n, int hintNo) const;
    bool releaseStageHint(int n, int hintNo);

    // By card number.
    bool isCollectionRelesed(int c) const;
    bool isCollectionHintReleased(int c) const;
    void saveCollection(int c);
    void saveCollectionHint(int c);
    // By custom stage number and card index.
    bool isStageCollectionRelesed(int stage, int index) const;
    bool isStageCollectionHintReleased(int stage, int index) const;
    void saveStageCollection(int stage, int index);
    void saveStageCollectionHint(int stage, int index);

    // Properties.
    std::uint32_t selectStageNo() const { return _selectStageNo; }
    void selectStageNo(std::uint32_t value);
    int stageClearNum() const { return _stageClearNum; }
    bool howToPlayFlg() const { return _howToPlayFlg; }
    void howToPlayFlg(bool value);
    bool dataSceneInitFlg() const { return _dataSceneInitFlg; }
    void dataSceneInitFlg(bool value);
    bool reviewDoneFlg() const { return _reviewDoneFlg; }
    void reviewDoneFlg(bool value);
    int reviewYudoStat() const { return _reviewYudoStat; }
    void reviewYudoStat(int value);
    int ankeResult() const { return _ankeResult; }
    void ankeResult(int value);
    int hiscore() const { return _hiscore; }
    void hiscore(int value);
    bool isReleasedDataScene();

    // Whether a change waits for the next flush.
    bool isSavePending() const { return saveFlg_; }

private:
    StatusManager();

    void setFirstRunValues();
    void writeAll();
    void loadSave();
    void loadLists();
    void loadPlainValues();
    rt::Value& list(const char* key, rt::Value& member, bool nested);
    bool fitStageList(rt::Value& list, int firstRunOnes);
    bool fitNestedList(rt::Value& list, int rows, int (StatusManager::*rowLength)(int) const);
    int cardCount(int stage) const;
    int hintCount(int stage) const;

    void put(const char* key, const rt::Value& value);
    void flushNow();
    void listenLifecycle();

    static bool flag(const rt::Value& list, int n);
    static void raise(rt::Value& list, int n);
    static bool nestedFlag(const rt::Value& list, int stage, int index);
    void raiseNested(rt::Value& list, int stage, int index);
    int stageCount() const;

    static std::unique_ptr<StatusManager>& instanceRef();

    Main* main_;
    Pro* pro_;
    std::shared_ptr<MySqlLite> so_;
    bool saveFlg_ = false;
    std::weak_ptr<rt::EventDispatcher> lifecycle_;  // where the suspend and exit listeners are

    rt::Value stageClearFlgs;
    rt::Value stageReleaseFlgs;
    rt::Value stageClearTitleDispFlgs;
    rt::Value stageReleaseTitleDispFlgs;
    rt::Value collectionReleaseFlgs;
    rt::Value collectionHintReleaseFlgs;
    rt::Value stageHintReleaseFlg;
    std::uint32_t _selectStageNo = 0;
    bool _howToPlayFlg = false;
    bool dataSceneReleaseFlg = false;
    bool _dataSceneInitFlg = false;
    int _stageClearNum = 0;
    bool _reviewDoneFlg = false;
    int _reviewYudoStat = 0;
    int _ankeResult = ANKE_RESULT_NONE;
    int _hiscore = 0;
};
