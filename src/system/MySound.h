#pragma once
// One registered sound: an asset with its start offset, number of plays and default volume,
// and at most one channel at a time. Repetition is a restart when a play completes (the
// platform is never asked to repeat), and fades step once for each 100 ms slot of playback.
//
// MySound and MySoundManager form one module: the manager reads and sets these fields
// directly (the mute flag above all), so they are public. Nobody else touches a MySound.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/Sound.h"
#include "media/SoundChannel.h"
#include "media/SoundTransform.h"

class MySoundManager;

class MySound {
public:
    static constexpr int FADE_NONE = 0;
    static constexpr int FADE_OUT = 1;
    static constexpr int FADE_IN = 2;
    // A slot of the envelope that has no volume yet.
    static constexpr double NO_VOLUME = -1;

    // The manager has already capped the volume at 2.5.
    MySound(MySoundManager* manager, std::string soundClass, double startTime, int loops, double defVol,
            bool preload);
    ~MySound();
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    // Drops the asset instance (after stopping); the next play makes it again.
    void soundDelete();

    // The volume envelope: a straight line between points, one volume per slot.
    void _start_vol(double vol);
    void _end_vol(double vol);
    void _insert_vol(int positionMs, double vol);
    void _reset_vol();

    // Resumes at the kept position after a pause.
    void _rePlay();
    // Starts a play from the start offset; a sound that plays restarts. A fade-in over
    // fadeInMs when it is above 0.
    void _play(int fadeInMs = 0);
    void _stop();
    // Fades out over durationMs, then the manager's stopBGM ends the tune.
    void _stop_fade(int durationMs);
    // Pauses at the present position.
    void _chudan();

    // One step of a fade or an envelope, on a frame on which the slot has changed.
    void sound_loop();
    void onPlaybackComplete();

    // The volume this sound's state calls for now: the envelope at the slot last seen, the
    // fade's current step, or the default volume (what unmuting applies).
    double stateVolume() const;
    // Makes a transform of that gain, keeps it in soundTran and gives it to the channel.
    void applyVolume(double vol);
    // The gain of the channel, 0 without one.
    double channelVolume() const;

    // The slot of a position: a 100 ms stretch, rounded up (0 is slot 0, 0.1..100 slot 1).
    static int slotOf(double positionMs);

    MySoundManager* mySoundManager;
    std::string SoundClass;
    std::optional<rt::Sound> sound;
    std::shared_ptr<rt::SoundChannel> soundChannel;
    rt::SoundTransform soundTran;
    double startTime;
    int loops;
    double defVol;
    bool playFlg = false;
    bool offFlg = false;
    bool chudanFlg = false;
    int chudan_position = -1;
    bool rePlayFlg = false;
    int loop_cnt = 0;
    int nowPos = 0;
    int fadeFlg = FADE_NONE;
    double fadeVol = 0;
    int fadeLen = 0;
    int fadeCnt = 0;
    std::vector<double> fadeArray;
    int soundLen = 0;
    bool namiFlg = false;
    bool loopFlg = false;
    std::vector<double> volumeArr;
    std::vector<int> posArr;

private:
    void soundNew();
    bool pos_check(int slot) const;
    void setPoint(int slot, double vol);
    void createArr2();
    double envelopeVolumeAt(int slot) const;

    // Picks the volume of a play that starts now, setting up a fade-in when one is asked.
    double playVolume(int fadeInMs, bool resuming);
    void setUpFadeIn(int durationMs);
    void stepFadeOut();
    void stepFadeIn();
    void stepEnvelope(int slot);

    void listenTo(const std::shared_ptr<rt::SoundChannel>& channel);
    // Forgets the channel without stopping it (it has completed, or has just been stopped).
    void releaseChannel();
};
