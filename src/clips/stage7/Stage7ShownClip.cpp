#include "clips/stage7/Stage7ShownClip.h"

#include <memory>

#include "display/ClassRegistry.h"


namespace {
// One class for several symbols: each is built with the class name its symbol names.
const bool registered = [] {
    for (const char* name : {"stage7.BrotherClear1", "stage7.BrotherPresent"})
        rt::ClassRegistry::instance().add<Stage7ShownClip>(name, [name](const rt::ClassRegistry::Args&) {
            return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<Stage7ShownClip>(name));
        });
    return true;
}();
}  // namespace

Stage7ShownClip::Stage7ShownClip(const std::string& className) : StageClip(className) {
    startsHidden();
    stopAt(totalFrames());
}
