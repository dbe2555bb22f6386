#pragma once
// What the two result popups of the play scene have in common: they fade in over half a
// second, keep the rectangle ad over their `ad_dummy` while they are the front popup (its
// frame `waku` shows while the ad runs), move their parts apart when the ad network is in
// review, and offer the way back, the retry (paced by the interstitial counters) and, with
// new cards found after the records screen was once opened, the first new card opening the
// card viewer.
#include <functional>
#include <string>
#include <vector>

#include "popups/FirstCardButton.h"
#include "popups/PopUp.h"
#include "events/MouseEvent.h"

class GameScene;
class MyClickManager;
class SoundMaster;
class StatusManager;

class ResultPopUp : public PopUp {
public:
    static constexpr int SINSA_SHIFT_Y = 200;
    static constexpr double CARD_SCALE = FirstCardButton::CARD_SCALE;

    ResultPopUp(const std::string& className, Main* main, GameScene* scene);

    void _init() override;
    void _close(int x = 0, int y = 0) override;
    void _remove() override;
    void play_loop(rt::Event& event) override;
    void toHaimen() override;
    void toSaizenmen() override;

    bool sinsaModeFlg = false;

    rt::MovieClip* collection_btn = nullptr;
    rt::MovieClip* select_btn = nullptr;
    rt::MovieClip* retry_btn = nullptr;
    rt::MovieClip* ad_dummy = nullptr;
    rt::MovieClip* waku = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

    // The popup's logo, whose frame 60 ends its showing.
    virtual rt::MovieClip* logo() const = 0;
    // Starts the logo's own frames once the fade-in is over.
    virtual void playLogo();

    // Remembers where a part rests; `down` parts move down in review, the others up.
    void keepPlace(rt::MovieClip* part, bool down);
    // In review (or with no ad network) the parts make room for the missing ad.
    void takeReviewLayout();
    // Shows the first new card and plays the card button in, with the logo's next frames;
    // false when there are no new cards to show.
    bool revealNewCards();
    bool hasNewCards() const;
    void sendLevelEnd(const std::string& value);
    void click();
    bool isOpened() const { return stat == STAT_OPENED; }
    GameScene* gameScene() const;
    MyClickManager* clickManager() const;
    SoundMaster* soundMaster() const;

    // A tap handler on one of the popup's buttons, when both are there.
    void regist(rt::MovieClip* btn, std::function<void(rt::MouseEvent&)> handler);

    // The play scene's own list: its current content at every look.
    const std::vector<int>* collectionGetNoVector = nullptr;
    StatusManager* stm = nullptr;

private:
    struct Place {
        rt::MovieClip* part;
        double y;
        bool down;
    };

    void _select_btn(rt::MouseEvent& e);
    void _retry_btn(rt::MouseEvent& e);
    void _collection_btn(rt::MouseEvent& e);
    void startAd();
    void stopAd();

    std::vector<Place> places;
};
