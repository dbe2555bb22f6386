#pragma once
// Stage 23, the zoo: a gorilla has taken the hero's little brother, who calls out from its
// arms. Tapping the gorilla's back makes it face the hero; tapping the facing gorilla makes
// the hero negotiate, which only makes it threaten him.
//
// The way to free the brother is a chain: the fountain's water draws the giraffe away from
// the banana tree, the banana laid out on the ground brings nine monkeys and a baby gorilla,
// and the baby handed to the gorilla makes it notice its young and throw the brother out (a
// clear; another card when the banana lies at the gorilla then). A monkey handed to the
// gorilla is threatened, flees onto the hero, and that is a game over; so is going to Kenta,
// who carries the hero off.
//
// Taps, drops and the clips' call-backs drive everything; the stage counts no frames. Every
// decision also closes the item panel and locks the pages.
#include <vector>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage23 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage23";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_SHOCK = 1;
    static constexpr int SH_STAT_KOUSHOU = 2;    // negotiating with the gorilla
    static constexpr int SH_STAT_BAD_SARU = 3;   // the fleeing monkey on him
    static constexpr int SH_STAT_FUREAI = 4;     // going to Kenta
    static constexpr int SH_STAT_TSURESARI = 5;  // carried off: Kenta's clip shows him
    static constexpr int SH_STAT_KOGORIRA = 6;   // the baby handed over
    static constexpr int SH_STAT_TAIKI = 7;      // waiting for his brother
    static constexpr int SH_STAT_CLEAR = 8;

    static constexpr int GORIRA_STAT_BACK = 0;
    static constexpr int GORIRA_STAT_DEFAULT = 1;
    static constexpr int GORIRA_STAT_IKAKU = 2;   // threatening
    static constexpr int GORIRA_STAT_KIZUKI = 3;  // noticing its baby

    static constexpr int FUNSUI_STAT_DEFAULT = 0;
    static constexpr int FUNSUI_STAT_WATER = 1;

    static constexpr int KIRIN_STAT_DEFAULT = 0;
    static constexpr int KIRIN_STAT_WATER = 1;

    static constexpr int BANANA_STAT_NONE = 0;  // in the item panel
    static constexpr int BANANA_STAT_TREE = 1;
    static constexpr int BANANA_STAT_SARU = 2;  // laid out on the ground
    static constexpr int BANANA_STAT_GORIRA = 3;

    static constexpr int SARU_NUM = 9;

    static constexpr const char* ITEM_BANANA = "BANANA";
    static constexpr const char* ITEM_SARU = "SARU";
    static constexpr const char* ITEM_KOGORIRA = "KOGORIRA";

    PomlaStage23(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    // Operations the clips call.
    void setGoriraStat(int s);
    void call_endGoriraIkaku();
    void call_endShKoushou();
    void call_endSaruObie();
    void call_endSaruNige();
    void call_endShBadSaru();
    void call_endShFureai();
    void call_endKentaTsuresari();
    void bananaTapOk();
    void goriraNageOtouto();
    void startKogoriraEndMC();
    void call_endOtouto();
    void call_endGoriraEnd();

    // The monkeys and the baby coming to the banana and going again.
    void toujouSaruAll();
    void taijouSaruAll();
    void delSaruAll();
    void toujouKogorira();
    void taijouKogorira();
    void delKogorira();

    void setShStat(int s);
    void setFunsuiStat(int s);
    void setKirinStat(int s);
    void setBananaStat(int s);

    int shStat = SH_STAT_DEFAULT;
    int goriraStat = GORIRA_STAT_BACK;
    int funsuiStat = FUNSUI_STAT_DEFAULT;
    int kirinStat = KIRIN_STAT_DEFAULT;
    int bananaStat = BANANA_STAT_TREE;

    bool bananaTapOkFlg = false;
    bool bananaGetFlg = false;
    bool saruGetFlg = false;
    bool kogoriraGetFlg = false;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_koushou_mc = nullptr;
    rt::MovieClip* sh_fureai_mc = nullptr;
    rt::MovieClip* otouto_fkds = nullptr;
    rt::MovieClip* otouto_mc = nullptr;
    rt::MovieClip* kenta_mc = nullptr;
    rt::MovieClip* kenta_tsuresari_mc = nullptr;
    rt::MovieClip* gorira_back_mc = nullptr;
    rt::MovieClip* gorira_mc = nullptr;
    rt::MovieClip* gorira_end_mc = nullptr;
    rt::MovieClip* gorira_area = nullptr;
    rt::MovieClip* funsui_mc = nullptr;
    rt::MovieClip* kirin_mc = nullptr;
    rt::MovieClip* banana_tree_mc = nullptr;
    rt::MovieClip* banana_mc = nullptr;
    rt::MovieClip* banana_gorira_mc = nullptr;
    rt::MovieClip* bananaUse_area = nullptr;
    // saru_mc1 to saru_mc9, in that order; each is tagged with its own number.
    std::vector<rt::MovieClip*> saruArray;
    rt::MovieClip* saru_obie_mc = nullptr;
    rt::MovieClip* saru_nige_mc = nullptr;
    rt::MovieClip* kogorira_mc = nullptr;
    rt::MovieClip* kogorira_end_mc = nullptr;
    rt::MovieClip* kogorira_end_banana_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

protected:
    void onDecided() override;

private:
    bool heroFree() const { return shStat == SH_STAT_DEFAULT || shStat == SH_STAT_SHOCK; }
    bool registBanana();

    void _banana_tree_mc();
    void _banana_mc();
    void _banana_gorira_mc();
    void _saru(int key);
    void _kogorira_mc();
    void _gorira_back_mc();
    void _gorira_mc();
    void _kenta_mc();
    void _funsui_mc();
};
