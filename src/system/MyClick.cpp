/*
 * Turns an object's mouse events into press, release, move, out and over handlers, and changes its
 * lightness while it is pressed. The listen methods attach the events, and the on methods check
 * the flags before they run a handler. down_flg joins them: onDown sets it, and a release, a
 * roll-out or downCancel ends the press.
 */
#include "system/MyClick.h"

#include <utility>

#include "app/MyFuncs.h"

MyClick::MyClick(std::shared_ptr<rt::DisplayObject> obj) : obj(std::move(obj)) {}

MyClick::~MyClick() { obj->removeEventListenersOf(this); }

// The record must already be owned by a shared_ptr; otherwise the weak pointer is empty and no
// step ever runs.
void MyClick::listen(const char* type, Step step) {
    // The listener holds the record weakly: the record holds the object, which holds the listener.
    std::weak_ptr<MyClick> weak = weak_from_this();
    obj->addEventListener(type, this, [weak, step](rt::Event& e) {
        auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
        if (auto self = weak.lock(); self && mouse) ((*self).*step)(*mouse);
    });
}

void MyClick::listenPressRelease() {
    listen(rt::MouseEvent::MOUSE_DOWN, &MyClick::onDown);
    listenRelease();
    listenOut();
}

void MyClick::listenRelease() { listen(rt::MouseEvent::MOUSE_UP, &MyClick::onUp); }
void MyClick::listenMove() { listen(rt::MouseEvent::MOUSE_MOVE, &MyClick::onMove); }
void MyClick::listenOut() { listen(rt::MouseEvent::ROLL_OUT, &MyClick::onOut); }
void MyClick::listenOver() { listen(rt::MouseEvent::ROLL_OVER, &MyClick::onOver); }

void MyClick::clear() {
    obj->removeEventListenersOf(this);
    downFunc = upFunc = moveFunc = outFunc = overFunc = nullptr;
    downEventFlg = upEventFlg = moveEventFlg = outEventFlg = overEventFlg = upAnyFlg = false;
}

bool MyClick::downCancel() {
    if (down_flg == 0) return false;
    down_flg = 0;
    applyMeido(defMeido);
    return true;
}

void MyClick::applyMeido(double v) {
    // The alpha is read before the colour transform is set and written back after it, so the
    // lightness change leaves it as it was. A fully transparent object is left untouched.
    double alpha = obj->alpha();
    if (alpha == 0) return;
    rt::ColorTransform transform;
    obj->setColorTransform(MyFuncs::setLightness(transform, v));
    obj->setAlpha(alpha);
}

void MyClick::run(const Handler& handler, rt::MouseEvent& e) {
    // The handler may call clear, which empties the stored function; the copy keeps the running
    // one alive.
    Handler copy = handler;
    if (copy) copy(e);
}

void MyClick::onDown(rt::MouseEvent& e) {
    if (!clickFlg) return;
    down_flg = 1;
    applyMeido(meido);
    if (downEventFlg) run(downFunc, e);
}

void MyClick::onUp(rt::MouseEvent& e) {
    // A release with no press before it counts only when upAnyFlg is set, and it leaves the look
    // alone.
    if (down_flg == 0) {
        if (upAnyFlg && upEventFlg && clickFlg) run(upFunc, e);
        return;
    }
    // The press ends and the look returns even if clickFlg went off during the press; only the
    // handler is then held back.
    down_flg = 0;
    applyMeido(defMeido);
    if (upEventFlg && clickFlg) run(upFunc, e);
}

void MyClick::onOut(rt::MouseEvent& e) {
    if (down_flg == 0) return;
    down_flg = 0;
    // Without a press or release handler the look is left as it is.
    if (!downEventFlg && !upEventFlg) return;
    applyMeido(defMeido);
    if (outEventFlg) run(outFunc, e);
}

void MyClick::onMove(rt::MouseEvent& e) {
    if (down_flg == 1 && moveEventFlg) run(moveFunc, e);
}

void MyClick::onOver(rt::MouseEvent& e) {
    if (overEventFlg) run(overFunc, e);
}
