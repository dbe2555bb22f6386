/*
 * Plays a cooking stage as a set of small state machines, one for each character or prop, whose
 * setters redraw their owner from its new state and the shared flags. Taps fill the item panel and
 * drops run through the ordered rules of useItem; both record what is held or used. Longer actions
 * are pairs of a flag and a count stepped by play_loop, or clips whose scripts call back here when
 * they finish. Once rice and roux or chocolate are both served, checkEndType fixes the ending from
 * the flags, and call_endShCurryYosoi later starts the staging that plays it.
 */
#include "pomlastage/PomlaStage20.h"

#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace {
const RegisterStage<PomlaStage20> registration(PomlaStage20::CLASS_NAME);
}  // namespace

// The 4 and the 2 agree with the numbers of game-over and clear lists given to setDecisionCards at
// the end, and with the indexes used in toGameOver (0 to 3) and toClear (0 and 1).
PomlaStage20::PomlaStage20(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 4, 2) {
    hostScripts(this, {
        {"akiraSuburi", &PomlaStage20::akiraSuburi},
        {"setMaki", &PomlaStage20::setMaki},
        {"yutoMakiwari", &PomlaStage20::yutoMakiwari},
        {"call_endMakiwari", &PomlaStage20::call_endMakiwari},
        {"yutoTenka", &PomlaStage20::yutoTenka},
        {"call_endYutoTenka", &PomlaStage20::call_endYutoTenka},
        {"shPickBowl", &PomlaStage20::shPickBowl},
        {"setNabeStat", &PomlaStage20::setNabeStat},
        {"setConroStat", &PomlaStage20::setConroStat},
        {"call_endShBowl", &PomlaStage20::call_endShBowl},
        {"call_endUseTabasco", &PomlaStage20::call_endUseTabasco},
        {"setCurryStat", &PomlaStage20::setCurryStat},
        {"call_endShYosoiKome", &PomlaStage20::call_endShYosoiKome},
        {"call_endShRoo", &PomlaStage20::call_endShRoo},
        {"call_endYosoiCurry1", &PomlaStage20::call_endYosoiCurry1},
        {"call_endYosoiCurry2", &PomlaStage20::call_endYosoiCurry2},
        {"call_endShCurryYosoi", &PomlaStage20::call_endShCurryYosoi},
    });
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sh_tamanegi_bad_mc = need(self, "sh_tamanegi_bad_mc");
    sh_bowl_mc = need(self, "sh_bowl_mc");
    sh_roo_mc = need(self, "sh_roo_mc");
    sh_kome_mc = need(self, "sh_kome_mc");
    sh_kome_koge_mc = need(self, "sh_kome_koge_mc");
    sh_curry_mc = need(self, "sh_curry_mc");
    sh_curry_red_mc = need(self, "sh_curry_red_mc");
    akira_kawaasobi_gorgle_mc = need(self, "akira_kawaasobi_gorgle_mc");
    akira_kawaasobi_mc = need(self, "akira_kawaasobi_mc");
    akira_tsuri_mc = need(self, "akira_tsuri_mc");
    akira_tsuri_gorgle_mc = need(self, "akira_tsuri_gorgle_mc");
    akira_hima_mc = need(self, "akira_hima_mc");
    akira_get_mc = need(self, "akira_get_mc");
    akira_come_mc = need(self, "akira_come_mc");
    yuto_mc = need(self, "yuto_mc");
    yuto_tenka_mc = need(self, "yuto_tenka_mc");
    yuto_tenka_after_mc = need(self, "yuto_tenka_after_mc");
    yuto_odoroki_mc = need(self, "yuto_odoroki_mc");
    yuto_come_mc = need(self, "yuto_come_mc");
    coolerbox_mc = need(self, "coolerbox_mc");
    coolerbox_niku_mc = need(*coolerbox_mc, "niku_mc");
    hangou_mc = need(self, "hangou_mc");
    hangou_kemuri_mc = need(self, "hangou_kemuri_mc");
    hangou_kemuri2_mc = need(self, "hangou_kemuri2_mc");
    bag1_mc = need(self, "bag1_mc");
    choco_mc = need(*bag1_mc, "choco_mc");
    roo_mc = need(*bag1_mc, "roo_mc");
    bag2_mc = need(self, "bag2_mc");
    tsurizao_mc = need(*bag2_mc, "tsurizao_mc");
    conro_mc = need(self, "conro_mc");
    nabe_mc = need(self, "nabe_mc");
    nabe_fire_mc = need(self, "nabe_fire_mc");
    // The results are dropped on purpose. nabeContents finds these parts later through inner,
    // which answers null for one that is not there, and holdLabel passes over a null in silence;
    // asking need here looks them up at construction instead.
    need(*nabe_mc, "_in");
    need(*need(*nabe_fire_mc, "_in"), "_in");
    bowl_mc = need(self, "bowl_mc");
    for (const char* piece : {"tamanegi_mc", "ninjin_mc", "jagaimo_mc", "niku_mc"}) need(*bowl_mc, piece);
    manaita_mc = need(self, "manaita_mc");
    table_mc = need(self, "table_mc");
    tamanegi_fkds = need(self, "tamanegi_fkds");
    ninjin_fkds = need(self, "ninjin_fkds");
    jagaimo_fkds = need(self, "jagaimo_fkds");
    niku_fkds = need(self, "niku_fkds");
    kome_fkds = need(self, "kome_fkds");
    roo_fkds = need(self, "roo_fkds");
    tabasco_mc = need(self, "tabasco_mc");
    match_mc = need(self, "match_mc");
    makizai_mc = need(self, "makizai_mc");
    maki_mc = need(self, "maki_mc");
    ninjin_jump_mc = need(self, "ninjin_jump_mc");
    jagaimo_jump_mc = need(self, "jagaimo_jump_mc");
    maki_set_mc = need(self, "maki_set_mc");
    fire_mc = need(self, "fire_mc");
    tabasco_use_mc = need(self, "tabasco_use_mc");
    tabasco_kara_mc = need(self, "tabasco_kara_mc");
    makiwari_area = need(self, "makiwari_area");
    suihan_area = need(self, "suihan_area");
    nabe_itemUse_area = need(self, "nabe_itemUse_area");
    display_area = need(self, "display_area");
    choco_kakera_mc = need(self, "choco_kakera_mc");
    bad_mc = need(self, "bad_mc");
    clear_mc = need(self, "clear_mc");
    // eater looks these names up in either tableau at the end of the stage, so both tableaux need
    // all three.
    for (rt::MovieClip* tableau : {bad_mc, clear_mc})
        for (const char* eaterName : {"sh_mc", "akira_mc", "yuto_mc"}) need(*tableau, eaterName);
    needGroup(*bad_mc, "curry", 1, CURRY_NUM, "_mc");
    needGroup(*clear_mc, "sakana", 1, 3, "_mc");

    // Entry 0 of the numbered groups stays empty, so that the numbers are the indexes.
    wariMCArray = needGroup(self, "wari_mc", 1, WARI_MC_NUM);
    wariMCArray.insert(wariMCArray.begin(), nullptr);
    // Index 0 is null from here on, so loops over the logs and the plates have to start at 1 and
    // run up to and including the count.
    for (int i = 1; i <= WARI_MC_NUM; ++i) wariMCArray[std::size_t(i)]->setVisible(false);
    curryMCArray = needGroup(self, "curry", 1, CURRY_NUM, "_mc");
    curryMCArray.insert(curryMCArray.begin(), nullptr);
    for (int i = 1; i <= CURRY_NUM; ++i) {
        need(*curryMCArray[std::size_t(i)], "kome_mc");
        need(*curryMCArray[std::size_t(i)], "roo_mc");
        curryMCArray[std::size_t(i)]->setVisible(false);
    }
    // One entry more than there are plates, to keep the same 1-based index as curryMCArray.
    curryStatArray.assign(CURRY_NUM + 1, CURRY_STAT_NONE);
    hideClips({bad_mc, clear_mc, choco_kakera_mc});

    for (const char* name : {ITEM_TAMANEGI, ITEM_GORGLE, ITEM_NINJIN, ITEM_JAGAIMO, ITEM_NIKU, ITEM_KOMETAKETENAI,
                             ITEM_KOMETAKETA, ITEM_KOMEKOGE, ITEM_ROO, ITEM_CHOCO, ITEM_TABASCO, ITEM_MAKIZAI, ITEM_MAKI,
                             ITEM_MATCH, ITEM_TSURIZAO})
        needItem(name);
    // The onion in tears is card 5; the meal's game overs report their faults' cards themselves
    // (checkEndType). The clean meal is card 1, with the fish card 0 before it.
    setDecisionCards({{5}, {}, {}, {}}, {{1}, {0, 1}});
}

// Every decision locks the pages, after its cards.
void PomlaStage20::onDecided() { scene->lockStageMove(); }

// ---- Start and the stage loop

void PomlaStage20::_start() {
    scene->setItemCtrl();
    addStageTap(*akira_kawaasobi_gorgle_mc, &PomlaStage20::_akira_kawaasobi_gorgle_mc);
    addStageTap(*akira_kawaasobi_mc, &PomlaStage20::_akira_kawaasobi_mc);
    addStageTap(*coolerbox_mc, &PomlaStage20::_coolerbox_mc);
    addStageTap(*hangou_mc, &PomlaStage20::_hangou_mc);
    addStageTap(*match_mc, &PomlaStage20::_match_mc);
    addStageTap(*bag1_mc, &PomlaStage20::_bag1_mc);
    addStageTap(*bag2_mc, &PomlaStage20::_bag2_mc);
    addStageTap(*tabasco_mc, &PomlaStage20::_tabasco_mc);
    addStageTap(*maki_mc, &PomlaStage20::_maki_mc);
    addStageTap(*makizai_mc, &PomlaStage20::_makizai_mc);
    addStageTap(*ninjin_jump_mc, &PomlaStage20::_ninjin_jump_mc);
    addStageTap(*jagaimo_jump_mc, &PomlaStage20::_jagaimo_jump_mc);

    setShStat(SH_STAT_DEFAULT);
    setAkiraStat(AKIRA_STAT_KAWAASOBI_GORGLE);
    setYutoStat(YUTO_STAT_STANDBY);
    setCoolerboxStat(COOLERBOX_STAT_CLOSED);
    // The rice comes before the tin, because setHangouStat reads komeStat to choose the smoke. In
    // the same way the stove comes before the pot below, because setNabeStat reads conroStat to
    // choose which pot clip to show.
    setKomeStat(KOME_STAT_TAKETENAI);
    setHangouStat(HANGOU_STAT_HUNG);
    setBag1Stat(BAG1_STAT_CLOSED);
    setBag2Stat(BAG2_STAT_CLOSED);
    setConroStat(CONRO_STAT_DEFAULT);
    setNabeStat(NABE_STAT_CLOSED);
    for (int n = 1; n <= CURRY_NUM; ++n) setCurryStat(n, CURRY_STAT_NONE);
    for (const char* piece : {"tamanegi_mc", "ninjin_mc", "jagaimo_mc", "niku_mc"})
        need(*bowl_mc, piece)->setVisible(false);
    // These appear later: the split wood by call_endMakiwari, the laid wood by the drop on the
    // fire place, the empty bottle by call_endUseTabasco.
    hideClips({maki_mc, maki_set_mc, tabasco_kara_mc});
    // The onion is in the panel from the start: no popup, no sound.
    scene->registGetItem(itemNo(ITEM_TAMANEGI), true);
}

// Puts one shared test in front of every tap handler: while the tabasco clip plays, taps do
// nothing. useItem makes the same test for drops. The closure keeps a plain pointer to the stage,
// so it must not be called after the stage is gone.
void PomlaStage20::addStageTap(rt::MovieClip& target, void (PomlaStage20::*handler)()) {
    addTap(target, [this, handler](rt::MouseEvent&) {
        if (tabascoUseMCFlg) return;
        (this->*handler)();
    });
}

// A running staging of an ending takes the frame; the cutting, the cooking and the burning
// share the rest, in that order, so that the rice cooked on a frame starts burning on it.
void PomlaStage20::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (mealStagingStep()) return;
    if (bad1Step()) return;
    if (cuttingEnshutsuFlg) cuttingStep();
    // komeStat is read again on the next line, after suihanStep may have changed it, so these two
    // tests must stay separate and in this order.
    if (komeStat == KOME_STAT_TAKETENAI && suihanEnshutsuFlg) suihanStep();
    if (komeStat == KOME_STAT_TAKETA && kogeEnshutsuFlg && hangouStat == HANGOU_STAT_HUNG) kogeStep();
}

// Returns true also on the frame that ends a staging. While one runs, the cooking and the burning
// are not reached, so the rice cannot change after the meal has been decided.
bool PomlaStage20::mealStagingStep() {
    if (clearEnshutsuFlg) {
        clearStep();
        return true;
    }
    if (meshiBadEnshutsuFlg) {
        meshiBadStep();
        return true;
    }
    if (trueEnshutsuFlg) {
        trueStep();
        return true;
    }
    return false;
}

// The onion in tears: the count goes up first, and the stage ends on the frame after it
// reached the limit.
bool PomlaStage20::bad1Step() {
    if (!bad1EnshutsuFlg) return false;
    if (bad1EnshutsuCnt < BAD1_ENSHUTSU_CNT_MAX) {
        ++bad1EnshutsuCnt;
        // Integer half of the limit. The count passes it once, so the crying clip is set once and
        // not restarted on later frames.
        if (bad1EnshutsuCnt == BAD1_ENSHUTSU_CNT_MAX / 2) setShStat(SH_STAT_TAMANEGI_BAD);
        // The product is cut to a whole number of frames: a rate of 24 would give 7.2, so a sound
        // at counts 7, 14, 21. A rate below 4 would give 0 and a division by zero.
        if (bad1EnshutsuCnt % int(Main::DEFALT_FPS * 0.3) == 0) playSE(SoundMaster::SE_Put);
        return true;
    }
    // The flag goes down before the ending is called, so this staging is over by the time gameover
    // runs.
    bad1EnshutsuFlg = false;
    bad1EnshutsuCnt = 0;
    gameover();
    playSE(SoundMaster::SE_Boke);
    return true;
}

void PomlaStage20::cuttingStep() {
    if (cuttingEnshutsuCnt < CUTTING_ENSHUTSU_CNT_MAX) {
        ++cuttingEnshutsuCnt;
        if (cuttingEnshutsuCnt % int(Main::DEFALT_FPS * 0.3) == 0) playSE(SoundMaster::SE_Put);
        return;
    }
    cuttingEnshutsuFlg = false;
    cuttingEnshutsuCnt = 0;
    const char* piece = nullptr;
    // shStat still names the ingredient under the knife, so the bowl has to be filled before the
    // state changes below.
    switch (shStat) {
        case SH_STAT_CUT_JAGAIMO:
        case SH_STAT_CUT_JAGAIMO_GORGLE: piece = "jagaimo_mc"; break;
        case SH_STAT_CUT_NINJIN:
        case SH_STAT_CUT_NINJIN_GORGLE: piece = "ninjin_mc"; break;
        case SH_STAT_CUT_TAMANEGI:
        case SH_STAT_CUT_TAMANEGI_GORGLE: piece = "tamanegi_mc"; break;
        case SH_STAT_CUT_NIKU:
        case SH_STAT_CUT_NIKU_GORGLE: piece = "niku_mc"; break;
        default: break;
    }
    if (piece) need(*bowl_mc, piece)->setVisible(true);
    // Meat is the last ingredient, so the hero goes on to the bowl. After the others he returns to
    // a default state, and since cookStep already moved on at the drop, the bubbles shown there
    // are those of what is still wanted.
    if (shStat == SH_STAT_CUT_NIKU || shStat == SH_STAT_CUT_NIKU_GORGLE) setShStat(SH_STAT_BOWL);
    else setShStat(gorgleUseFlg ? SH_STAT_DEFAULT_GORGLE : SH_STAT_DEFAULT);
}

void PomlaStage20::suihanStep() {
    if (suihanEnshutsuCnt < SUIHAN_ENSHUTSU_CNT_MAX) {
        ++suihanEnshutsuCnt;
        return;
    }
    suihanEnshutsuFlg = false;
    suihanEnshutsuCnt = 0;
    hangou_mc->gotoAndStop("FRAME_TAKETA");
    setKomeStat(KOME_STAT_TAKETA);
    // Setting the tin to the state it already has is not idle: the setter draws the smoke from
    // komeStat, which has just changed.
    setHangouStat(hangouStat);
    startStaging(kogeEnshutsuFlg, kogeEnshutsuCnt);
}

// Off the hook the count holds (the caller tests the hook), and hung back it goes on.
void PomlaStage20::kogeStep() {
    if (kogeEnshutsuCnt < KOGE_ENSHUTSU_CNT_MAX) {
        ++kogeEnshutsuCnt;
        return;
    }
    // Burning happens once: its count is started only by suihanStep, which needs uncooked rice,
    // and nothing after _start makes the rice uncooked again.
    kogeEnshutsuFlg = false;
    setKomeStat(KOME_STAT_KOGE);
    setHangouStat(hangouStat);
}

// The meal's stagings test their count first and raise it afterwards; the count after the
// fade request is the one step the fade lets through, at full white.
void PomlaStage20::clearStep() {
    // Counting from 0 and by one a frame, each value is met on a single frame, so the fade and the
    // tableau are each asked for once. Their numbers must stay neighbours for the change to fall
    // under the white.
    if (clearEnshutsuCnt == 48) scene->startFade();
    else if (clearEnshutsuCnt == 49) setClearMC();
    if (stagingStep(clearEnshutsuFlg, clearEnshutsuCnt, CLEAR_ENSHUTSU_CNT_MAX)) clear();
}

void PomlaStage20::meshiBadStep() {
    // The tableau stands for 35 frames with everybody eating (49 to 84) before the faces change.
    // reaction has to come after setBadMC, because the eaters it changes are parts of the tableau
    // shown there.
    if (meshiBadEnshutsuCnt == 48) scene->startFade();
    else if (meshiBadEnshutsuCnt == 49) setBadMC();
    else if (meshiBadEnshutsuCnt == 84) reaction();
    if (stagingStep(meshiBadEnshutsuFlg, meshiBadEnshutsuCnt, MESHI_BAD_ENSHUTSU_CNT_MAX)) gameover();
}

void PomlaStage20::trueStep() {
    // Yuto is startled first and Akira shows his catch 24 frames later, so the fade comes at 60
    // instead of 48. Until then Akira is left in the state he had when the staging began.
    if (trueEnshutsuCnt == 12) setYutoStat(YUTO_STAT_ODOROKI);
    else if (trueEnshutsuCnt == 36) setAkiraStat(AKIRA_STAT_GET);
    else if (trueEnshutsuCnt == 60) scene->startFade();
    else if (trueEnshutsuCnt == 61) setClearMC();
    if (stagingStep(trueEnshutsuFlg, trueEnshutsuCnt, TRUE_ENSHUTSU_CNT_MAX)) clear();
}

// The reaction names the first fault that holds, burnt rice before chocolate (the decision
// asks for chocolate first).
void PomlaStage20::reaction() {
    // The three setters take only the faces; the plates were already coloured by setBadMC. With
    // tabasco and burnt rice together, the hot faces win.
    if (tabascoUseFlg) {
        setShStat(SH_STAT_EAT_HOT);
        setAkiraStat(AKIRA_STAT_EAT_HOT);
        setYutoStat(YUTO_STAT_EAT_HOT);
        playSE(SoundMaster::SE_Don);
    } else if (komeStat == KOME_STAT_KOGE) {
        setShStat(SH_STAT_EAT_KOGE);
        setAkiraStat(AKIRA_STAT_EAT_KOGE);
        setYutoStat(YUTO_STAT_EAT_KOGE);
        playSE(SoundMaster::SE_Boke);
    } else if (chocoUseFlg) {
        setShStat(SH_STAT_EAT_CHOCO);
        setAkiraStat(AKIRA_STAT_EAT_CHOCO);
        setYutoStat(YUTO_STAT_EAT_CHOCO);
        playSE(SoundMaster::SE_Kusai);
    }
}

// ---- Drops

// The rules in their order; the first that applies takes the item.
bool PomlaStage20::useItem(int no, int x, int y) {
    auto p = dropPrologue(x, y);
    // The flag keeps drops out while the tabasco clip plays, so the hero and the pot cannot change
    // under it.
    if (!p || tabascoUseMCFlg) return false;
    const bool onHero = hits(*sh_mc, *p);
    const bool onFirePlace = hits(*suihan_area, *p);
    const bool offTheHook = hangouStat == HANGOU_STAT_NONE;
    // 1 to 5: the cutting order and the goggles.
    if (no == itemNo(ITEM_TAMANEGI) && onHero && cookStep == COOK_STEP_TAMANEGI) {
        // Without the goggles the ending is decided at the drop, and the count that follows only
        // plays it out. cookStep stays where it is, since no further cooking comes.
        if (shStat == SH_STAT_DEFAULT) {
            use(tamanegiHaveFlg, tamanegiUseFlg);
            setShStat(SH_STAT_CUT_TAMANEGI);
            toGameOver(0);
            startStaging(bad1EnshutsuFlg, bad1EnshutsuCnt);
            return true;
        }
        if (shStat == SH_STAT_DEFAULT_GORGLE) {
            use(tamanegiHaveFlg, tamanegiUseFlg);
            setShStat(SH_STAT_CUT_TAMANEGI_GORGLE);
            startStaging(cuttingEnshutsuFlg, cuttingEnshutsuCnt);
            // The step advances at the drop and not when the cutting ends. The next ingredient is
            // still refused until then, because its rule also asks for a default state.
            cookStep = COOK_STEP_NINJIN_JAGAIMO;
            return true;
        }
    }
    if (no == itemNo(ITEM_GORGLE) && onHero && shStat == SH_STAT_DEFAULT) {
        // gorgleUseFlg stays up for good: cuttingStep reads it to bring the hero back to the
        // default state with the goggles.
        use(gorgleHaveFlg, gorgleUseFlg);
        setShStat(SH_STAT_DEFAULT_GORGLE);
        return true;
    }
    if (no == itemNo(ITEM_NINJIN) && onHero && cookStep == COOK_STEP_NINJIN_JAGAIMO && shDefault()) {
        use(ninjinHaveFlg, ninjinUseFlg);
        startCutting(SH_STAT_CUT_NINJIN, SH_STAT_CUT_NINJIN_GORGLE);
        // Carrot and potato come in either order. With the carrot first, jagaimoUseFlg is still
        // false and the step stays; the potato then finds ninjinUseFlg set and moves the step on
        // to the meat.
        if (jagaimoUseFlg) cookStep = COOK_STEP_NIKU;
        return true;
    }
    if (no == itemNo(ITEM_JAGAIMO) && onHero && cookStep == COOK_STEP_NINJIN_JAGAIMO && shDefault()) {
        use(jagaimoHaveFlg, jagaimoUseFlg);
        startCutting(SH_STAT_CUT_JAGAIMO, SH_STAT_CUT_JAGAIMO_GORGLE);
        if (ninjinUseFlg) cookStep = COOK_STEP_NIKU;
        return true;
    }
    if (no == itemNo(ITEM_NIKU) && onHero && cookStep == COOK_STEP_NIKU && shDefault()) {
        use(nikuHaveFlg, nikuUseFlg);
        startCutting(SH_STAT_CUT_NIKU, SH_STAT_CUT_NIKU_GORGLE);
        cookStep = COOK_STEP_NABE;
        // This state is the only one in which rule 14 accepts the rod, so the fish cannot be won
        // before the meat has gone to the hero.
        setAkiraStat(AKIRA_STAT_HIMA);
        return true;
    }
    // 6: the serving.
    if (onHero && cookStep == COOK_STEP_KOME_ROO && serve(no)) return true;
    // 7: the tabasco into the pot.
    if (no == itemNo(ITEM_TABASCO) && hits(*nabe_itemUse_area, *p) && shDefault()) {
        use(tabascoHaveFlg, tabascoUseFlg);
        showPlay(tabasco_use_mc);
        // Stays up until the clip calls call_endUseTabasco; if that call never came, taps and
        // drops would stay shut out.
        tabascoUseMCFlg = true;
        // Has to follow use: the setter reads tabascoUseFlg to turn the contents of the pot hot.
        setNabeStat(NABE_STAT_OPENED);
        return true;
    }
    // 8 to 10: the tin back on its hook; only uncooked rice starts cooking there.
    if (no == itemNo(ITEM_KOMETAKETENAI) && onFirePlace && komeStat == KOME_STAT_TAKETENAI && offTheHook) {
        // Only the held flag goes down. hangouUseFlg is kept for the serving, so the tin can be
        // taken from its hook again.
        hangouHaveFlg = false;
        setHangouStat(HANGOU_STAT_HUNG);
        // Comes after the state change, because the check asks whether the tin hangs. If the fire
        // is not burning yet, yutoTenka makes the same check later.
        checkSuihanStart();
        return true;
    }
    if ((no == itemNo(ITEM_KOMETAKETA) && onFirePlace && komeStat == KOME_STAT_TAKETA && offTheHook) ||
        (no == itemNo(ITEM_KOMEKOGE) && onFirePlace && komeStat == KOME_STAT_KOGE && offTheHook)) {
        // No count is started here. For cooked rice kogeStep simply continues from the count it
        // had when the tin was taken off.
        hangouHaveFlg = false;
        setHangouStat(HANGOU_STAT_HUNG);
        return true;
    }
    // 11 to 13: Yuto's thread.
    if (no == itemNo(ITEM_MAKIZAI) && hits(*makiwari_area, *p) && !makizaiUseFlg && yutoStat == YUTO_STAT_STANDBY) {
        // The log is put up before Yuto starts, at the index which yutoMakiwari will split.
        wariMCArray[std::size_t(wariMcCnt)]->setVisible(true);
        use(makizaiHaveFlg, makizaiUseFlg);
        setYutoStat(YUTO_STAT_MAKIWARI);
        return true;
    }
    if (no == itemNo(ITEM_MAKI) && onFirePlace && !makiUseFlg) {
        maki_set_mc->setVisible(true);
        use(makiHaveFlg, makiUseFlg);
        return true;
    }
    // The wood has to be laid first. The match only sets Yuto going: the fire itself, and with it
    // the cooking, starts when his clip calls yutoTenka.
    if (no == itemNo(ITEM_MATCH) && (onFirePlace || hits(*yuto_mc, *p)) && makiUseFlg && !matchUseFlg) {
        use(matchHaveFlg, matchUseFlg);
        setYutoStat(YUTO_STAT_TENKA);
        return true;
    }
    // 14: the rod for the bored Akira.
    if (no == itemNo(ITEM_TSURIZAO) && hits(*akira_hima_mc, *p) && akiraStat == AKIRA_STAT_HIMA) {
        // tsurizaoUseFlg reaches far: it turns a clean meal into the second clear and decides
        // whether the fish are shown in the tableau. Putting the rod back in the rucksack leaves
        // it false.
        use(tsurizaoHaveFlg, tsurizaoUseFlg);
        setAkiraStat(AKIRA_STAT_TSURI);
        return true;
    }
    // 15 to 17: back into an open rucksack; only the held flag clears.
    if (no == itemNo(ITEM_CHOCO) && hits(*bag1_mc, *p) && bag1Stat == BAG1_STAT_OPENED) {
        chocoHaveFlg = false;
        // Set again to the same state for the redraw: the setter shows the chocolate once it is no
        // longer held. The roux and the rod go back in the same way.
        setBag1Stat(BAG1_STAT_OPENED);
        return true;
    }
    if (no == itemNo(ITEM_ROO) && hits(*bag1_mc, *p) && bag1Stat == BAG1_STAT_OPENED) {
        rooHaveFlg = false;
        setBag1Stat(BAG1_STAT_OPENED);
        return true;
    }
    if (no == itemNo(ITEM_TSURIZAO) && hits(*bag2_mc, *p) && bag2Stat == BAG2_STAT_OPENED) {
        tsurizaoHaveFlg = false;
        setBag2Stat(BAG2_STAT_OPENED);
        return true;
    }
    return false;
}

// The third flag of an item, the one for having been picked up at all, is left alone, so one-time
// props do not become available again.
void PomlaStage20::use(bool& haveFlg, bool& useFlg) {
    haveFlg = false;
    useFlg = true;
}

void PomlaStage20::startCutting(int plain, int gorgle) {
    // The goggles are read off the present state, which is why the caller must have tested
    // shDefault and must not have changed the state yet.
    setShStat(shStat == SH_STAT_DEFAULT_GORGLE ? gorgle : plain);
    startStaging(cuttingEnshutsuFlg, cuttingEnshutsuCnt);
}

// The rice (cooked or burnt) and the roux or the chocolate, in either order, on the hero
// standing in a default state.
bool PomlaStage20::serve(int no) {
    if (!shDefault()) return false;
    const bool rice = no == itemNo(ITEM_KOMETAKETA) || no == itemNo(ITEM_KOMEKOGE);
    // The item's name alone is not enough: the tin must be held and its rice cooked. A rice item
    // that fails here drops through to the last else and is refused.
    if (rice && hangouHaveFlg && (komeStat == KOME_STAT_TAKETA || komeStat == KOME_STAT_KOGE)) {
        // hangouStat stays at NONE, so the tin is off its hook for good and kogeStep stops
        // counting. The plates and checkEndType therefore see the same rice.
        hangouHaveFlg = false;
        hangouUseFlg = true;
        setShStat(SH_STAT_YOSOI_KOME);
        completionTest();
        return true;
    }
    // Roux and chocolate share one place in the meal: whichever comes first shuts the other out.
    if (rooUseFlg || chocoUseFlg) return false;
    if (no == itemNo(ITEM_ROO)) use(rooHaveFlg, rooUseFlg);
    else if (no == itemNo(ITEM_CHOCO)) use(chocoHaveFlg, chocoUseFlg);
    else return false;
    setShStat(SH_STAT_ROO);
    completionTest();
    return true;
}

// The drop that completes the pair decides the meal.
void PomlaStage20::completionTest() {
    // Example: rice alone sets hangouUseFlg and returns here; the roux dropped later makes the
    // pair and goes on. The ending is fixed at that drop, before the serving clips have played.
    if (!isShCurryYosoi()) return;
    scene->lockStageMove();
    if (scene->itemCtrl) scene->itemCtrl->_close();
    checkEndType();
}

bool PomlaStage20::isShCurryYosoi() const { return hangouUseFlg && (rooUseFlg || chocoUseFlg); }

// ---- Taps

bool PomlaStage20::take(const char* itemName, bool& getFlg, bool& haveFlg, rt::MovieClip* source) {
    // The panel is asked before anything changes, so a refusal leaves the flags and the prop as
    // they were and the tap can be repeated. source is null where a setter does the hiding.
    if (!scene->registGetItem(itemNo(itemName))) return false;
    getFlg = true;
    haveFlg = true;
    if (source) source->setVisible(false);
    return true;
}

void PomlaStage20::_akira_kawaasobi_gorgle_mc() {
    // The goggles are part of Akira's picture, so taking them is a change of his state. From then
    // on only the clip without goggles can answer taps.
    if (gorgleGetFlg || akiraStat != AKIRA_STAT_KAWAASOBI_GORGLE) return;
    if (take(ITEM_GORGLE, gorgleGetFlg, gorgleHaveFlg, nullptr)) setAkiraStat(AKIRA_STAT_KAWAASOBI);
}

// Only a splash that has come back to its first frame starts again.
void PomlaStage20::_akira_kawaasobi_mc() {
    if (akira_kawaasobi_mc->currentFrame() != 1) return;
    akira_kawaasobi_mc->gotoAndPlay(2);
    // Counts splashes that started, not taps, since taps during a splash have returned above.
    // akiraSuburi chooses the vegetable by this number.
    ++akiraTapCnt;
}

void PomlaStage20::_coolerbox_mc() {
    // Three taps go through the box: the first opens it, the second takes the meat, the third
    // closes it. If the panel refuses the meat, the box simply stays open.
    if (coolerboxStat == COOLERBOX_STAT_CLOSED) {
        setCoolerboxStat(COOLERBOX_STAT_OPENED);
        playSE(SoundMaster::SE_Open2);
    } else if (nikuGetFlg) {
        setCoolerboxStat(COOLERBOX_STAT_CLOSED);
        playSE(SoundMaster::SE_Close);
    } else if (take(ITEM_NIKU, nikuGetFlg, nikuHaveFlg, nullptr)) {
        // The state is already OPENED; setting it again hides the meat, because take has just
        // raised nikuGetFlg.
        setCoolerboxStat(COOLERBOX_STAT_OPENED);
    }
}

// The tin goes by the name of its rice; it stays on the hook while the rice cooks.
void PomlaStage20::_hangou_mc() {
    // The cooking flag is tested so that a count under way cannot lose its tin. Burning does not
    // hold it back, and taking the tin off in time is how the rice is kept from burning.
    if (hangouHaveFlg || suihanEnshutsuFlg || hangouStat != HANGOU_STAT_HUNG) return;
    const char* name = komeStat == KOME_STAT_KOGE    ? ITEM_KOMEKOGE
                       : komeStat == KOME_STAT_TAKETA ? ITEM_KOMETAKETA
                                                      : ITEM_KOMETAKETENAI;
    if (take(name, hangouGetFlg, hangouHaveFlg, nullptr)) setHangouStat(HANGOU_STAT_NONE);
}

void PomlaStage20::_match_mc() {
    // The get flag does not go back to false here, so this prop is taken once. The tabasco, the
    // wood and the two vegetables follow the same rule.
    if (!matchGetFlg) take(ITEM_MATCH, matchGetFlg, matchHaveFlg, match_mc);
}

// Chocolate first, then roux; a tap that finds nothing to give (or a full panel) closes it.
void PomlaStage20::_bag1_mc() {
    if (bag1Stat == BAG1_STAT_CLOSED) return setBag1Stat(BAG1_STAT_OPENED);
    // Tested by held and used, not by ever taken, because what was put back can be taken again.
    // The panel is asked only when both are false. With both items inside, four taps open the
    // rucksack, give the chocolate, give the roux and close it.
    if (!chocoHaveFlg && !chocoUseFlg && take(ITEM_CHOCO, chocoGetFlg, chocoHaveFlg, nullptr))
        return setBag1Stat(BAG1_STAT_OPENED);
    if (!rooHaveFlg && !rooUseFlg && take(ITEM_ROO, rooGetFlg, rooHaveFlg, nullptr))
        return setBag1Stat(BAG1_STAT_OPENED);
    setBag1Stat(BAG1_STAT_CLOSED);
}

void PomlaStage20::_bag2_mc() {
    if (bag2Stat == BAG2_STAT_CLOSED) return setBag2Stat(BAG2_STAT_OPENED);
    if (!tsurizaoHaveFlg && !tsurizaoUseFlg && take(ITEM_TSURIZAO, tsurizaoGetFlg, tsurizaoHaveFlg, nullptr))
        return setBag2Stat(BAG2_STAT_OPENED);
    setBag2Stat(BAG2_STAT_CLOSED);
}

void PomlaStage20::_tabasco_mc() {
    if (!tabascoGetFlg) take(ITEM_TABASCO, tabascoGetFlg, tabascoHaveFlg, tabasco_mc);
}

void PomlaStage20::_maki_mc() {
    if (!makiGetFlg) take(ITEM_MAKI, makiGetFlg, makiHaveFlg, maki_mc);
}

void PomlaStage20::_makizai_mc() {
    if (!makizaiGetFlg) take(ITEM_MAKIZAI, makizaiGetFlg, makizaiHaveFlg, makizai_mc);
}

void PomlaStage20::_ninjin_jump_mc() {
    if (!ninjinGetFlg) take(ITEM_NINJIN, ninjinGetFlg, ninjinHaveFlg, ninjin_jump_mc);
}

void PomlaStage20::_jagaimo_jump_mc() {
    if (!jagaimoGetFlg) take(ITEM_JAGAIMO, jagaimoGetFlg, jagaimoHaveFlg, jagaimo_jump_mc);
}

// ---- Operations the clips call

void PomlaStage20::akiraSuburi() {
    // The first splash throws up the carrot and the second the potato; from the third on nothing
    // more comes.
    if (akiraTapCnt == 1) ninjin_jump_mc->gotoAndPlay(2);
    else if (akiraTapCnt == 2) jagaimo_jump_mc->gotoAndPlay(2);
}

void PomlaStage20::setMaki() {
    // Shows the log at the counter without moving it. Only yutoMakiwari advances the counter,
    // after it has split that log.
    if (wariMcCnt > WARI_MC_NUM) wariMcCnt = 1;
    wariMCArray[std::size_t(wariMcCnt)]->setVisible(true);
}

void PomlaStage20::yutoMakiwari() {
    if (wariMcCnt < 1 || wariMcCnt > WARI_MC_NUM) wariMcCnt = 1;
    wariMCArray[std::size_t(wariMcCnt)]->gotoAndPlay(2);
    // Goes round: after log WARI_MC_NUM the next is 1, never the empty entry 0.
    if (++wariMcCnt > WARI_MC_NUM) wariMcCnt = 1;
}

void PomlaStage20::call_endMakiwari() {
    // Tested at each call because the chopping can go on after the wood was taken, and the prop
    // must not come back then.
    if (!makiGetFlg) maki_mc->setVisible(true);
}

void PomlaStage20::yutoTenka() {
    fire_mc->setVisible(true);
    fire_mc->gotoAndPlay(2);
    // Raised before the check, which reads it. If the tin is off its hook at this moment nothing
    // starts, and hanging it back starts the cooking instead.
    fireFlg = true;
    checkSuihanStart();
}

void PomlaStage20::call_endYutoTenka() { setYutoStat(YUTO_STAT_TENKA_AFTER); }

void PomlaStage20::checkSuihanStart() {
    // Both conditions may be met in either order, so both places that can complete them call this.
    // A running count is not restarted: the match works once, and the tin cannot be taken off
    // during the cooking.
    if (hangouStat == HANGOU_STAT_HUNG && fireFlg) startStaging(suihanEnshutsuFlg, suihanEnshutsuCnt);
}

// The bowl stays away until call_endShBowl puts it back, then empty.
void PomlaStage20::shPickBowl() { bowl_mc->setVisible(false); }

// Back to the plain default state, also when he had the goggles on.
void PomlaStage20::call_endShBowl() {
    // Has to be set before the hero's state: the default state shows the bubbles for cookStep,
    // here the rice and the roux.
    cookStep = COOK_STEP_KOME_ROO;
    setShStat(SH_STAT_DEFAULT);
    bowl_mc->setVisible(true);
    for (const char* piece : {"tamanegi_mc", "ninjin_mc", "jagaimo_mc", "niku_mc"})
        need(*bowl_mc, piece)->setVisible(false);
}

void PomlaStage20::call_endUseTabasco() {
    tabasco_kara_mc->setVisible(true);
    // Opens taps and drops again. The pot is closed afterwards and keeps its hot contents, since
    // tabascoUseFlg stays up.
    tabascoUseMCFlg = false;
    setNabeStat(NABE_STAT_CLOSED);
}

void PomlaStage20::call_endShYosoiKome() {
    // True when the roux or chocolate was served before the rice. Otherwise the hero returns to
    // his default state and waits for the other half; call_endShRoo is the counterpart for the
    // opposite order.
    if (isShCurryYosoi()) {
        setShStat(SH_STAT_YOSOI_CURRY);
        // The dishing clip has plates of its own, so the one on the table makes room for the plate
        // being filled.
        curryMCArray[1]->setVisible(false);
    } else {
        setShStat(SH_STAT_DEFAULT);
    }
}

void PomlaStage20::call_endShRoo() {
    if (isShCurryYosoi()) {
        setShStat(SH_STAT_YOSOI_CURRY);
        curryMCArray[1]->setVisible(false);
    } else {
        setShStat(SH_STAT_DEFAULT);
        // Only when the rice is still to come: with the pair complete the pot stays open for the
        // dishing.
        setNabeStat(NABE_STAT_CLOSED);
    }
    if (chocoUseFlg) choco_kakera_mc->setVisible(true);
}

void PomlaStage20::call_endYosoiCurry1() {
    // The plates are passed on one by one: plate 1 returns to the table full and plate 2 leaves it
    // to be filled. call_endYosoiCurry2 does the same with plates 2 and 3.
    setCurryStat(1, CURRY_STAT_COMPLETE);
    curryMCArray[2]->setVisible(false);
}

void PomlaStage20::call_endYosoiCurry2() {
    setCurryStat(2, CURRY_STAT_COMPLETE);
    curryMCArray[3]->setVisible(false);
}

void PomlaStage20::call_endShCurryYosoi() {
    // The ending was fixed at the completing drop; this only starts its staging. If neither a game
    // over nor a clear has been decided, nothing starts.
    if (isToGameOver()) {
        startStaging(meshiBadEnshutsuFlg, meshiBadEnshutsuCnt);
        setAkiraStat(AKIRA_STAT_COME);
        setYutoStat(YUTO_STAT_COME);
    } else if (isToClear() && tsurizaoUseFlg) {
        // Leaving the dishing state hides the clip that holds the third plate, so the table's own
        // must be shown here. In the other two branches the hero stays in that clip and plate 3
        // stays hidden. The rod's branch has to come before the plain clear, which would match as
        // well.
        setCurryStat(3, CURRY_STAT_COMPLETE);
        setShStat(SH_STAT_ODOROKI);
        startStaging(trueEnshutsuFlg, trueEnshutsuCnt);
    } else if (isToClear()) {
        startStaging(clearEnshutsuFlg, clearEnshutsuCnt);
        setAkiraStat(AKIRA_STAT_COME);
        setYutoStat(YUTO_STAT_COME);
    }
}

// ---- The meal

// Each fault's card follows the decision, in the order tabasco, chocolate, burnt rice.
void PomlaStage20::checkEndType() {
    // One meal can have several faults, so the cards are added one by one. Tabasco with chocolate
    // calls toGameOver(1) and adds cards 2 and 3; chocolate with burnt rice calls toGameOver(2),
    // then toGameOver(3), and adds cards 3 and 4.
    const bool koge = komeStat == KOME_STAT_KOGE;
    if (tabascoUseFlg || koge || chocoUseFlg) {
        if (tabascoUseFlg) toGameOver(1);
        else if (chocoUseFlg) toGameOver(2);
        if (koge) toGameOver(3);
        if (tabascoUseFlg) scene->addStageCollectionNo(2);
        if (chocoUseFlg) scene->addStageCollectionNo(3);
        if (koge) scene->addStageCollectionNo(4);
    } else if (tsurizaoUseFlg) {
        toClear(1);
    } else {
        toClear(0);
    }
}

void PomlaStage20::hideTableObjects() {
    hideClips({table_mc, tabasco_mc, conro_mc, nabe_mc, nabe_fire_mc});
    for (int n = 1; n <= CURRY_NUM; ++n) curryMCArray[std::size_t(n)]->setVisible(false);
}

void PomlaStage20::setBadMC() {
    hideTableObjects();
    bad_mc->setVisible(true);
    // The EAT states pick their tableau by isToClear, so the decision must stand before this runs;
    // here it leads them to the figures in bad_mc.
    setShStat(SH_STAT_EAT);
    setYutoStat(YUTO_STAT_EAT);
    setAkiraStat(AKIRA_STAT_EAT);
    for (int n = 1; n <= CURRY_NUM; ++n) {
        rt::MovieClip* plate = need(*bad_mc, "curry" + std::to_string(n) + "_mc");
        // Burnt rice and red curry are set independently, so a plate can show both. Chocolate
        // leaves no mark on the plates and is told by the faces alone.
        holdLabel(inner(plate, "kome_mc"), komeStat == KOME_STAT_KOGE ? "FRAME_KOGE" : "FRAME_DEFAULT");
        holdLabel(inner(plate, "roo_mc"), tabascoUseFlg ? "FRAME_RED" : "FRAME_DEFAULT");
    }
}

void PomlaStage20::setClearMC() {
    hideTableObjects();
    // The fish are part of the shared clear tableau, so for the plain clear they are taken out.
    if (!tsurizaoUseFlg)
        for (int n = 1; n <= 3; ++n) need(*clear_mc, "sakana" + std::to_string(n) + "_mc")->setVisible(false);
    clear_mc->setVisible(true);
    setShStat(SH_STAT_EAT);
    setYutoStat(YUTO_STAT_EAT);
    setAkiraStat(AKIRA_STAT_EAT);
}

// The same three names exist in both tableaux. hideEaters clears both, so a setter need not know
// which of them showed the figure before.
rt::MovieClip* PomlaStage20::eater(const std::string& name, bool forClear) const {
    return need(*(forClear ? clear_mc : bad_mc), name);
}

void PomlaStage20::hideEaters(const std::string& name) { hideClips({eater(name, true), eater(name, false)}); }

void PomlaStage20::holdLabel(rt::MovieClip* clip, const std::string& frameLabel) {
    if (clip) clip->gotoAndStop(frameLabel);
}

// Gives null for a null clip, for a path that leads nowhere and for a part that is not a
// MovieClip. Calls can thus be nested, and holdLabel accepts the result as it is.
rt::MovieClip* PomlaStage20::inner(const rt::MovieClip* clip, const std::string& path) {
    return clip ? dynamic_cast<rt::MovieClip*>(clip->findPath(path)) : nullptr;
}

// ---- Setters

void PomlaStage20::setShStat(int s) {
    // The thought bubbles are hidden together with the hero's clips, so any change of state
    // removes them; only the two default states bring them back, at the end.
    hideClips({sh_mc, tamanegi_fkds, ninjin_fkds, jagaimo_fkds, niku_fkds, kome_fkds, roo_fkds, sh_tamanegi_bad_mc,
               sh_bowl_mc, sh_roo_mc, sh_kome_mc, sh_kome_koge_mc, sh_curry_mc, sh_curry_red_mc});
    hideEaters("sh_mc");
    switch (s) {
        case SH_STAT_DEFAULT: showHold(sh_mc, "FRAME_DEFAULT"); break;
        case SH_STAT_CUT_TAMANEGI: showHold(sh_mc, "FRAME_CUT_TAMANEGI"); break;
        case SH_STAT_CUT_NINJIN: showHold(sh_mc, "FRAME_CUT_NINJIN"); break;
        case SH_STAT_CUT_JAGAIMO: showHold(sh_mc, "FRAME_CUT_JAGAIMO"); break;
        case SH_STAT_CUT_NIKU: showHold(sh_mc, "FRAME_CUT_NIKU"); break;
        case SH_STAT_DEFAULT_GORGLE: showHold(sh_mc, "FRAME_DEFAULT_GORGLE"); break;
        case SH_STAT_CUT_TAMANEGI_GORGLE: showHold(sh_mc, "FRAME_CUT_TAMANEGI_GORGLE"); break;
        case SH_STAT_CUT_NINJIN_GORGLE: showHold(sh_mc, "FRAME_CUT_NINJIN_GORGLE"); break;
        case SH_STAT_CUT_JAGAIMO_GORGLE: showHold(sh_mc, "FRAME_CUT_JAGAIMO_GORGLE"); break;
        case SH_STAT_CUT_NIKU_GORGLE: showHold(sh_mc, "FRAME_CUT_NIKU_GORGLE"); break;
        case SH_STAT_TAMANEGI_BAD: sh_tamanegi_bad_mc->setVisible(true); break;
        case SH_STAT_BOWL: showPlay(sh_bowl_mc); break;
        case SH_STAT_ROO: showPlay(sh_roo_mc); break;
        case SH_STAT_YOSOI_KOME:
            showPlay(komeStat == KOME_STAT_KOGE ? sh_kome_koge_mc : sh_kome_mc);
            // The empty plates are laid out as soon as the rice is served, and the tabasco, the
            // board and the bowl make room for them on the next line.
            for (int n = 1; n <= CURRY_NUM; ++n) setCurryStat(n, CURRY_STAT_SARA);
            hideClips({tabasco_mc, manaita_mc, bowl_mc});
            break;
        case SH_STAT_YOSOI_CURRY: {
            nabe_fire_mc->gotoAndStop("FRAME_OPENED");
            rt::MovieClip* dishing = tabascoUseFlg ? sh_curry_red_mc : sh_curry_mc;
            showPlay(dishing);
            for (int n = 1; n <= CURRY_NUM; ++n) {
                // The dishing clip's plates get the rice that was cooked and start without roux.
                // The loop passes over a plate that this clip does not have, since inner then
                // gives null.
                rt::MovieClip* plate = inner(dishing, "curry" + std::to_string(n) + "_mc");
                if (rt::MovieClip* curry = inner(plate, "roo_mc")) curry->setVisible(false);
                if (komeStat == KOME_STAT_KOGE) holdLabel(inner(plate, "kome_mc"), "FRAME_KOGE");
            }
            break;
        }
        case SH_STAT_ODOROKI: showHold(sh_mc, "FRAME_ODOROKI"); break;
        case SH_STAT_EAT: showHoldPlayIn(eater("sh_mc", isToClear()), "FRAME_EAT"); break;
        // The three fault faces exist for bad endings only, so they name the bad tableau outright,
        // where EAT has to ask for the decision.
        case SH_STAT_EAT_HOT: showHoldPlayIn(eater("sh_mc", false), "FRAME_HOT"); break;
        case SH_STAT_EAT_KOGE: showHoldPlayIn(eater("sh_mc", false), "FRAME_KOGE"); break;
        case SH_STAT_EAT_CHOCO: showHoldPlayIn(eater("sh_mc", false), "FRAME_CHOCO"); break;
        default: break;
    }
    // Recorded before the bubbles, which depend on cookStep and the use flags. Whoever changes
    // those must do so before calling this setter.
    shStat = s;
    if (s == SH_STAT_DEFAULT || s == SH_STAT_DEFAULT_GORGLE) showBubbles();
}

// What the hero waits for at his step; each bubble shows itself a few frames after it starts.
void PomlaStage20::showBubbles() {
    auto play = [](rt::MovieClip* bubble) { bubble->gotoAndPlay(2); };
    // Steps without a case, such as COOK_STEP_NABE, show nothing. At the vegetable step with the
    // carrot already used, only the potato's bubble plays.
    switch (cookStep) {
        case COOK_STEP_TAMANEGI:
            if (!tamanegiUseFlg) play(tamanegi_fkds);
            break;
        case COOK_STEP_NINJIN_JAGAIMO:
            if (!ninjinUseFlg) play(ninjin_fkds);
            if (!jagaimoUseFlg) play(jagaimo_fkds);
            break;
        case COOK_STEP_NIKU:
            if (!nikuUseFlg) play(niku_fkds);
            break;
        case COOK_STEP_KOME_ROO:
            if (!hangouUseFlg) play(kome_fkds);
            // Either of the two fills this place in the meal, so either one ends the bubble.
            if (!rooUseFlg && !chocoUseFlg) play(roo_fkds);
            break;
        default: break;
    }
}

void PomlaStage20::setAkiraStat(int s) {
    hideClips({akira_kawaasobi_gorgle_mc, akira_kawaasobi_mc, akira_tsuri_mc, akira_tsuri_gorgle_mc, akira_hima_mc,
               akira_get_mc, akira_come_mc});
    hideEaters("akira_mc");
    switch (s) {
        case AKIRA_STAT_KAWAASOBI_GORGLE: akira_kawaasobi_gorgle_mc->setVisible(true); break;
        // Only made visible, not rewound: _akira_kawaasobi_mc uses this clip's own frame to tell
        // whether a splash is still running.
        case AKIRA_STAT_KAWAASOBI: akira_kawaasobi_mc->setVisible(true); break;
        case AKIRA_STAT_TSURI_GORGLE: akira_tsuri_gorgle_mc->setVisible(true); break;
        case AKIRA_STAT_TSURI: akira_tsuri_mc->setVisible(true); break;
        case AKIRA_STAT_HIMA: akira_hima_mc->setVisible(true); break;
        case AKIRA_STAT_GET: showPlay(akira_get_mc); break;
        case AKIRA_STAT_COME: showPlay(akira_come_mc); break;
        case AKIRA_STAT_EAT: showHoldPlayIn(eater("akira_mc", isToClear()), "FRAME_EAT"); break;
        case AKIRA_STAT_EAT_HOT: showHoldPlayIn(eater("akira_mc", false), "FRAME_HOT"); break;
        case AKIRA_STAT_EAT_KOGE: showHoldPlayIn(eater("akira_mc", false), "FRAME_KOGE"); break;
        case AKIRA_STAT_EAT_CHOCO: showHoldPlayIn(eater("akira_mc", false), "FRAME_CHOCO"); break;
        default: break;
    }
    akiraStat = s;
}

void PomlaStage20::setYutoStat(int s) {
    // Stopped as well as hidden, because a hidden clip plays on and its scripts would still run.
    // The chopping starts again from its label and not from where it stopped.
    hideAndStop({yuto_mc});
    hideClips({yuto_tenka_mc, yuto_tenka_after_mc, yuto_odoroki_mc, yuto_come_mc});
    hideEaters("yuto_mc");
    switch (s) {
        case YUTO_STAT_STANDBY: yuto_mc->setVisible(true); break;
        case YUTO_STAT_MAKIWARI:
            yuto_mc->setVisible(true);
            yuto_mc->gotoAndPlay("FRAME_START");
            break;
        case YUTO_STAT_TENKA: showPlay(yuto_tenka_mc); break;
        case YUTO_STAT_TENKA_AFTER: yuto_tenka_after_mc->setVisible(true); break;
        case YUTO_STAT_ODOROKI: showPlay(yuto_odoroki_mc); break;
        case YUTO_STAT_COME: showPlay(yuto_come_mc); break;
        case YUTO_STAT_EAT: showHoldPlayIn(eater("yuto_mc", isToClear()), "FRAME_EAT"); break;
        case YUTO_STAT_EAT_HOT: showHoldPlayIn(eater("yuto_mc", false), "FRAME_HOT"); break;
        case YUTO_STAT_EAT_KOGE: showHoldPlayIn(eater("yuto_mc", false), "FRAME_KOGE"); break;
        case YUTO_STAT_EAT_CHOCO: showHoldPlayIn(eater("yuto_mc", false), "FRAME_CHOCO"); break;
        default: break;
    }
    yutoStat = s;
}

void PomlaStage20::setCoolerboxStat(int s) {
    hideClips({coolerbox_mc, coolerbox_niku_mc});
    showHold(coolerbox_mc, s == COOLERBOX_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    // Reads nikuGetFlg, so a caller who has just taken the meat must have raised the flag already.
    if (s == COOLERBOX_STAT_OPENED && !nikuGetFlg) coolerbox_niku_mc->setVisible(true);
    coolerboxStat = s;
}

void PomlaStage20::setHangouStat(int s) {
    hangou_mc->setVisible(false);
    // The smoke follows the rice: none while uncooked, the first clip when cooked, the second when
    // burnt. It is drawn only while the tin hangs, and it is stopped so that it starts afresh the
    // next time.
    hideAndStop({hangou_kemuri_mc, hangou_kemuri2_mc});
    if (s == HANGOU_STAT_HUNG) {
        hangou_mc->setVisible(true);
        if (komeStat == KOME_STAT_TAKETA) showPlay(hangou_kemuri_mc);
        else if (komeStat == KOME_STAT_KOGE) showPlay(hangou_kemuri2_mc);
    }
    hangouStat = s;
}

// Only stores the value. The tin, the pot and the plates do not follow by themselves, so whoever
// changes the rice calls their setters afterwards.
void PomlaStage20::setKomeStat(int s) { komeStat = s; }

void PomlaStage20::setBag1Stat(int s) {
    hideClips({choco_mc, roo_mc});
    if (s == BAG1_STAT_OPENED) {
        bag1_mc->gotoAndStop("FRAME_OPENED");
        // Shown while it is neither in the panel nor used up, which is the same test that _bag1_mc
        // makes before it gives the chocolate out.
        choco_mc->setVisible(!chocoHaveFlg && !chocoUseFlg);
        roo_mc->setVisible(!rooHaveFlg && !rooUseFlg);
    } else {
        bag1_mc->gotoAndStop("FRAME_CLOSED");
    }
    bag1Stat = s;
}

void PomlaStage20::setBag2Stat(int s) {
    tsurizao_mc->setVisible(false);
    if (s == BAG2_STAT_OPENED) {
        bag2_mc->gotoAndStop("FRAME_OPENED");
        tsurizao_mc->setVisible(!tsurizaoHaveFlg && !tsurizaoUseFlg);
    } else {
        bag2_mc->gotoAndStop("FRAME_CLOSED");
    }
    bag2Stat = s;
}

void PomlaStage20::setConroStat(int s) {
    // Changes the stove alone. Which of the two pot clips is visible follows only at the next
    // setNabeStat.
    conro_mc->gotoAndStop(s == CONRO_STAT_FIRE ? "FRAME_FIRE" : "FRAME_DEFAULT");
    conroStat = s;
}

rt::MovieClip* PomlaStage20::nabeContents() const {
    // The contents lie one level deeper in the pot clip used over the flame, hence the longer
    // path.
    return conroStat == CONRO_STAT_FIRE ? inner(nabe_fire_mc, "_in._in") : inner(nabe_mc, "_in");
}

void PomlaStage20::setNabeStat(int s) {
    hideClips({nabe_mc, nabe_fire_mc});
    showHold(conroStat == CONRO_STAT_FIRE ? nabe_fire_mc : nabe_mc, s == NABE_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    // Done after the pot has its frame, and tabasco wins when both were put in. Without either the
    // contents are left as they are.
    if (tabascoUseFlg) holdLabel(nabeContents(), "FRAME_HOT");
    else if (chocoUseFlg) holdLabel(nabeContents(), "FRAME_CHOCO");
    nabeStat = s;
}

void PomlaStage20::setCurryStat(int n, int s) {
    // The clips' scripts call this too, so a number outside 1 to CURRY_NUM is ignored; 0 would
    // reach the empty entry.
    if (n < 1 || n > CURRY_NUM) return;
    rt::MovieClip* plate = curryMCArray[std::size_t(n)];
    // Neither part is tested for null below: the constructor asked need for both on every plate.
    rt::MovieClip* rice = inner(plate, "kome_mc");
    rt::MovieClip* curry = inner(plate, "roo_mc");
    hideClips({plate, rice, curry});
    // The states build on each other: SARA shows the bare plate, KOME adds the rice, COMPLETE adds
    // the curry. NONE leaves all three hidden.
    if (s == CURRY_STAT_SARA || s == CURRY_STAT_KOME || s == CURRY_STAT_COMPLETE) plate->setVisible(true);
    if (s == CURRY_STAT_KOME || s == CURRY_STAT_COMPLETE) rice->setVisible(true);
    if (s == CURRY_STAT_COMPLETE) curry->setVisible(true);
    // The colours are set in every state, also on hidden parts, from the rice and the tabasco as
    // they are now. A later change of either shows only after this is called again.
    holdLabel(rice, komeStat == KOME_STAT_KOGE ? "FRAME_KOGE" : "FRAME_DEFAULT");
    holdLabel(curry, tabascoUseFlg ? "FRAME_RED" : "FRAME_DEFAULT");
    curryStatArray[std::size_t(n)] = s;
}
