#pragma once
// Stage 14, the ghost at night: a ghost woman crawls out of the television toward the hero,
// and every noise he makes in the room (the clock, the light switch, the sliding door, the
// telephone, lifting the dresser's cloth, either drawer) brings her one step nearer; the fifth
// brings her all the way and ends the stage at once. Salt thrown on her ends it too. She only
// wants a brush and a mirror: the brush lies behind the door and shows when the door is opened
// in the dark, the mirror is put into the left drawer by the person whom the first tap on the
// clock sends in. Once she holds one of the two, noises leave her where she is; given both, she
// brushes her hair, goes home into the television, and the stage is cleared.
//
// Taps are ignored while the person walks and while the hero looks into the mirror; drops are
// taken while the person walks. The telephone rings until it is tapped again, the endings
// included.
#include "pomlastage/PomlaStageBase.h"

class PomlaStage14 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage14";

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_ASERI = 1;
    static constexpr int SH_STAT_BAD = 2;
    static constexpr int SH_STAT_CLEAR = 3;
    static constexpr int SH_STAT_KAGAMI = 4;

    // The approach states are numbered so that the step count is the state.
    static constexpr int GHOST_STAT_KURU1 = 0;
    static constexpr int GHOST_STAT_KURU2 = 1;
    static constexpr int GHOST_STAT_KURU3 = 2;
    static constexpr int GHOST_STAT_KURU4 = 3;
    static constexpr int GHOST_STAT_KURU5 = 4;
    static constexpr int GHOST_STAT_KURU6 = 5;
    static constexpr int GHOST_STAT_HAVE = 6;
    static constexpr int GHOST_STAT_BRASHING = 7;
    static constexpr int GHOST_STAT_KAERU = 8;
    static constexpr int GHOST_STAT_BAD = 9;

    static constexpr int SHOUJI_STAT_CLOSED = 0;
    static constexpr int SHOUJI_STAT_OPENING = 1;
    static constexpr int SHOUJI_STAT_OPENED = 2;
    static constexpr int SHOUJI_STAT_CLOSING = 3;

    static constexpr int AKARI_STAT_ON = 0;
    static constexpr int AKARI_STAT_OFF = 1;

    static constexpr int NUNO_STAT_CLOSED = 0;
    static constexpr int NUNO_STAT_OPENED = 1;

    static constexpr int TELEPHONE_STAT_DEFALT = 0;
    static constexpr int TELEPHONE_STAT_BELL = 1;

    static constexpr int CLOCK_STAT_DEFAULT = 0;
    static constexpr int CLOCK_STAT_MOVE = 1;

    static constexpr int HIKIDASHI_STAT_CLOSED = 0;
    static constexpr int HIKIDASHI_STAT_OPENED = 1;

    static constexpr int GHOST_KURU_CNT_MAX = 5;
    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 60;

    // The cards of the two side events; the endings' cards are given with the decisions.
    static constexpr int CARD_KAGAMI = 2;
    static constexpr int CARD_CLOCK = 3;

    PomlaStage14(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    // The stage's own rules.
    void ghost_toNext();
    void startHito();
    void checkBrashing();

    void setShoujiStat(int s);
    void setAkariStat(int s);
    void setNunoStat(int s);
    void setTelephoneStat(int s);
    void setClockStat(int s);
    void setHikidashiLeftStat(int s);
    void setHikidashiRightStat(int s);

    // Call-backs of the clips.
    void putKagami();
    void call_endHito();
    void call_endGhostBrashing();
    void call_endGhostKaeru();
    void call_openedShouji();
    void call_closedShouji();
    void call_EndKagamiSh();

    int shStat = SH_STAT_DEFAULT;
    int ghostStat = GHOST_STAT_KURU1;
    int shoujiStat = SHOUJI_STAT_CLOSED;
    int akariStat = AKARI_STAT_ON;
    int nunoStat = NUNO_STAT_CLOSED;
    int telephoneStat = TELEPHONE_STAT_DEFALT;
    int clockStat = CLOCK_STAT_DEFAULT;
    int hikidashiLeftStat = HIKIDASHI_STAT_CLOSED;
    int hikidashiRightStat = HIKIDASHI_STAT_CLOSED;

    int ghostKuruCnt = 0;
    bool ghostSaltFlg = false;
    bool hitoMoveFlg = false;
    bool putKagamiFlg = false;
    bool burashGetFlg = false;
    bool kagamiGetFlg = false;
    bool burashHaveFlg = false;
    bool kagamiHaveFlg = false;
    bool saltHaveFlg = false;
    // The clip the brush or the mirror was given to; none before.
    rt::MovieClip* burashiUseTarget = nullptr;
    rt::MovieClip* kagamiUseTarget = nullptr;

    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;

    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* ghost_mc = nullptr;
    rt::MovieClip* ghost_have_mc = nullptr;
    rt::MovieClip* ghost_brashing_mc = nullptr;
    rt::MovieClip* ghost_kaeru_mc = nullptr;
    rt::MovieClip* ghost_bad_mc = nullptr;
    rt::MovieClip* hito_mc = nullptr;
    rt::MovieClip* clock_mc = nullptr;
    rt::MovieClip* tanshin_mc = nullptr;
    rt::MovieClip* choushin_mc = nullptr;
    rt::MovieClip* switch_mc = nullptr;
    rt::MovieClip* kurai_filter = nullptr;
    rt::MovieClip* shouji_mc = nullptr;
    rt::MovieClip* tv_mc = nullptr;
    rt::MovieClip* telephone_mc = nullptr;
    rt::MovieClip* dresser_mc = nullptr;
    rt::MovieClip* nuno_mc = nullptr;
    rt::MovieClip* hikidashi_left = nullptr;
    rt::MovieClip* hikidashi_right = nullptr;
    rt::MovieClip* kagami_mc = nullptr;
    rt::MovieClip* burashi_mc = nullptr;
    rt::MovieClip* salt_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

private:
    void setShStat(int s);
    void setGhostStat(int s);

    // Taps wait while the person walks and while the hero is neither at rest nor alarmed.
    bool tapsBlocked() const;
    bool heroFree() const { return shStat == SH_STAT_DEFAULT || shStat == SH_STAT_ASERI; }
    bool hitsGhost(const rt::Point& p) const;

    void _burashi_mc();
    void _kagami_mc();
    void _salt_mc();
    void _clock_mc();
    void _switch_mc();
    void _shouji_mc();
    void _telephone_mc();
    void _nuno_mc();
    void _hikidashi_left();
    void _hikidashi_right();
};
