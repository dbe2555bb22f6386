/*
 * Renders the timeline to pictures once, in the constructor, and then runs the obstacle on a
 * status, a count and a picture number. After the build, showPicture changes the number and the
 * bitmap together, so getCurrentBitmapdata returns the picture on show. takeLayoutPlace has to run
 * before _set can fall back on the layout place.
 */
#include "clips/stage30/Teki.h"

#include <cmath>

#include "app/Main.h"
#include "app/MyFuncs.h"

Teki::Teki(const std::string& className) : rt::MovieClip(className), main(Main::getInstance()) {
    setVisible(false);
    stop();
    buildPictures();
}

void Teki::buildPictures() {
    const int n = totalFrames();
    // One entry more than there are frames, so a frame number is its own index; pictureNum takes
    // the extra one off again.
    bitmapDataArray.assign(std::size_t(n) + 1, nullptr);
    rt::Rectangle last;
    for (int f = 1; f <= n; ++f) {
        gotoAndStop(f);
        last = getBounds(this);
        bitmapDataArray[std::size_t(f)] = MyFuncs::movieClipToBitmapData(*this, last.x, last.y, std::trunc(width()),
                                                                         std::trunc(height()), 1, true);
    }
    // From now on the pictures are the obstacle's only drawing.
    removeChildren();
    graphics().clear();
    bitmapPoint = {last.x, last.y};
    bitmap = std::make_shared<rt::Bitmap>(bitmapDataArray[1], true);
    bitmap->setX(bitmapPoint.x);
    bitmap->setY(bitmapPoint.y);
    addChild(bitmap);
    currentBdNo = 1;
}

void Teki::takeLayoutPlace() {
    stdPosX = int(std::trunc(x()));
    stdPosY = int(std::trunc(y()));
    if (!_isActive()) setVisible(false);
}

void Teki::_remove() {
    for (auto& picture : bitmapDataArray)
        if (picture) picture->dispose();
}

void Teki::_set(int px, int py) {
    // Each axis falls back on its own, so -10000 cannot serve as a real coordinate.
    setX(px == LAYOUT_POS ? stdPosX : px);
    setY(py == LAYOUT_POS ? stdPosY : py);
    stat = STAT_ACTIVE;
    setVisible(true);
}

void Teki::_del() {
    stat = STAT_DEACTIVE;
    setVisible(false);
}

void Teki::play_loop(rt::Event&) {
    if (_isActive()) ++cnt;
}

const std::shared_ptr<rt::BitmapData>& Teki::getCurrentBitmapdata() const {
    return bitmapDataArray[std::size_t(currentBdNo)];
}

void Teki::toNextFrame(bool loop) {
    // On the last picture a looping call goes back to 1, and a call without loop leaves it there.
    if (currentBdNo >= pictureNum()) {
        if (loop) showPicture(1);
        return;
    }
    showPicture(currentBdNo + 1);
}

void Teki::showPicture(int no) {
    currentBdNo = no;
    bitmap->setBitmapData(bitmapDataArray[std::size_t(no)]);
    bitmap->setSmoothing(true);
}
