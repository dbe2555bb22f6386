#pragma once
// Stage 18, the doorbell and the dog: the hero stands at the neighbour's door with its bell.
// Behind the wall beside it waits a dog, unseen, its tether rope hanging loose; two garbage
// bags stand by the wall. The bell brings the dog out while it is there, and it chases the
// hero away. The second bag's stench overcomes him. The first bag holds a fish bone: laid on
// the roof it draws a cat, which runs off with it, and the dog comes out after the cat and
// chases it away. With the dog gone the bell brings the neighbour, and the hero hands over
// what he came with. Tying the rope holds nothing: the dog breaks free all the same.
//
// The bell can be pressed once; from then on nothing more takes a tap or a drop. From the
// bone's drop until the dog is gone, taps are refused as well. The stage counts no frames:
// its clips call it at their scripted frames, and the last of an ending's clips finishes it.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage18 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage18";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_PINGPONG = 1;  // pressing the bell
    static constexpr int SH_STAT_OBIE = 2;      // frightened by the dog
    static constexpr int SH_STAT_NIGERU = 3;    // running away
    static constexpr int SH_STAT_SMELL = 4;     // overcome by the stench
    static constexpr int SH_STAT_WATASU = 5;    // handing over to the neighbour

    static constexpr int RINJIN_STAT_NONE = 0;
    static constexpr int RINJIN_STAT_DOOR = 1;
    static constexpr int RINJIN_STAT_STAND = 2;
    static constexpr int RINJIN_STAT_GET = 3;

    static constexpr int DOG_STAT_HEI = 0;  // behind the wall
    static constexpr int DOG_STAT_TOUJOU = 1;
    static constexpr int DOG_STAT_OIKAKE = 2;
    static constexpr int DOG_STAT_GONE = 3;

    static constexpr int LOPE_STAT_NONE = 0;
    static constexpr int LOPE_STAT_HAZURE = 1;     // hanging loose
    static constexpr int LOPE_STAT_MUSUBI = 2;     // tied
    static constexpr int LOPE_STAT_DASSHUTSU = 3;  // broken by the dog

    static constexpr int CAT_STAT_NONE = 0;
    static constexpr int CAT_STAT_TOUJOU = 1;
    static constexpr int CAT_STAT_DASH = 2;

    static constexpr int SAKANAHONE_STAT_NONE = 0;
    static constexpr int SAKANAHONE_STAT_YANE = 1;  // on the roof
    static constexpr int SAKANAHONE_STAT_CAT = 2;   // in the cat's mouth

    static constexpr int GOMIBUKURO1_STAT_CLOSED = 0;
    static constexpr int GOMIBUKURO1_STAT_OPENED = 1;
    static constexpr int GOMIBUKURO2_STAT_CLOSED = 0;
    static constexpr int GOMIBUKURO2_STAT_OPENED = 1;

    static constexpr int DOOR_STAT_CLOSED = 0;
    static constexpr int DOOR_STAT_OPENED = 1;

    // The card of the dog breaking out of the tied rope, whichever way it comes out.
    static constexpr int CARD_DASSHUTSU = 3;

    static constexpr const char* ITEM_SAKANAHONE = "SAKANAHONE";

    PomlaStage18(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void startToujouDog();
    void startToujouRinjin();
    void setGomibukuro1Stat(int s);
    void setGomibukuro2Stat(int s);
    void setDoorStat(int s);
    void setRinjinStat(int s);

    // Operations the clips call.
    void call_EndCatToujou();
    void catGetSakanahone();
    void dog_oikakeToCat();
    void call_endDogToujou();
    void call_endDogDasshutsu();
    void call_endDogToujouToCat();
    void call_endDogDasshutsuToCat();
    void call_EndDogOikakeCat();
    void call_EndShPingPong();
    void call_EndShNigeru();
    void call_EndSmell();
    void call_EndShSmell();
    void call_EndRinjinToujou();
    void call_EndRinjinDoor();
    void sh_watasu();
    void call_EndShWatasu();

    int shStat = SH_STAT_DEFAULT;
    int rinjinStat = RINJIN_STAT_NONE;
    int dogStat = DOG_STAT_HEI;
    int lopeStat = LOPE_STAT_HAZURE;
    int catStat = CAT_STAT_NONE;
    int sakanahoneStat = SAKANAHONE_STAT_NONE;
    int gomibukuro1Stat = GOMIBUKURO1_STAT_CLOSED;
    int gomibukuro2Stat = GOMIBUKURO2_STAT_CLOSED;
    int doorStat = DOOR_STAT_CLOSED;

    bool yobirinTapFlg = false;
    bool dogToCatFlg = false;
    bool dogLopeFlg = false;
    bool sakanahoneGetFlg = false;
    bool sakanahoneUseFlg = false;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_pingpong_mc = nullptr;
    rt::MovieClip* sh_nigeru_mc = nullptr;
    rt::MovieClip* sh_smell_mc = nullptr;
    rt::MovieClip* sh_watasu_mc = nullptr;
    rt::MovieClip* dog_hei_mc = nullptr;
    rt::MovieClip* dog_toujou_hazure_mc = nullptr;
    rt::MovieClip* dog_toujou_dasshutsu_mc = nullptr;
    rt::MovieClip* dog_toujou_hazure_cat_mc = nullptr;
    rt::MovieClip* dog_toujou_dasshutsu_cat_mc = nullptr;
    rt::MovieClip* dog_oikake_mc = nullptr;
    rt::MovieClip* dog_oikake2_mc = nullptr;
    rt::MovieClip* dog_oikakecat_mc = nullptr;
    rt::MovieClip* dog_oikakecat2_mc = nullptr;
    rt::MovieClip* lope_mc = nullptr;
    rt::MovieClip* cat_toujou_mc = nullptr;
    rt::MovieClip* cat_dash_mc = nullptr;
    rt::MovieClip* sakanahone_mc = nullptr;
    rt::MovieClip* itemUse_area = nullptr;
    rt::MovieClip* gomibukuro1_mc = nullptr;
    rt::MovieClip* gomibukuro2_mc = nullptr;
    rt::MovieClip* smell_mc = nullptr;
    rt::MovieClip* yobirin_mc = nullptr;
    rt::MovieClip* door_mc = nullptr;
    rt::MovieClip* rinjin_door_mc = nullptr;
    rt::MovieClip* rinjin_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

private:
    void _gomibukuro1_mc(rt::MouseEvent& e);
    void _gomibukuro2_mc(rt::MouseEvent& e);
    void _yobirin_mc(rt::MouseEvent& e);
    void _lope_mc(rt::MouseEvent& e);
    // Beyond a decided ending: the bell pressed, or the dog still out after the bone's drop.
    bool tapsBlocked() const;

    void setShStat(int s);
    void setDogStat(int s);
    void setLopeStat(int s);
    void setCatStat(int s);
    void setSakanahoneStat(int s);

    void showDogToujou();
    void showDogOikake();
    // The dog has come out: it sets off after the cat or the hero, the rope as it left it.
    void endDogToujou(bool lopeLoose, bool toHero);
};
