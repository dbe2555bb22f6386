#pragma once
// Stage 22, the desert island: the hero is stranded on a small island with two palm trees, a
// boat, a bag and a small bottle. Ten patches of sand can be dug, three taps each; once all
// ten are dug out a helicopter comes and rescues him. The tempting ways out fail: a letter
// sealed in the bottle and sent off to sea ends, after a white fade, with no answer ever
// coming; the coconut on the palm tree falls on his head. The boat is a one-time try that
// changes nothing.
//
// Every decision locks the pages. The helicopter's loop sound is started with it and left
// sounding: the play scene stops every sound when it goes.
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage22 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage22";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_FUNE = 1;        // trying the boat
    static constexpr int SH_STAT_KOBIN = 2;       // holding the bottle
    static constexpr int SH_STAT_KAMITOPEN = 3;   // holding paper and pen
    static constexpr int SH_STAT_KOBIN_TSUMERU = 4;  // writing the letter and sealing it in the bottle
    static constexpr int SH_STAT_YASHINOMI = 5;   // hit by the coconut
    static constexpr int SH_STAT_CLEAR = 6;

    static constexpr int BAG_STAT_CLOSED = 0;
    static constexpr int BAG_STAT_OPENED = 1;

    static constexpr int HERI_STAT_NONE = 0;
    static constexpr int HERI_STAT_TOUJOU = 1;

    static constexpr int SUNA_NUM = 10;
    static constexpr int SUNA_STAT_NUM = 4;
    static constexpr int SUNA_STAT_DUG = SUNA_STAT_NUM - 1;

    static constexpr int BAD_ENSHUTSU_CNT_MAX = 48;

    static constexpr const char* ITEM_KOBIN = "KOBIN";
    static constexpr const char* ITEM_KAMITOPEN = "KAMITOPEN";

    PomlaStage22(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setBagStat(int s);
    // Shows or hides the helicopter; the stage keeps no state of it.
    void setHeriStat(int s);

    // Operations the clips call.
    void call_endFuneMove();
    void call_endYashinomiFall();
    void shKobinNagashi();
    void call_endKobinNagashi();
    void call_endHeriToujou();
    void call_endShClear();

    int shStat = SH_STAT_DEFAULT;
    int bagStat = BAG_STAT_CLOSED;
    std::vector<int> sunaStatArray;

    bool kobinGetFlg = false;
    bool kamitopenGetFlg = false;
    bool yashinomiTapFlg = false;
    bool funeTapFlg = false;

    bool badEnshutsuFlg = false;
    int badEnshutsuCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_clear_mc = nullptr;
    std::vector<rt::MovieClip*> sunaMcArray;
    rt::MovieClip* kemuri_eff = nullptr;
    rt::MovieClip* yashinomi_mc = nullptr;
    rt::MovieClip* yashinoki1_mc = nullptr;
    rt::MovieClip* yashinoki2_mc = nullptr;
    rt::MovieClip* bag_mc = nullptr;
    rt::MovieClip* kobin_mc = nullptr;
    rt::MovieClip* kobin_nagashi_mc = nullptr;
    rt::MovieClip* fune_mc = nullptr;
    rt::MovieClip* heri_mc = nullptr;
    rt::MovieClip* gameover_mc = nullptr;
    rt::MovieClip* sos_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

protected:
    void onDecided() override;

private:
    void _yashinomi_mc(rt::MouseEvent& e);
    void _bag_mc(rt::MouseEvent& e);
    void _kobin_mc(rt::MouseEvent& e);
    void _fune_mc(rt::MouseEvent& e);
    void _suna_mc(int key, rt::MouseEvent& e);

    bool allDug() const;
    void startHeri();
    void badStagingStep();
};
