#pragma once
// Stage 17, the roller coaster: the hero sits in the car at the station. The coupling between
// the cars is broken until the maintenance crew has repaired it, and the safety bar starts
// open. Start decides the ride from the two: with the coupling broken the car fails on the
// climb and rolls back; with the bar open the hero falls out in the loop; only with both in
// order does the ride end well.
//
// The ride is a chain of clips, each handing over to the next at its last scripted frame:
// departure, the climb, the roll back or the loop, the arrival. The stage itself counts no
// frames; its clips finish it. It takes no items.
#include <string>

#include "pomlastage/PomlaStageBase.h"

class PomlaStage17 : public PomlaStageBase {
public:
    static constexpr const char* CLASS_NAME = "pomlastage.PomlaStage17";

    static constexpr int COASTER_STAT_TAIKI = 0;  // waiting at the station
    static constexpr int COASTER_STAT_START = 1;
    static constexpr int COASTER_STAT_YAMA_KOSHOU = 2;  // the climb on which the coupling fails
    static constexpr int COASTER_STAT_YAMA_REPAIR = 3;  // the climb with the coupling holding
    static constexpr int COASTER_STAT_BACK = 4;         // rolling back to the station
    static constexpr int COASTER_STAT_KAITEN = 5;       // the loop
    static constexpr int COASTER_STAT_END = 6;          // the arrival

    static constexpr int BAR_STAT_OPENED = 0;
    static constexpr int BAR_STAT_CLOSING = 1;
    static constexpr int BAR_STAT_CLOSED = 2;

    static constexpr int RENKETSU_STAT_DEFAULT = 0;  // broken
    static constexpr int RENKETSU_STAT_REPAIR = 1;

    static constexpr int SH_STAT_DEFAULT = 0;
    static constexpr int SH_STAT_BYE = 1;
    static constexpr int SH_STAT_BAD1 = 2;

    PomlaStage17(Main* main, GameScene* scene);

    void _start() override;
    void play_loop(rt::Event& event) override;
    bool useItem(int itemNo, int x, int y) override;

    void setCoasterStat(int c, int r, int b);
    void setShStat(int s);

    // Operations the clips call.
    void call_endCoasterStart();
    void call_endCoasterYamaKoshou();
    void call_endCoasterYamaRepair();
    void call_endCoasterBack();
    void call_endCoasterKaiten();
    void call_endCoasterEnd();
    void call_barClosed();
    void startSeibi();
    void repairRenketsu();
    void call_endSeibi();

    int coasterStat = COASTER_STAT_TAIKI;
    int barStat = BAR_STAT_OPENED;
    int renketsuStat = RENKETSU_STAT_DEFAULT;
    int shStat = SH_STAT_DEFAULT;
    bool seibiTimeFlg = false;
    bool startBtnTapFlg = false;

    rt::MovieClip* coaster_start_mc = nullptr;
    rt::MovieClip* coaster_yama_koshou_mc = nullptr;
    rt::MovieClip* coaster_yama_repair_mc = nullptr;
    rt::MovieClip* coaster_back_mc = nullptr;
    rt::MovieClip* coaster_kaiten_mc = nullptr;
    rt::MovieClip* coaster_kaiten_fall_mc = nullptr;
    rt::MovieClip* coaster_end_mc = nullptr;
    rt::MovieClip* start_btn = nullptr;
    rt::MovieClip* bar_tap = nullptr;
    rt::MovieClip* renketsu_tap = nullptr;
    rt::MovieClip* seibi_mc = nullptr;
    rt::MovieClip* display_area = nullptr;

    // A clip inside a ride clip, by its dotted path (the waiting car's inner clips are new
    // instances at each coupling label); null while it is not placed.
    static rt::MovieClip* inner(const rt::MovieClip* clip, const std::string& path);

private:
    void _start_btn(rt::MouseEvent& e);
    void _renketsu_tap(rt::MouseEvent& e);
    void _bar_tap(rt::MouseEvent& e);

    void finishBad();
    static void holdBar(rt::MovieClip* bar, bool closed);
    static void hold(rt::MovieClip* clip, const std::string& frameLabel);
};
