/*
 * Connects the back button to the records scene. _init registers the tap with the click manager,
 * and a tap plays the click sound and then asks the scene to go back.
 */
#include "clips/data/DataHeader.h"

#include <string>

#include "records/DataScene.h"
#include "app/Main.h"
#include "display/ClassRegistry.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const rt::RegisterClass<DataHeader> registration(DataHeader::CLASS_NAME);
}

DataHeader::DataHeader() : rt::MovieClip(std::string(CLASS_NAME)) { back_btn = part<rt::MovieClip>("back_btn"); }

// Neither pointer is owned. With a null main no tap is registered.
void DataHeader::_init(Main* m, DataScene* s) {
    main = m;
    scene = s;
    if (main && main->myClickManager && back_btn)
        main->myClickManager->addEventListener(*back_btn, [this](rt::MouseEvent& e) { _back_btn(e); });
}

void DataHeader::_remove() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(*this);
}

void DataHeader::_back_btn(rt::MouseEvent&) {
    if (main && main->soundMaster) main->soundMaster->playSE(SoundMaster::SE_Click);
    if (scene) scene->toPrevScene();
}
