#pragma once
// Stage 20, camp curry and rice: by the river the hero cooks for his friends Akira and Yuto.
// Three threads run side by side. At the cutting board the hero cuts in a fixed order (onion,
// then carrot and potato, then meat) and carries the bowl to the pot, which lights the stove.
// Yuto splits the log, and once the firewood lies under the hung rice tin and he has the match
// he lights the fire; the rice cooks on it and, left hanging, burns. The player gathers the
// rest by tapping (Akira's goggles, the vegetables his splashing throws out of the river, the
// meat, chocolate and roux, the rod, the tabasco, the match, the log and the firewood) and
// drops each where it belongs.
//
// Cutting the onion without goggles ends the stage in tears. At the last step the rice and the
// roux (or the chocolate instead) are served in either order, and the drop that completes the
// pair decides the meal: tabasco in the pot, chocolate or burnt rice spoil it; a clean curry
// clears, and with the rod given to the bored Akira he brings fish to the meal as well. The
// hero dishes the curry, the friends come to the table and the tableau of the meal is set up
// under the play scene's white fade.
#include <string>
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage20 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage20";

    // The hero.
    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_CUT_TAMANEGI = 1;
    static constexpr int SH_STAT_CUT_NINJIN = 2;
    static constexpr int SH_STAT_CUT_JAGAIMO = 3;
    static constexpr int SH_STAT_CUT_NIKU = 4;
    static constexpr int SH_STAT_DEFAULT_GORGLE = 5;
    static constexpr int SH_STAT_CUT_TAMANEGI_GORGLE = 6;
    static constexpr int SH_STAT_CUT_NINJIN_GORGLE = 7;
    static constexpr int SH_STAT_CUT_JAGAIMO_GORGLE = 8;
    static constexpr int SH_STAT_CUT_NIKU_GORGLE = 9;
    static constexpr int SH_STAT_TAMANEGI_BAD = 10;
    static constexpr int SH_STAT_BOWL = 11;
    static constexpr int SH_STAT_ROO = 12;
    static constexpr int SH_STAT_YOSOI_KOME = 13;
    static constexpr int SH_STAT_YOSOI_CURRY = 14;
    static constexpr int SH_STAT_ODOROKI = 15;
    static constexpr int SH_STAT_EAT = 16;
    static constexpr int SH_STAT_EAT_HOT = 17;
    static constexpr int SH_STAT_EAT_KOGE = 18;
    static constexpr int SH_STAT_EAT_CHOCO = 19;
    // Akira.
    static constexpr int AKIRA_STAT_KAWAASOBI_GORGLE = 0;
    static constexpr int AKIRA_STAT_KAWAASOBI = 1;
    static constexpr int AKIRA_STAT_TSURI_GORGLE = 2;  // never entered
    static constexpr int AKIRA_STAT_TSURI = 3;
    static constexpr int AKIRA_STAT_HIMA = 4;
    static constexpr int AKIRA_STAT_GET = 5;
    static constexpr int AKIRA_STAT_COME = 6;
    static constexpr int AKIRA_STAT_EAT = 7;
    static constexpr int AKIRA_STAT_EAT_HOT = 8;
    static constexpr int AKIRA_STAT_EAT_KOGE = 9;
    static constexpr int AKIRA_STAT_EAT_CHOCO = 10;
    // Yuto.
    static constexpr int YUTO_STAT_STANDBY = 0;
    static constexpr int YUTO_STAT_MAKIWARI = 1;
    static constexpr int YUTO_STAT_TENKA = 2;
    static constexpr int YUTO_STAT_TENKA_AFTER = 3;
    static constexpr int YUTO_STAT_ODOROKI = 4;
    static constexpr int YUTO_STAT_COME = 5;
    static constexpr int YUTO_STAT_EAT = 6;
    static constexpr int YUTO_STAT_EAT_HOT = 7;
    static constexpr int YUTO_STAT_EAT_KOGE = 8;
    static constexpr int YUTO_STAT_EAT_CHOCO = 9;
    // The cooking order.
    static constexpr int COOK_STEP_TAMANEGI = 0;
    static constexpr int COOK_STEP_NINJIN_JAGAIMO = 1;
    static constexpr int COOK_STEP_NIKU = 2;
    static constexpr int COOK_STEP_NABE = 3;
    static constexpr int COOK_STEP_KOME_ROO = 4;
    // The objects.
    static constexpr int COOLERBOX_STAT_CLOSED = 0;
    static constexpr int COOLERBOX_STAT_OPENED = 1;
    static constexpr int HANGOU_STAT_HUNG = 0;
    static constexpr int HANGOU_STAT_NONE = 1;  // off the hook
    static constexpr int KOME_STAT_TAKETENAI = 0;
    static constexpr int KOME_STAT_TAKETA = 1;
    static constexpr int KOME_STAT_KOGE = 2;
    static constexpr int BAG1_STAT_CLOSED = 0;
    static constexpr int BAG1_STAT_OPENED = 1;
    static constexpr int BAG2_STAT_CLOSED = 0;
    static constexpr int BAG2_STAT_OPENED = 1;
    static constexpr int CONRO_STAT_DEFAULT = 0;
    static constexpr int CONRO_STAT_FIRE = 1;
    static constexpr int NABE_STAT_CLOSED = 0;
    static constexpr int NABE_STAT_OPENED = 1;
    // The plates on the table.
    static constexpr int CURRY_STAT_NONE = 0;
    static constexpr int CURRY_STAT_SARA = 1;
    static constexpr int CURRY_STAT_KOME = 2;
    static constexpr int CURRY_STAT_COMPLETE = 3;

    static constexpr int WARI_MC_NUM = 5;
    static constexpr int CURRY_NUM = 3;

    static constexpr int CUTTING_ENSHUTSU_CNT_MAX = 48;
    static constexpr int SUIHAN_ENSHUTSU_CNT_MAX = 72;
    static constexpr int KOGE_ENSHUTSU_CNT_MAX = 240;
    static constexpr int BAD1_ENSHUTSU_CNT_MAX = 48;
    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 120;
    static constexpr int MESHI_BAD_ENSHUTSU_CNT_MAX = 144;
    static constexpr int TRUE_ENSHUTSU_CNT_MAX = 132;

    static constexpr const char* ITEM_TAMANEGI = "TAMANEGI";
    static constexpr const char* ITEM_GORGLE = "GORGLE";
    static constexpr const char* ITEM_NINJIN = "NINJIN";
    static constexpr const char* ITEM_JAGAIMO = "JAGAIMO";
    static constexpr const char* ITEM_NIKU = "NIKU";
    static constexpr const char* ITEM_KOMETAKETENAI = "KOMETAKETENAI";
    static constexpr const char* ITEM_KOMETAKETA = "KOMETAKETA";
    static constexpr const char* ITEM_KOMEKOGE = "KOMEKOGE";
    static constexpr const char* ITEM_ROO = "ROO";
    static constexpr const char* ITEM_CHOCO = "CHOCO";
    static constexpr const char* ITEM_TABASCO = "TABASCO";
    static constexpr const char* ITEM_MAKIZAI = "MAKIZAI";
    static constexpr const char* ITEM_MAKI = "MAKI";
    static constexpr const char* ITEM_MATCH = "MATCH";
    static constexpr const char* ITEM_TSURIZAO = "TSURIZAO";

    PomlaStage20(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setAkiraStat(int s);
    void setYutoStat(int s);
    void setCoolerboxStat(int s);
    void setHangouStat(int s);
    void setKomeStat(int s);
    void setBag1Stat(int s);
    void setBag2Stat(int s);
    void setConroStat(int s);
    void setNabeStat(int s);
    void setCurryStat(int n, int s);

    // Operations the clips call.
    void akiraSuburi();
    void setMaki();
    void yutoMakiwari();
    void call_endMakiwari();
    void yutoTenka();
    void call_endYutoTenka();
    void checkSuihanStart();
    void shPickBowl();
    void call_endShBowl();
    void call_endUseTabasco();
    void call_endShYosoiKome();
    void call_endShRoo();
    void call_endYosoiCurry1();
    void call_endYosoiCurry2();
    void call_endShCurryYosoi();

    // The meal.
    bool isShCurryYosoi() const;
    void checkEndType();
    void setBadMC();
    void setClearMC();

    int shStat = SH_STAT_DEFAULT;
    int akiraStat = AKIRA_STAT_KAWAASOBI_GORGLE;
    int yutoStat = YUTO_STAT_STANDBY;
    int cookStep = COOK_STEP_TAMANEGI;
    int coolerboxStat = COOLERBOX_STAT_CLOSED;
    int hangouStat = HANGOU_STAT_HUNG;
    int komeStat = KOME_STAT_TAKETENAI;
    int bag1Stat = BAG1_STAT_CLOSED;
    int bag2Stat = BAG2_STAT_CLOSED;
    int conroStat = CONRO_STAT_DEFAULT;
    int nabeStat = NABE_STAT_CLOSED;
    std::vector<int> curryStatArray;  // 1 to CURRY_NUM; entry 0 unused

    // Taken from its source, in the item panel, used up.
    bool tamanegiGetFlg = true, tamanegiHaveFlg = true, tamanegiUseFlg = false;
    bool gorgleGetFlg = false, gorgleHaveFlg = false, gorgleUseFlg = false;
    bool ninjinGetFlg = false, ninjinHaveFlg = false, ninjinUseFlg = false;
    bool jagaimoGetFlg = false, jagaimoHaveFlg = false, jagaimoUseFlg = false;
    bool nikuGetFlg = false, nikuHaveFlg = false, nikuUseFlg = false;
    bool hangouGetFlg = false, hangouHaveFlg = false, hangouUseFlg = false;
    bool chocoGetFlg = false, chocoHaveFlg = false, chocoUseFlg = false;
    bool rooGetFlg = false, rooHaveFlg = false, rooUseFlg = false;
    bool tsurizaoGetFlg = false, tsurizaoHaveFlg = false, tsurizaoUseFlg = false;
    bool tabascoGetFlg = false, tabascoHaveFlg = false, tabascoUseFlg = false;
    bool matchGetFlg = false, matchHaveFlg = false, matchUseFlg = false;
    bool makiGetFlg = false, makiHaveFlg = false, makiUseFlg = false;
    bool makizaiGetFlg = false, makizaiHaveFlg = false, makizaiUseFlg = false;

    bool fireFlg = false;
    bool tabascoUseMCFlg = false;
    int akiraTapCnt = 0;
    int wariMcCnt = 1;

    bool cuttingEnshutsuFlg = false;
    int cuttingEnshutsuCnt = 0;
    bool suihanEnshutsuFlg = false;
    int suihanEnshutsuCnt = 0;
    bool kogeEnshutsuFlg = false;
    int kogeEnshutsuCnt = 0;
    bool bad1EnshutsuFlg = false;
    int bad1EnshutsuCnt = 0;
    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;
    bool meshiBadEnshutsuFlg = false;
    int meshiBadEnshutsuCnt = 0;
    bool trueEnshutsuFlg = false;
    int trueEnshutsuCnt = 0;

    // The hero.
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_tamanegi_bad_mc = nullptr;
    rt::MovieClip* sh_bowl_mc = nullptr;
    rt::MovieClip* sh_roo_mc = nullptr;
    rt::MovieClip* sh_kome_mc = nullptr;
    rt::MovieClip* sh_kome_koge_mc = nullptr;
    rt::MovieClip* sh_curry_mc = nullptr;
    rt::MovieClip* sh_curry_red_mc = nullptr;
    // Akira.
    rt::MovieClip* akira_kawaasobi_gorgle_mc = nullptr;
    rt::MovieClip* akira_kawaasobi_mc = nullptr;
    rt::MovieClip* akira_tsuri_mc = nullptr;
    rt::MovieClip* akira_tsuri_gorgle_mc = nullptr;
    rt::MovieClip* akira_hima_mc = nullptr;
    rt::MovieClip* akira_get_mc = nullptr;
    rt::MovieClip* akira_come_mc = nullptr;
    // Yuto.
    rt::MovieClip* yuto_mc = nullptr;
    rt::MovieClip* yuto_tenka_mc = nullptr;
    rt::MovieClip* yuto_tenka_after_mc = nullptr;
    rt::MovieClip* yuto_odoroki_mc = nullptr;
    rt::MovieClip* yuto_come_mc = nullptr;
    // The objects.
    rt::MovieClip* coolerbox_mc = nullptr;
    rt::MovieClip* coolerbox_niku_mc = nullptr;  // coolerbox_mc.niku_mc
    rt::MovieClip* hangou_mc = nullptr;
    rt::MovieClip* hangou_kemuri_mc = nullptr;
    rt::MovieClip* hangou_kemuri2_mc = nullptr;
    rt::MovieClip* bag1_mc = nullptr;
    rt::MovieClip* choco_mc = nullptr;     // bag1_mc.choco_mc
    rt::MovieClip* roo_mc = nullptr;       // bag1_mc.roo_mc
    rt::MovieClip* bag2_mc = nullptr;
    rt::MovieClip* tsurizao_mc = nullptr;  // bag2_mc.tsurizao_mc
    rt::MovieClip* conro_mc = nullptr;
    rt::MovieClip* nabe_mc = nullptr;
    rt::MovieClip* nabe_fire_mc = nullptr;
    rt::MovieClip* bowl_mc = nullptr;
    rt::MovieClip* manaita_mc = nullptr;
    rt::MovieClip* table_mc = nullptr;
    rt::MovieClip* tamanegi_fkds = nullptr;
    rt::MovieClip* ninjin_fkds = nullptr;
    rt::MovieClip* jagaimo_fkds = nullptr;
    rt::MovieClip* niku_fkds = nullptr;
    rt::MovieClip* kome_fkds = nullptr;
    rt::MovieClip* roo_fkds = nullptr;
    rt::MovieClip* tabasco_mc = nullptr;
    rt::MovieClip* match_mc = nullptr;
    rt::MovieClip* makizai_mc = nullptr;
    rt::MovieClip* maki_mc = nullptr;
    rt::MovieClip* ninjin_jump_mc = nullptr;
    rt::MovieClip* jagaimo_jump_mc = nullptr;
    std::vector<rt::MovieClip*> wariMCArray;  // 1 to WARI_MC_NUM; entry 0 empty
    rt::MovieClip* maki_set_mc = nullptr;
    rt::MovieClip* fire_mc = nullptr;
    rt::MovieClip* tabasco_use_mc = nullptr;
    rt::MovieClip* tabasco_kara_mc = nullptr;
    rt::MovieClip* makiwari_area = nullptr;
    rt::MovieClip* suihan_area = nullptr;
    rt::MovieClip* nabe_itemUse_area = nullptr;
    rt::MovieClip* display_area = nullptr;
    // The meal.
    std::vector<rt::MovieClip*> curryMCArray;  // 1 to CURRY_NUM; entry 0 empty
    rt::MovieClip* choco_kakera_mc = nullptr;
    rt::MovieClip* bad_mc = nullptr;
    rt::MovieClip* clear_mc = nullptr;

    // The pot's contents: that of the pot on the stove as it stands (cold or lit).
    rt::MovieClip* nabeContents() const;

protected:
    void onDecided() override;

private:
    // A tap of the stage: refused once an ending is decided and while the tabasco pours.
    void addStageTap(rt::MovieClip& target, void (PomlaStage20::*handler)());

    void _akira_kawaasobi_gorgle_mc();
    void _akira_kawaasobi_mc();
    void _coolerbox_mc();
    void _hangou_mc();
    void _match_mc();
    void _bag1_mc();
    void _bag2_mc();
    void _tabasco_mc();
    void _maki_mc();
    void _makizai_mc();
    void _ninjin_jump_mc();
    void _jagaimo_jump_mc();

    // A pick-up that marks the item taken and held.
    bool take(const char* itemName, bool& getFlg, bool& haveFlg, rt::MovieClip* source);
    static void use(bool& haveFlg, bool& useFlg);
    bool shDefault() const { return shStat == SH_STAT_DEFAULT || shStat == SH_STAT_DEFAULT_GORGLE; }

    bool serve(int no);
    void startCutting(int plain, int gorgle);
    void completionTest();

    // The frame's work.
    bool mealStagingStep();
    bool bad1Step();
    void cuttingStep();
    void suihanStep();
    void kogeStep();
    void clearStep();
    void meshiBadStep();
    void trueStep();
    void reaction();
    void showBubbles();

    // The eater of a tableau: that of clear_mc once a clear is decided, else that of bad_mc.
    rt::MovieClip* eater(const std::string& name, bool forClear) const;
    void hideEaters(const std::string& name);
    void hideTableObjects();
    static void holdLabel(rt::MovieClip* clip, const std::string& frameLabel);
    static rt::MovieClip* inner(const rt::MovieClip* clip, const std::string& path);
};
