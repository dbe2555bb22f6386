#pragma once
// The card viewer: one card at a time, full size, paged through an ordered list of card
// numbers with a sliding animation; an arrow shows only toward a collected neighbour. Hosted
// by the records scene (MODE_DATA) it turns the records pages to each card it shows.
#include <vector>

#include "popups/PopUp.h"
#include "events/MouseEvent.h"

class CollectionCard;
class DataScene;
class IFScene;
class MyClickManager;

class CollectionPop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "CollectionPop";
    static constexpr const char* SHARE_IMAGE = "./shareicon/icon1";
    static constexpr int MOVE_CNT_MAX = 4;
    static constexpr int MODE_DEFAULT = 0;
    static constexpr int MODE_DATA = 1;
    static constexpr int DIRECTION_NONE = -1;
    static constexpr int DIRECTION_NEXT = 0;
    static constexpr int DIRECTION_PREV = 1;

    CollectionPop(Main* main, IFScene* scene);

    void setCollectionNoVector(const std::vector<int>& list) { collectionNoVector = list; }
    const std::vector<int>& getCollectionNoVector() const { return collectionNoVector; }

    void _init() override;
    void _remove() override;
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;
    void play_loop(rt::Event& event) override;

    int collectionNo = 0;
    int mode = MODE_DEFAULT;
    bool slideFlg() const { return slideFlg_; }

    CollectionCard* card_mc = nullptr;
    rt::MovieClip* haikei = nullptr;
    rt::MovieClip* next_btn = nullptr;
    rt::MovieClip* prev_btn = nullptr;
    rt::MovieClip* share_btn = nullptr;
    rt::MovieClip* tw_btn = nullptr;
    rt::MovieClip* line_btn = nullptr;
    rt::MovieClip* rightToCenter_mc = nullptr;
    rt::MovieClip* centerToLeft_mc = nullptr;
    rt::MovieClip* leftToCenter_mc = nullptr;
    rt::MovieClip* centerToRight_mc = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void _haikei(rt::MouseEvent& e);
    void _next_btn(rt::MouseEvent& e);
    void _prev_btn(rt::MouseEvent& e);
    void _share_btn(rt::MouseEvent& e);
    void step(int delta, int direction);
    void setNeighbours();
    void reload();
    void click();
    // The host when it is the play or the records scene, else null.
    IFScene* host() const;
    DataScene* dataScene() const;
    MyClickManager* clickManager() const;

    // A copy: the play scene's list may change while the viewer shows it.
    std::vector<int> collectionNoVector;
    int index = -1;
    int nextNo = -1, prevNo = -1;
    int direction = DIRECTION_NONE;
    bool slideFlg_ = false;
    int moveCnt = 0;
};
