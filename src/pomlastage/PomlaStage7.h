#pragma once
// Stage 7, Christmas Eve: the hero dresses up as Santa Claus for his sleeping little brother,
// with six items found in the room and the help of the centaur Kenta. The boot decides one of
// four endings from the costume; a full Santa with Kenta dressed as a lit reindeer pulling the
// mandarin-box sled starts the second clear by itself; the stinky sock under the kotatsu ends
// the stage without any decision.
//
// The stage spans two pages (its display area reaches from x -740 to x 740): page 0 is the
// bedroom where it starts, page -1 the wardrobe, the tree and the window the sled flies past.
#include <optional>
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage7 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage7";

    // Endings.
    static constexpr int GAMEOVER_NUM_STAGE7 = 3;
    static constexpr int CLEAR_NUM_STAGE7 = 2;

    // The hero.
    static constexpr int SH_STAT_STD = 0;
    static constexpr int SH_STAT_WALK = 1;
    static constexpr int SH_STAT_GOSOGOSO = 2;
    static constexpr int SH_STAT_BARE = 3;
    static constexpr int SH_STAT_KIZUKI = 4;
    static constexpr int SH_STAT_SOCK = 5;
    static constexpr int SH_STAT_WATASU = 6;
    static constexpr int SH_STAT_SIT_INSORI = 7;
    // His costume; the costume frame of every hero clip is the type + 1.
    static constexpr int SH_TYPE_DEFAULT = 0;
    static constexpr int SH_TYPE_TONAKAI = 1;
    static constexpr int SH_TYPE_SANTAFUKU = 2;
    static constexpr int SH_TYPE_TONAKAI_SANTAFUKU = 3;

    static constexpr int KOTATSU_STAT_CLOSED = 0;
    static constexpr int KOTATSU_STAT_OPENED = 1;

    static constexpr int SH_KIZUKI_CNT_MAX = 24;
    static constexpr int CLEAR_ENSHUTSU_CNT_MAX = 90;

    // The brother.
    static constexpr int OTOUTO_STAT_SLEEP = 0;
    static constexpr int OTOUTO_STAT_OKISOU = 1;
    static constexpr int OTOUTO_STAT_MEZAME = 2;
    static constexpr int OTOUTO_STAT_OBIE = 3;
    static constexpr int OTOUTO_STAT_MIYABURI = 4;
    static constexpr int OTOUTO_STAT_ODOROKI = 5;
    static constexpr int OTOUTO_STAT_CLEAR1 = 6;
    static constexpr int OTOUTO_STAT_SORI = 7;
    static constexpr int OTOUTO_STAT_CLEAR2 = 8;
    static constexpr int OTOUTO_STAT_PRESENT = 9;

    // Kenta and his beard.
    static constexpr int KENTA_STAT_DEFAULT = 0;
    static constexpr int KENTA_STAT_KYOHI = 1;
    static constexpr int KENTA_STAT_TONAKAI = 2;
    static constexpr int KENTA_HIGE_PLAY_STAT_NONE = 0;
    static constexpr int KENTA_HIGE_PLAY_STAT_HAE = 1;
    static constexpr int KENTA_HIGE_PLAY_STAT_HAETA = 2;

    PomlaStage7(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setShStat(int s);
    void setOtoutoStat(int s);
    void setKentaStat(int s);
    bool isStartOkMoveSori() const;

    // Call-backs of the stage's clips.
    void call_pickupSock();
    void call_endShWalk();
    void call_endOtoutoOkisou();
    void call_endOtoutoMezame();
    void call_endOtoutoFkds();
    void call_endOtoutoMiyaburi();
    void call_endOtoutoOdoroki();
    void call_endShWatasu();
    void call_endKentaHige();
    void call_endKentaKyohi();
    void stageMoveToCenter();
    void call_endOtoutoSori();
    void call_endSoriWatasu();
    void call_endSoriMove2();

    // The hero.
    int shStat = SH_STAT_STD;
    int shType = SH_TYPE_DEFAULT;
    bool shSantabouOptionFlg = false;
    bool shHigeOptionFlg = false;
    // The others.
    int otoutoStat = OTOUTO_STAT_SLEEP;
    int kentaStat = KENTA_STAT_DEFAULT;
    int kentaHigePlayStat = KENTA_HIGE_PLAY_STAT_NONE;
    int kotatsuStat = KOTATSU_STAT_CLOSED;
    // The wardrobe (one flag for both doors).
    bool tansu_doorOpenFlg = false;
    bool tansu_hikidashiTopOpenFlg = false;
    bool tansu_hikidashiCenterOpenFlg = false;
    bool tansu_hikidashiBottomOpenFlg = false;
    // Each item taken from its place in the room.
    bool santafukuGetFlg = false;
    bool santabouGetFlg = false;
    bool higeGetFlg = false;
    bool tonakaiGetFlg = false;
    bool ilumiGetFlg = false;
    bool mikanboxGetFlg = false;
    // What Kenta wears: kenta_sit_mc while the piece is on him (in any of his states), else null.
    rt::MovieClip* santafukuTarget = nullptr;
    rt::MovieClip* santabouTarget = nullptr;
    rt::MovieClip* ilumiTarget = nullptr;
    bool santabouHaveFlg = false;
    bool mikanboxSetFlg = false;
    // The sock, the noticing count and the sled.
    bool kusaSockTapFlg = false;
    bool shKizukiFlg = false;
    int shKizukiCnt = 0;
    bool clearEnshutsuFlg = false;
    int clearEnshutsuCnt = 0;
    bool startMoveSoriFlg = false;

private:
    using Handler = void (PomlaStage7::*)(rt::Event&);

    void bindClips();
    // Registers a press handler. None acts once the stage has ended, the unguarded beard
    // included: the stage stays on screen under the result, and a pick-up then would open the
    // item popup over it.
    void tap(rt::DisplayObject* target, Handler handler, bool guarded = true);

    // Drops, one function per item; an empty result passes the drop on to the next row.
    std::optional<bool> dropSantafukuOnKenta(const rt::Point& p);
    std::optional<bool> dropSantafukuOnHero(const rt::Point& p);
    std::optional<bool> dropSantabouOnKenta(const rt::Point& p);
    std::optional<bool> dropSantabouOnHero(const rt::Point& p);
    std::optional<bool> dropHigeOnHero(const rt::Point& p);
    std::optional<bool> dropTonakaiOnKenta(const rt::Point& p);
    std::optional<bool> dropTonakaiOnHero(const rt::Point& p);
    std::optional<bool> dropIlumiOnKenta(const rt::Point& p);
    std::optional<bool> dropMikanboxOnKenta(const rt::Point& p);

    // The costume.
    bool isReindeer() const { return shType == SH_TYPE_TONAKAI || shType == SH_TYPE_TONAKAI_SANTAFUKU; }
    bool isFullSanta() const { return shType == SH_TYPE_SANTAFUKU && shSantabouOptionFlg && shHigeOptionFlg; }
    bool wearsHatOrBeard() const { return shSantabouOptionFlg || shHigeOptionFlg; }
    // Shows the hat and the beard on `clip` as worn (types 0 and 2); for the reindeer types
    // hides both when `hideForReindeer`, else leaves them as they are.
    void showOptions(rt::MovieClip* clip, bool hideForReindeer) const;
    void showCostume(rt::MovieClip* clip) const;  // show and hold at the costume frame
    rt::MovieClip* innerOf(rt::MovieClip* clip) const;
    void decideAtBoot();

    // Kenta.
    bool kentaWearsHat() const { return !santabouHaveFlg && santabouTarget == kenta_sit_mc; }
    void dressKenta(rt::MovieClip* clip) const;
    bool regrowing() const { return kentaHigePlayStat == KENTA_HIGE_PLAY_STAT_HAE; }
    void startMoveSori();
    void playClearEnshutsu();

    // The room.
    bool pickUp(const std::string& name, bool& takenFlg, rt::MovieClip* thing);
    void setDoors(bool open);
    void setDrawer(rt::MovieClip* drawer, bool& openFlg, bool open);
    void openBubble(bool suitShown);

    // Tap handlers.
    void _boot_tap(rt::Event& e);
    void _kusasock_mc(rt::Event& e);
    void _kotatsu_mc(rt::Event& e);
    void _santafuku_mc(rt::Event& e);
    void _santabou_mc(rt::Event& e);
    void _tree_mc(rt::Event& e);
    void _tonakai_mc(rt::Event& e);
    void _mikanbox_mc(rt::Event& e);
    void _door_right(rt::Event& e);
    void _door_left(rt::Event& e);
    void _hikidashi_top(rt::Event& e);
    void _hikidashi_center(rt::Event& e);
    void _hikidashi_bottom(rt::Event& e);
    void _kenta_hige_tap(rt::Event& e);
    void _kenta_santabou(rt::Event& e);
    void _kenta_santafuku(rt::Event& e);
    void _kenta_tonakai_santafuku(rt::Event& e);
    void _kenta_tonakai_tonakai(rt::Event& e);
    void _otouto_mc(rt::Event& e);
    void _tansu_mc(rt::Event& e);
    void _mikankawa_mc(rt::Event& e);
    void _mezamashi_mc(rt::Event& e);

public:
    // The named instances, found once after construction.
    rt::MovieClip* sh_mc = nullptr;
    rt::MovieClip* sh_walk_mc = nullptr;
    rt::MovieClip* sh_gosogoso_mc = nullptr;
    rt::MovieClip* sh_bare_mc = nullptr;
    rt::MovieClip* sh_kizuki_mc = nullptr;
    rt::MovieClip* sh_sock_mc = nullptr;
    rt::MovieClip* sh_watasu_mc = nullptr;
    rt::MovieClip* fkds_mc = nullptr;
    rt::MovieClip* otouto_mc = nullptr;
    rt::MovieClip* otouto_clear1_mc = nullptr;
    rt::MovieClip* otouto_clear2_mc = nullptr;
    rt::MovieClip* otouto_sori_mc = nullptr;
    rt::MovieClip* otouto_present_mc = nullptr;
    rt::MovieClip* otouto_fkds_mc = nullptr;
    rt::MovieClip* kenta_sit_mc = nullptr;
    rt::MovieClip* kenta_kyohi_mc = nullptr;
    rt::MovieClip* kenta_tonakai_mc = nullptr;
    rt::MovieClip* kenta_itemArea = nullptr;
    rt::MovieClip* kenta_itemArea2 = nullptr;
    rt::MovieClip* sori_mc = nullptr;
    rt::MovieClip* sori_move1_mc = nullptr;
    rt::MovieClip* sori_watasu_mc = nullptr;
    rt::MovieClip* sori_move2_mc = nullptr;
    rt::MovieClip* window_mc = nullptr;
    rt::MovieClip* boot_tap = nullptr;
    rt::MovieClip* tansu_mc = nullptr;
    rt::MovieClip* santafuku_mc = nullptr;
    rt::MovieClip* santabou_mc = nullptr;
    rt::MovieClip* tree_mc = nullptr;
    rt::MovieClip* tonakai_mc = nullptr;
    rt::MovieClip* mikanbox_mc = nullptr;
    rt::MovieClip* kotatsu_mc = nullptr;
    rt::MovieClip* kusasock_mc = nullptr;
    rt::MovieClip* mikankawa_mc = nullptr;
    rt::MovieClip* mezamashi_mc = nullptr;
    rt::MovieClip* calender_mc = nullptr;
    rt::MovieClip* display_area = nullptr;
};
