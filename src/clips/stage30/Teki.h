#pragma once
// An obstacle of the bonus run. Its timeline is turned into one picture per frame when it is
// built, and from then on it shows one of those pictures instead of the timeline: the run
// draws and collision-tests that same picture, and stepping an animation only swaps it.
//
// Every picture stands at one offset, the top-left corner of the last frame's bounds, so a
// frame whose drawing begins elsewhere is shown moved by the difference.
// A class because it replaces its timeline by pictures, is stepped by the run with the run's
// rise, and its pictures are what the hit and graze tests read; no frame script can do that.
//
// The run activates an obstacle when its spawn frame comes (_set), steps it while active
// (play_loop, after raising it) and deactivates it once it has left the screen (_del). The
// kinds add their own movement and picture steps in play_loop after the base's count.
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"

class Main;
namespace rt {
class Event;
}

class Teki : public rt::MovieClip {
public:
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;
    // The place argument of _set that stands for the layout place.
    static constexpr int LAYOUT_POS = -10000;

    // Built by the library with the layout clip, from the symbol linked to `className`.
    explicit Teki(const std::string& className);

    Main* main;
    int stat = STAT_DEACTIVE;
    int stdPosX = 0;
    int stdPosY = 0;
    int cnt = 0;
    std::shared_ptr<rt::Bitmap> bitmap;
    rt::Point bitmapPoint;
    int currentBdNo = 1;
    // By frame number, 1 to the timeline's frame count; entry 0 holds nothing.
    std::vector<std::shared_ptr<rt::BitmapData>> bitmapDataArray;

    // The layout place, and the obstacle hidden as built: the library places an instance (and
    // sets its visibility) only after building it, so the run calls this once the layout
    // clip stands.
    void takeLayoutPlace();

    void _remove();
    void _set(int x = LAYOUT_POS, int y = LAYOUT_POS);
    void _del();
    virtual void play_loop(rt::Event& e);
    bool _isActive() const { return stat == STAT_ACTIVE; }
    const std::shared_ptr<rt::BitmapData>& getCurrentBitmapdata() const;
    rt::Point getBitmapPoint() const { return bitmapPoint; }
    void toNextFrame(bool loop = false);
    int pictureNum() const { return int(bitmapDataArray.size()) - 1; }

private:
    void buildPictures();
    void showPicture(int no);
};
