#pragma once
// The card that introduces a stage when the play scene starts it (never on a retry): the
// stage's icon, name and number. Opaque at once, it rests for DISP_CNT_MAX counted steps and
// one more, asks the play scene to close it and fades out; its closing is what lets the
// stage begin. Opening it sends the analytics event "levelbegin".
#include <memory>
#include <string>

#include "popups/PopUp.h"
#include "display/Bitmap.h"

class GameScene;

class StageTitlePop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "StageTitlePop";
    static constexpr int DISP_CNT_MAX = 60;
    static constexpr int FRAME_SHOW = 2;
    static constexpr int FRAME_TITLE_START = 11;
    static constexpr int FRAME_END = 16;

    StageTitlePop(Main* main, GameScene* scene);

    // The select-order number to show at the next opening.
    void stageNo(int value) { _stageNo = value; }
    int stageNo() const { return _stageNo; }

    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;
    void play_loop(rt::Event& event) override;

    // The number line of the card: "第", the select-order number plus 1, "关".
    static std::string stageNoText(int selectNo);

    int _stageNo = 0;
    int dispCnt = 0;

    rt::MovieClip* title_mc = nullptr;
    rt::DisplayObjectContainer* icon = nullptr;
    std::shared_ptr<rt::Bitmap> iconBitmap;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void setTitle();
    void setIcon();
};
