#pragma once
// Stage 29, the museum heist: a thief comes into a museum at night, on two floors. The crown
// lies under a cage in the crown hall, watched by a guard; a fingerprint lock opens the cage,
// and lifting the crown turns on a web of beams. From the attic above, reached by a rope
// through the air vent, the thief can fish the crown up, lower a pumpkin in its place so that
// the beams go off again, and leave by the attic window. Ten other ways end in his arrest.
//
// Both floors lie in `inner_mc`, which the stage scrolls up and down; the play scene's pages
// carry the entrance (page 0) and the crown hall (page 1) of either floor. The hero's clips
// walk, climb and crawl, and ask the stage on their way whether they may go on.
#include <array>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage29 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage29";

    // ---- The inner scroll: the ground floor at 0, the attic at 780.
    static constexpr double STAGE_Y_MIN = 0;
    static constexpr double STAGE_Y_MAX = 780;
    static constexpr int STAGE_VERTICAL_MOVE_FRAME = 24;
    static constexpr double STAGE_VERTICAL_MOVE_TANNI = 780.0 / 24;
    static constexpr double STAGE_ALPHA_TANNI = 1.0 / 24;
    static constexpr double STAGE_ALPHA_TANNI2 = 0.7 / 24;
    static constexpr int STAGE_VERTIVAL_MOVE_BOTTOM = 0;
    static constexpr int STAGE_VERTIVAL_MOVE_UP = 1;
    static constexpr int STAGE_VERTIVAL_MOVE_TOP = 2;
    static constexpr int STAGE_VERTIVAL_MOVE_DOWN = 3;

    // ---- The hero.
    static constexpr int SH_STAT_TOUJOU = 0;
    static constexpr int SH_STAT_STANDBY = 1;
    static constexpr int SH_STAT_SUSUMU = 2;
    static constexpr int SH_STAT_LOPE_UP = 3;
    static constexpr int SH_STAT_LOPE_DOWN = 4;
    static constexpr int SH_STAT_YANEURA_ENTER = 5;
    static constexpr int SH_STAT_YANEURA_OUT = 6;
    static constexpr int SH_STAT_YANEURA = 7;
    static constexpr int SH_STAT_TAIHO_BAD = 8;
    static constexpr int SH_STAT_NEZUMI_BAD = 9;
    static constexpr int SH_STAT_YANEURA_SUSUMU = 10;
    static constexpr int SH_STAT_STANDBY2 = 11;
    static constexpr int SH_STAT_PANEL1 = 12;
    static constexpr int SH_STAT_PANEL2 = 13;
    static constexpr int SH_STAT_PANEL3 = 14;
    static constexpr int SH_STAT_PANEL4 = 15;
    static constexpr int SH_STAT_TAIHO_BAD2 = 16;
    static constexpr int SH_STAT_TAIHO_BAD3 = 17;
    static constexpr int SH_STAT_TAIHO_BAD4 = 18;
    static constexpr int SH_STAT_KABAI = 19;
    static constexpr int SH_STAT_MODORU = 20;
    static constexpr int SH_STAT_KAKAERU = 21;
    static constexpr int SH_STAT_KAKAE_MODORU = 22;
    static constexpr int SH_STAT_TSURI_STANDBY = 23;
    static constexpr int SH_STAT_MODORU_YANEURA = 24;
    static constexpr int SH_STAT_TSURI = 27;
    static constexpr int SH_STAT_HERI_BAD = 28;
    static constexpr int SH_STAT_TSURI_STANDBY2 = 29;
    static constexpr int SH_STAT_OUKAN_MODORU = 30;
    static constexpr int SH_STAT_YANEURA_FALL = 31;
    static constexpr int SH_STAT_WINDOW = 32;
    static constexpr int SH_STAT_OUKAN_MODORU_STATDBY = 33;
    static constexpr int SH_STAT_PENDANT = 34;

    // ---- The guard.
    static constexpr int KEIBIIN_DEFAULT_LEFT = 0;
    static constexpr int KEIBIIN_DEFAULT_RIGHT = 1;
    static constexpr int KEIBIIN_DASH = 2;
    static constexpr int KEIBIIN_DASH_END = 3;
    static constexpr int KEIBIIN_GINMI = 4;
    static constexpr int KEIBIIN_ONEDARI = 5;
    static constexpr int KEIBIIN_GINMI2 = 6;
    static constexpr int KEIBIIN_PENDANT = 7;

    // ---- The devices.
    static constexpr int LOCKPANEL_STAT_OFF = 0;
    static constexpr int LOCKPANEL_STAT_KIDOU = 1;
    static constexpr int LOCKPANEL_STAT_STANDBY = 2;
    static constexpr int LOCKPANEL_STAT_OK = 3;
    static constexpr int LOCKPANEL_STAT_NG = 4;
    static constexpr int LOCKPANEL_STAT_BROKEN = 5;
    static constexpr int LOCKPANEL_CNT_MAX = 84;
    static constexpr int OUKAN_STAT_DEFAULT = 0;
    static constexpr int OUKAN_STAT_KAKAE = 1;
    static constexpr int OUKAN_STAT_TSURI = 2;
    static constexpr int SWITCH_STAT_OFF = 0;
    static constexpr int SWITCH_STAT_ON = 1;
    static constexpr int KEIBI_DOOR_STAT_CLOSED = 0;
    static constexpr int KEIBI_DOOR_STAT_OPENED = 1;
    static constexpr int LOCKER_STAT_CLOSED = 0;
    static constexpr int LOCKER_STAT_OPENED = 1;
    static constexpr int TSUKIKOU_STAT_CLOSED = 0;
    static constexpr int TSUKIKOU_STAT_OPENED = 1;
    static constexpr int KAIGA_STAT_CLOSED = 0;
    static constexpr int KAIGA_STAT_OPENED = 1;
    static constexpr int KAGINAWA_STAT_NONE = 0;
    static constexpr int KAGINAWA_STAT_NOBORI = 1;
    static constexpr int TSURIBAD_ENSHUTSU_CNT_MAX = 48;

    PomlaStage29(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    // ---- Setters.
    void setShStat(int s);
    void setKeibiinStat(int s);
    void setLockpanelStat(int s);
    void setOukanStat(int s);
    void setSwitchStat(int s);
    void setKeibiDoorStat(int s);
    void setLockerStat(int s);
    void setTsukikouStat(int s);
    void setKaigaStat(int s);
    void setKaginawaStat(int s);

    // ---- The inner scroll, the pages and the buttons.
    void moveUpStage();
    void moveDownStage();
    void call_moveStageTop();
    void call_moveStageBottom();
    void moveStage(int page);
    void reloadBtnDisp();

    // ---- The devices' call-backs.
    void call_endKyouryuHeadDown();
    void kyouryu_fallStart();
    void kyouryu_break();
    void call_endKyouryuFall();
    void reloadKaseki();
    void checkKasekiLockRelease();
    void call_endPanelKidou();
    void sh_breakPanel();
    void releaseLockPanel();
    void call_endOriOpen();
    void startTsuriDown();
    void call_endTsuriDown();
    void startTsuriUp();
    void call_endTsuriUp();

    // ---- The hero's and the guard's call-backs.
    void call_endShToujou();
    void call_endShLopeUp();
    void call_endShLopeDown();
    void call_endShYaneuraEnter();
    void call_endShYaneuraOut();
    void call_endShSusumu();
    void call_endShSusumuHensou();
    void call_endShModoruHensou();
    void call_endShSusumuYaneura();
    void call_endShModoruYaneura();
    void call_endShPanel1();
    void call_endShPanel2();
    void call_endShPanel4();
    void call_endShKakaeru();
    void call_endShOukanModoru();
    void startKeibiinGinmi();
    void call_endKeibiinGinmi();
    void call_endKeibiinGinmi2();
    void call_endKeibiinDash();

    // ---- The checks the hero's clips ask, and the endings' call-backs.
    bool checkPendantBad();
    void checkSusumu1();
    bool checkYaneuraSusumu1();
    bool checkOriLockKaijo();
    bool checkSekigaisen1();
    bool checkSekigaisen2();
    bool checkMadoTap();
    void sh_getPendant();
    void call_endShTaihoBad();
    void call_endShTaihoBad2();
    void call_endTaihoBad4();
    void call_endShNezumiBad();
    void call_endShKakaeModoru();
    void call_endShPendant();
    void call_endShYaneuraFall();
    void call_endAmiMC();
    void call_endHeriMC();
    void call_endShWindow();
    void call_endMovie1();
    void call_endMovie2();
    void call_endNezumiCheese();
    void call_endNezumiToujou();
    // The costume the hero's clips read.
    bool isKeibifukuUse() const { return keibifukuUseFlg; }

    int shStat = SH_STAT_TOUJOU;
    int keibiinStat = KEIBIIN_DEFAULT_LEFT;
    int stageVerticalMoveStat = STAGE_VERTIVAL_MOVE_BOTTOM;
    int lockpanelStat = LOCKPANEL_STAT_OFF;
    int lockpanelCnt = 0;
    int oukanStat = OUKAN_STAT_DEFAULT;
    int switchStat = SWITCH_STAT_OFF;
    int keibiDoorStat = KEIBI_DOOR_STAT_CLOSED;
    int lockerStat = LOCKER_STAT_CLOSED;
    int tsukikouStat = TSUKIKOU_STAT_CLOSED;
    int kaigaStat = KAIGA_STAT_CLOSED;
    int kaginawaStat = KAGINAWA_STAT_NONE;

    bool keyHaveFlg = false;
    bool keyUseFlg = false;
    bool kaginawa1GetFlg = false;
    bool kaginawa2GetFlg = false;
    bool kaginawaUseFlg = false;
    bool keibifukuHaveFlg = false;
    bool keibifukuUseFlg = false;
    bool cheeseHaveFlg = false;
    bool cheeseUseFlg = false;
    bool udeLeftHaveFlg = false;
    bool udeRightHaveFlg = false;
    bool pendantHaveFlg = false;
    bool pumpkinHaveFlg = false;
    bool pumpkinUseFlg = false;
    bool madoTapFlg = false;
    bool kyouryuHeadDownFlg = false;
    bool kyouryuFallStartFlg = false;
    bool oriOpenFlg = false;
    bool tsuriBadEnshutsuFlg = false;
    int tsuriBadEnshutsuCnt = 0;
    int clearEnshutsuStat = 0;
    int clearEnshutsuCnt = 0;
    // By pedestal 1 (leaf), 2 (fish), 3 (shell); entry 0 is unused. The fossil on a pedestal
    // (0 none), and whether the pedestal holds its own fossil for good.
    std::array<int, 4> kasekiSetArray{0, 3, 1, 2};
    std::array<int, 4> kasekiLockFlgArray{0, 0, 0, 0};

    rt::MovieClip* display_area = nullptr;
    rt::MovieClip* inner_mc = nullptr;
    rt::MovieClip* susumu_btn1 = nullptr;
    rt::MovieClip* susumu_btn2 = nullptr;
    rt::MovieClip* modoru_btn1 = nullptr;
    rt::MovieClip* modoru_btn2 = nullptr;

    // The hero.
    rt::MovieClip* sh_toujou_mc = nullptr;
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_susumu_mc = nullptr;
    rt::MovieClip* sh_susumu_hensou_mc = nullptr;
    rt::MovieClip* sh_lope_up_mc = nullptr;
    rt::MovieClip* sh_lope_down_mc = nullptr;
    rt::MovieClip* sh_yaneura_enter_mc = nullptr;
    rt::MovieClip* sh_yaneura_out_mc = nullptr;
    rt::MovieClip* sh_yaneura_mc = nullptr;
    rt::MovieClip* sh_yaneura_susumu_mc = nullptr;
    rt::MovieClip* sh_yaneura_susumu_hensou_mc = nullptr;
    rt::MovieClip* sh_taiho_bad_mc = nullptr;
    rt::MovieClip* sh_taiho_bad_mc2 = nullptr;
    rt::MovieClip* sh_taiho_bad_mc3 = nullptr;
    rt::MovieClip* sh_taiho_bad_mc4 = nullptr;
    rt::MovieClip* sh_nezumi_bad_mc = nullptr;
    rt::MovieClip* sh_standby2_mc = nullptr;
    rt::MovieClip* sh_panel_mc1 = nullptr;
    rt::MovieClip* sh_panel_mc2 = nullptr;
    rt::MovieClip* sh_panel_mc3 = nullptr;
    rt::MovieClip* sh_panel_mc4 = nullptr;
    rt::MovieClip* sh_kabai_mc = nullptr;
    rt::MovieClip* sh_modoru_hensou_mc = nullptr;
    rt::MovieClip* sh_kakaeru_mc = nullptr;
    rt::MovieClip* sh_modoru_bad_mc = nullptr;
    rt::MovieClip* sh_tsuri_standby_mc = nullptr;
    rt::MovieClip* sh_tsuri_standby2_mc = nullptr;
    rt::MovieClip* sh_modoru_yaneura = nullptr;
    rt::MovieClip* sh_modoru_yaneura_hensou_mc = nullptr;
    rt::MovieClip* sh_tsuri_mc = nullptr;
    rt::MovieClip* sh_heri_bad = nullptr;
    rt::MovieClip* sh_oukan_modoru_mc = nullptr;
    rt::MovieClip* sh_oukan_modoru_standby_mc = nullptr;
    rt::MovieClip* sh_yaneura_fall_mc = nullptr;
    rt::MovieClip* sh_window_mc = nullptr;
    rt::MovieClip* sh_pendant_mc = nullptr;
    rt::MovieClip* ami_bad_mc = nullptr;
    // The guard.
    rt::MovieClip* keibiin_mc = nullptr;
    rt::MovieClip* keibiin_dash_mc = nullptr;
    rt::MovieClip* keibiin_dash_end_mc = nullptr;
    rt::MovieClip* keibiin_ginmi_mc = nullptr;
    rt::MovieClip* keibiin_ginmi2_mc = nullptr;
    rt::MovieClip* keibiin_onedari_mc = nullptr;
    // The crown and what guards it.
    rt::MovieClip* oukan_mc = nullptr;
    rt::MovieClip* oukan_daiza_mc = nullptr;
    rt::MovieClip* sekigaisen_mc = nullptr;
    rt::MovieClip* ori_mc = nullptr;
    rt::MovieClip* lockpanel_mc = nullptr;
    rt::MovieClip* pumpkin_set_mc = nullptr;
    rt::MovieClip* oukan_yaneura_mc = nullptr;
    rt::MovieClip* tsuriito_down_mc = nullptr;
    rt::MovieClip* tsuriito_up_mc = nullptr;
    // The skeleton and the statue.
    rt::MovieClip* kyouryu_mc = nullptr;
    rt::MovieClip* key_mc = nullptr;
    rt::MovieClip* kyouryu_fall_mc = nullptr;
    rt::MovieClip* fallKey_mc = nullptr;  // the key in the falling skeleton's head_mc
    rt::MovieClip* kaginawa_mc1 = nullptr;
    rt::MovieClip* kaginawa_mc2 = nullptr;
    rt::MovieClip* vinus_mc = nullptr;
    rt::MovieClip* ude_left_mc = nullptr;
    rt::MovieClip* ude_right_mc = nullptr;
    rt::MovieClip* pendant_mc = nullptr;
    // The other puzzle objects.
    std::array<rt::MovieClip*, 4> kasekiDaizaArray{};  // by pedestal 1 to 3
    rt::MovieClip* kaseki_mc1 = nullptr;
    rt::MovieClip* kaseki_mc2 = nullptr;
    rt::MovieClip* kaseki_mc3 = nullptr;
    rt::MovieClip* kaiga1_mc = nullptr;
    rt::MovieClip* pumpkin_mc = nullptr;
    rt::MovieClip* pumpkin_get_area = nullptr;
    rt::MovieClip* sandwitch_mc = nullptr;
    rt::MovieClip* keibi_door_closed = nullptr;
    rt::MovieClip* keibi_door_opened = nullptr;
    rt::MovieClip* locker_mc = nullptr;
    rt::MovieClip* keibifuku_mc = nullptr;
    rt::MovieClip* nezumi_mc = nullptr;
    rt::MovieClip* kabe_ana_mc = nullptr;
    rt::MovieClip* nezumi_toujou_mc = nullptr;
    // The way up and out.
    rt::MovieClip* tsukikou_mc = nullptr;
    rt::MovieClip* kaginawa_useArea = nullptr;
    rt::MovieClip* kaginawa_nobori_mc = nullptr;
    rt::MovieClip* kaginawa_yaneura_mc = nullptr;
    rt::MovieClip* up_btn = nullptr;
    rt::MovieClip* down_btn = nullptr;
    rt::MovieClip* mado_mc = nullptr;
    rt::MovieClip* ami_mc = nullptr;
    // Effects and covers.
    rt::MovieClip* heri_mc = nullptr;
    rt::MovieClip* heriLight_mc = nullptr;
    rt::MovieClip* keihou_mc = nullptr;
    rt::MovieClip* yaneura_mekakushi_mc = nullptr;
    rt::MovieClip* mekakushi_mc = nullptr;

    bool isIdle() const;

protected:
    // Every decision closes the item panel.
    void onDecided() override;

private:
    void pickChildren();
    rt::MovieClip* kasekiPicture(int pedestal) const;
    std::string costumeLabel() const;
    // A clip whose `_in` wears the costume, played from frame 2.
    void showPlayInCostume(rt::MovieClip* clip);
    void startHeli();
    void callSekigaisen1();
    void decideBothHooks();
    void verticalMoveStep();
    void escapeStep();

    // Tap handlers.
    void _ude_left_mc();
    void _ude_right_mc();
    void _pendant_mc();
    void _sandwitch_mc();
    void _key_mc();
    void _kaginawa_mc1();
    void _kaginawa_mc2();
    void _lockpanel_mc();
    void _pumpkin_mc();
    void _kaginawa_nobori_mc();
    void _tsukikou_mc();
    void _keibifuku_mc();
    void _locker_mc();
    void _keibiin_mc();
    void _mado_mc();
    void _oukan_mc();
    void _kaseki_mc(int pedestal);
    void _up_btn();
    void _down_btn();
    void _susumu_btn1();
    void _susumu_btn2();
    void _modoru_btn1();
    void _modoru_btn2();

    // Item rules.
    bool useKey(const rt::Point& p);
    bool useKaginawa(const rt::Point& p);
    bool useKeibifuku(const rt::Point& p);
    bool useCheese(const rt::Point& p);
    bool useKaseki(int kaseki, const rt::Point& p, bool& matched);
    bool useUdeRight(const rt::Point& p);
    bool useUdeLeft(const rt::Point& p);
    bool usePumpkin(const rt::Point& p);
    bool usePendant(const rt::Point& p);

    bool standbyOrStandby2() const { return shStat == SH_STAT_STANDBY || shStat == SH_STAT_STANDBY2; }
};
