#pragma once
// The headers' sound button: one tap turns music and effects off or on together, and the
// button shows the state on its labelled frames.
namespace rt {
class MovieClip;
}
class Main;
class SoundMaster;

class SoundSwitch {
public:
    static constexpr const char* FRAME_ON = "FRAME_ON";
    static constexpr const char* FRAME_OFF = "FRAME_OFF";

    // Flips the state and asks for it to be saved.
    static void toggle(Main& main, SoundMaster& soundMaster);
    static void show(rt::MovieClip* button, const Main& main);
};
