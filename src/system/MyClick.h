#pragma once
// One registered object of the tap registry: its tags, press state, lightness and handlers,
// and the pointer listeners that turn the platform's events into the game's inputs.
#include <cstdint>
#include <functional>
#include <memory>

#include "display/DisplayObject.h"
#include "events/MouseEvent.h"

class MyClick : public std::enable_shared_from_this<MyClick> {
public:
    using Handler = std::function<void(rt::MouseEvent&)>;

    explicit MyClick(std::shared_ptr<rt::DisplayObject> obj);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    // Kept alive while the record exists.
    const std::shared_ptr<rt::DisplayObject> obj;
    std::int32_t key = 0;
    std::int32_t key_sub = 0;
    int down_flg = 0;      // 1 from a press until its release, a roll-out or a cancel
    double meido = 0;      // lightness while pressed
    double defMeido = 0;   // lightness at rest
    bool clickFlg = true;  // false: presses are ignored and release handlers not called

    // Handler slots, each with the flag that lets it run.
    Handler downFunc;
    bool downEventFlg = false;
    Handler upFunc;
    bool upEventFlg = false;
    Handler moveFunc;
    bool moveEventFlg = false;
    Handler outFunc;
    bool outEventFlg = false;
    Handler overFunc;
    bool overEventFlg = false;
    // The release handler also runs for releases whose press began elsewhere.
    bool upAnyFlg = false;

    // Listening for the pointer. Listening again to a kind already heard changes nothing.
    void listenPressRelease();  // press, release and roll-out: the press state
    void listenRelease();
    void listenMove();
    void listenOut();
    void listenOver();

    // Stops listening and empties every slot; tags, lightness and clickFlg stay.
    void clear();

    // Ends a press without calling anything; false when not pressed.
    bool downCancel();
    // Shows a lightness, unless the object is fully transparent.
    void applyMeido(double v);

private:
    using Step = void (MyClick::*)(rt::MouseEvent&);
    void listen(const char* type, Step step);

    void onDown(rt::MouseEvent& e);
    void onUp(rt::MouseEvent& e);
    void onOut(rt::MouseEvent& e);
    void onMove(rt::MouseEvent& e);
    void onOver(rt::MouseEvent& e);
    // Runs a copy, since the handler may re-register or remove this record.
    static void run(const Handler& handler, rt::MouseEvent& e);
};
