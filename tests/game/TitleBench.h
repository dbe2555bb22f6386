#pragma once
// The play scene's bench with the title's library files loaded and a title scene to build
// on the application object, taken down again after each test.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "TestStage.h"
#include "title/TitleScene.h"
#include "display/Library.h"
#include "display/MovieClip.h"

namespace testbench {

inline std::string readLibraryFile(const std::string& name) {
    std::ifstream in(std::string(PIPORAKKA_APP_DIR) + "/assets/library/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TitleBench : public GameSceneBench {
protected:
    void SetUp() override {
        GameSceneBench::SetUp();
        for (const char* file : {"title.json", "p4popups.json"})
            rt::Library::instance().loadText(file, readLibraryFile(file));
        TitleScene::autoIn = false;
    }
    void TearDown() override {
        if (title) {
            title->_remove();
            title->_delete();
            main->removeChild(title.get());
            title.reset();
        }
        TitleScene::autoIn = false;
        GameSceneBench::TearDown();
    }
    TitleScene& buildTitle() {
        title = rt::make<TitleScene>();
        main->addChild(title);
        return *title;
    }

    std::shared_ptr<TitleScene> title;
};

}  // namespace testbench
