#pragma once
// What the play scene knows of a stage. Every stage is a class-backed timeline clip derived
// from IFPomlaStage, registered by its qualified name "pomlastage.PomlaStage" + custom stage
// number (decimal, no leading zeros) and built by GameScene with (Main*, GameScene*).
//
// The scene builds the stage last in its constructor, off the display tree (so nothing in a
// stage constructor may depend on being displayed), places it at (0, 0) in its placeholder's
// stacking place and reads getDisplayArea once. It then calls _start once, play_loop on each
// of its stepping frames (not while a popup is active or the white fade holds the stage),
// ctrl_left / ctrl_right while the hold-button control is held, useItem at every drop (at
// any time, also while a popup is open or after the ending), and _remove once, after every
// clip inside the stage has been stopped. A stage ends by dispatching a plain, non-bubbling
// event GameScene::EVENT_CLEAR or GameScene::EVENT_GAMEOVER on itself; the scene's end flow
// has run when dispatchEvent returns.
//
// A stage registers itself in its own .cpp:
//     namespace { const RegisterStage<PomlaStage0> registration("pomlastage.PomlaStage0"); }
// with a constructor PomlaStage0(Main* main, GameScene* scene) that passes the same name to
// IFPomlaStage.
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/Geometry.h"
#include "display/ClassRegistry.h"
#include "display/MovieClip.h"

class Main;
class GameScene;

class IFPomlaStage : public rt::MovieClip {
public:
    static constexpr const char* CLASS_PREFIX = "pomlastage.PomlaStage";
    // The class name of a custom stage number.
    static std::string stageClassName(int customNo) { return CLASS_PREFIX + std::to_string(customNo); }

    // `className` is the name the stage's library symbol names in its "class" field.
    explicit IFPomlaStage(const std::string& className) : rt::MovieClip(className) {}

    virtual void _start() = 0;
    virtual void play_loop(rt::Event& event) = 0;
    virtual void _remove() = 0;
    // The stage's horizontal extent in the scene's coordinates, read once with the stage at
    // x 0: by default the bounds of the child `display_area` in the parent's coordinates
    // (its own coordinates while the stage has no parent).
    virtual rt::Rectangle getDisplayArea();
    // Only the bonus run acts on these; the pad that would send the other four is never built.
    virtual void ctrl_right() {}
    virtual void ctrl_left() {}
    virtual void ctrl_up() {}
    virtual void ctrl_down() {}
    virtual void ctrl_ok() {}
    virtual void ctrl_cancel() {}

    // An item dropped at (x, y) of the scene (the pointer raised by 75 px, whole pixels);
    // true when the stage used it, and the scene then takes one such item out of the panel.
    virtual bool useItem(int itemNo, int x, int y) = 0;

    // The stage's own frame rate, STAGE_FPS: 30 for the bonus run, 0 for a stage that has
    // none (the scene then leaves the rate alone).
    virtual int stageFps() const { return 0; }

    // The drop point in stage coordinates, as every stage's useItem takes it: x less the
    // stage's x, and y plus the stage's y. The y term is kept as the stages were tuned with
    // it; only a vertically moved stage (stage 11 shakes by 1 px) sees the difference.
    rt::Point dropPointOnStage(int x, int y) const;

    // Registers T under `name` with a factory taking (Main*, GameScene*).
    template <class T>
    static void registStage(const std::string& name);
    // The two construction arguments, checked (rt::ClassError when they are not given).
    static std::pair<Main*, GameScene*> stageArgs(const rt::ClassRegistry::Args& args, const std::string& name);
};

template <class T>
void IFPomlaStage::registStage(const std::string& name) {
    static_assert(std::is_base_of_v<IFPomlaStage, T>, "a stage derives from IFPomlaStage");
    rt::ClassRegistry::instance().add<T>(name, [name](const rt::ClassRegistry::Args& args) {
        auto [main, scene] = stageArgs(args, name);
        return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<T>(main, scene));
    });
}

// Registers a stage class at static initialisation.
template <class T>
struct RegisterStage {
    explicit RegisterStage(const char* name) { IFPomlaStage::registStage<T>(name); }
};
