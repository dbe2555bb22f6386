#pragma once
// The hint of a card not yet found, on the records screen: the stage where it is found and,
// once unlocked, the hint itself. A locked hint lies under a cover; a tap on the cover plays
// a rewarded video, and the reward unlocks the hint for good and opens the popup again with
// it shown. On Android a help button explains the video ads. A stepped popup.
#include <string>

#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class DataScene;
class Pro;
class StatusManager;
namespace rt {
class TextField;
}

class CollectionHintPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "CollectionHintPop";

    CollectionHintPop(Main* main, IFScene* scene);

    void _init() override;
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;
    // Fills the stage line and the hint, and shows the hint or its cover.
    void _reload();

    int collectionNo() const { return _collectionNo; }
    void collectionNo(int n) { _collectionNo = n; }
    // The video's answer: true unlocks the hint.
    void onAdViewed(bool viewed);

    // The stage line and hint of a card: "〔ステージN〕" and the hint, N counted from 1 in
    // the select order.
    static std::string hintLine(const Pro& pro, int n);

    rt::MovieClip* _in = nullptr;
    rt::MovieClip* close_btn = nullptr;
    rt::MovieClip* hint_btn = nullptr;
    rt::MovieClip* hint = nullptr;
    rt::TextField* hint_text = nullptr;
    rt::MovieClip* adMovieHelp_btn = nullptr;
    std::string hintText;
    bool dispHelpFlg = false;

protected:
    void call_opened() override;

private:
    void _close_btn(rt::MouseEvent& e);
    void _hint_btn(rt::MouseEvent& e);
    void _adMovieHelp_btn(rt::MouseEvent& e);
    DataScene* dataScene() const;
    void click();

    int _collectionNo = 0;
};
