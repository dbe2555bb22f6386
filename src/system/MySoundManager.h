#pragma once
// Every sound of the game in two tables keyed by id: the effects (loops included) and the
// tunes, of which at most one is current. Mutes tunes and effects apart, and on every frame
// steps the sounds that fade or follow a varying envelope.
#include <map>
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "events/Event.h"
#include "system/MySound.h"

class MySoundManager {
public:
    // Default volumes, the gain in hundredths in the name.
    static constexpr double VOLME_0 = 0.0;
    static constexpr double VOLME_10 = 0.1;
    static constexpr double VOLME_20 = 0.2;
    static constexpr double VOLME_30 = 0.3;
    static constexpr double VOLME_40 = 0.4;
    static constexpr double VOLME_50 = 0.5;
    static constexpr double VOLME_60 = 0.6;
    static constexpr double VOLME_70 = 0.7;
    static constexpr double VOLME_80 = 0.8;
    static constexpr double VOLME_90 = 0.9;
    static constexpr double VOLME_100 = 1.0;
    static constexpr double VOLME_110 = 1.1;
    static constexpr double VOLME_120 = 1.2;
    static constexpr double VOLME_130 = 1.3;
    static constexpr double VOLME_140 = 1.4;
    static constexpr double VOLME_150 = 1.5;
    static constexpr double VOLME_160 = 1.6;
    static constexpr double VOLME_170 = 1.7;
    static constexpr double VOLME_180 = 1.8;
    static constexpr double VOLME_190 = 1.9;
    static constexpr double VOLME_200 = 2.0;
    static constexpr double VOLME_210 = 2.1;
    static constexpr double VOLME_220 = 2.2;
    static constexpr double VOLME_230 = 2.3;
    static constexpr double VOLME_240 = 2.4;
    static constexpr double VOLME_250 = 2.5;

    static constexpr double MAX_VOLUME = VOLME_250;

    MySoundManager();
    ~MySoundManager();
    MySoundManager(const MySoundManager&) = delete;
    MySoundManager& operator=(const MySoundManager&) = delete;

    void sound_loop(rt::Event& event);

    // An empty id or one already held is ignored (the first registration stays).
    void addSE(const std::string& id, const std::string& soundClass, double startTime, int loops, double vol,
               bool preload = false);
    void addBGM(const std::string& id, const std::string& soundClass, double startTime, int loops, double vol,
                bool preload = false);

    void playBGM(const std::string& id);
    void playFadeBGM(const std::string& id, int durationMs);
    void stopBGM();
    void stopFadeBGM(int durationMs);
    void chudanBGM();
    void rePlayBGM();

    void playSE(const std::string& id);
    void stopSE(const std::string& id);
    void stopSEAll();
    void chudanSEAll();
    void rePlaySEAll();

    void volOffBGM();
    void volOffSE();
    void volOnBGM();
    void volOnSE();

    void startVolSE(const std::string& id, double vol);
    void endVolSE(const std::string& id, double vol);
    void insertVolSE(const std::string& id, int positionMs, double vol);
    void resetSE(const std::string& id);
    void startVolBGM(const std::string& id, double vol);
    void endVolBGM(const std::string& id, double vol);
    void insertVolBGM(const std::string& id, int positionMs, double vol);
    void resetBGM(const std::string& id);

    void clearSE(const std::string& id);
    void clearBGM(const std::string& id);
    void clearSEAll();
    void clearBGMAll();

    // A fade-out has taken its last step: the tune stops and no tune is current.
    void fadeOutEnded(MySound& sound);

    using SoundTable = std::map<std::string, std::unique_ptr<MySound>>;

    std::string nowBGM;
    SoundTable mySoundSEArr;
    SoundTable mySoundBGMArr;

private:
    void add(SoundTable& table, const std::string& id, const std::string& soundClass, double startTime, int loops,
             double vol, bool preload);
    // The sound of an id, or null for an id that is not registered (every such call does nothing).
    static MySound* find(const SoundTable& table, const std::string& id);
    MySound* currentTune() const;
    void startTune(const std::string& id, int fadeInMs);
    static void mute(SoundTable& table);
    static void unmute(SoundTable& table);

    // Never shown: it only brings the frame event.
    std::shared_ptr<rt::Sprite> frameSource_;
};
