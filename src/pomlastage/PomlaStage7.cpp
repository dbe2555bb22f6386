/*
 * Runs a stage where the costumes of the hero and of Kenta, put together from items found in the
 * room, decide the ending. Tapping the boot fixes the result from the hero's costume and starts a
 * chain of clips whose scripts call back here to move hero and brother on. The second route is
 * polled in play_loop: once hero, Kenta, box and lights are ready, the sled leaves by itself and a
 * similar chain leads to clear. The stinky sock starts a third course, timed by a counter. The
 * field shStat keeps these apart, since boot, sock and sled each need the hero standing.
 */
#include "pomlastage/PomlaStage7.h"

#include <stdexcept>

#include "play/GameScene.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStage<PomlaStage7> registration(PomlaStage7::CLASS_NAME);

// Indexed by the state number in setOtoutoStat, so the order must follow the OTOUTO_STAT constants
// from SLEEP to ODOROKI; the six labels serve indexes 0 to 5.
const char* const OTOUTO_LABELS[] = {"FRAME_SLEEP",  "FRAME_OKISOU",   "FRAME_MEZAME",
                                     "FRAME_OBIE",   "FRAME_MIYABURI", "FRAME_ODOROKI"};


void setShown(rt::MovieClip* clip, bool shown) {
    if (clip) clip->setVisible(shown);
}
}  // namespace

PomlaStage7::PomlaStage7(Main* main, GameScene* scene)
    : PomlaStageBase(CLASS_NAME, main, scene, GAMEOVER_NUM_STAGE7, CLEAR_NUM_STAGE7) {
    // What its clips' frame scripts call (assets/library/stage7.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"call_endShWalk", &PomlaStage7::call_endShWalk},
        {"call_endShWatasu", &PomlaStage7::call_endShWatasu},
        {"call_endKentaHige", &PomlaStage7::call_endKentaHige},
        {"call_endKentaKyohi", &PomlaStage7::call_endKentaKyohi},
        {"call_pickupSock", &PomlaStage7::call_pickupSock},
        {"call_endOtoutoMezame", &PomlaStage7::call_endOtoutoMezame},
        {"call_endOtoutoOkisou", &PomlaStage7::call_endOtoutoOkisou},
        {"call_endOtoutoOdoroki", &PomlaStage7::call_endOtoutoOdoroki},
        {"call_endOtoutoMiyaburi", &PomlaStage7::call_endOtoutoMiyaburi},
        {"call_endOtoutoFkds", &PomlaStage7::call_endOtoutoFkds},
        {"call_endOtoutoSori", &PomlaStage7::call_endOtoutoSori},
        {"call_endSoriWatasu", &PomlaStage7::call_endSoriWatasu},
        {"call_endSoriMove2", &PomlaStage7::call_endSoriMove2},
        {"stageMoveToCenter", &PomlaStage7::stageMoveToCenter},
        {"gameover", &PomlaStage7::gameover},
    });
    // The first list has a group for each index decideAtBoot gives to toGameOver (0 to 2); the
    // second has one for toClear(0) at the boot and one for toClear(1) with the sled.
    setDecisionCards({{0}, {3}, {6}}, {{1}, {5}});
    bindClips();
}

void PomlaStage7::bindClips() {
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sh_walk_mc = need(self, "sh_walk_mc");
    sh_gosogoso_mc = need(self, "sh_gosogoso_mc");
    sh_bare_mc = need(self, "sh_bare_mc");
    sh_kizuki_mc = need(self, "sh_kizuki_mc");
    sh_sock_mc = need(self, "sh_sock_mc");
    sh_watasu_mc = need(self, "sh_watasu_mc");
    fkds_mc = need(self, "fkds_mc");
    otouto_mc = need(self, "otouto_mc");
    otouto_clear1_mc = need(self, "otouto_clear1_mc");
    otouto_clear2_mc = need(self, "otouto_clear2_mc");
    otouto_sori_mc = need(self, "otouto_sori_mc");
    otouto_present_mc = need(self, "otouto_present_mc");
    otouto_fkds_mc = need(self, "otouto_fkds_mc");
    kenta_sit_mc = need(self, "kenta_sit_mc");
    kenta_kyohi_mc = need(self, "kenta_kyohi_mc");
    kenta_tonakai_mc = need(self, "kenta_tonakai_mc");
    kenta_itemArea = need(self, "kenta_itemArea");
    kenta_itemArea2 = need(self, "kenta_itemArea2");
    sori_mc = need(self, "sori_mc");
    sori_move1_mc = need(self, "sori_move1_mc");
    sori_watasu_mc = need(self, "sori_watasu_mc");
    sori_move2_mc = need(self, "sori_move2_mc");
    window_mc = need(self, "window_mc");
    boot_tap = need(self, "boot_tap");
    tansu_mc = need(self, "tansu_mc");
    santafuku_mc = need(self, "santafuku_mc");
    santabou_mc = need(self, "santabou_mc");
    tree_mc = need(self, "tree_mc");
    tonakai_mc = need(self, "tonakai_mc");
    mikanbox_mc = need(self, "mikanbox_mc");
    kotatsu_mc = need(self, "kotatsu_mc");
    kusasock_mc = need(self, "kusasock_mc");
    mikankawa_mc = need(self, "mikankawa_mc");
    mezamashi_mc = need(self, "mezamashi_mc");
    calender_mc = need(self, "calender_mc");
    display_area = need(self, "display_area");
    // The nested targets and pieces live on every frame of their parents; look them up now
    // so that a library without them fails at once.
    for (const char* name : {"hige_tap", "santabou_mc", "santafuku_mc", "ilumi_mc"}) need(*kenta_sit_mc, name);
    for (const char* name : {"santafuku_mc", "santabou_mc", "ilumi_mc"}) need(*kenta_kyohi_mc, name);
    // The reindeer clip is not asked for a santabou_mc, and dressKenta leaves that piece out for
    // it.
    for (const char* name : {"santafuku_mc", "tonakai_tap", "ilumi_mc"}) need(*kenta_tonakai_mc, name);
    for (const char* name : {"door_left", "door_right", "hikidashi_top", "hikidashi_center", "hikidashi_bottom", "cloths_mc"})
        need(*tansu_mc, name);
    need(*tree_mc, "ilumi_mc");
    need(*window_mc, "_in");
    auto* bubbleContent = need(*otouto_fkds_mc, "_in");
    for (const char* name : {"hige_mc", "boushi_mc", "fuku_mc"}) need(*bubbleContent, name);
}

// ---- Start and the stage loop

void PomlaStage7::tap(rt::DisplayObject* target, Handler handler, bool guarded) {
    addTap(*target, [this, handler](rt::MouseEvent& e) {
        if (isEnded()) return;
        (this->*handler)(e);
    }, guarded);
}

void PomlaStage7::_start() {
    scene->setItemCtrl();

    tap(mikanbox_mc, &PomlaStage7::_mikanbox_mc);
    tap(otouto_mc, &PomlaStage7::_otouto_mc);
    tap(boot_tap, &PomlaStage7::_boot_tap);
    // The beard answers after a decision as well: only its own guards hold it.
    tap(kenta_sit_mc->part<rt::MovieClip>("hige_tap"), &PomlaStage7::_kenta_hige_tap, false);
    tap(kenta_sit_mc->part<rt::MovieClip>("santabou_mc"), &PomlaStage7::_kenta_santabou);
    tap(kenta_sit_mc->part<rt::MovieClip>("santafuku_mc"), &PomlaStage7::_kenta_santafuku);
    tap(kenta_tonakai_mc->part<rt::MovieClip>("santafuku_mc"), &PomlaStage7::_kenta_tonakai_santafuku);
    tap(kenta_tonakai_mc->part<rt::MovieClip>("tonakai_tap"), &PomlaStage7::_kenta_tonakai_tonakai);
    tap(tansu_mc, &PomlaStage7::_tansu_mc);
    tap(tree_mc, &PomlaStage7::_tree_mc);
    tap(kusasock_mc, &PomlaStage7::_kusasock_mc);
    tap(kotatsu_mc, &PomlaStage7::_kotatsu_mc);
    tap(mikankawa_mc, &PomlaStage7::_mikankawa_mc);
    tap(tonakai_mc, &PomlaStage7::_tonakai_mc);
    tap(mezamashi_mc, &PomlaStage7::_mezamashi_mc);
    tap(santafuku_mc, &PomlaStage7::_santafuku_mc);
    tap(santabou_mc, &PomlaStage7::_santabou_mc);
    tap(tansu_mc->part<rt::MovieClip>("door_right"), &PomlaStage7::_door_right);
    tap(tansu_mc->part<rt::MovieClip>("door_left"), &PomlaStage7::_door_left);
    tap(tansu_mc->part<rt::MovieClip>("hikidashi_top"), &PomlaStage7::_hikidashi_top);
    tap(tansu_mc->part<rt::MovieClip>("hikidashi_center"), &PomlaStage7::_hikidashi_center);
    tap(tansu_mc->part<rt::MovieClip>("hikidashi_bottom"), &PomlaStage7::_hikidashi_bottom);

    santafuku_mc->setVisible(false);
    santabou_mc->setVisible(false);
    kusasock_mc->setVisible(false);
    sori_mc->setVisible(false);

    setKentaStat(KENTA_STAT_DEFAULT);
    setShStat(SH_STAT_STD);
    setOtoutoStat(OTOUTO_STAT_SLEEP);
}

void PomlaStage7::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (clearEnshutsuFlg) playClearEnshutsu();
    if (shKizukiFlg) {
        // Counts SH_KIZUKI_CNT_MAX passes and changes the state on the one after: a maximum of 3,
        // say, would mean three counting passes and the sock state on the fourth.
        if (shKizukiCnt < SH_KIZUKI_CNT_MAX) {
            ++shKizukiCnt;
        } else {
            shKizukiCnt = 0;
            shKizukiFlg = false;
            setShStat(SH_STAT_SOCK);
        }
    }
    // Polled on each pass instead of being tested in the drops, so the order in which costumes,
    // box and lights are put in place does not matter. The flag lets the sled leave only once.
    if (!startMoveSoriFlg && isStartOkMoveSori()) startMoveSori();
}

// ---- Drops

bool PomlaStage7::useItem(int item, int x, int y) {
    auto point = dropPrologue(x, y);
    if (!point) return false;
    const rt::Point& p = *point;
    using Row = std::optional<bool> (PomlaStage7::*)(const rt::Point&);
    // An item may have two rows, tried in this order. A row that returns nullopt passes the drop
    // on, while true or false ends the search. A suit dropped where Kenta's area and the hero
    // overlap therefore goes to Kenta, but reaches the hero while Kenta is in his KYOHI state.
    const std::pair<const char*, Row> rows[] = {
        {"SANTAFUKU", &PomlaStage7::dropSantafukuOnKenta}, {"SANTAFUKU", &PomlaStage7::dropSantafukuOnHero},
        {"SANTABOU", &PomlaStage7::dropSantabouOnKenta},   {"SANTABOU", &PomlaStage7::dropSantabouOnHero},
        {"HIGE", &PomlaStage7::dropHigeOnHero},            {"TONAKAI", &PomlaStage7::dropTonakaiOnKenta},
        {"TONAKAI", &PomlaStage7::dropTonakaiOnHero},      {"ILUMI", &PomlaStage7::dropIlumiOnKenta},
        {"MIKANBOX", &PomlaStage7::dropMikanboxOnKenta},
    };
    for (const auto& [name, row] : rows) {
        if (item != itemNo(name)) continue;
        if (auto result = (this->*row)(p)) return *result;
    }
    return false;
}

std::optional<bool> PomlaStage7::dropSantafukuOnKenta(const rt::Point& p) {
    if (!hits(*kenta_itemArea, p) || kentaStat == KENTA_STAT_KYOHI) return std::nullopt;
    santafukuTarget = kenta_sit_mc;
    setKentaStat(kentaStat);
    return true;
}

// Suit and reindeer costume combine in either order: the suit first gives SH_TYPE_SANTAFUKU, and
// the reindeer on top gives SH_TYPE_TONAKAI_SANTAFUKU, the same type this function reaches from
// SH_TYPE_TONAKAI. A second suit is refused.
std::optional<bool> PomlaStage7::dropSantafukuOnHero(const rt::Point& p) {
    if (!hits(*sh_mc, p)) return std::nullopt;
    if (shStat != SH_STAT_STD) return false;
    if (shType == SH_TYPE_DEFAULT) shType = SH_TYPE_SANTAFUKU;
    else if (shType == SH_TYPE_TONAKAI) shType = SH_TYPE_TONAKAI_SANTAFUKU;
    else return false;
    setShStat(SH_STAT_STD);
    return true;
}

std::optional<bool> PomlaStage7::dropSantabouOnKenta(const rt::Point& p) {
    if (!hits(*kenta_itemArea, p)) return std::nullopt;
    if (kentaStat != KENTA_STAT_DEFAULT) return false;
    santabouHaveFlg = false;
    santabouTarget = kenta_sit_mc;
    setKentaStat(KENTA_STAT_DEFAULT);
    return true;
}

std::optional<bool> PomlaStage7::dropSantabouOnHero(const rt::Point& p) {
    if (!hits(*sh_mc, p)) return std::nullopt;
    if (shStat != SH_STAT_STD) return false;
    // A reindeer takes neither hat nor beard. No later row handles this item, so the nullopt ends
    // as a refusal in useItem.
    if (isReindeer()) return std::nullopt;
    shSantabouOptionFlg = true;
    setShStat(SH_STAT_STD);
    return true;
}

std::optional<bool> PomlaStage7::dropHigeOnHero(const rt::Point& p) {
    if (!hits(*sh_mc, p)) return std::nullopt;
    if (shStat != SH_STAT_STD) return false;
    if (isReindeer()) return std::nullopt;
    shHigeOptionFlg = true;
    setShStat(SH_STAT_STD);
    return true;
}

std::optional<bool> PomlaStage7::dropTonakaiOnKenta(const rt::Point& p) {
    if (!hits(*kenta_itemArea, p)) return std::nullopt;
    // The hat has to come off first, since dressKenta does not draw one on the reindeer; a suit
    // may stay on and is carried over.
    if (kentaStat != KENTA_STAT_DEFAULT || kentaWearsHat()) return false;
    setKentaStat(KENTA_STAT_TONAKAI);
    return true;
}

std::optional<bool> PomlaStage7::dropTonakaiOnHero(const rt::Point& p) {
    if (!hits(*sh_mc, p)) return std::nullopt;
    if (shStat != SH_STAT_STD) return false;
    // The hat and beard flags are kept when he turns into a reindeer; showOptions only hides the
    // pieces.
    if (shType == SH_TYPE_DEFAULT) shType = SH_TYPE_TONAKAI;
    else if (shType == SH_TYPE_SANTAFUKU) shType = SH_TYPE_TONAKAI_SANTAFUKU;
    else return std::nullopt;
    setShStat(SH_STAT_STD);
    return true;
}

std::optional<bool> PomlaStage7::dropIlumiOnKenta(const rt::Point& p) {
    if (!hits(*kenta_itemArea2, p) || kentaStat == KENTA_STAT_KYOHI) return std::nullopt;
    ilumiTarget = kenta_sit_mc;
    setKentaStat(kentaStat);
    return true;
}

std::optional<bool> PomlaStage7::dropMikanboxOnKenta(const rt::Point& p) {
    if (!hits(*kenta_itemArea2, p)) return std::nullopt;
    sori_mc->setVisible(true);
    // Set before setKentaStat, because dressKenta picks the frame of the lights from this flag.
    mikanboxSetFlg = true;
    setKentaStat(kentaStat);
    return true;
}

// ---- The hero

rt::MovieClip* PomlaStage7::innerOf(rt::MovieClip* clip) const {
    return clip ? clip->part<rt::MovieClip>("_in") : nullptr;
}

// For a reindeer, hideForReindeer decides between hiding both pieces (true) and leaving the clip
// untouched (false). In the other costumes both pieces follow their flags.
void PomlaStage7::showOptions(rt::MovieClip* clip, bool hideForReindeer) const {
    if (!clip) return;
    bool reindeer = isReindeer();
    if (reindeer && !hideForReindeer) return;
    setShown(clip->part<rt::MovieClip>("hige_mc"), !reindeer && shHigeOptionFlg);
    setShown(clip->part<rt::MovieClip>("santabou_mc"), !reindeer && shSantabouOptionFlg);
}

void PomlaStage7::showCostume(rt::MovieClip* clip) const {
    clip->setVisible(true);
    // Frames count from 1, so a type of 0 stands on frame 1 and each costume is one frame above
    // its type number.
    clip->gotoAndStop(shType + 1);
}

// Draws the hero for the state and records it. The drops also call it with SH_STAT_STD to redraw
// him after a costume change, which starts the bubble clip again.
void PomlaStage7::setShStat(int s) {
    hideClips({sh_mc, sh_walk_mc, sh_gosogoso_mc, sh_bare_mc, sh_kizuki_mc, sh_sock_mc, sh_watasu_mc});
    // The bubble is stopped as well: left playing it would pop up in the next state.
    hideAndStop({fkds_mc});
    switch (s) {
    case SH_STAT_STD:
        showCostume(sh_mc);
        showOptions(sh_mc, true);
        fkds_mc->gotoAndPlay(2);  // it shows itself when its bubble pops up
        break;
    case SH_STAT_WALK: {
        sh_walk_mc->setVisible(true);
        // The pieces sit three levels deep: walk clip, costume, figure. The costume frame is
        // chosen before the figure is looked up, so hat and beard are set on the figure of that
        // costume.
        rt::MovieClip* costume = innerOf(sh_walk_mc);
        costume->gotoAndStop(shType + 1);
        showOptions(innerOf(costume), false);
        sh_walk_mc->gotoAndPlay(2);
        if (auto* figure = innerOf(innerOf(sh_walk_mc))) figure->gotoAndPlay(2);
        break;
    }
    case SH_STAT_GOSOGOSO:
    case SH_STAT_BARE:
    case SH_STAT_SOCK: {
        rt::MovieClip* clip = s == SH_STAT_GOSOGOSO ? sh_gosogoso_mc : s == SH_STAT_BARE ? sh_bare_mc : sh_sock_mc;
        showCostume(clip);
        showOptions(innerOf(clip), false);
        if (auto* in = innerOf(clip)) in->gotoAndPlay(2);
        break;
    }
    case SH_STAT_KIZUKI:
        showCostume(sh_kizuki_mc);
        showOptions(sh_kizuki_mc, true);
        break;
    case SH_STAT_WATASU:
        showPlay(sh_watasu_mc);
        break;
    default:  // in the sled: the sled clips draw him
        break;
    }
    shStat = s;
}

// Has to branch as call_endOtoutoMezame does, which later picks the scenes: nothing on gives
// ending 0, only a hat or beard 1, an incomplete Santa 1, a reindeer with or without the suit 2,
// and the full Santa clears. The costume cannot change in between, as drops on the hero need the
// standing state that _boot_tap leaves.
void PomlaStage7::decideAtBoot() {
    switch (shType) {
    case SH_TYPE_DEFAULT:
        toGameOver(wearsHatOrBeard() ? 1 : 0);
        break;
    case SH_TYPE_SANTAFUKU:
        if (isFullSanta()) toClear(0);
        else toGameOver(1);
        break;
    default:
        toGameOver(2);
        break;
    }
}

void PomlaStage7::_boot_tap(rt::Event&) {
    if (shStat != SH_STAT_STD || regrowing()) return;
    decideAtBoot();
    setShStat(SH_STAT_WALK);
    scene->lockStageMove();
}

// ---- The brother

void PomlaStage7::setOtoutoStat(int s) {
    hideClips({otouto_mc, otouto_clear1_mc, otouto_clear2_mc, otouto_sori_mc, otouto_present_mc});
    if (s >= OTOUTO_STAT_SLEEP && s <= OTOUTO_STAT_ODOROKI) {
        showHold(otouto_mc, OTOUTO_LABELS[s]);
    } else if (s == OTOUTO_STAT_CLEAR1) {
        showPlay(otouto_clear1_mc);
    } else if (s == OTOUTO_STAT_SORI) {
        showPlay(otouto_sori_mc);
    } else if (s == OTOUTO_STAT_CLEAR2) {
        showPlay(otouto_clear2_mc);
    } else if (s == OTOUTO_STAT_PRESENT) {
        showPlay(otouto_present_mc);
    }
    otoutoStat = s;
}

void PomlaStage7::call_endShWalk() {
    setShStat(SH_STAT_GOSOGOSO);
    setOtoutoStat(OTOUTO_STAT_OKISOU);
}

void PomlaStage7::call_endOtoutoOkisou() {
    setShStat(SH_STAT_BARE);
    setOtoutoStat(OTOUTO_STAT_MEZAME);
    // A hero in Santa's clothes holds his breath; one with nothing (or a reindeer) fidgets.
    bool freezes = (shType == SH_TYPE_DEFAULT && wearsHatOrBeard()) || shType == SH_TYPE_SANTAFUKU;
    // The stop must follow setShStat, which has just set this inner clip playing.
    if (freezes)
        if (auto* in = innerOf(sh_bare_mc)) in->stop();
}

// Shows in the brother's bubble what the hero has on: beard and hat come from his option flags,
// the suit from the caller. The pieces are set before the clip starts, so they are right when it
// appears.
void PomlaStage7::openBubble(bool suitShown) {
    rt::MovieClip* content = innerOf(otouto_fkds_mc);
    setShown(content->part<rt::MovieClip>("hige_mc"), shHigeOptionFlg);
    setShown(content->part<rt::MovieClip>("boushi_mc"), shSantabouOptionFlg);
    setShown(content->part<rt::MovieClip>("fuku_mc"), suitShown);
    otouto_fkds_mc->gotoAndPlay(2);
}

// Picks the scene for the result fixed in decideAtBoot. With nothing on, the stage ends at once;
// the bubble cases go on through call_endOtoutoFkds and call_endOtoutoMiyaburi to gameover, the
// full Santa through call_endOtoutoOdoroki and call_endShWatasu to clear. The reindeer case only
// sets the brother's picture; gameover is bound for the clips too, so a script can end the stage
// itself.
void PomlaStage7::call_endOtoutoMezame() {
    if (isReindeer()) {
        setOtoutoStat(OTOUTO_STAT_OBIE);
    } else if (shType == SH_TYPE_DEFAULT) {
        if (wearsHatOrBeard()) openBubble(false);
        else gameover();
    } else if (isFullSanta()) {
        setOtoutoStat(OTOUTO_STAT_ODOROKI);
    } else {
        openBubble(true);
    }
}

void PomlaStage7::call_endOtoutoFkds() {
    setOtoutoStat(OTOUTO_STAT_MIYABURI);
    setShStat(SH_STAT_BARE);
    // Setting the state started the inner clip at frame 2; this moves it on to the loop and ends
    // the stillness that call_endOtoutoOkisou gave a hero in Santa's clothes.
    if (auto* in = innerOf(sh_bare_mc)) in->gotoAndPlay("FRAME_LOOP");
}

void PomlaStage7::call_endOtoutoMiyaburi() { gameover(); }

void PomlaStage7::call_endOtoutoOdoroki() {
    setOtoutoStat(OTOUTO_STAT_CLEAR1);
    setShStat(SH_STAT_WATASU);
}

void PomlaStage7::call_endShWatasu() { clear(); }

// ---- Kenta and the sled

void PomlaStage7::dressKenta(rt::MovieClip* clip) const {
    // The targets serve as flags: a piece he wears has kenta_sit_mc as its target whichever clip
    // shows him, and null means he is without it. That is how a suit survives his changes between
    // sitting and reindeer.
    setShown(clip->part<rt::MovieClip>("santafuku_mc"), santafukuTarget != nullptr);
    if (clip != kenta_tonakai_mc) setShown(clip->part<rt::MovieClip>("santabou_mc"), santabouTarget != nullptr);
    auto* lights = clip->part<rt::MovieClip>("ilumi_mc");
    if (!lights) return;
    lights->setVisible(ilumiTarget != nullptr);
    if (ilumiTarget) lights->gotoAndStop(mikanboxSetFlg ? "FRAME_SIT_BOX" : "FRAME_SIT");
}

// Also called with the state he already has, to redraw him after a piece was put on or taken off.
// A state other than DEFAULT and KYOHI is drawn as the reindeer.
void PomlaStage7::setKentaStat(int s) {
    // The beard's regrowth plays on behind the other two pictures.
    hideClips({kenta_sit_mc, kenta_kyohi_mc, kenta_tonakai_mc});
    rt::MovieClip* shown = kenta_sit_mc;
    if (s == KENTA_STAT_DEFAULT) {
        kenta_sit_mc->setVisible(true);
    } else if (s == KENTA_STAT_KYOHI) {
        shown = kenta_kyohi_mc;
        showPlay(kenta_kyohi_mc);
    } else {
        shown = kenta_tonakai_mc;
        kenta_tonakai_mc->setVisible(true);
    }
    dressKenta(shown);
    kentaStat = s;
}

// Goes through three stages. The first tap takes the beard, provided it can be registered, and
// leaves the clip on frame 2; the second plays the regrowth from there and locks the arrows. Once
// call_endKentaHige has set HAETA, a tap brings the refusal, which call_endKentaKyohi ends.
// higeGetFlg stays set, so the beard is taken once.
void PomlaStage7::_kenta_hige_tap(rt::Event&) {
    if (kentaStat != KENTA_STAT_DEFAULT || regrowing()) return;
    if (higeGetFlg && kentaHigePlayStat == KENTA_HIGE_PLAY_STAT_HAETA) {
        setKentaStat(KENTA_STAT_KYOHI);
    } else if (!higeGetFlg) {
        if (!scene->registGetItem(itemNo("HIGE"))) return;
        kenta_sit_mc->gotoAndStop(2);
        higeGetFlg = true;
    } else if (kentaHigePlayStat == KENTA_HIGE_PLAY_STAT_NONE) {
        kenta_sit_mc->gotoAndPlay(2);
        kentaHigePlayStat = KENTA_HIGE_PLAY_STAT_HAE;
        scene->lockStageMove();
        scene->addStageCollectionNo(2);
    }
}

void PomlaStage7::call_endKentaHige() {
    kentaHigePlayStat = KENTA_HIGE_PLAY_STAT_HAETA;
    // The boot, the sled and the sock each lock the arrows to the end of the stage; a beard
    // that finishes growing in the meantime must not hand them back.
    if (isDecided() || startMoveSoriFlg || kusaSockTapFlg) return;
    scene->unlockStageMove();
}

void PomlaStage7::call_endKentaKyohi() { setKentaStat(KENTA_STAT_DEFAULT); }

void PomlaStage7::_kenta_santabou(rt::Event&) {
    if (kentaStat != KENTA_STAT_DEFAULT || regrowing()) return;
    if (!scene->registGetItem(itemNo("SANTABOU"))) return;
    santabouHaveFlg = true;
    santabouTarget = nullptr;
    setKentaStat(KENTA_STAT_DEFAULT);
}

void PomlaStage7::_kenta_santafuku(rt::Event&) {
    if (kentaStat != KENTA_STAT_DEFAULT || regrowing()) return;
    if (!scene->registGetItem(itemNo("SANTAFUKU"))) return;
    santafukuTarget = nullptr;
    setKentaStat(KENTA_STAT_DEFAULT);
}

void PomlaStage7::_kenta_tonakai_santafuku(rt::Event&) {
    if (kentaStat != KENTA_STAT_TONAKAI || regrowing()) return;
    if (!scene->registGetItem(itemNo("SANTAFUKU"))) return;
    santafukuTarget = nullptr;
    setKentaStat(KENTA_STAT_TONAKAI);
}

void PomlaStage7::_kenta_tonakai_tonakai(rt::Event&) {
    if (kentaStat != KENTA_STAT_TONAKAI || regrowing()) return;
    if (!scene->registGetItem(itemNo("TONAKAI"))) return;
    // Only the reindeer costume is given back: santafukuTarget is left alone, so a suit he wears
    // shows again in the sitting picture.
    setKentaStat(KENTA_STAT_DEFAULT);
}

bool PomlaStage7::isStartOkMoveSori() const {
    // The hero must stand there as the full Santa, Kenta must be the reindeer with the lights on,
    // and the box must be in place. Once the boot or the sock has changed shStat, the sled can no
    // longer start.
    return shStat == SH_STAT_STD && isFullSanta() && kentaStat == KENTA_STAT_TONAKAI && mikanboxSetFlg &&
           ilumiTarget == kenta_sit_mc;
}

// Fixes the second clear and hands the picture over to the sled clips. The new hero state has no
// case of its own in setShStat, so he is simply hidden, and boot and sock refuse further taps
// because he no longer stands.
void PomlaStage7::startMoveSori() {
    toClear(1);
    hideClips({sori_mc, kenta_tonakai_mc});
    showPlay(sori_move1_mc);
    hideAndStop({fkds_mc});
    setShStat(SH_STAT_SIT_INSORI);
    startMoveSoriFlg = true;
    scene->moveStage(-1);
    scene->lockStageMove();
    playSE(SoundMaster::SELOOP_Jinglebell);
}

void PomlaStage7::stageMoveToCenter() {
    scene->moveStage(0);
    setOtoutoStat(OTOUTO_STAT_SORI);
}

void PomlaStage7::call_endOtoutoSori() {
    setOtoutoStat(OTOUTO_STAT_CLEAR2);
    showPlay(sori_watasu_mc);
    sori_move1_mc->setVisible(false);
    soundMaster->stopSE(SoundMaster::SELOOP_Jinglebell);
}

void PomlaStage7::call_endSoriWatasu() { showPlay(sori_move2_mc); }

// Does not clear yet: the flag makes play_loop run playClearEnshutsu on the passes that follow.
void PomlaStage7::call_endSoriMove2() {
    scene->startFade();
    clearEnshutsuFlg = true;
    clearEnshutsuCnt = 0;
}

// The first pass, with the counter at 0, starts the window, the brother's present scene and the
// bells; those after it only count. When the counter has reached CLEAR_ENSHUTSU_CNT_MAX, the next
// pass drops the flag before clearing, so that clear is not called again.
void PomlaStage7::playClearEnshutsu() {
    if (clearEnshutsuCnt < CLEAR_ENSHUTSU_CNT_MAX) {
        if (clearEnshutsuCnt == 0) {
            window_mc->gotoAndPlay(2);
            innerOf(window_mc)->gotoAndPlay(2);
            setOtoutoStat(OTOUTO_STAT_PRESENT);
            playSE(SoundMaster::SELOOP_Jinglebell2);
        }
        ++clearEnshutsuCnt;
    } else {
        clearEnshutsuFlg = false;
        clear();
    }
}

// ---- The room and the stinky sock

bool PomlaStage7::pickUp(const std::string& name, bool& takenFlg, rt::MovieClip* thing) {
    // True means that the thing has gone to the panel, and callers hang their follow-up on that.
    // takenFlg is the caller's own field and stays set even if the item is later put on somebody,
    // so the room never offers it twice.
    if (takenFlg || regrowing()) return false;
    if (!scene->registGetItem(itemNo(name))) return false;  // a full panel: it stays where it is
    thing->setVisible(false);
    takenFlg = true;
    return true;
}

void PomlaStage7::_santafuku_mc(rt::Event&) {
    if (pickUp("SANTAFUKU", santafukuGetFlg, santafuku_mc)) tansu_mc->part<rt::MovieClip>("cloths_mc")->gotoAndStop(2);
}

void PomlaStage7::_santabou_mc(rt::Event&) {
    if (pickUp("SANTABOU", santabouGetFlg, santabou_mc)) santabouHaveFlg = true;
}

void PomlaStage7::_tree_mc(rt::Event&) { pickUp("ILUMI", ilumiGetFlg, tree_mc->part<rt::MovieClip>("ilumi_mc")); }

void PomlaStage7::_tonakai_mc(rt::Event&) { pickUp("TONAKAI", tonakaiGetFlg, tonakai_mc); }

void PomlaStage7::_mikanbox_mc(rt::Event&) { pickUp("MIKANBOX", mikanboxGetFlg, mikanbox_mc); }

// Both leaves share one flag and move together, whichever was tapped. The suit shows only behind
// open doors, and not again once it has been taken.
void PomlaStage7::setDoors(bool open) {
    tansu_doorOpenFlg = open;
    const char* label = open ? "FRAME_OPENED" : "FRAME_CLOSED";
    tansu_mc->part<rt::MovieClip>("door_left")->gotoAndStop(label);
    tansu_mc->part<rt::MovieClip>("door_right")->gotoAndStop(label);
    playSE(open ? SoundMaster::SE_TodanaOpen : SoundMaster::SE_TodanaClose);
    santafuku_mc->setVisible(open && !santafukuGetFlg);
}

void PomlaStage7::_door_right(rt::Event&) {
    if (regrowing()) return;
    setDoors(!tansu_doorOpenFlg);
}

void PomlaStage7::_door_left(rt::Event&) {
    if (regrowing()) return;
    setDoors(!tansu_doorOpenFlg);
}

void PomlaStage7::setDrawer(rt::MovieClip* drawer, bool& openFlg, bool open) {
    openFlg = open;
    drawer->gotoAndStop(open ? "FRAME_OPENED" : "FRAME_CLOSED");
    playSE(open ? SoundMaster::SE_TodanaOpen : SoundMaster::SE_TodanaClose);
}

// Opening a drawer closes the others through their own handlers, so that each one that
// shuts is heard.
void PomlaStage7::_hikidashi_top(rt::Event& e) {
    if (regrowing()) return;
    setDrawer(tansu_mc->part<rt::MovieClip>("hikidashi_top"), tansu_hikidashiTopOpenFlg, !tansu_hikidashiTopOpenFlg);
    // The flag test keeps the handlers from calling each other in a circle. With the centre drawer
    // open, a tap on the top one opens it and calls _hikidashi_center, which toggles the centre
    // shut and returns at its own test. So at most one drawer stays open.
    if (!tansu_hikidashiTopOpenFlg) return;
    if (tansu_hikidashiCenterOpenFlg) _hikidashi_center(e);
    if (tansu_hikidashiBottomOpenFlg) _hikidashi_bottom(e);
}

void PomlaStage7::_hikidashi_center(rt::Event& e) {
    if (regrowing()) return;
    setDrawer(tansu_mc->part<rt::MovieClip>("hikidashi_center"), tansu_hikidashiCenterOpenFlg,
              !tansu_hikidashiCenterOpenFlg);
    if (!tansu_hikidashiCenterOpenFlg) return;
    if (tansu_hikidashiTopOpenFlg) _hikidashi_top(e);
    if (tansu_hikidashiBottomOpenFlg) _hikidashi_bottom(e);
}

void PomlaStage7::_hikidashi_bottom(rt::Event& e) {
    if (regrowing()) return;
    setDrawer(tansu_mc->part<rt::MovieClip>("hikidashi_bottom"), tansu_hikidashiBottomOpenFlg,
              !tansu_hikidashiBottomOpenFlg);
    // Runs on closing too, so the hat also vanishes when another drawer's handler shuts this one.
    santabou_mc->setVisible(tansu_hikidashiBottomOpenFlg && !santabouGetFlg);
    if (!tansu_hikidashiBottomOpenFlg) return;
    if (tansu_hikidashiCenterOpenFlg) _hikidashi_center(e);
    if (tansu_hikidashiTopOpenFlg) _hikidashi_top(e);
}

void PomlaStage7::_kotatsu_mc(rt::Event&) {
    // Once the sock has been tapped the kotatsu no longer answers; reopening it would show a sock
    // that call_pickupSock has hidden.
    if (kusaSockTapFlg || regrowing()) return;
    bool open = kotatsuStat == KOTATSU_STAT_CLOSED;
    kotatsu_mc->gotoAndStop(open ? "FRAME_OPENED" : "FRAME_CLOSED");
    kotatsuStat = open ? KOTATSU_STAT_OPENED : KOTATSU_STAT_CLOSED;
    kusasock_mc->setVisible(open);
}

void PomlaStage7::_kusasock_mc(rt::Event&) {
    // Needs the standing state, so a second tap, or one during the walk or the sled ride, does
    // nothing.
    if (regrowing() || shStat != SH_STAT_STD) return;
    kusaSockTapFlg = true;
    setShStat(SH_STAT_KIZUKI);
    scene->lockStageMove();
    shKizukiFlg = true;
    scene->addStageCollectionNo(4);
}

void PomlaStage7::call_pickupSock() { kusasock_mc->setVisible(false); }

// Taps that only swallow the press, so that it does not reach what lies behind.
void PomlaStage7::_otouto_mc(rt::Event&) {}
void PomlaStage7::_tansu_mc(rt::Event&) {}
void PomlaStage7::_mikankawa_mc(rt::Event&) {}
void PomlaStage7::_mezamashi_mc(rt::Event&) {}
