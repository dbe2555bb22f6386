#pragma once
#include "FirstCardButton.h"
// The result popup of a stage that ended badly: fades in, plays the failure logo over its
// background, then offers the way back, a retry (paced by the interstitial counters), the
// stage's first hint when the ad network has ads and, as the clear popup does, the first new
// card. Built once by the play scene; nothing closes it, the scene is replaced by the retry
// or the way back.
#include <vector>

#include "PopUp.h"
#include "events/MouseEvent.h"

class GameScene;
class GameoverLogo;
class MyClickManager;
class SoundMaster;
class StatusManager;

class GameoverPop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "GameoverPop";
    static constexpr int SINSA_SHIFT_Y = 200;
    static constexpr double CARD_SCALE = FirstCardButton::CARD_SCALE;

    GameoverPop(Main* main, GameScene* scene);

    void _init() override;
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;
    void _remove() override;
    void play_loop(rt::Event& event) override;
    void toHaimen() override;
    void toSaizenmen() override;
    // The logo reached its frame 60.
    void call_logoDispEnd();

    bool sinsaModeFlg = false;

    GameoverLogo* title_logo = nullptr;
    rt::MovieClip* title_logo2 = nullptr;
    rt::MovieClip* collection_btn = nullptr;
    rt::MovieClip* hint_btn = nullptr;
    rt::MovieClip* retry_btn = nullptr;
    rt::MovieClip* select_btn = nullptr;
    rt::MovieClip* ad_dummy = nullptr;
    rt::MovieClip* waku = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void _select_btn(rt::MouseEvent& e);
    void _retry_btn(rt::MouseEvent& e);
    void _collection_btn(rt::MouseEvent& e);
    void _hint_btn(rt::MouseEvent& e);

    void placeForLayout();
    void showIntersitialOnRetry();
    void openFirstHint();
    void showFirstCard();
    void startAd();
    void stopAd();
    void click();
    bool isOpened() const { return stat == STAT_OPENED; }
    bool hasNewCards() const;
    GameScene* gameScene() const;
    MyClickManager* clickManager() const;
    SoundMaster* soundMaster() const;

    const std::vector<int>* collectionGetNoVector = nullptr;
    StatusManager* stm = nullptr;
    double title_logoY = 0, collection_btnY = 0, hint_btnY = 0, retry_btnY = 0, select_btnY = 0;
};
