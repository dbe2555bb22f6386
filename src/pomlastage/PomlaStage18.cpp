/*
 * Runs a stage in which two rubbish bags, a rope, a bell and a fishbone lead to one clear or two
 * game overs. Taps and the bone's drop change a state through its setter, which hides that group's
 * clips and shows or plays the one for the new state; scripts in the clips then call back into the
 * stage and move it on, so no step is timed here. The bell asks only where the dog is: still
 * behind the wall, it comes for the hero; gone, the neighbour comes and the stage clears. The
 * bone, taken from bag 1 and dropped for the cat, is what sends the dog away beforehand. An ending
 * is decided with toClear or toGameOver when its scene starts and finished with clear or gameover
 * when its last clip reports back.
 */
#include "pomlastage/PomlaStage18.h"

#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace {
// Nothing else in this file uses the object; it exists so that the stage is registered under
// CLASS_NAME during static initialisation.
const RegisterStage<PomlaStage18> registration(PomlaStage18::CLASS_NAME);
}  // namespace

PomlaStage18::PomlaStage18(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 1) {
    // The strings are the names by which the clips call the stage, so renaming a method must leave
    // its string alone. The chain of scenes goes on only through these calls.
    hostScripts(this, {
        {"call_EndCatToujou", &PomlaStage18::call_EndCatToujou},
        {"catGetSakanahone", &PomlaStage18::catGetSakanahone},
        {"dog_oikakeToCat", &PomlaStage18::dog_oikakeToCat},
        {"call_endDogToujou", &PomlaStage18::call_endDogToujou},
        {"call_endDogDasshutsu", &PomlaStage18::call_endDogDasshutsu},
        {"call_endDogToujouToCat", &PomlaStage18::call_endDogToujouToCat},
        {"call_endDogDasshutsuToCat", &PomlaStage18::call_endDogDasshutsuToCat},
        {"call_EndDogOikakeCat", &PomlaStage18::call_EndDogOikakeCat},
        {"call_EndShPingPong", &PomlaStage18::call_EndShPingPong},
        {"call_EndShNigeru", &PomlaStage18::call_EndShNigeru},
        {"call_EndSmell", &PomlaStage18::call_EndSmell},
        {"call_EndShSmell", &PomlaStage18::call_EndShSmell},
        {"call_EndRinjinToujou", &PomlaStage18::call_EndRinjinToujou},
        {"call_EndRinjinDoor", &PomlaStage18::call_EndRinjinDoor},
        {"sh_watasu", &PomlaStage18::sh_watasu},
        {"call_EndShWatasu", &PomlaStage18::call_EndShWatasu},
    });
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sh_pingpong_mc = need(self, "sh_pingpong_mc");
    sh_nigeru_mc = need(self, "sh_nigeru_mc");
    sh_smell_mc = need(self, "sh_smell_mc");
    sh_watasu_mc = need(self, "sh_watasu_mc");
    dog_hei_mc = need(self, "dog_hei_mc");
    dog_toujou_hazure_mc = need(self, "dog_toujou_hazure_mc");
    dog_toujou_dasshutsu_mc = need(self, "dog_toujou_dasshutsu_mc");
    dog_toujou_hazure_cat_mc = need(self, "dog_toujou_hazure_cat_mc");
    dog_toujou_dasshutsu_cat_mc = need(self, "dog_toujou_dasshutsu_cat_mc");
    dog_oikake_mc = need(self, "dog_oikake_mc");
    dog_oikake2_mc = need(self, "dog_oikake2_mc");
    dog_oikakecat_mc = need(self, "dog_oikakecat_mc");
    dog_oikakecat2_mc = need(self, "dog_oikakecat2_mc");
    lope_mc = need(self, "lope_mc");
    cat_toujou_mc = need(self, "cat_toujou_mc");
    cat_dash_mc = need(self, "cat_dash_mc");
    sakanahone_mc = need(self, "sakanahone_mc");
    itemUse_area = need(self, "itemUse_area");
    gomibukuro1_mc = need(self, "gomibukuro1_mc");
    gomibukuro2_mc = need(self, "gomibukuro2_mc");
    smell_mc = need(self, "smell_mc");
    yobirin_mc = need(self, "yobirin_mc");
    door_mc = need(self, "door_mc");
    rinjin_door_mc = need(self, "rinjin_door_mc");
    rinjin_mc = need(self, "rinjin_mc");
    display_area = need(self, "display_area");
    // The result is dropped on purpose: this only asks for the cat's inner clip early, and
    // setCatStat looks it up again by name when the cat appears.
    need(*cat_toujou_mc, "_in");
    needItem(ITEM_SAKANAHONE);
    // The stench, the dog's chase of the hero; the clear.
    setDecisionCards({{1}, {2}}, {{0}});
}

// ---- Start, the stage loop and drops

void PomlaStage18::_start() {
    scene->setItemCtrl();
    addTap(*gomibukuro1_mc, [this](rt::MouseEvent& e) { _gomibukuro1_mc(e); });
    addTap(*gomibukuro2_mc, [this](rt::MouseEvent& e) { _gomibukuro2_mc(e); });
    addTap(*yobirin_mc, [this](rt::MouseEvent& e) { _yobirin_mc(e); });
    addTap(*lope_mc, [this](rt::MouseEvent& e) { _lope_mc(e); });
    // The bags, the door and the rope show their first frames as placed.
    setShStat(SH_STAT_DEFAULT);
    // Each of these setters hides its whole group before it shows anything, so the opening picture
    // does not depend on which of those clips were placed visible.
    setRinjinStat(RINJIN_STAT_NONE);
    setDogStat(DOG_STAT_HEI);
    setCatStat(CAT_STAT_NONE);
    setSakanahoneStat(SAKANAHONE_STAT_NONE);
}

// Every timing of the stage comes from its clips.
void PomlaStage18::play_loop(rt::Event&) {}

// Returns true only when the drop is accepted. After the bell is pressed no drop counts, since the
// ending then depends on the dog's state alone.
bool PomlaStage18::useItem(int no, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p || yobirinTapFlg) return false;
    // The bone works once: the first drop moves its state from NONE to YANE and later to CAT, and
    // nothing sets it back after the start.
    if (no == itemNo(ITEM_SAKANAHONE) && hits(*itemUse_area, *p) && sakanahoneStat == SAKANAHONE_STAT_NONE) {
        setSakanahoneStat(SAKANAHONE_STAT_YANE);
        setCatStat(CAT_STAT_TOUJOU);
        // From here tapsBlocked holds until the dog is gone. Without it, the bell pressed during
        // the cat's scene would still find DOG_STAT_HEI and send the dog at the hero.
        sakanahoneUseFlg = true;
        playSE(SoundMaster::SE_Cat);
        return true;
    }
    return false;
}

// ---- Taps

bool PomlaStage18::tapsBlocked() const { return yobirinTapFlg || (sakanahoneUseFlg && dogStat != DOG_STAT_GONE); }

// Successive taps on bag 1 open it on the bone, take the bone, close the bag, then open it empty.
// Taking the bone leaves the state at OPENED, which is why the tap after it closes the bag.
void PomlaStage18::_gomibukuro1_mc(rt::MouseEvent&) {
    if (tapsBlocked()) return;
    if (gomibukuro1Stat == GOMIBUKURO1_STAT_CLOSED) {
        setGomibukuro1Stat(GOMIBUKURO1_STAT_OPENED);
    } else if (sakanahoneGetFlg) {
        setGomibukuro1Stat(GOMIBUKURO1_STAT_CLOSED);
    } else if (pickUp(ITEM_SAKANAHONE, sakanahoneGetFlg, nullptr)) {
        // Only the frame changes here. If pickUp returns false, the bone stays in the picture and
        // the next tap tries again.
        gomibukuro1_mc->gotoAndStop("FRAME_OPENED");
    }
}

void PomlaStage18::_gomibukuro2_mc(rt::MouseEvent&) {
    if (tapsBlocked()) return;
    if (gomibukuro2Stat == GOMIBUKURO2_STAT_CLOSED) setGomibukuro2Stat(GOMIBUKURO2_STAT_OPENED);
}

void PomlaStage18::_yobirin_mc(rt::MouseEvent&) {
    if (tapsBlocked()) return;
    // Never cleared in this file, so the first press of the bell ends all taps and drops for the
    // rest of the stage. It is set before the ringing clip starts, so a second tap cannot restart
    // that clip.
    yobirinTapFlg = true;
    setShStat(SH_STAT_PINGPONG);
    if (scene->itemCtrl) scene->itemCtrl->_close();
}

void PomlaStage18::_lope_mc(rt::MouseEvent&) {
    // A tied rope is no way to untie: only HAZURE reacts, and the states the rope takes once the
    // dog is out, NONE and DASSHUTSU, ignore taps too.
    if (tapsBlocked()) return;
    if (lopeStat == LOPE_STAT_HAZURE) setLopeStat(LOPE_STAT_MUSUBI);
}

// ---- The bell

// The tap guard keeps the bell from being pressed while the dog is out; what it rings for
// is the dog behind the wall or, with the dog gone, the neighbour.
void PomlaStage18::call_EndShPingPong() {
    if (dogStat == DOG_STAT_HEI) {
        startToujouDog();
    } else if (dogStat == DOG_STAT_GONE) {
        // The clear is settled before the neighbour appears; his scene only plays it out, and
        // clear() follows in call_EndShWatasu.
        toClear(0);
        startToujouRinjin();
    }
}

void PomlaStage18::startToujouDog() {
    setDogStat(DOG_STAT_TOUJOU);
    setShStat(SH_STAT_OBIE);
}

void PomlaStage18::startToujouRinjin() {
    setDoorStat(DOOR_STAT_OPENED);
    setRinjinStat(RINJIN_STAT_DOOR);
    playSE(SoundMaster::SE_DoorOpen);
}

// ---- The cat and the dog

void PomlaStage18::call_EndCatToujou() { setCatStat(CAT_STAT_DASH); }

void PomlaStage18::catGetSakanahone() { setSakanahoneStat(SAKANAHONE_STAT_CAT); }

void PomlaStage18::dog_oikakeToCat() {
    // Must come before setDogStat, because showDogToujou reads the flag at once to choose between
    // the clips toward the cat and those toward the hero. It stays set, so the chase that follows
    // is also the cat's and decides no game over.
    dogToCatFlg = true;
    setDogStat(DOG_STAT_TOUJOU);
}

// GONE lifts the block on taps and makes the bell call the neighbour instead of the dog.
void PomlaStage18::call_EndDogOikakeCat() { setDogStat(DOG_STAT_GONE); }

// DOG_STAT_HEI and DOG_STAT_GONE both leave all nine clips hidden; only dogStat tells them apart,
// and the bell relies on that difference.
void PomlaStage18::setDogStat(int s) {
    hideClips({dog_hei_mc, dog_toujou_hazure_mc, dog_toujou_dasshutsu_mc, dog_toujou_hazure_cat_mc,
               dog_toujou_dasshutsu_cat_mc, dog_oikake_mc, dog_oikake2_mc, dog_oikakecat_mc, dog_oikakecat2_mc});
    dogStat = s;
    if (s == DOG_STAT_TOUJOU) showDogToujou();
    else if (s == DOG_STAT_OIKAKE) showDogOikake();
}

// The dog comes out toward the cat or the hero, out of the tied rope (a card of its own) or
// with the rope loose; the rope leaves the picture meanwhile and keeps its state.
void PomlaStage18::showDogToujou() {
    // The rope's state must still be the player's choice here, for any value other than MUSUBI or
    // HAZURE would show no dog. endDogToujou overwrites it only after this clip.
    const bool tied = lopeStat == LOPE_STAT_MUSUBI;
    const bool loose = lopeStat == LOPE_STAT_HAZURE;
    rt::MovieClip* dasshutsu = dogToCatFlg ? dog_toujou_dasshutsu_cat_mc : dog_toujou_dasshutsu_mc;
    rt::MovieClip* hazure = dogToCatFlg ? dog_toujou_hazure_cat_mc : dog_toujou_hazure_mc;
    if (tied) {
        showPlay(dasshutsu);
        scene->addStageCollectionNo(CARD_DASSHUTSU);
    } else if (loose) {
        showPlay(hazure);
    }
    lope_mc->setVisible(false);
}

// The chase of the hero is the game over; the chase of the cat takes the dog away.
void PomlaStage18::showDogOikake() {
    // Decided as the chase starts; gameover() waits for call_EndShNigeru, when the hero's flight
    // has been shown.
    if (!dogToCatFlg) toGameOver(1);
    if (dogLopeFlg) {
        lope_mc->setVisible(false);
        showPlay(dogToCatFlg ? dog_oikakecat_mc : dog_oikake_mc);
    } else {
        setLopeStat(LOPE_STAT_DASSHUTSU);
        showPlay(dogToCatFlg ? dog_oikakecat2_mc : dog_oikake2_mc);
    }
    playSE(SoundMaster::SE_Dog);
}

// lopeLoose says whether the rope was loose, toHero whom the dog is after. With a tied rope and
// the bone used, call_endDogDasshutsuToCat passes false, false: dogLopeFlg becomes false,
// dog_oikakecat2_mc plays beside the broken rope, the hero keeps his pose, and
// call_EndDogOikakeCat later sets GONE.
void PomlaStage18::endDogToujou(bool lopeLoose, bool toHero) {
    // Has to precede setDogStat, which goes straight into showDogOikake and picks the chase clip
    // by this flag.
    dogLopeFlg = lopeLoose;
    setDogStat(DOG_STAT_OIKAKE);
    if (toHero) setShStat(SH_STAT_NIGERU);
    // For a loose rope the chase has only hidden the clip; this also records NONE, so the rope's
    // state matches the picture.
    setLopeStat(lopeLoose ? LOPE_STAT_NONE : LOPE_STAT_DASSHUTSU);
}

void PomlaStage18::call_endDogToujou() { endDogToujou(true, true); }
void PomlaStage18::call_endDogDasshutsu() { endDogToujou(false, true); }
void PomlaStage18::call_endDogToujouToCat() { endDogToujou(true, false); }
void PomlaStage18::call_endDogDasshutsuToCat() { endDogToujou(false, false); }

// ---- The other setters

void PomlaStage18::setShStat(int s) {
    // The hero is spread over five clips, of which at most one shows. A value without a case
    // leaves him invisible but is still stored.
    hideClips({sh_mc, sh_nigeru_mc, sh_pingpong_mc, sh_smell_mc, sh_watasu_mc});
    switch (s) {
        case SH_STAT_DEFAULT: showHold(sh_mc, "FRAME_DEFAULT"); break;
        case SH_STAT_OBIE: showHold(sh_mc, "FRAME_OBIE"); break;
        case SH_STAT_PINGPONG: showPlay(sh_pingpong_mc); break;
        case SH_STAT_NIGERU: showPlay(sh_nigeru_mc); break;
        case SH_STAT_SMELL: showPlay(sh_smell_mc); break;
        case SH_STAT_WATASU: showPlay(sh_watasu_mc); break;
        default: break;
    }
    shStat = s;
}

void PomlaStage18::setLopeStat(int s) {
    hideClips({lope_mc});
    switch (s) {
        case LOPE_STAT_HAZURE: showHold(lope_mc, "FRAME_HAZURE"); break;
        case LOPE_STAT_MUSUBI: showHold(lope_mc, "FRAME_MUSUBI"); break;
        case LOPE_STAT_DASSHUTSU: showHold(lope_mc, "FRAME_DASSHUTSU"); break;
        default: break;
    }
    lopeStat = s;
}

void PomlaStage18::setCatStat(int s) {
    hideClips({cat_toujou_mc, cat_dash_mc});
    if (s == CAT_STAT_TOUJOU) {
        showPlay(cat_toujou_mc);
        // The walk inside the cat's clip has a timeline of its own, so it is started separately. A
        // missing inner clip gives null from the cast and is skipped.
        if (auto* walk = dynamic_cast<rt::MovieClip*>(cat_toujou_mc->getChildByName("_in"))) walk->gotoAndPlay(2);
    } else if (s == CAT_STAT_DASH) {
        showPlay(cat_dash_mc);
    }
    catStat = s;
}

void PomlaStage18::setSakanahoneStat(int s) {
    // The bone is hidden both before its use and after the cat has it; the stored state keeps the
    // two apart for useItem.
    sakanahone_mc->setVisible(s == SAKANAHONE_STAT_YANE);
    sakanahoneStat = s;
}

// Bag 1 opens on the bone while the bone is still inside.
void PomlaStage18::setGomibukuro1Stat(int s) {
    if (s == GOMIBUKURO1_STAT_OPENED) {
        gomibukuro1_mc->gotoAndStop(sakanahoneGetFlg ? "FRAME_OPENED" : "FRAME_OPENED_SAKANAHONE");
        playSE(SoundMaster::SE_Bush);
    } else {
        gomibukuro1_mc->gotoAndStop("FRAME_CLOSED");
    }
    gomibukuro1Stat = s;
}

// Opening bag 2 is the game over of the stench.
void PomlaStage18::setGomibukuro2Stat(int s) {
    if (s == GOMIBUKURO2_STAT_OPENED) {
        gomibukuro2_mc->gotoAndStop("FRAME_OPENED");
        showPlay(smell_mc);
        // Reached once, as the tap handler lets only a closed bag through and nothing closes this
        // one again. The stage ends later: the smell clip leads to call_EndSmell, the hero's
        // reaction to call_EndShSmell, and that calls gameover().
        toGameOver(0);
        playSE(SoundMaster::SE_Bush);
    } else {
        gomibukuro2_mc->gotoAndStop("FRAME_CLOSED");
    }
    gomibukuro2Stat = s;
}

void PomlaStage18::setDoorStat(int s) {
    door_mc->gotoAndStop(s == DOOR_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    doorStat = s;
}

void PomlaStage18::setRinjinStat(int s) {
    // The neighbour in the doorway and the neighbour standing are separate clips, so both are
    // hidden before either is shown; RINJIN_STAT_NONE leaves it at that.
    hideClips({rinjin_mc, rinjin_door_mc});
    switch (s) {
        case RINJIN_STAT_DOOR: showPlay(rinjin_door_mc); break;
        case RINJIN_STAT_STAND: showHold(rinjin_mc, "FRAME_STAND"); break;
        case RINJIN_STAT_GET: showHold(rinjin_mc, "FRAME_GET"); break;
        default: break;
    }
    rinjinStat = s;
}

// ---- The clear and the game overs, as their clips end

void PomlaStage18::call_EndRinjinToujou() { setShStat(SH_STAT_WATASU); }

void PomlaStage18::call_EndRinjinDoor() {
    setRinjinStat(RINJIN_STAT_STAND);
    setDoorStat(DOOR_STAT_OPENED);
}

// Called while the hero's handing-over clip is still in use: it changes only the neighbour's
// frame, and the stage clears when call_EndShWatasu arrives.
void PomlaStage18::sh_watasu() { setRinjinStat(RINJIN_STAT_GET); }

void PomlaStage18::call_EndShWatasu() { clear(); }

void PomlaStage18::call_EndShNigeru() { gameover(); }

void PomlaStage18::call_EndSmell() { setShStat(SH_STAT_SMELL); }

void PomlaStage18::call_EndShSmell() { gameover(); }
