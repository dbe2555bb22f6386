/*
 * Keeps the player's progress in memory and in a local store, and answers what is cleared, open or
 * collected. The object needs Main and its master tables first; _init then either loads the save
 * or writes first-run values. Setters change a member and raise saveFlg_, and the store is flushed
 * later by play_loop, or at once when the app is deactivated or exits. Lists are raised in place
 * and rely on the store holding the same list, while plain values are put under their key at each
 * change. Queries answer false for numbers out of range.
 */
#include "app/StatusManager.h"

#include <stdexcept>

#include "app/Main.h"
#include "device/NativeApplication.h"
#include "events/Event.h"
#include "lib/Pro.h"
#include "system/MySqlLite.h"

namespace {

// These texts are the format of existing saves: under a changed key an earlier value is no longer
// found and the first-run value takes its place.
constexpr const char* KEY_STAGE_CLEAR = "stageClearFlgs";
constexpr const char* KEY_STAGE_RELEASE = "stageReleaseFlgs";
constexpr const char* KEY_STAGE_CLEAR_DISP = "stageClearTitleDispFlgs";
constexpr const char* KEY_STAGE_RELEASE_DISP = "stageReleaseTitleDispFlgs";
constexpr const char* KEY_COLLECTION = "collectionReleaseFlgs";
constexpr const char* KEY_COLLECTION_HINT = "collectionHintReleaseFlgs";
constexpr const char* KEY_STAGE_HINT = "stageHintReleaseFlg";
constexpr const char* KEY_SELECT_STAGE = "_selectStageNo";
constexpr const char* KEY_HOW_TO_PLAY = "_howToPlayFlg";
constexpr const char* KEY_DATASCENE_RELEASE = "dataSceneReleaseFlg";
constexpr const char* KEY_DATASCENE_INIT = "_dataSceneInitFlg";
constexpr const char* KEY_STAGE_CLEAR_NUM = "_stageClearNum";
constexpr const char* KEY_REVIEW_DONE = "_reviewDoneFlg";
constexpr const char* KEY_REVIEW_YUDO = "_reviewYudoStat";
constexpr const char* KEY_ANKE = "_ankeResult";
constexpr const char* KEY_HISCORE = "_hiscore";
// Marks a complete save; _init takes its absence for a first run and overwrites the other keys.
constexpr const char* KEY_INIT = "initFlg";

// The ones come first: length 5 with 2 ones gives 1, 1, 0, 0, 0. More ones than the length do no
// harm, since the loop ends at the length.
rt::Value intVector(int length, int ones = 0) {
    std::vector<rt::Value> items;
    for (int i = 0; i < length; ++i) items.emplace_back(i < ones ? 1 : 0);
    return rt::Value::makeVector(rt::VectorElem::Int, std::move(items));
}

// The nested mark is what list() later compares, so a flat list stored under a nested key is not
// accepted.
rt::Value nestedVector() { return rt::Value::makeVector(rt::VectorElem::Int, {}, true); }

// A stored value that is there and not empty, read as an integer of 0 or more.
bool storedCount(const rt::Value& v, int& out) {
    if (v.isNullish() || v.toString().empty()) return false;
    int n = v.toInt();
    // A refused value leaves the output untouched, and the caller then keeps the member's
    // first-run value.
    if (n < 0) return false;
    out = n;
    return true;
}

// After a restart a flag comes back as the text the database holds.
bool storedFlag(const rt::Value& v) {
    if (v.isNullish()) return false;
    std::string s = v.toString();
    // Both spellings of a set flag count; other text, the empty one included, reads as false.
    return s == "true" || s == "1";
}

}  // namespace

// Never destroyed at exit: the save state's destructor reaches the store and the platform,
// which other statics may already have taken down by then.
std::unique_ptr<StatusManager>& StatusManager::instanceRef() {
    static auto* holder = new std::unique_ptr<StatusManager>();
    return *holder;
}

// Built at the first request. If the constructor throws because Main is not ready, the holder
// stays empty and a later call tries again.
StatusManager* StatusManager::getInstance() {
    auto& instance = instanceRef();
    if (!instance) instance.reset(new StatusManager());
    return instance.get();
}

// Pointers handed out before, such as the one kept in Main, must not be used after this; the next
// getInstance builds a new object that needs its own _init.
void StatusManager::forgetInstance() { instanceRef().reset(); }

// Main and the tables are only borrowed through plain pointers, so both have to outlive this
// object. The check comes first because everything after it reads them.
StatusManager::StatusManager() : main_(Main::getInstance()) {
    if (!main_ || !main_->pro) throw std::logic_error("StatusManager needs the application object and its master tables");
    pro_ = main_->pro.get();
    so_ = MySqlLite::getLocal(STORE_NAME);
    // Last on purpose: the listeners hold this object, and the destructor that removes them does
    // not run when a constructor throws.
    listenLifecycle();
}

StatusManager::~StatusManager() {
    // The listeners capture this object and must not outlive it. The weak pointer covers the case
    // where the application went first.
    if (auto app = lifecycle_.lock()) app->removeEventListenersOf(this);
}

// A change made just before the app is suspended would otherwise wait for the resume, and
// a suspended app is often ended by the system without one.
void StatusManager::listenLifecycle() {
    auto flushPending = [this](rt::Event&) {
        if (saveFlg_) flushNow();
    };
    rt::NativeApplication& app = rt::NativeApplication::instance();
    // Registered under this object as owner, which is how the destructor finds both listeners
    // again.
    app.addEventListener(rt::Event::DEACTIVATE, this, flushPending);
    app.addEventListener(rt::Event::EXITING, this, flushPending);
    lifecycle_ = app.shared_from_this();
}

// ---- start-up ----------------------------------------------------------------------------

void StatusManager::_init() {
    // Only the mark is asked for here; gaps in a save that has it are filled by loadSave.
    if (so_->data.get(KEY_INIT).toBoolean()) {
        loadSave();
    } else {
        setFirstRunValues();
        writeAll();
        // Flushed at once instead of waiting for play_loop, so that even a very short first run
        // leaves a complete save.
        flushNow();
    }
}

void StatusManager::setFirstRunValues() {
    const int stages = pro_->STAGE_NUM();
    stageClearFlgs = intVector(stages);
    // The first STAGE_RELEASE_NUM stages start open, and the matching title-scene list below
    // starts with the same ones, so the two agree from the beginning.
    stageReleaseFlgs = intVector(stages, Pro::STAGE_RELEASE_NUM);
    stageClearTitleDispFlgs = intVector(stages);
    stageReleaseTitleDispFlgs = intVector(stages, Pro::STAGE_RELEASE_NUM);
    collectionReleaseFlgs = nestedVector();
    collectionHintReleaseFlgs = nestedVector();
    stageHintReleaseFlg = nestedVector();
    // The nested lists start without rows; the fitting adds one row of zeros per stage, as long as
    // that stage's number of cards or hints.
    fitNestedList(collectionReleaseFlgs, stages, &StatusManager::cardCount);
    fitNestedList(collectionHintReleaseFlgs, stages, &StatusManager::cardCount);
    fitNestedList(stageHintReleaseFlg, stages, &StatusManager::hintCount);
    _selectStageNo = 0;
    _howToPlayFlg = false;
    dataSceneReleaseFlg = false;
    _dataSceneInitFlg = false;
    _stageClearNum = 0;
    _reviewDoneFlg = false;
    _reviewYudoStat = 0;
    _ankeResult = ANKE_RESULT_NONE;
    _hiscore = 0;
}

// Besides saving, this places the lists in the store, which the later in-place raises depend on. A
// new saved value needs its line here, in setFirstRunValues and in the loading.
void StatusManager::writeAll() {
    put(KEY_STAGE_CLEAR, stageClearFlgs);
    put(KEY_STAGE_RELEASE, stageReleaseFlgs);
    put(KEY_STAGE_CLEAR_DISP, stageClearTitleDispFlgs);
    put(KEY_STAGE_RELEASE_DISP, stageReleaseTitleDispFlgs);
    put(KEY_COLLECTION, collectionReleaseFlgs);
    put(KEY_COLLECTION_HINT, collectionHintReleaseFlgs);
    put(KEY_STAGE_HINT, stageHintReleaseFlg);
    put(KEY_SELECT_STAGE, _selectStageNo);
    put(KEY_HOW_TO_PLAY, _howToPlayFlg);
    put(KEY_DATASCENE_RELEASE, dataSceneReleaseFlg);
    put(KEY_DATASCENE_INIT, _dataSceneInitFlg);
    put(KEY_STAGE_CLEAR_NUM, _stageClearNum);
    put(KEY_REVIEW_DONE, _reviewDoneFlg);
    put(KEY_REVIEW_YUDO, _reviewYudoStat);
    put(KEY_ANKE, _ankeResult);
    put(KEY_HISCORE, _hiscore);
    // The mark goes in last, after the values it vouches for.
    put(KEY_INIT, true);
}

void StatusManager::loadSave() {
    // Must run before the loading: a count that is missing or refused is skipped there and keeps
    // the value set here.
    setFirstRunValues();
    loadLists();
    loadPlainValues();
}

// The store keeps a list as it was saved. One saved by a build with fewer stages or cards
// would make the stage and card operations answer "out of range" and drop a clear, so each
// list is brought up to the tables' size with its first-run values.
void StatusManager::loadLists() {
    const int stages = pro_->STAGE_NUM();
    bool grown = false;
    // The operator |= always evaluates its right side, so each list is fitted even after an
    // earlier one has grown; a short-circuiting || would skip the rest.
    grown |= fitStageList(list(KEY_STAGE_CLEAR, stageClearFlgs, false), 0);
    grown |= fitStageList(list(KEY_STAGE_RELEASE, stageReleaseFlgs, false), Pro::STAGE_RELEASE_NUM);
    grown |= fitStageList(list(KEY_STAGE_CLEAR_DISP, stageClearTitleDispFlgs, false), 0);
    grown |= fitStageList(list(KEY_STAGE_RELEASE_DISP, stageReleaseTitleDispFlgs, false), Pro::STAGE_RELEASE_NUM);
    grown |= fitNestedList(list(KEY_COLLECTION, collectionReleaseFlgs, true), stages, &StatusManager::cardCount);
    grown |= fitNestedList(list(KEY_COLLECTION_HINT, collectionHintReleaseFlgs, true), stages, &StatusManager::cardCount);
    grown |= fitNestedList(list(KEY_STAGE_HINT, stageHintReleaseFlg, true), stages, &StatusManager::hintCount);
    // Only marked here; the enlarged lists reach the disk with the next play_loop or lifecycle
    // flush.
    if (grown) saveFlg_ = true;
}

void StatusManager::loadPlainValues() {
    const rt::Value& d = so_->data;
    int n = 0;
    // A selected stage beyond the tables would make the play scene build a stage that does not exist.
    if (storedCount(d.get(KEY_SELECT_STAGE), n) && n < pro_->STAGE_NUM()) _selectStageNo = std::uint32_t(n);
    if (storedCount(d.get(KEY_STAGE_CLEAR_NUM), n)) _stageClearNum = n;
    if (storedCount(d.get(KEY_REVIEW_YUDO), n)) _reviewYudoStat = n;
    if (storedCount(d.get(KEY_ANKE), n)) _ankeResult = n;
    if (storedCount(d.get(KEY_HISCORE), n)) _hiscore = n;
    // Flags need no check for a missing key: storedFlag then gives false, which is also their
    // first-run value.
    _howToPlayFlg = storedFlag(d.get(KEY_HOW_TO_PLAY));
    dataSceneReleaseFlg = storedFlag(d.get(KEY_DATASCENE_RELEASE));
    _dataSceneInitFlg = storedFlag(d.get(KEY_DATASCENE_INIT));
    _reviewDoneFlg = storedFlag(d.get(KEY_REVIEW_DONE));
}

// The stored list of a key becomes the member itself; a key that holds no list of the
// expected shape gets an empty one, which the fitting fills.
rt::Value& StatusManager::list(const char* key, rt::Value& member, bool nested) {
    rt::Value stored = so_->data.get(key);
    // The nesting is compared too, because the fitting would otherwise treat plain numbers as
    // rows, or rows as numbers.
    if (stored.isVector() && stored.vector().nested == nested) {
        member = stored;
    } else {
        member = nested ? nestedVector() : intVector(0);
        // Stored before it is filled, so the fitting works on the list the store was given. It
        // bypasses put because loadLists raises saveFlg_ itself when entries are added.
        so_->data.set(key, member);
    }
    return member;
}

bool StatusManager::fitStageList(rt::Value& list, int firstRunOnes) {
    auto& items = list.vector().items;
    bool grown = false;
    while (int(items.size()) < pro_->STAGE_NUM()) {
        // The current size is the index of the new entry: a list of 3 fitted to 5 stages with 4
        // first-run ones gets 1 at index 3 and 0 at index 4. Entries already there keep their
        // values, and a longer list is not cut.
        items.emplace_back(int(items.size()) < firstRunOnes ? 1 : 0);
        grown = true;
    }
    return grown;
}

// The row length comes from a member function because it may differ by stage: cardCount asks the
// tables, hintCount answers the same for all stages.
bool StatusManager::fitNestedList(rt::Value& list, int rows, int (StatusManager::*rowLength)(int) const) {
    auto& outer = list.vector().items;
    bool grown = false;
    for (int i = 0; i < rows; ++i) {
        if (i >= int(outer.size())) {
            // One push is enough, since the loop goes up from 0 and the list is never more than
            // one row short at this point.
            outer.push_back(intVector(0));
            grown = true;
        } else if (!outer[std::size_t(i)].isVector()) {
            // An entry that is no list cannot be extended; it is replaced by an empty row, which
            // the loop below fills with zeros.
            outer[std::size_t(i)] = intVector(0);
            grown = true;
        }
        // Taken only after the push above, which can move the rows in memory and leave an earlier
        // reference dangling.
        auto& inner = outer[std::size_t(i)].vector().items;
        while (int(inner.size()) < (this->*rowLength)(i)) {
            inner.emplace_back(0);
            grown = true;
        }
    }
    return grown;
}

int StatusManager::cardCount(int stage) const { return pro_->getStageCollectionNum(stage); }

// The stage number is unused but keeps the signature equal to cardCount's, so that either can be
// passed to fitNestedList.
int StatusManager::hintCount(int) const { return Pro::HINT_NUM_MAX; }

// ---- saving ------------------------------------------------------------------------------

void StatusManager::put(const char* key, const rt::Value& value) {
    so_->data.set(key, value);
    // Puts do not write to disk themselves, so several changes within one frame share a single
    // flush.
    saveFlg_ = true;
}

void StatusManager::flushNow() {
    so_->flush();
    // Cleared after the flush: if that throws, the change stays marked and is tried again.
    saveFlg_ = false;
}

void StatusManager::play_loop(rt::Event*) {
    // Meant to be called again and again; without a pending change it costs one test.
    if (saveFlg_) flushNow();
}

bool StatusManager::flag(const rt::Value& list, int n) {
    // Only exactly 1 counts as set. The range test lets callers ask about a stage or card that
    // does not exist and get false.
    return list.isVector() && n >= 0 && n < int(list.length()) && list.vector().items[std::size_t(n)].toInt() == 1;
}

// Does no range check and does not mark the save: the caller checks the index first and raises
// saveFlg_ afterwards.
void StatusManager::raise(rt::Value& list, int n) { list.vector().items[std::size_t(n)] = rt::Value(1); }

bool StatusManager::nestedFlag(const rt::Value& list, int stage, int index) {
    // Checks the stage here and leaves the index, and an entry that is no list, to flag().
    return list.isVector() && stage >= 0 && stage < int(list.length()) &&
           flag(list.vector().items[std::size_t(stage)], index);
}

// Extends the stage's list with zeros when it does not reach the index yet.
void StatusManager::raiseNested(rt::Value& list, int stage, int index) {
    // The stage is limited by the tables, but the index has no upper limit here: a row shorter
    // than the index is lengthened.
    if (stage < 0 || index < 0 || stage >= pro_->STAGE_NUM()) return;
    auto& outer = list.vector().items;
    while (int(outer.size()) <= stage) outer.push_back(intVector(0));
    // Bound after the rows are added, because adding can move them; a later push to the outer list
    // would break this reference.
    rt::Value& row = outer[std::size_t(stage)];
    if (!row.isVector()) row = intVector(0);
    auto& inner = row.vector().items;
    while (int(inner.size()) <= index) inner.emplace_back(0);
    inner[std::size_t(index)] = rt::Value(1);
    saveFlg_ = true;
}

int StatusManager::stageCount() const { return pro_->STAGE_NUM(); }

// ---- stages ------------------------------------------------------------------------------

bool StatusManager::isStageClear(int n) const { return flag(stageClearFlgs, n); }
bool StatusManager::isStageRelease(int n) const { return flag(stageReleaseFlgs, n); }
bool StatusManager::isStageClearAtTitleScene(int n) const { return flag(stageClearTitleDispFlgs, n); }
bool StatusManager::isStageReleaseAtTitleScene(int n) const { return flag(stageReleaseTitleDispFlgs, n); }

bool StatusManager::saveStageClearData(int n) {
    if (n < 0 || n >= int(stageClearFlgs.length())) return false;
    // The counter rises only on the first clear, so clearing stage 3 twice adds 1 and it stays in
    // step with the raised flags.
    if (!isStageClear(n)) {
        raise(stageClearFlgs, n);
        ++_stageClearNum;
        put(KEY_STAGE_CLEAR_NUM, _stageClearNum);
    }
    // Needed for the raised list entry, which does not pass through put.
    saveFlg_ = true;
    return true;
}

bool StatusManager::saveStageClearAtTitleScene(int n) {
    if (n < 0 || n >= int(stageClearTitleDispFlgs.length())) return false;
    raise(stageClearTitleDispFlgs, n);
    saveFlg_ = true;
    // True means the number was in range, whether or not the flag was already set.
    return true;
}

bool StatusManager::saveStageReleaseAtTitleScene(int n) {
    if (n < 0 || n >= int(stageReleaseTitleDispFlgs.length())) return false;
    raise(stageReleaseTitleDispFlgs, n);
    saveFlg_ = true;
    return true;
}

bool StatusManager::saveStageReleaseData(int n) {
    if (n < 0 || n >= int(stageReleaseFlgs.length())) return false;
    raise(stageReleaseFlgs, n);
    saveFlg_ = true;
    return true;
}

// Keeps up to STAGE_RELEASE_NUM stages open and not yet cleared, by opening closed ones in
// ascending order. If that number were 3 and one such stage were left, room would be 2 and the
// next two closed stages would open.
bool StatusManager::checkStageNewRelease() {
    const int stages = stageCount();
    // The last stage is held back until the others are cleared.
    const int bonus = stages - 1;
    int openUncleared = 0;
    for (int n = 0; n < stages; ++n)
        if (isStageRelease(n) && !isStageClear(n)) ++openUncleared;
    int room = Pro::STAGE_RELEASE_NUM - openUncleared;
    // With enough uncleared stages still open nothing changes and no save is asked for. Room can
    // be below 0 when stages were opened through saveStageReleaseData.
    if (room <= 0) return false;
    for (int n = 0; n < stages && room > 0; ++n) {
        if (isStageRelease(n)) continue;
        if (n == bonus) {
            bool othersCleared = true;
            // Being open is not enough: one uncleared stage among the others keeps the last one
            // closed, even with room left.
            for (int m = 0; m < bonus; ++m) othersCleared = othersCleared && isStageClear(m);
            if (!othersCleared) continue;
        }
        raise(stageReleaseFlgs, n);
        --room;
    }
    saveFlg_ = true;
    return true;
}

bool StatusManager::isStageHintReleased(int n, int hintNo) const { return nestedFlag(stageHintReleaseFlg, n, hintNo); }

// Unlike raiseNested this never lengthens a row: a hint beyond the row is refused with false. The
// rows have their full length from the first-run values or from the loading.
bool StatusManager::releaseStageHint(int n, int hintNo) {
    if (n < 0 || n >= int(stageHintReleaseFlg.length())) return false;
    rt::Value& row = stageHintReleaseFlg.vector().items[std::size_t(n)];
    if (!row.isVector() || hintNo < 0 || hintNo >= int(row.length())) return false;
    raise(row, hintNo);
    saveFlg_ = true;
    return true;
}

// ---- cards -------------------------------------------------------------------------------

bool StatusManager::isCollectionRelesed(int c) const {
    if (c < 0 || c >= pro_->COLLECTION_NUM()) return false;
    // A card number counts over the whole game, while the flags are kept per stage, so the tables
    // translate it to a stage and a place within it.
    return isStageCollectionRelesed(pro_->getCollectionStageNo(c), pro_->getCollectionStageIndex(c));
}

bool StatusManager::isCollectionHintReleased(int c) const {
    if (c < 0 || c >= pro_->COLLECTION_NUM()) return false;
    return isStageCollectionHintReleased(pro_->getCollectionStageNo(c), pro_->getCollectionStageIndex(c));
}

void StatusManager::saveCollection(int c) {
    // A number outside the tables is dropped silently, before the tables are asked to translate
    // it.
    if (c < 0 || c >= pro_->COLLECTION_NUM()) return;
    saveStageCollection(pro_->getCollectionStageNo(c), pro_->getCollectionStageIndex(c));
}

void StatusManager::saveCollectionHint(int c) {
    if (c < 0 || c >= pro_->COLLECTION_NUM()) return;
    saveStageCollectionHint(pro_->getCollectionStageNo(c), pro_->getCollectionStageIndex(c));
}

bool StatusManager::isStageCollectionRelesed(int stage, int index) const {
    return nestedFlag(collectionReleaseFlgs, stage, index);
}

bool StatusManager::isStageCollectionHintReleased(int stage, int index) const {
    return nestedFlag(collectionHintReleaseFlgs, stage, index);
}

void StatusManager::saveStageCollection(int stage, int index) { raiseNested(collectionReleaseFlgs, stage, index); }

void StatusManager::saveStageCollectionHint(int stage, int index) {
    raiseNested(collectionHintReleaseFlgs, stage, index);
}

// ---- properties --------------------------------------------------------------------------

void StatusManager::selectStageNo(std::uint32_t value) {
    // Not compared with the number of stages here; loadPlainValues does that at the next start and
    // falls back to stage 0.
    _selectStageNo = value;
    put(KEY_SELECT_STAGE, value);
}

void StatusManager::howToPlayFlg(bool value) {
    // One-way: once true, later calls are ignored, so neither a false nor a repeated true causes
    // another save. dataSceneInitFlg and reviewDoneFlg follow the same rule.
    if (_howToPlayFlg) return;
    _howToPlayFlg = value;
    put(KEY_HOW_TO_PLAY, value);
}

void StatusManager::dataSceneInitFlg(bool value) {
    if (_dataSceneInitFlg) return;
    _dataSceneInitFlg = value;
    put(KEY_DATASCENE_INIT, value);
}

void StatusManager::reviewDoneFlg(bool value) {
    if (_reviewDoneFlg) return;
    _reviewDoneFlg = value;
    put(KEY_REVIEW_DONE, value);
}

void StatusManager::reviewYudoStat(int value) {
    // Negative values become 0 because storedCount refuses them at the next start; hiscore is
    // limited for the same reason.
    _reviewYudoStat = value < 0 ? 0 : value;
    put(KEY_REVIEW_YUDO, _reviewYudoStat);
}

void StatusManager::ankeResult(int value) {
    // A value outside the range is ignored rather than moved to its nearest end, so the earlier
    // answer stays.
    if (value < ANKE_RESULT_NONE || value > ANKE_RESULT_GOOD) return;
    _ankeResult = value;
    put(KEY_ANKE, value);
}

void StatusManager::hiscore(int value) {
    // Replaces the old score even when the new one is lower; comparing them is left to the caller.
    _hiscore = value < 0 ? 0 : value;
    put(KEY_HISCORE, _hiscore);
}

// A query that can also save: once enough stages are cleared the answer is stored, and later calls
// return it without counting.
bool StatusManager::isReleasedDataScene() {
    if (dataSceneReleaseFlg) return true;
    int cleared = 0;
    for (int n = 0; n < int(stageClearFlgs.length()); ++n) {
        if (isStageClear(n)) ++cleared;
        // Stops at the threshold instead of counting on. The flags themselves are counted, not
        // _stageClearNum.
        if (cleared >= DATASCENE_RELEASE_STAGE_NUM) {
            dataSceneReleaseFlg = true;
            put(KEY_DATASCENE_RELEASE, true);
            return true;
        }
    }
    return false;
}
