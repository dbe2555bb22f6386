/*
 * Fills a MySoundManager with the game's sounds and then forwards each sound call to it unchanged.
 * The constructor fixes the order: registration first, then the hook that lets frame scripts start
 * and stop sounds by id, then the mute flags taken from the app store. Effects and loops go to the
 * manager through addSE() and tunes through addBGM(), so an id has to be used with the calls of
 * its own side. The destructor takes the hook back before the manager is destroyed.
 */
#include "lib/SoundMaster.h"

#include "system/MySqlLite.h"

#include "app/Main.h"
#include "display/ScriptSound.h"

namespace {

// Effects play once; loops and tunes repeat until they are stopped.
constexpr int EFFECT_PLAYS = 1;
// A large finite count stands for endless repeating: at one second per play, 30000 plays last
// about 8.3 hours.
constexpr int REPEATED_PLAYS = 30000;

// One row of the tables in registerSounds(), filled by position. startTime and vol are both
// double, so a row with the two swapped would still compile: in {SE_Drive, "DriveSound", 300,
// M::VOLME_200} the offset must stay before the volume.
struct Registration {
    // Points at one of the header's id constants; the literal has static storage, so it outlives
    // the local tables.
    const char* id;
    // The asset is named as text, so a misspelt name compiles without complaint. Several rows may
    // name the same asset under different ids.
    const char* soundClass;
    // 0 except where a row gives an offset, for example 300 for SE_Drive and 85 for BGM_Main2.
    double startTime;
    // One of the manager's VOLME_ constants. It belongs to the id and not to the asset:
    // SELOOP_Jinglebell and SELOOP_Jinglebell2 both name JinglebellSound, at VOLME_70 and
    // VOLME_20.
    double vol;
};

}  // namespace

// When this returns, the ids are registered, script sounds are routed here and the mute flags are
// set. main may be null: storedSoundOff() then answers false and the sound starts on. The hook
// captures this, so the object must stay at one address while the hook is installed.
SoundMaster::SoundMaster(Main* main) : main(main), sm(std::make_unique<MySoundManager>()) {
    // Comes before the hook is installed, so that a script op arriving through it finds its id
    // already registered.
    registerSounds();
    // The frame scripts' sound ops play through the sound player built last.
    rt::ScriptSound::install(this, [this](const std::string& id, bool play) { play ? playSE(id) : stopSE(id); });
    // Nothing plays yet: this only sets the mute flags that every later play follows.
    if (storedSoundOff()) {
        // The manager is told about music and effects separately, but the one stored flag sets
        // both the same way here.
        sm->volOffBGM();
        sm->volOffSE();
    } else {
        sm->volOnBGM();
        sm->volOnSE();
    }
}

// The body runs while sm is still alive, because members are destroyed after it. this is the same
// owner that was given to install(); without this call the stored lambda would be left holding a
// dangling pointer.
SoundMaster::~SoundMaster() { rt::ScriptSound::uninstall(this); }

// Builds three local tables and feeds them to the manager row by row. To add a sound, declare its
// id in the header and put a row in the table that fits how it should play; an id without a row is
// never handed to the manager. The play count is not part of a row, since the table it stands in
// decides that.
void SoundMaster::registerSounds() {
    using M = MySoundManager;
    // The asset is the id's text after its first underscore plus "Sound", except for the
    // ids that share one: KasuriSound, CatSound and JinglebellSound.
    const Registration effects[] = {
        {SE_Click, "ClickSound", 0, M::VOLME_50},
        {SE_Select, "SelectSound", 0, M::VOLME_50},
        {SE_Stamp, "StampSound", 0, M::VOLME_250},
        {SE_Item, "ItemSound", 0, M::VOLME_150},
        {SE_Camera, "CameraSound", 0, M::VOLME_100},
        {SE_Kasuri1, "KasuriSound", 0, M::VOLME_30},
        {SE_Kasuri2, "KasuriSound", 0, M::VOLME_30},
        {SE_Kasuri3, "KasuriSound", 0, M::VOLME_30},
        {SE_Kasuri4, "KasuriSound", 0, M::VOLME_30},
        {SE_Kasuri5, "KasuriSound", 0, M::VOLME_30},
        {SE_Release, "ReleaseSound", 0, M::VOLME_200},
        {SE_Hiscore, "HiscoreSound", 0, M::VOLME_100},
        {SE_Eat, "EatSound", 0, M::VOLME_100},
        {SE_Shine, "ShineSound", 0, M::VOLME_100},
        {SE_Bush, "BushSound", 0, M::VOLME_100},
        {SE_Bush2, "Bush2Sound", 0, M::VOLME_100},
        {SE_Tori, "ToriSound", 0, M::VOLME_50},
        {SE_Shine3, "Shine3Sound", 0, M::VOLME_70},
        {SE_Umbrella, "UmbrellaSound", 0, M::VOLME_100},
        {SE_Kick, "KickSound", 0, M::VOLME_100},
        {SE_Bubble, "BubbleSound", 0, M::VOLME_100},
        {SE_Buyo, "BuyoSound", 0, M::VOLME_100},
        {SE_Switch, "SwitchSound", 0, M::VOLME_100},
        {SE_Rocket, "RocketSound", 0, M::VOLME_100},
        {SE_Wing, "WingSound", 0, M::VOLME_100},
        {SE_Niwatori1, "Niwatori1Sound", 0, M::VOLME_100},
        {SE_Niwatori2, "Niwatori2Sound", 0, M::VOLME_100},
        {SE_Water, "WaterSound", 0, M::VOLME_100},
        {SE_Water2, "Water2Sound", 0, M::VOLME_100},
        {SE_Water3, "Water3Sound", 0, M::VOLME_100},
        {SE_Water4, "Water4Sound", 0, M::VOLME_100},
        {SE_Water5, "Water5Sound", 0, M::VOLME_80},
        {SE_Water6, "Water6Sound", 0, M::VOLME_100},
        {SE_Boke, "BokeSound", 0, M::VOLME_100},
        {SE_Bell, "BellSound", 0, M::VOLME_50},
        {SE_Crow, "CrowSound", 0, M::VOLME_70},
        {SE_Semi1, "Semi1Sound", 0, M::VOLME_100},
        {SE_Semi2, "Semi2Sound", 0, M::VOLME_100},
        {SE_Semi3, "Semi3Sound", 0, M::VOLME_100},
        {SE_Semi4, "Semi4Sound", 0, M::VOLME_100},
        {SE_Musubi, "MusubiSound", 0, M::VOLME_100},
        {SE_Ware, "WareSound", 0, M::VOLME_150},
        {SE_Suburi, "SuburiSound", 0, M::VOLME_150},
        {SE_Suburi3, "Suburi3Sound", 0, M::VOLME_150},
        {SE_Koke, "KokeSound", 0, M::VOLME_100},
        {SE_Kuwagata, "KuwagataSound", 0, M::VOLME_100},
        {SE_Mogori, "MogoriSound", 0, M::VOLME_100},
        {SE_Sand, "SandSound", 0, M::VOLME_100},
        {SE_Zukkoke, "ZukkokeSound", 0, M::VOLME_100},
        {SE_Throw, "ThrowSound", 0, M::VOLME_50},
        {SE_Suberi, "SuberiSound", 0, M::VOLME_100},
        {SE_TodanaClose, "TodanaCloseSound", 0, M::VOLME_150},
        {SE_TodanaOpen, "TodanaOpenSound", 0, M::VOLME_100},
        {SE_Aseri, "AseriSound", 0, M::VOLME_100},
        {SE_Kusai, "KusaiSound", 0, M::VOLME_100},
        {SE_Puyon, "PuyonSound", 0, M::VOLME_100},
        {SE_Shine2, "Shine2Sound", 0, M::VOLME_50},
        {SE_Drive, "DriveSound", 300, M::VOLME_200},
        {SE_Gunya, "GunyaSound", 0, M::VOLME_70},
        {SE_Toilet, "ToiletSound", 0, M::VOLME_100},
        {SE_Knock, "KnockSound", 0, M::VOLME_100},
        {SE_Kachi, "KachiSound", 0, M::VOLME_100},
        {SE_Incorrect, "IncorrectSound", 0, M::VOLME_150},
        {SE_Correct, "CorrectSound", 0, M::VOLME_100},
        {SE_Don, "DonSound", 0, M::VOLME_100},
        {SE_Don2, "Don2Sound", 0, M::VOLME_100},
        {SE_Kansei, "KanseiSound", 0, M::VOLME_70},
        {SE_Open, "OpenSound", 0, M::VOLME_100},
        {SE_Open2, "Open2Sound", 0, M::VOLME_200},
        {SE_Open3, "Open3Sound", 0, M::VOLME_100},
        {SE_Biri, "BiriSound", 0, M::VOLME_200},
        {SE_Fushigi, "FushigiSound", 0, M::VOLME_100},
        {SE_Kyuin, "KyuinSound", 0, M::VOLME_100},
        {SE_FusumaOpen, "FusumaOpenSound", 0, M::VOLME_100},
        {SE_FusumaClose, "FusumaCloseSound", 0, M::VOLME_100},
        {SE_Horror, "HorrorSound", 0, M::VOLME_70},
        {SE_Coin, "CoinSound", 0, M::VOLME_100},
        {SE_Coin2, "Coin2Sound", 0, M::VOLME_150},
        {SE_Coin3, "Coin3Sound", 0, M::VOLME_150},
        {SE_Coin4, "Coin4Sound", 0, M::VOLME_150},
        {SE_Coin5, "Coin5Sound", 0, M::VOLME_150},
        {SE_Coin6, "Coin6Sound", 0, M::VOLME_150},
        {SE_Bell2, "Bell2Sound", 0, M::VOLME_150},
        {SE_Bell3, "Bell3Sound", 0, M::VOLME_100},
        {SE_Bell4, "Bell4Sound", 0, M::VOLME_70},
        {SE_Metal, "MetalSound", 0, M::VOLME_100},
        {SE_Metal2, "Metal2Sound", 0, M::VOLME_100},
        {SE_Metal3, "Metal3Sound", 0, M::VOLME_100},
        {SE_Metal4, "Metal4Sound", 0, M::VOLME_100},
        {SE_Metal5, "Metal5Sound", 0, M::VOLME_100},
        {SE_Metal6, "Metal6Sound", 0, M::VOLME_100},
        {SE_Down, "DownSound", 0, M::VOLME_100},
        {SE_Chime, "ChimeSound", 0, M::VOLME_100},
        {SE_Jump, "JumpSound", 0, M::VOLME_70},
        {SE_Pon, "PonSound", 0, M::VOLME_70},
        {SE_DoorOpen, "DoorOpenSound", 0, M::VOLME_100},
        {SE_Dog, "DogSound", 0, M::VOLME_70},
        {SE_Dog2, "Dog2Sound", 0, M::VOLME_70},
        {SE_Cat, "CatSound", 0, M::VOLME_70},
        {SE_Mouse, "MouseSound", 0, M::VOLME_50},
        {SE_Crash, "CrashSound", 0, M::VOLME_70},
        {SE_Crash2, "Crash2Sound", 0, M::VOLME_70},
        {SE_Nuno, "NunoSound", 0, M::VOLME_100},
        {SE_Put, "PutSound", 0, M::VOLME_100},
        {SE_Fall, "FallSound", 0, M::VOLME_30},
        {SE_Gun, "GunSound", 0, M::VOLME_100},
        {SE_Move, "MoveSound", 0, M::VOLME_100},
        {SE_Move2, "Move2Sound", 0, M::VOLME_100},
        {SE_Close, "CloseSound", 0, M::VOLME_100},
        {SE_Basabasa, "BasabasaSound", 0, M::VOLME_150},
        {SE_Don3, "Don3Sound", 0, M::VOLME_100},
        {SE_Button, "ButtonSound", 0, M::VOLME_200},
        {SE_Boyon, "BoyonSound", 0, M::VOLME_100},
        {SE_Warp1, "Warp1Sound", 0, M::VOLME_100},
        {SE_Warp2, "Warp2Sound", 0, M::VOLME_100},
        {SE_Valve, "ValveSound", 0, M::VOLME_100},
        {SE_Kusa, "KusaSound", 0, M::VOLME_200},
        {SE_Giko, "GikoSound", 0, M::VOLME_100},
        {SE_Grap, "GrapSound", 0, M::VOLME_100},
        {SE_Gorira1, "Gorira1Sound", 0, M::VOLME_150},
        {SE_Saru, "SaruSound", 0, M::VOLME_150},
        {SE_Step, "StepSound", 0, M::VOLME_150},
        {SE_Jungle, "JungleSound", 0, M::VOLME_100},
        {SE_Steam, "SteamSound", 0, M::VOLME_70},
        {SE_SlideDoor, "SlideDoorSound", 400, M::VOLME_200},
        {SE_Whistle, "WhistleSound", 0, M::VOLME_120},
        {SE_Whistle2, "Whistle2Sound", 0, M::VOLME_120},
        {SE_Jan, "JanSound", 0, M::VOLME_70},
        {SE_Question, "QuestionSound", 0, M::VOLME_70},
        {SE_Clear, "ClearSound", 0, M::VOLME_100},
        {SE_Sleep, "SleepSound", 0, M::VOLME_100},
        {SE_ReizoukoClose, "ReizoukoCloseSound", 300, M::VOLME_250},
        {SE_ReizoukoOpen, "ReizoukoOpenSound", 300, M::VOLME_250},
        {SE_Drink, "DrinkSound", 400, M::VOLME_100},
        {SE_Fukidashi, "FukidashiSound", 0, M::VOLME_100},
        {SE_Keihou, "KeihouSound", 0, M::VOLME_100},
        {SE_Scan, "ScanSound", 0, M::VOLME_100},
        {SE_GlassBreak, "GlassBreakSound", 0, M::VOLME_100},
        {SE_GlassBreak2, "GlassBreak2Sound", 0, M::VOLME_100},
        {SE_Cat0, "CatSound", 0, M::VOLME_70},
        {SE_Cat1, "CatSound", 0, M::VOLME_70},
        {SE_Cat2, "CatSound", 0, M::VOLME_70},
        {SE_Cat3, "CatSound", 0, M::VOLME_70},
        {SE_Cat4, "CatSound", 0, M::VOLME_70},
    };
    // These are added with addSE() like the effects, so playSE() and stopSE() are the calls that
    // take their ids, and volOffSE(), not volOffBGM(), is the mute call on their side.
    const Registration loops[] = {
        {SELOOP_Rain, "RainSound", 0, M::VOLME_100},
        {SELOOP_Mecha1, "Mecha1Sound", 100, M::VOLME_50},
        {SELOOP_Jinari, "JinariSound", 100, M::VOLME_120},
        {SELOOP_Jinglebell, "JinglebellSound", 200, M::VOLME_70},
        {SELOOP_Jinglebell2, "JinglebellSound", 200, M::VOLME_20},
        {SELOOP_Kurodenwa, "KurodenwaSound", 0, M::VOLME_70},
        {SELOOP_Yakiniku, "YakinikuSound", 100, M::VOLME_50},
        {SELOOP_Fire, "FireSound", 500, M::VOLME_50},
        {SELOOP_Yosedaiko, "YosedaikoSound", 0, M::VOLME_70},
        {SELOOP_Heri, "HeriSound", 100, M::VOLME_100},
    };
    // Only these rows go to addBGM(), so theirs are the ids meant for playBGM(), playFadeBGM(),
    // clearBGM() and resetBGM().
    const Registration tunes[] = {
        {BGM_Main1, "Main1Sound", 30, M::VOLME_100},
        {BGM_Main2, "Main2Sound", 85, M::VOLME_70},
    };
    // Effects and loops make their asset instances now; the tunes at their first play.
    for (const auto& r : effects) sm->addSE(r.id, r.soundClass, r.startTime, EFFECT_PLAYS, r.vol, true);
    // Differs from the effects line above only in the play count, 30000 instead of 1.
    for (const auto& r : loops) sm->addSE(r.id, r.soundClass, r.startTime, REPEATED_PLAYS, r.vol, true);
    for (const auto& r : tunes) sm->addBGM(r.id, r.soundClass, r.startTime, REPEATED_PLAYS, r.vol, false);
}

// Reads the store on each call and keeps no copy. Only exactly 1 means off: a stored "1" gives
// true, while 0, 2 or a missing key gives false.
bool SoundMaster::storedSoundOff() const {
    // Without a Main or its store there is no setting to read, so the sound counts as on. main has
    // to be tested first, because main->so is reached through it.
    if (!main || !main->so) return false;
    // Stored values come back as text after a restart; a missing key counts as 0.
    return main->so->data.get("soundNg").toInt() == 1;
}

// From here on each method hands its arguments to the manager as they are. None of them checks the
// id or keeps state, so what happens with an unregistered id is decided by the manager alone.
void SoundMaster::clearBGMAll() { sm->clearBGMAll(); }
void SoundMaster::clearSEAll() { sm->clearSEAll(); }
void SoundMaster::clearBGM(const std::string& id) { sm->clearBGM(id); }
void SoundMaster::clearSE(const std::string& id) { sm->clearSE(id); }
void SoundMaster::playBGM(const std::string& id) { sm->playBGM(id); }
void SoundMaster::playFadeBGM(const std::string& id, int durationMs) { sm->playFadeBGM(id, durationMs); }
void SoundMaster::stopBGM() { sm->stopBGM(); }
void SoundMaster::stopFadeBGM(int durationMs) { sm->stopFadeBGM(durationMs); }
void SoundMaster::chudanBGM() { sm->chudanBGM(); }
void SoundMaster::rePlayBGM() { sm->rePlayBGM(); }
// The four mute calls do not write "soundNg" to the store. A caller that wants the choice to hold
// for the next SoundMaster has to store it as well.
void SoundMaster::volOffBGM() { sm->volOffBGM(); }
void SoundMaster::volOnBGM() { sm->volOnBGM(); }
void SoundMaster::resetBGM(const std::string& id) { sm->resetBGM(id); }
// Script sounds come through here too: the hook from the constructor calls this when play is true
// and stopSE() when it is false, so they take the same path as sounds started by game code.
void SoundMaster::playSE(const std::string& id) { sm->playSE(id); }
void SoundMaster::stopSE(const std::string& id) { sm->stopSE(id); }
void SoundMaster::stopSEAll() { sm->stopSEAll(); }
void SoundMaster::chudanSEAll() { sm->chudanSEAll(); }
void SoundMaster::rePlaySEAll() { sm->rePlaySEAll(); }
void SoundMaster::volOffSE() { sm->volOffSE(); }
void SoundMaster::volOnSE() { sm->volOnSE(); }
void SoundMaster::resetSE(const std::string& id) { sm->resetSE(id); }
