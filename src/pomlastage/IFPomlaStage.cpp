/*
 * Base helpers for stages: they measure the play area, turn a drop point into whole stage
 * coordinates and check a stage's construction arguments.
 */
#include "pomlastage/IFPomlaStage.h"

#include "display/DisplayObjectContainer.h"

rt::Rectangle IFPomlaStage::getDisplayArea() {
    const rt::DisplayObject* area = getChildByName("display_area");
    if (!area) return {};
    const rt::DisplayObject* space = parent() ? static_cast<const rt::DisplayObject*>(parent()) : this;
    return area->getBounds(space);
}

rt::Point IFPomlaStage::dropPointOnStage(int x, int y) const { return {double(int(x - this->x())), double(int(this->y() + y))}; }

std::pair<Main*, GameScene*> IFPomlaStage::stageArgs(const rt::ClassRegistry::Args& args, const std::string& name) {
    try {
        // A wrong type is swallowed below, so it ends in the same ClassError as a wrong count.
        if (args.size() == 2) return {std::any_cast<Main*>(args[0]), std::any_cast<GameScene*>(args[1])};
    } catch (const std::bad_any_cast&) {
    }
    throw rt::ClassError("stage class \"" + name + "\" is built with (Main*, GameScene*)");
}
