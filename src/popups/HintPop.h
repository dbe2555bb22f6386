#pragma once
// The hints of the current stage: the released ones as text panels, the next one as a button
// that plays a rewarded video. Hints are released one video each and only in order, and stay
// released (saved per stage). A stepped popup that holds the stage also while it closes.
#include <array>
#include <string>
#include <vector>

#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class StatusManager;

class HintPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "HintPop";
    static constexpr int SLOT_NUM = 3;

    HintPop(Main* main, GameScene* scene, int stageNo);

    void _init() override;
    void _remove() override;
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;
    // Re-reads the released flags and shows, slot by slot, the panel, the button or nothing.
    void _reload();
    // The slot asked for, kept within 0 .. HINT_NUM_MAX - 1.
    void hintNo(int n);
    int hintNo() const { return _hintNo; }
    int hintNum() const { return _hintNum; }
    bool dispHelpFlg() const { return _dispHelpFlg; }

    // Inside `_in`.
    rt::MovieClip* close_btn = nullptr;
    std::array<rt::MovieClip*, SLOT_NUM> hint_btn{};
    std::array<rt::MovieClip*, SLOT_NUM> hint{};
    // Directly in the popup.
    rt::MovieClip* adMovieHelp_btn = nullptr;

protected:
    void call_opened() override;

private:
    void _close_btn(rt::MouseEvent& e);
    void _hint_btn(rt::MouseEvent& e);
    void _adMovieHelp_btn(rt::MouseEvent& e);
    void setPanelTexts(int slot, const std::string& title, const std::string& text);
    void click();

    int _stageNo;
    int _hintNo = 0;
    int _hintNum = 0;
    bool _dispHelpFlg;
    std::vector<std::string> texts;
    StatusManager* stm;
};
