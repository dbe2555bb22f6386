#pragma once
// Stage 8, the centaur courtship: a one-page meadow where every action of the player (a
// flower or the strawberry picked, a gift handed to Kenta, a shake of the bush) brings Kenta
// one step nearer. The sixth step decides: with the strawberry and a bouquet of three flowers
// given, a female centaur stirs in the bush, and a tap on the bush brings the two together
// (the clear); otherwise Kenta carries the hero off (the game over). The third flower comes
// with a bird that lands after the third step and leaves at the fourth.
//
// Taps are held back by Kenta's walk and the bird's flight, not by the decision; gifts are
// dropped on what Kenta shows on screen.
#include "app/Main.h"
#include "pomlastage/PomlaStageBase.h"

class PomlaStage8 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage8";

    static constexpr int GAMEOVER_NUM_STAGE8 = 1;
    static constexpr int CLEAR_NUM_STAGE8 = 1;

    static constexpr int SH_STAT_DEFAULT = 1;
    static constexpr int SH_STAT_BAD = 2;
    static constexpr int SH_STAT_CLEAR = 3;

    static constexpr int KENTA_STAT_START = 0;
    static constexpr int KENTA_STAT_COME1 = 1;
    static constexpr int KENTA_STAT_COME2 = 2;
    static constexpr int KENTA_STAT_COME3 = 3;
    static constexpr int KENTA_STAT_COME4 = 4;
    static constexpr int KENTA_STAT_COME5 = 5;
    static constexpr int KENTA_STAT_COME6 = 6;
    static constexpr int KENTA_STAT_TSURESARI = 7;
    static constexpr int KENTA_STAT_KIZUKI = 8;
    static constexpr int KENTA_STAT_TSUGAI = 9;

    static constexpr int BIRD_STAT_NONE = 0;
    static constexpr int BIRD_STAT_COME = 1;
    static constexpr int BIRD_STAT_STOP = 2;
    static constexpr int BIRD_STAT_GONE = 3;
    static constexpr int BIRD_STAT_GONE_HANA = 4;

    static constexpr int BUSH_STAT_DEFAULT = 0;
    static constexpr int BUSH_STAT_GASAGOSO = 1;
    static constexpr int BUSH_STAT_OPEN = 2;

    static constexpr int HANAKAN_HANA_NUM = 3;

    // The clear staging: Kenta notices her, the pair (under the white fade), the hero's face.
    static constexpr int CLEAR_ENSHUTSU_STAT_NONE = 0;
    static constexpr int CLEAR_ENSHUTSU_STAT_KIZUKI = 1;
    static constexpr int CLEAR_ENSHUTSU_STAT_TSUGAI = 2;
    static constexpr int CLEAR_ENSHUTSU_STAT_SH_CLEAR = 3;
    static constexpr int CLEAR_ENSHUTSU_STAT_END = 4;
    static constexpr int KIZUKI_ENSHUTSU_CNT_MAX = int(Main::DEFALT_FPS * 1.5);
    static constexpr int TSUGAI_ENSHUTSU_CNT_MAX = int(Main::DEFALT_FPS * 1.5);
    static constexpr int SH_CLEAR_ENSHUTSU_CNT_MAX = Main::DEFALT_FPS;

    PomlaStage8(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setKentaStat(int s);
    void setBirdStat(int s);
    void setBushStat(int s);
    void startKentaMove();
    void startGoneBird();

    // Call-backs of the clips.
    void call_endKentaMove();
    void call_stopBird();
    void startPinkEffect();
    void kentaKizuki();

    int shStat = SH_STAT_DEFAULT;
    int kentaStat = KENTA_STAT_START;
    int birdStat = BIRD_STAT_NONE;
    int bushStat = BUSH_STAT_DEFAULT;
    int tapCnt = 0;
    bool kentaMoveFlg = false;
    int hanaCnt = 0;
    bool hana0GetFlg = false;
    bool hana1GetFlg = false;
    bool hana2GetFlg = false;
    bool ichigoGetFlg = false;
    bool hanakanGetFlg = false;
    bool ichigoUseFlg = false;
    bool hanakanUseFlg = false;
    int clearEnshutsuStat = CLEAR_ENSHUTSU_STAT_NONE;
    int clearEnshutsuCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* kenta_mc = nullptr;
    rt::MovieClip* kenta_tsuresari_mc = nullptr;
    rt::MovieClip* mesu_mc = nullptr;
    rt::MovieClip* pink_eff = nullptr;
    rt::MovieClip* kentaAndMesu_mc = nullptr;
    rt::MovieClip* bird_mc0 = nullptr;
    rt::MovieClip* bird_mc1 = nullptr;
    rt::MovieClip* bird_mc2 = nullptr;
    rt::MovieClip* hana_mc0 = nullptr;
    rt::MovieClip* hana_mc1 = nullptr;
    rt::MovieClip* ichigo_mc = nullptr;
    rt::MovieClip* bush_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

private:
    // Taps act neither while Kenta walks nor while the bird flies in; and, unlike the drops,
    // nothing is left to them once the stage has ended.
    bool tapsHeld() const;
    void takeStep();
    void _hana_mc(bool& getFlg, rt::MovieClip* flower);
    void _bird_mc0();
    void _ichigo_mc();
    void _bush_mc();
    void checkHanakan();
    void endStep6();
    void stepClearEnshutsu();
    const char* giftLabel() const;
};
