/*
 * Its frame 1 script hides it, so code that shows it must act after that script.
 */
#include "clips/title/TitlePageNo.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<TitlePageNo> registration(TitlePageNo::CLASS_NAME);
}

TitlePageNo::TitlePageNo() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { setVisible(false); });
}
