#pragma once
// The base of every popup: a clip owned by a scene that stays hidden and parked off the
// stage while closed, and opens and closes over a given time with an optional alpha ramp
// and an optional slide. The owning scene calls _init once, play_loop every frame, _remove
// when it is left, and toHaimen / toSaizenmen as other popups cover or uncover this one;
// the stacking order belongs to the scene.
//
// An opening or closing takes the smallest whole number of steps not below its seconds
// times Main::fps, the frame rate being read at each step.
#include <string>

#include "display/MovieClip.h"

class Main;
class IFScene;

class PopUp : public rt::MovieClip {
public:
    static constexpr int FADE_TYPE_ALL = 0;     // ramps up while opening and down while closing
    static constexpr int FADE_TYPE_OPEN = 1;    // ramps up while opening only
    static constexpr int FADE_TYPE_CLOSE = 2;   // ramps down while closing only
    static constexpr int FADE_TYPE_CANCEL = 3;  // no ramp: the popup plays its own frames

    static constexpr int STAT_CLOSED = 0;  // hidden, parked at PARK_X
    static constexpr int STAT_OPENING = 1;
    static constexpr int STAT_OPENED = 2;
    static constexpr int STAT_CLOSING = 3;

    // Where a closed popup waits, far off the 640-wide stage.
    static constexpr int PARK_X = 5000;

    // `className` is the class the popup's library symbol names ("" for a clip of its own).
    PopUp(const std::string& className, Main* main, IFScene* scene, double openSec = 1, double closeSec = 1,
          int fadeType = FADE_TYPE_ALL, int stdPosX = 0, int stdPosY = 0);

    virtual void _init() {}
    virtual void _remove() {}
    // Starts opening from step 0, whatever the state; a point other than (0, 0) slides the
    // popup in from there.
    virtual void _open(int x = 0, int y = 0);
    // Starts closing with the step count where it stands; a point other than (0, 0) slides
    // the popup out towards it.
    virtual void _close(int x = 0, int y = 0);
    // One step of the running opening or closing.
    virtual void play_loop(rt::Event& event);
    virtual bool _isActive();
    // Another popup opened above this active one.
    virtual void toHaimen() {}
    // This popup is the topmost active one again.
    virtual void toSaizenmen() {}

    Main* main;
    IFScene* scene;
    int stat = STAT_CLOSED;
    int stdPosX;
    int stdPosY;
    double openSec;
    double closeSec;
    int fadeType;
    int fadeCnt = 0;

    int slideFlg = 0;
    int slideInX = 0;
    int slideInY = 0;
    int slideOutX = 0;
    int slideOutY = 0;
    double slide_dx = 0;
    double slide_dy = 0;

protected:
    virtual void call_opened();
    virtual void call_closed();

private:
    bool fadesIn() const { return fadeType == FADE_TYPE_ALL || fadeType == FADE_TYPE_OPEN; }
    bool fadesOut() const { return fadeType == FADE_TYPE_ALL || fadeType == FADE_TYPE_CLOSE; }
    // Seconds as a real number of frames at the current frame rate.
    double framesOf(double seconds) const;
    void slideStep();
    void stepOpening();
    void stepClosing();
};
