#pragma once
// A yes/no question on the records screen that would unlock a card's hint through a
// rewarded video. The records scene builds and steps it, but nothing opens it. A stepped
// popup.
#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class DataScene;

class CollectionHintReleasePop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "CollectionHintReleasePop";

    CollectionHintReleasePop(Main* main, IFScene* scene);

    void _init() override;

    int collectionNo() const { return _collectionNo; }
    void collectionNo(int n) { _collectionNo = n; }
    // The video's answer: true unlocks the hint and shows it in the hint popup.
    void onAdViewed(bool viewed);

    rt::MovieClip* yes_btn = nullptr;
    rt::MovieClip* no_btn = nullptr;

private:
    void _yes_btn(rt::MouseEvent& e);
    void _no_btn(rt::MouseEvent& e);
    DataScene* dataScene() const;

    int _collectionNo = 0;
};
