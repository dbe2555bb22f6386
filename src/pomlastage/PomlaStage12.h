#pragma once
// Stage 12, the seaside: the hero wants the fish out in the sea, but jellyfish drift there and
// sting a swimmer in his own clothes. A tap on a jellyfish splits it into a free place of the
// sea; once every place is taken a sunfish comes and swallows them all. On the beach, shells
// grilled on the barbecue open with pearls, three pearls make a necklace, and the mermaid of
// the big shell trades her chest for the coral and the necklace: it holds a wetsuit. A tap on
// the hero makes him dive: with no jellyfish left, or in the wetsuit, he catches the fish;
// otherwise the nearest jellyfish homes in on him and stings.
//
// The jellyfish are the stage's children of class Kurage, in display order: their places are
// the slots; three are in the sea from the start, the others are free.
#include <vector>

#include "core/Geometry.h"
#include "pomlastage/PomlaStageBase.h"

class PomlaStage12 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage12";
    static constexpr const char* KURAGE_CLASS_NAME = "Kurage";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_DIVE = 1;
    static constexpr int SH_STAT_SWIM = 2;
    static constexpr int SH_STAT_BAD = 3;
    static constexpr int SH_STAT_ATTACK = 4;
    static constexpr int SH_STAT_CLEAR = 5;

    static constexpr int KURAGE_STAT_NONE = 0;
    static constexpr int KURAGE_STAT_DEFAULT = 1;
    static constexpr int KURAGE_STAT_HOMING = 2;
    static constexpr int KURAGE_STAT_BUNRETSU = 3;
    static constexpr int KURAGE_STAT_ATTACK = 4;

    static constexpr int BIGKAI_STAT_CLOSED = 0;
    static constexpr int BIGKAI_STAT_OPENED = 1;

    static constexpr int NINGYO_STAT_NONE = 0;
    static constexpr int NINGYO_STAT_DEFAULT = 1;
    static constexpr int NINGYO_STAT_KYOHI = 2;
    static constexpr int NINGYO_STAT_TAKARABAKO = 3;

    static constexpr int TAKARABAKO_STAT_HIDE = 0;
    static constexpr int TAKARABAKO_STAT_CLOSED = 1;
    static constexpr int TAKARABAKO_STAT_OPENED = 2;

    static constexpr int SH_ATARI_RADIUS = 40;
    static constexpr int KURAGE_HOMING_SPEED = 6;
    static constexpr int KAI_NUM = 3;
    // The jellyfish in the sea from the start: slots 0 to 2.
    static constexpr int KURAGE_START_NUM = 3;
    // The fewest slots the sea works with: a split needs a slot free beside those in the sea
    // from the start, and the sunfish (and card 0) come only when a split takes the last one.
    static constexpr int KURAGE_NUM_MIN = KURAGE_START_NUM + 1;
    // The farthest a jellyfish may be and still count as the nearest to the swimmer.
    static constexpr int NEAREST_RANGE = 640;

    PomlaStage12(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setKurageStat(int slot, int s);
    void setBigkaiStat(int s);
    void setNingyoStat(int s);
    void setTakarabakoStat(int s);
    void bunretsuKurage(int slot);
    void startManbou();
    void delAllKurage();
    void checkOpenTakarabako();
    bool isActiveAnyKurage() const;

    // Call-backs of the clips.
    void call_EndDive();
    void call_EndSwim();
    void call_EndShAttack();
    void call_EndNingyoKyohi();
    void startKyuinKurageToManbou();
    void endKurageKyuinToManbou();
    void call_EndManbou();

    // The swimmer's point: the swim clip's place plus its clothing clip's, each cut to an int.
    rt::Point swimmerPoint() const;
    // The slot's state, KURAGE_STAT_NONE for a slot the stage does not have.
    int kurageStat(int slot) const;

    int shStat = SH_STAT_DEFAULT;
    bool shWetsuitFlg = false;
    int bigkaiStat = BIGKAI_STAT_CLOSED;
    int ningyoStat = NINGYO_STAT_NONE;
    bool ningyoSangoFlg = false;
    bool ningyoNecklessFlg = false;
    bool takarabakoHideFlg = false;
    int takarabakoStat = TAKARABAKO_STAT_HIDE;

    int kaiHaveNum = 0;
    int perlHaveNum = 0;
    bool kai1GetFlg = false;
    bool kai2GetFlg = false;
    bool perl1GetFlg = false;
    bool perl2GetFlg = false;
    bool perl3GetFlg = false;
    bool sangoGetFlg = false;
    bool wetSuitGetFlg = false;
    bool manbouFlg = false;
    bool manbouKyuinFlg = false;

    std::vector<rt::MovieClip*> kurage_mc_vector;
    int KURAGE_NUM_MAX = 0;
    std::vector<int> kurageStatVector;
    std::vector<int> kurageCntVector;
    std::vector<int> kurageMoveTimingVector;
    std::vector<double> kurageRandomTargetXVector;
    std::vector<double> kurageRandomTargetYVector;
    rt::Rectangle kurageAreaRect;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sakana_fkds = nullptr;
    rt::MovieClip* sh_dive_mc = nullptr;
    rt::MovieClip* sh_swim_mc = nullptr;
    rt::MovieClip* shibuki_mc = nullptr;
    rt::MovieClip* sakana_mc = nullptr;
    rt::MovieClip* kai_mc1 = nullptr;
    rt::MovieClip* kai_mc2 = nullptr;
    rt::MovieClip* bbq_mc = nullptr;
    rt::MovieClip* perl_mc1 = nullptr;
    rt::MovieClip* perl_mc2 = nullptr;
    rt::MovieClip* perl_mc3 = nullptr;
    rt::MovieClip* sango_mc = nullptr;
    rt::MovieClip* bigkai_mc = nullptr;
    rt::MovieClip* bigkai_opened_mc = nullptr;
    rt::MovieClip* awa_mc = nullptr;
    rt::MovieClip* ningyo_mc = nullptr;
    rt::MovieClip* takarabako_mc = nullptr;
    rt::MovieClip* takarabako_open_mc = nullptr;
    rt::MovieClip* manbou_mc = nullptr;
    rt::MovieClip* kurage_area = nullptr;

private:
    void _kai_mc(rt::MovieClip* kai, bool& getFlg);
    void _perl_mc(rt::MovieClip* perl, bool& getFlg);
    void _sango_mc(rt::MouseEvent& e);
    void _bigkai_mc(rt::MouseEvent& e);
    void _takarabako_mc(rt::MouseEvent& e);
    void _takarabako_open_mc(rt::MouseEvent& e);
    void _sh_mc(rt::MouseEvent& e);
    void _kurage_mc(int slot);

    void collectKurage();
    bool isSlot(int slot) const { return slot >= 0 && slot < KURAGE_NUM_MAX; }
    int freeKurageSlot() const;
    void kyuinStep();
    void moveKurageStep(const rt::Point& swimmer);
    void driftToTarget(int slot);
    void homeOn(int slot, const rt::Point& swimmer);
    void holdInArea(int slot);
    void swimmerStep(const rt::Point& swimmer);
    void makeNecklace();

    // The clothing clip of a look of the hero: the wetsuit's label or his own clothes'.
    const char* wareLabel() const;
    rt::MovieClip* swimPose() const;
    void holdSwimLook(const char* poseLabel);
    static rt::MovieClip* in(const rt::MovieClip* clip);
};
