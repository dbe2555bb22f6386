/*
 * Declares the sound ids and the class through which the game plays them. A caller passes an id as
 * text, and the class looks nothing up itself but forwards the call to the MySoundManager that its
 * constructor filled. The calls form two families, and the prefix of an id tells which one it
 * belongs to: BGM_ ids go with the BGM calls, SE_ and SELOOP_ ids with the SE calls. While the
 * object lives, the frame scripts' sounds can reach it as well.
 */
#pragma once
// The game's sound table and its one door to sound: the 156 sound ids, each registered with
// its asset, start offset, number of plays and volume, and every sound operation passed on
// to the manager. Ids are texts equal to their constants' names, because stages build some
// of them by appending a number ("SE_Cat" + 0..4, "SE_Kasuri" + 1..5).
#include <memory>
#include <string>

#include "system/MySoundManager.h"

// A forward declaration is enough, since only a pointer is held here; the .cpp includes the full
// class to reach its store.
class Main;

// The methods use sm without a check, so it must stay set for the object's whole life. To build an
// id, make a std::string first: SE_Cat + 3 is pointer arithmetic and gives "Cat", while
// std::string(SE_Cat) + "3" gives "SE_Cat3".
class SoundMaster {
public:
    // Effects (SE_), loops (SELOOP_) and tunes (BGM_).
    static constexpr const char* SE_Click = "SE_Click";
    static constexpr const char* SE_Select = "SE_Select";
    static constexpr const char* SE_Stamp = "SE_Stamp";
    static constexpr const char* SE_Item = "SE_Item";
    static constexpr const char* SE_Camera = "SE_Camera";
    // The five numbered ids share KasuriSound at VOLME_30, so the number changes the id but not
    // the asset. Counting starts at 1 and there is no "SE_Kasuri0", unlike the cat ids, which
    // start at 0.
    static constexpr const char* SE_Kasuri1 = "SE_Kasuri1";
    static constexpr const char* SE_Kasuri2 = "SE_Kasuri2";
    static constexpr const char* SE_Kasuri3 = "SE_Kasuri3";
    static constexpr const char* SE_Kasuri4 = "SE_Kasuri4";
    static constexpr const char* SE_Kasuri5 = "SE_Kasuri5";
    static constexpr const char* SE_Release = "SE_Release";
    static constexpr const char* SE_Hiscore = "SE_Hiscore";
    static constexpr const char* SE_Eat = "SE_Eat";
    static constexpr const char* SE_Shine = "SE_Shine";
    static constexpr const char* SE_Bush = "SE_Bush";
    static constexpr const char* SE_Bush2 = "SE_Bush2";
    static constexpr const char* SE_Tori = "SE_Tori";
    static constexpr const char* SE_Shine3 = "SE_Shine3";
    static constexpr const char* SE_Umbrella = "SE_Umbrella";
    static constexpr const char* SE_Kick = "SE_Kick";
    static constexpr const char* SE_Bubble = "SE_Bubble";
    static constexpr const char* SE_Buyo = "SE_Buyo";
    static constexpr const char* SE_Switch = "SE_Switch";
    static constexpr const char* SE_Rocket = "SE_Rocket";
    static constexpr const char* SE_Wing = "SE_Wing";
    static constexpr const char* SE_Niwatori1 = "SE_Niwatori1";
    static constexpr const char* SE_Niwatori2 = "SE_Niwatori2";
    // The plain name takes the place of number 1: the family goes on with SE_Water2 to SE_Water6,
    // and "SE_Water1" is not an id. SE_Water5 is registered at VOLME_80, the others at VOLME_100.
    static constexpr const char* SE_Water = "SE_Water";
    static constexpr const char* SE_Water2 = "SE_Water2";
    static constexpr const char* SE_Water3 = "SE_Water3";
    static constexpr const char* SE_Water4 = "SE_Water4";
    static constexpr const char* SE_Water5 = "SE_Water5";
    static constexpr const char* SE_Water6 = "SE_Water6";
    static constexpr const char* SE_Boke = "SE_Boke";
    static constexpr const char* SE_Bell = "SE_Bell";
    static constexpr const char* SE_Crow = "SE_Crow";
    // This family has numbers 1 to 4 and no plain "SE_Semi". Unlike the numbered cat ids, each
    // number has an asset of its own.
    static constexpr const char* SE_Semi1 = "SE_Semi1";
    static constexpr const char* SE_Semi2 = "SE_Semi2";
    static constexpr const char* SE_Semi3 = "SE_Semi3";
    static constexpr const char* SE_Semi4 = "SE_Semi4";
    static constexpr const char* SE_Musubi = "SE_Musubi";
    static constexpr const char* SE_Ware = "SE_Ware";
    static constexpr const char* SE_Suburi = "SE_Suburi";
    // There is no SE_Suburi2, so a number appended to "SE_Suburi" gives a registered id only for
    // 3.
    static constexpr const char* SE_Suburi3 = "SE_Suburi3";
    static constexpr const char* SE_Koke = "SE_Koke";
    static constexpr const char* SE_Kuwagata = "SE_Kuwagata";
    static constexpr const char* SE_Mogori = "SE_Mogori";
    static constexpr const char* SE_Sand = "SE_Sand";
    static constexpr const char* SE_Zukkoke = "SE_Zukkoke";
    static constexpr const char* SE_Throw = "SE_Throw";
    static constexpr const char* SE_Suberi = "SE_Suberi";
    // The two ids of this pair are not registered alike: closing has VOLME_150, opening VOLME_100.
    static constexpr const char* SE_TodanaClose = "SE_TodanaClose";
    static constexpr const char* SE_TodanaOpen = "SE_TodanaOpen";
    static constexpr const char* SE_Aseri = "SE_Aseri";
    static constexpr const char* SE_Kusai = "SE_Kusai";
    static constexpr const char* SE_Puyon = "SE_Puyon";
    static constexpr const char* SE_Shine2 = "SE_Shine2";
    // One of the five effects that do not start at 0. It starts at 300, as do SE_ReizoukoClose and
    // SE_ReizoukoOpen; SE_SlideDoor and SE_Drink start at 400.
    static constexpr const char* SE_Drive = "SE_Drive";
    static constexpr const char* SE_Gunya = "SE_Gunya";
    static constexpr const char* SE_Toilet = "SE_Toilet";
    static constexpr const char* SE_Knock = "SE_Knock";
    static constexpr const char* SE_Kachi = "SE_Kachi";
    static constexpr const char* SE_Incorrect = "SE_Incorrect";
    static constexpr const char* SE_Correct = "SE_Correct";
    static constexpr const char* SE_Don = "SE_Don";
    static constexpr const char* SE_Don2 = "SE_Don2";
    static constexpr const char* SE_Kansei = "SE_Kansei";
    static constexpr const char* SE_Open = "SE_Open";
    static constexpr const char* SE_Open2 = "SE_Open2";
    static constexpr const char* SE_Open3 = "SE_Open3";
    static constexpr const char* SE_Biri = "SE_Biri";
    static constexpr const char* SE_Fushigi = "SE_Fushigi";
    static constexpr const char* SE_Kyuin = "SE_Kyuin";
    static constexpr const char* SE_FusumaOpen = "SE_FusumaOpen";
    static constexpr const char* SE_FusumaClose = "SE_FusumaClose";
    static constexpr const char* SE_Horror = "SE_Horror";
    static constexpr const char* SE_Coin = "SE_Coin";
    // SE_Coin2 to SE_Coin6 are registered at VOLME_150, the plain SE_Coin at VOLME_100.
    static constexpr const char* SE_Coin2 = "SE_Coin2";
    static constexpr const char* SE_Coin3 = "SE_Coin3";
    static constexpr const char* SE_Coin4 = "SE_Coin4";
    static constexpr const char* SE_Coin5 = "SE_Coin5";
    static constexpr const char* SE_Coin6 = "SE_Coin6";
    // The bells differ in volume as well as in asset: VOLME_50 for SE_Bell, then VOLME_150,
    // VOLME_100 and VOLME_70 for numbers 2 to 4.
    static constexpr const char* SE_Bell2 = "SE_Bell2";
    static constexpr const char* SE_Bell3 = "SE_Bell3";
    static constexpr const char* SE_Bell4 = "SE_Bell4";
    static constexpr const char* SE_Metal = "SE_Metal";
    static constexpr const char* SE_Metal2 = "SE_Metal2";
    static constexpr const char* SE_Metal3 = "SE_Metal3";
    static constexpr const char* SE_Metal4 = "SE_Metal4";
    static constexpr const char* SE_Metal5 = "SE_Metal5";
    static constexpr const char* SE_Metal6 = "SE_Metal6";
    static constexpr const char* SE_Down = "SE_Down";
    static constexpr const char* SE_Chime = "SE_Chime";
    static constexpr const char* SE_Jump = "SE_Jump";
    static constexpr const char* SE_Pon = "SE_Pon";
    static constexpr const char* SE_DoorOpen = "SE_DoorOpen";
    static constexpr const char* SE_Dog = "SE_Dog";
    static constexpr const char* SE_Dog2 = "SE_Dog2";
    // An id in its own right, with the same asset and volume as SE_Cat0 to SE_Cat4, and also the
    // text those ids are built from.
    static constexpr const char* SE_Cat = "SE_Cat";
    static constexpr const char* SE_Mouse = "SE_Mouse";
    static constexpr const char* SE_Crash = "SE_Crash";
    static constexpr const char* SE_Crash2 = "SE_Crash2";
    static constexpr const char* SE_Nuno = "SE_Nuno";
    static constexpr const char* SE_Put = "SE_Put";
    static constexpr const char* SE_Fall = "SE_Fall";
    static constexpr const char* SE_Gun = "SE_Gun";
    static constexpr const char* SE_Move = "SE_Move";
    static constexpr const char* SE_Move2 = "SE_Move2";
    static constexpr const char* SE_Close = "SE_Close";
    static constexpr const char* SE_Basabasa = "SE_Basabasa";
    static constexpr const char* SE_Don3 = "SE_Don3";
    static constexpr const char* SE_Button = "SE_Button";
    static constexpr const char* SE_Boyon = "SE_Boyon";
    static constexpr const char* SE_Warp1 = "SE_Warp1";
    static constexpr const char* SE_Warp2 = "SE_Warp2";
    static constexpr const char* SE_Valve = "SE_Valve";
    static constexpr const char* SE_Kusa = "SE_Kusa";
    static constexpr const char* SE_Giko = "SE_Giko";
    static constexpr const char* SE_Grap = "SE_Grap";
    // The only number in its family, so nothing may count on from it.
    static constexpr const char* SE_Gorira1 = "SE_Gorira1";
    static constexpr const char* SE_Saru = "SE_Saru";
    static constexpr const char* SE_Step = "SE_Step";
    static constexpr const char* SE_Jungle = "SE_Jungle";
    static constexpr const char* SE_Steam = "SE_Steam";
    static constexpr const char* SE_SlideDoor = "SE_SlideDoor";
    static constexpr const char* SE_Whistle = "SE_Whistle";
    static constexpr const char* SE_Whistle2 = "SE_Whistle2";
    static constexpr const char* SE_Jan = "SE_Jan";
    static constexpr const char* SE_Question = "SE_Question";
    static constexpr const char* SE_Clear = "SE_Clear";
    static constexpr const char* SE_Sleep = "SE_Sleep";
    static constexpr const char* SE_ReizoukoClose = "SE_ReizoukoClose";
    static constexpr const char* SE_ReizoukoOpen = "SE_ReizoukoOpen";
    static constexpr const char* SE_Drink = "SE_Drink";
    static constexpr const char* SE_Fukidashi = "SE_Fukidashi";
    static constexpr const char* SE_Keihou = "SE_Keihou";
    static constexpr const char* SE_Scan = "SE_Scan";
    static constexpr const char* SE_GlassBreak = "SE_GlassBreak";
    static constexpr const char* SE_GlassBreak2 = "SE_GlassBreak2";
    // These five share CatSound at VOLME_70. What the number gives is a separate id, so that
    // playSE() and stopSE() can name one of them without naming the others.
    static constexpr const char* SE_Cat0 = "SE_Cat0";
    static constexpr const char* SE_Cat1 = "SE_Cat1";
    static constexpr const char* SE_Cat2 = "SE_Cat2";
    static constexpr const char* SE_Cat3 = "SE_Cat3";
    static constexpr const char* SE_Cat4 = "SE_Cat4";

    // The SELOOP_ ids are registered with 30000 plays instead of 1, so a caller that starts one is
    // expected to end it with stopSE() or stopSEAll().
    static constexpr const char* SELOOP_Rain = "SELOOP_Rain";
    static constexpr const char* SELOOP_Mecha1 = "SELOOP_Mecha1";
    static constexpr const char* SELOOP_Jinari = "SELOOP_Jinari";
    static constexpr const char* SELOOP_Jinglebell = "SELOOP_Jinglebell";
    // Uses the same asset and the same start offset of 200 as SELOOP_Jinglebell, but VOLME_20
    // instead of VOLME_70.
    static constexpr const char* SELOOP_Jinglebell2 = "SELOOP_Jinglebell2";
    static constexpr const char* SELOOP_Kurodenwa = "SELOOP_Kurodenwa";
    static constexpr const char* SELOOP_Yakiniku = "SELOOP_Yakiniku";
    static constexpr const char* SELOOP_Fire = "SELOOP_Fire";
    static constexpr const char* SELOOP_Yosedaiko = "SELOOP_Yosedaiko";
    static constexpr const char* SELOOP_Heri = "SELOOP_Heri";

    // The BGM_ ids are the only ones registered through addBGM(). Their instances are not made
    // during construction, so the first play of each has that work to do.
    static constexpr const char* BGM_Main1 = "BGM_Main1";
    static constexpr const char* BGM_Main2 = "BGM_Main2";

    // The numbered cat cries "SE_Cat0" to "SE_Cat4".
    static constexpr int SE_CAT_NO_MIN = 0;
    // Inclusive, so the range holds 4 - 0 + 1 = 5 ids. Raising it needs a new constant and a new
    // row in registerSounds() too, or a number drawn from the range could build an id that was
    // never registered.
    static constexpr int SE_CAT_NO_MAX = 4;

    // Registers every id and sets the mute flags from the stored sound-off flag.
    explicit SoundMaster(Main* main);
    // Removes the script sound hook, which holds a pointer to this object.
    ~SoundMaster();
    // A copy would not be the object the script hook points at, and sm cannot be copied anyway.
    // Declaring these as deleted also keeps the compiler from adding move operations.
    SoundMaster(const SoundMaster&) = delete;
    SoundMaster& operator=(const SoundMaster&) = delete;

    void clearBGMAll();
    void clearSEAll();
    void clearBGM(const std::string& id);
    void clearSE(const std::string& id);
    void playBGM(const std::string& id);
    // The fade length is in milliseconds, one second unless the caller says otherwise;
    // stopFadeBGM() has the same default.
    void playFadeBGM(const std::string& id, int durationMs = 1000);
    void stopBGM();
    void stopFadeBGM(int durationMs = 1000);
    void chudanBGM();
    void rePlayBGM();
    void volOffBGM();
    void volOnBGM();
    void resetBGM(const std::string& id);
    // Takes SELOOP_ ids as well as SE_ ids; which of the two was given decides whether the sound
    // plays once or repeats.
    void playSE(const std::string& id);
    void stopSE(const std::string& id);
    void stopSEAll();
    void chudanSEAll();
    void rePlaySEAll();
    // Acts on the SE side only, so silencing the game takes volOffBGM() as well, as the
    // constructor does when the stored flag is set.
    void volOffSE();
    void volOnSE();
    void resetSE(const std::string& id);

    // Not owned and never deleted here. It may be null, which storedSoundOff() allows for.
    Main* main;
    // Owned, and created before the constructor body runs, because registerSounds() fills it
    // there.
    std::unique_ptr<MySoundManager> sm;

private:
    // Called once, from the constructor, before any sound can be asked for.
    void registerSounds();
    // The app store's "soundNg": 1 is sound off; missing or unreadable is sound on.
    bool storedSoundOff() const;
};
