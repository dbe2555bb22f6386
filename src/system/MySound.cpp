#include "system/MySound.h"

#include <algorithm>
#include <cmath>

#include "events/Event.h"
#include "system/MySoundManager.h"

namespace {

// A fade's number of steps: one per whole 100 ms of its duration.
int fadeStepsFor(int durationMs) { return std::max(durationMs, 0) / 100; }

}  // namespace

MySound::MySound(MySoundManager* manager, std::string soundClass, double startTime, int loops, double defVol,
                 bool preload)
    : mySoundManager(manager),
      SoundClass(std::move(soundClass)),
      startTime(startTime),
      loops(std::max(loops, 1)),
      defVol(defVol) {
    if (preload) soundNew();
}

MySound::~MySound() {
    // The mixer would keep the channel playing after us; nobody could stop it then.
    if (!soundChannel) return;
    auto channel = soundChannel;
    releaseChannel();
    channel->stop();
}

void MySound::soundDelete() {
    if (!sound) return;
    _stop();
    sound.reset();
    soundLen = 0;
    volumeArr.clear();
}

void MySound::soundNew() {
    if (sound) return;
    sound.emplace(SoundClass);
    // An offset beyond the asset leaves one slot rather than a negative count.
    soundLen = std::max(0, int((sound->length() - startTime) / 100));
    volumeArr.assign(std::size_t(soundLen) + 1, NO_VOLUME);
}

int MySound::slotOf(double positionMs) { return int(std::ceil(positionMs / 100.0)); }

// --- the volume envelope ---

bool MySound::pos_check(int slot) const { return std::find(posArr.begin(), posArr.end(), slot) != posArr.end(); }

void MySound::setPoint(int slot, double vol) {
    volumeArr[std::size_t(slot)] = vol;
    if (!pos_check(slot)) posArr.insert(std::upper_bound(posArr.begin(), posArr.end(), slot), slot);
}

void MySound::createArr2() {
    for (std::size_t p = 0; p + 1 < posArr.size(); ++p) {
        int a = posArr[p], b = posArr[p + 1];
        double from = volumeArr[std::size_t(a)], to = volumeArr[std::size_t(b)];
        // Point b keeps its own value exactly; the next pair starts from it.
        for (int j = 0; j < b - a; ++j)
            volumeArr[std::size_t(a + j)] = std::max(0.0, from + (to - from) / (b - a) * j);
    }
    loopFlg = posArr.size() > 2 || volumeArr.front() != volumeArr.back();
}

void MySound::_start_vol(double vol) {
    soundNew();
    namiFlg = true;
    setPoint(0, std::max(vol, 0.0));
    createArr2();
}

void MySound::_end_vol(double vol) {
    soundNew();
    namiFlg = true;
    setPoint(soundLen, std::max(vol, 0.0));
    createArr2();
}

void MySound::_insert_vol(int positionMs, double vol) {
    soundNew();
    namiFlg = true;
    int slot = std::max(positionMs, 100) / 100;
    setPoint(std::min(slot, soundLen), std::max(vol, 0.0));
    createArr2();
}

void MySound::_reset_vol() {
    _stop();
    posArr.clear();
    volumeArr.clear();
    namiFlg = false;
    loopFlg = false;
    sound.reset();
    soundLen = 0;
}

double MySound::envelopeVolumeAt(int slot) const {
    if (volumeArr.empty()) return defVol;
    // Positions run from the start offset to the asset's end, so the slot of a position can
    // lie past the last envelope slot: it holds the last slot's volume.
    double vol = volumeArr[std::size_t(std::clamp(slot, 0, int(volumeArr.size()) - 1))];
    return vol == NO_VOLUME ? defVol : vol;
}

// --- playing ---

double MySound::stateVolume() const {
    if (namiFlg) return envelopeVolumeAt(nowPos);
    if (fadeFlg != FADE_NONE && !fadeArray.empty())
        return fadeArray[std::size_t(std::clamp(fadeCnt, 0, int(fadeArray.size()) - 1))];
    return defVol;
}

double MySound::playVolume(int fadeInMs, bool resuming) {
    // A muted play sets up nothing: no fade, and the slot stands where it was.
    if (offFlg) return 0;
    if (!resuming) nowPos = 0;
    if (namiFlg) return envelopeVolumeAt(nowPos);
    if (fadeInMs > 0) {
        setUpFadeIn(fadeInMs);
        return 0;
    }
    return stateVolume();
}

void MySound::setUpFadeIn(int durationMs) {
    fadeFlg = FADE_IN;
    fadeCnt = 0;
    fadeVol = defVol;
    fadeLen = fadeStepsFor(durationMs);
    fadeArray.assign(std::size_t(fadeLen) + 1, 0.0);
    for (int i = 1; i <= fadeLen; ++i) fadeArray[std::size_t(i)] = std::min(i * (fadeVol / fadeLen), fadeVol);
}

void MySound::_play(int fadeInMs) {
    soundNew();
    if (soundChannel) {
        auto previous = soundChannel;
        releaseChannel();
        previous->stop();
    }
    bool resuming = rePlayFlg;
    soundTran = rt::SoundTransform{playVolume(fadeInMs, resuming), 0};
    auto channel = sound->play(resuming ? double(chudan_position) : startTime, 1, soundTran);
    rePlayFlg = false;
    // All channels in use: the sound counts as not playing, so no step, pause or stop
    // touches a channel it never got.
    playFlg = channel != nullptr;
    if (!channel) return;
    soundChannel = channel;
    listenTo(channel);
}

void MySound::_stop() {
    playFlg = false;
    chudanFlg = false;
    loop_cnt = 0;
    fadeFlg = FADE_NONE;
    if (!soundChannel) return;
    chudan_position = int(soundChannel->position());
    auto channel = soundChannel;
    releaseChannel();
    channel->stop();
}

void MySound::_chudan() {
    // Only a playing sound pauses: a paused one keeps its first position, and one that never
    // got a channel has nothing to resume.
    if (!playFlg) return;
    int fading = fadeFlg;
    _stop();
    chudanFlg = true;
    fadeFlg = fading;
}

void MySound::_rePlay() {
    if (!chudanFlg) return;
    chudanFlg = false;
    if (chudan_position >= 0) rePlayFlg = true;
    _play(0);
}

void MySound::_stop_fade(int durationMs) {
    if (!soundChannel) {
        mySoundManager->fadeOutEnded(*this);
        return;
    }
    fadeFlg = FADE_OUT;
    fadeCnt = 0;
    fadeVol = channelVolume();
    fadeLen = fadeStepsFor(durationMs);
    fadeArray.assign(std::size_t(fadeLen) + 1, fadeVol);
    for (int i = 1; i <= fadeLen; ++i) fadeArray[std::size_t(i)] = std::max(fadeVol - i * (fadeVol / fadeLen), 0.0);
}

// --- the per-frame step ---

void MySound::sound_loop() {
    if (!soundChannel) return;
    int slot = slotOf(soundChannel->position());
    if (slot == nowPos) return;
    if (offFlg) {
        // While muted the slot, the fade and the envelope stand still.
        if (channelVolume() > 0) applyVolume(0);
        return;
    }
    nowPos = slot;
    if (fadeFlg == FADE_OUT)
        stepFadeOut();
    else if (fadeFlg == FADE_IN)
        stepFadeIn();
    else
        stepEnvelope(slot);
}

void MySound::stepFadeOut() {
    if (++fadeCnt >= fadeLen) {
        mySoundManager->fadeOutEnded(*this);
        return;
    }
    applyVolume(fadeArray[std::size_t(fadeCnt)]);
}

void MySound::stepFadeIn() {
    if (++fadeCnt >= fadeLen) {
        applyVolume(defVol);
        fadeFlg = FADE_NONE;
        return;
    }
    applyVolume(fadeArray[std::size_t(fadeCnt)]);
}

void MySound::stepEnvelope(int slot) {
    double vol = envelopeVolumeAt(slot);
    if (channelVolume() != vol) applyVolume(vol);
}

void MySound::onPlaybackComplete() {
    if (!soundChannel) return;
    // The channel is over; the next play needs no stop of it.
    releaseChannel();
    if (++loop_cnt >= loops) {
        playFlg = false;
        return;
    }
    _play(0);
}

// --- the channel ---

void MySound::applyVolume(double vol) {
    soundTran = rt::SoundTransform{vol, 0};
    if (soundChannel) soundChannel->setSoundTransform(soundTran);
}

double MySound::channelVolume() const { return soundChannel ? soundChannel->soundTransform().volume : 0.0; }

void MySound::listenTo(const std::shared_ptr<rt::SoundChannel>& channel) {
    channel->addEventListener(rt::Event::SOUND_COMPLETE, this, [this](rt::Event&) { onPlaybackComplete(); });
}

void MySound::releaseChannel() {
    if (!soundChannel) return;
    soundChannel->removeEventListener(rt::Event::SOUND_COMPLETE, this);
    soundChannel.reset();
}
