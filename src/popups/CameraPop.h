#pragma once
// The snapshot the play scene's camera button takes, shown at 0.6 of its size under a close
// button. The picture is not kept: the popup owns what it is given and releases it once it
// has closed, so each opening shows a fresh capture in the same bitmap.
#include <memory>

#include "popups/PopUp.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "events/MouseEvent.h"

class GameScene;

class CameraPop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "CameraPop";
    static constexpr double OPEN_SEC = 0.5;
    static constexpr double CLOSE_SEC = 0.5;
    static constexpr double PICTURE_SCALE = 0.6;
    static constexpr const char* SHARE_IMAGE = "./shareicon/icon1";

    CameraPop(Main* main, GameScene* scene);

    void _init() override;
    void _remove() override;
    void _open(int x = 0, int y = 0) override;

    // The picture for the next opening; the popup takes it over.
    std::shared_ptr<rt::BitmapData> bitmapdata;
    // Made on the first opening with a picture, reused afterwards.
    std::shared_ptr<rt::Bitmap> bitmap;

    // Directly in the clip.
    rt::DisplayObject* bitmap_dummy = nullptr;
    rt::MovieClip* close_btn = nullptr;
    rt::MovieClip* share_btn = nullptr;
    rt::MovieClip* tw_btn = nullptr;
    rt::MovieClip* line_btn = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void showPicture();
    void releasePicture();
    void _close_btn(rt::MouseEvent& e);
    // Hidden for good; kept for art that shows them.
    void _share_btn(rt::MouseEvent& e);
    void _tw_btn(rt::MouseEvent& e);
    void _line_btn(rt::MouseEvent& e);
};
