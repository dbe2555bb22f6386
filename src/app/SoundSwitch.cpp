#include "app/SoundSwitch.h"

#include "app/Main.h"
#include "display/MovieClip.h"
#include "lib/SoundMaster.h"

void SoundSwitch::toggle(Main& main, SoundMaster& soundMaster) {
    // The click is asked for before the switch, so it follows the new state at once.
    soundMaster.playSE(SoundMaster::SE_Click);
    if (!main.soundNGFlg) {
        main.soundNGFlg = true;
        soundMaster.volOffBGM();
        soundMaster.volOffSE();
    } else {
        main.soundNGFlg = false;
        soundMaster.volOnBGM();
        soundMaster.volOnSE();
    }
    main.soSaveFlg = true;
}

void SoundSwitch::show(rt::MovieClip* button, const Main& main) {
    if (button) button->gotoAndStop(main.soundNGFlg ? FRAME_OFF : FRAME_ON);
}
