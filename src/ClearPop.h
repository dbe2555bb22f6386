#pragma once
#include "FirstCardButton.h"
// The result popup of a cleared stage: fades in, plays the clear logo, then offers the way
// back, a retry and, with new cards found after the records screen was once opened, the
// first new card opening the card viewer. Its opening sends "levelend" and counts towards
// the interstitial pacing, as its retry does. Built once by the play scene; nothing closes
// it, the scene is replaced by the retry or the way back.
#include <string>
#include <vector>

#include "PopUp.h"
#include "events/MouseEvent.h"

class ClearLogo;
class GameScene;
class MyClickManager;
class SoundMaster;
class StatusManager;

class ClearPop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "ClearPop";
    static constexpr const char* SHARE_IMAGE = "./shareicon/icon2";
    static constexpr int SINSA_SHIFT_Y = 200;
    static constexpr double CARD_SCALE = FirstCardButton::CARD_SCALE;

    ClearPop(Main* main, GameScene* scene);

    void _init() override;
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;
    void _remove() override;
    void play_loop(rt::Event& event) override;
    void toHaimen() override;
    void toSaizenmen() override;
    // The logo reached its frame 60.
    void call_logoDispEnd();

    void stageNo(int value) { _stageNo = value; }

    bool sinsaModeFlg = false;

    ClearLogo* title_logo = nullptr;
    rt::MovieClip* collection_btn = nullptr;
    rt::MovieClip* select_btn = nullptr;
    rt::MovieClip* retry_btn = nullptr;
    rt::MovieClip* share_btn = nullptr;
    rt::MovieClip* tw_btn = nullptr;
    rt::MovieClip* line_btn = nullptr;
    rt::MovieClip* ad_dummy = nullptr;
    rt::MovieClip* waku = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void _select_btn(rt::MouseEvent& e);
    void _retry_btn(rt::MouseEvent& e);
    void _collection_btn(rt::MouseEvent& e);
    void _share_btn(rt::MouseEvent& e);
    void _tw_btn(rt::MouseEvent& e);
    void _line_btn(rt::MouseEvent& e);

    void placeForLayout();
    void showIntersitialOnClear();
    void showIntersitialOnRetry();
    void sendLevelEnd();
    void showFirstCard();
    void startAd();
    void stopAd();
    void click();
    bool isOpened() const { return stat == STAT_OPENED; }
    GameScene* gameScene() const;
    MyClickManager* clickManager() const;
    SoundMaster* soundMaster() const;

    int _stageNo = 0;
    std::string shareText;
    // The play scene's own list: its current content at every look.
    const std::vector<int>* collectionGetNoVector = nullptr;
    StatusManager* stm = nullptr;
    double title_logoY = 0, collection_btnY = 0, tw_btnY = 0, line_btnY = 0, select_btnY = 0, retry_btnY = 0;
};
