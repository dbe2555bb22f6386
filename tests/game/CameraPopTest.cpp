/*
 * Drives the camera popup inside a running play scene: each test starts a stage, calls _camera()
 * and reads the popup's fields. The captured picture is reachable both from the popup and from the
 * bitmap that displays it, and the tests follow that one object from capture to disposal, by
 * closing or by leaving the scene. Ticks have to run between the steps, because the popup fades in
 * and out over several frames and ignores its close button until it is open.
 */
#include "popups/CameraPop.h"

#include "GamePopupsBench.h"

namespace {

using popbench::PlayBench;
using popbench::readAsset;

class CameraPopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p4popups.json", readAsset("library/p4popups.json"));
        // Registered before a test starts its scene, so that camera() finds a CameraPop in this
        // slot.
        GameScene::registPopupClass(GameScene::POP_CAMERA, GameScene::popupClassOf<GameScene::POP_CAMERA, CameraPop>());
    }
    CameraPop& camera() const { return pop<CameraPop>(GameScene::POP_CAMERA); }
    bool opened() const { return camera().stat == PopUp::STAT_OPENED; }
    bool closed() const { return camera().stat == PopUp::STAT_CLOSED; }
    int childIndex(const rt::DisplayObject* child) const { return camera().getChildIndex(child); }
};

TEST_F(CameraPopTest, ShowsTheCaptureReducedUnderTheCloseButton) {
    GameScene& s = playStarted();
    s._camera();
    CameraPop& c = camera();
    ASSERT_TRUE(c.bitmapdata);
    std::shared_ptr<rt::BitmapData> shot = c.bitmapdata;
    EXPECT_EQ(shot->width(), GameScene::CAPTURE_WIDTH);
    EXPECT_EQ(shot->height(), GameScene::CAPTURE_HEIGHT);
    ASSERT_TRUE(c.bitmap);
    EXPECT_EQ(c.bitmap->bitmapData(), shot);
    EXPECT_TRUE(c.bitmap->smoothing());
    EXPECT_DOUBLE_EQ(c.bitmap->scaleX(), 0.6);
    EXPECT_DOUBLE_EQ(c.bitmap->scaleY(), 0.6);
    EXPECT_DOUBLE_EQ(c.bitmap->x(), c.bitmap_dummy->x());
    EXPECT_DOUBLE_EQ(c.bitmap->y(), c.bitmap_dummy->y());
    EXPECT_FALSE(c.bitmap_dummy->visible());
    // A higher child index is drawn later, so the picture lies beneath the close button and cannot
    // cover it.
    EXPECT_LT(childIndex(c.bitmap.get()), childIndex(c.close_btn));
    EXPECT_LT(childIndex(c.close_btn), childIndex(c.tw_btn));
    for (auto* hidden : {c.share_btn, c.tw_btn, c.line_btn}) EXPECT_FALSE(hidden->visible());
}

TEST_F(CameraPopTest, CloseActsOnlyOnceOpenedAndThenReleasesThePicture) {
    GameScene& s = playStarted();
    s._camera();
    CameraPop& c = camera();
    tap(*c.close_btn);  // during the fade-in
    // This wait also proves that the tap above was ignored: had it started the closing, the popup
    // would not get to the opened state.
    ASSERT_GT(ticksUntil([&] { return opened(); }, 40), 0);
    // The test keeps its own reference because the popup lets go of the picture on closing, and
    // disposed() must still be readable then.
    std::shared_ptr<rt::BitmapData> shot = c.bitmapdata;
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->disposed());

    tap(*c.close_btn);
    EXPECT_EQ(c.stat, PopUp::STAT_CLOSING);
    ASSERT_GT(ticksUntil([&] { return closed(); }, 40), 0);
    EXPECT_TRUE(shot->disposed());
    EXPECT_FALSE(c.bitmapdata);
    EXPECT_FALSE(c.bitmap->bitmapData());
}

TEST_F(CameraPopTest, ALaterCaptureIsFreshInTheSameBitmap) {
    GameScene& s = playStarted();
    s._camera();
    CameraPop& c = camera();
    ASSERT_GT(ticksUntil([&] { return opened(); }, 40), 0);
    std::shared_ptr<rt::Bitmap> first = c.bitmap;
    std::shared_ptr<rt::BitmapData> oldShot = c.bitmapdata;
    s.closePopUp(&c);
    ASSERT_GT(ticksUntil([&] { return closed(); }, 40), 0);

    s._camera();
    EXPECT_EQ(c.bitmap, first);
    ASSERT_TRUE(c.bitmapdata);
    // oldShot is still held here, so a different address really means a new capture.
    EXPECT_NE(c.bitmapdata, oldShot);
    EXPECT_FALSE(c.bitmapdata->disposed());
    EXPECT_EQ(c.bitmap->bitmapData(), c.bitmapdata);
    int bitmaps = 0;
    // Counts the bitmaps among the children: a second capture that added another one instead of
    // reusing the first would give 2.
    for (int i = 0; i < c.numChildren(); ++i) bitmaps += dynamic_cast<rt::Bitmap*>(c.getChildAt(i)) != nullptr;
    EXPECT_EQ(bitmaps, 1);
}

TEST_F(CameraPopTest, LeavingTheSceneWhileShownReleasesThePicture) {
    GameScene& s = playStarted();
    s._camera();
    // Taken before leave(), since the popup is never closed here and the picture has to be
    // released along with the scene.
    std::shared_ptr<rt::BitmapData> shot = camera().bitmapdata;
    leave();
    EXPECT_TRUE(shot->disposed());
}

}  // namespace
