/*
 * Keeps tunes and effects in two tables by id and passes each call to the sound it names; an
 * unknown id does nothing. One tune at a time is current, named by nowBGM, while effects play side
 * by side. A frame listener drives fades and envelopes, and a finished fade-out comes back from
 * the sound through fadeOutEnded(). Stopping or clearing a sound leaves its table entry in place,
 * so it can be played again.
 */
#include "system/MySoundManager.h"

#include <algorithm>

MySoundManager::MySoundManager() : frameSource_(std::make_shared<rt::Sprite>()) {
    frameSource_->addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { sound_loop(e); });
}

// The listener captures `this`, so it must not outlive the manager.
MySoundManager::~MySoundManager() { frameSource_->removeEventListener(rt::Event::ENTER_FRAME, this); }

void MySoundManager::sound_loop(rt::Event&) {
    for (auto& [id, tune] : mySoundBGMArr) {
        // loopFlg is false for an envelope with at most two points and equal ends; its volume does
        // not vary, so it needs no stepping.
        bool varying = tune->namiFlg && tune->loopFlg;
        // The last step of a fade-out ends in stopBGM, which changes nowBGM but not the table, so
        // the iteration stays valid.
        if (tune->playFlg && (varying || tune->fadeFlg != MySound::FADE_NONE)) tune->sound_loop();
    }
    // Effects never fade; only an envelope moves them.
    for (auto& [id, effect] : mySoundSEArr)
        if (effect->playFlg && effect->namiFlg && effect->loopFlg) effect->sound_loop();
}

// --- registration ---

void MySoundManager::add(SoundTable& table, const std::string& id, const std::string& soundClass, double startTime,
                         int loops, double vol, bool preload) {
    // An empty id is refused because an empty nowBGM means that no tune is current. A repeated id
    // keeps its first registration.
    if (id.empty() || table.count(id)) return;
    table[id] = std::make_unique<MySound>(this, soundClass, startTime, loops, std::min(vol, MAX_VOLUME), preload);
}

void MySoundManager::addSE(const std::string& id, const std::string& soundClass, double startTime, int loops,
                           double vol, bool preload) {
    add(mySoundSEArr, id, soundClass, startTime, loops, vol, preload);
}

void MySoundManager::addBGM(const std::string& id, const std::string& soundClass, double startTime, int loops,
                            double vol, bool preload) {
    add(mySoundBGMArr, id, soundClass, startTime, loops, vol, preload);
}

MySound* MySoundManager::find(const SoundTable& table, const std::string& id) {
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second.get();
}

MySound* MySoundManager::currentTune() const { return nowBGM.empty() ? nullptr : find(mySoundBGMArr, nowBGM); }

// --- tunes ---

void MySoundManager::startTune(const std::string& id, int fadeInMs) {
    // The current tune goes on untouched, also while paused or fading out.
    if (id == nowBGM) return;
    MySound* tune = find(mySoundBGMArr, id);
    // Checked before the previous tune is stopped, so an unknown id leaves the music playing.
    if (!tune) return;
    if (MySound* previous = currentTune()) previous->_stop();
    nowBGM = id;
    tune->_play(fadeInMs);
}

void MySoundManager::playBGM(const std::string& id) { startTune(id, 0); }

void MySoundManager::playFadeBGM(const std::string& id, int durationMs) { startTune(id, durationMs); }

void MySoundManager::stopBGM() {
    MySound* tune = currentTune();
    // Cleared even when the tune has already fallen silent; until then startTune takes the same id
    // as current and does not start it.
    nowBGM.clear();
    if (tune) tune->_stop();
}

void MySoundManager::stopFadeBGM(int durationMs) {
    // The tune stays current while it fades. 1000 ms makes 10 steps, one for each change of 100 ms
    // slot, and a paused tune, having no channel, ends at once.
    if (MySound* tune = currentTune()) tune->_stop_fade(durationMs);
}

void MySoundManager::chudanBGM() {
    if (MySound* tune = currentTune()) tune->_chudan();
}

void MySoundManager::rePlayBGM() {
    if (MySound* tune = currentTune()) tune->_rePlay();
}

void MySoundManager::fadeOutEnded(MySound& sound) {
    // Going through stopBGM also clears nowBGM, so the tune can be started again; a sound that is
    // not current must not end the one that is.
    if (&sound == currentTune())
        stopBGM();
    else
        sound._stop();
}

// --- effects ---

void MySoundManager::playSE(const std::string& id) {
    // An effect has one channel, so playing it while it sounds restarts it.
    if (MySound* effect = find(mySoundSEArr, id)) effect->_play();
}

void MySoundManager::stopSE(const std::string& id) {
    if (MySound* effect = find(mySoundSEArr, id)) effect->_stop();
}

void MySoundManager::stopSEAll() {
    // _stop also clears the pause flag, so a later rePlaySEAll does not bring these effects back.
    for (auto& [id, effect] : mySoundSEArr) effect->_stop();
}

void MySoundManager::chudanSEAll() {
    for (auto& [id, effect] : mySoundSEArr)
        if (effect->playFlg) effect->_chudan();
}

void MySoundManager::rePlaySEAll() {
    for (auto& [id, effect] : mySoundSEArr) effect->_rePlay();
}

// --- muting ---

void MySoundManager::mute(SoundTable& table) {
    for (auto& [id, sound] : table) {
        // Set on silent sounds too, so that a later play starts at volume 0. Playback goes on
        // while muted; only the gain is 0.
        sound->offFlg = true;
        if (sound->playFlg && sound->soundChannel) sound->applyVolume(0);
    }
}

void MySoundManager::unmute(SoundTable& table) {
    // A paused sound only changes its flag: its resume picks its volume then.
    for (auto& [id, sound] : table) {
        sound->offFlg = false;
        // Picks up where the fade or envelope stood: a fade-in of 1000 ms to volume 1, muted at
        // step 4, returns at 0.4 and goes on from there.
        if (sound->playFlg && sound->soundChannel) sound->applyVolume(sound->stateVolume());
    }
}

void MySoundManager::volOffBGM() { mute(mySoundBGMArr); }
void MySoundManager::volOffSE() { mute(mySoundSEArr); }
void MySoundManager::volOnBGM() { unmute(mySoundBGMArr); }
void MySoundManager::volOnSE() { unmute(mySoundSEArr); }

// --- envelopes ---

void MySoundManager::startVolSE(const std::string& id, double vol) {
    // The envelope runs in straight lines between points: 0 at the start and 1 inserted at 1000 ms
    // (slot 10) give 0.5 at slot 5. Setting a point makes the asset instance if there is none yet.
    if (MySound* s = find(mySoundSEArr, id)) s->_start_vol(vol);
}

void MySoundManager::endVolSE(const std::string& id, double vol) {
    if (MySound* s = find(mySoundSEArr, id)) s->_end_vol(vol);
}

void MySoundManager::insertVolSE(const std::string& id, int positionMs, double vol) {
    // The position is rounded down to a slot, at least 1 and at most the last: 250 ms sets slot 2.
    if (MySound* s = find(mySoundSEArr, id)) s->_insert_vol(positionMs, vol);
}

void MySoundManager::resetSE(const std::string& id) {
    // Stops the sound as well as dropping its envelope; its next play uses the default volume.
    if (MySound* s = find(mySoundSEArr, id)) s->_reset_vol();
}

void MySoundManager::startVolBGM(const std::string& id, double vol) {
    if (MySound* s = find(mySoundBGMArr, id)) s->_start_vol(vol);
}

void MySoundManager::endVolBGM(const std::string& id, double vol) {
    if (MySound* s = find(mySoundBGMArr, id)) s->_end_vol(vol);
}

void MySoundManager::insertVolBGM(const std::string& id, int positionMs, double vol) {
    if (MySound* s = find(mySoundBGMArr, id)) s->_insert_vol(positionMs, vol);
}

void MySoundManager::resetBGM(const std::string& id) {
    if (MySound* s = find(mySoundBGMArr, id)) s->_reset_vol();
}

// --- clearing ---

void MySoundManager::clearSE(const std::string& id) {
    if (MySound* s = find(mySoundSEArr, id)) s->soundDelete();
}

void MySoundManager::clearBGM(const std::string& id) {
    MySound* s = find(mySoundBGMArr, id);
    if (!s) return;
    // Clears nowBGM too; otherwise startTune would take the id as still current and not play it.
    if (id == nowBGM) stopBGM();
    s->soundDelete();
}

void MySoundManager::clearSEAll() {
    for (auto& [id, effect] : mySoundSEArr) effect->soundDelete();
}

void MySoundManager::clearBGMAll() {
    // clearBGM removes no entries, so the loop may call it while iterating.
    for (auto& [id, tune] : mySoundBGMArr) clearBGM(id);
}
