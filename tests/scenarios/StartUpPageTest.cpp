// The error page a start on a damaged save shows: it is laid out while the application starts,
// before anything is drawn, yet it must hold its whole message above its button as drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "AppHost.h"
#include "GameGlobals.h"
#include "ServiceTestSupport.h"
#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "render/TextLayout.h"
#include "system/OneSQL.h"

namespace {

namespace fs = std::filesystem;

// The first text field in the tree whose text holds `needle`, depth first.
rt::TextField* findText(rt::DisplayObject& obj, const std::string& needle) {
    if (auto* tf = dynamic_cast<rt::TextField*>(&obj); tf && tf->text().find(needle) != std::string::npos) return tf;
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&obj))
        for (auto& child : c->children())
            if (rt::TextField* found = findText(*child, needle)) return found;
    return nullptr;
}

std::unique_ptr<app::AppHost> startOn(const fs::path& data) {
    testbench::resetGameGlobals();
    app::AppOptions options;
    options.appDir = PIPORAKKA_APP_DIR;
    options.dataDir = data;
    auto host = std::make_unique<app::AppHost>(options);
    host->start();
    return host;
}

TEST(StartUpPage, TheSaveDataPageHoldsItsWholeMessageAboveItsButtonAsDrawn) {
    testsupport::TempFolder data;
    // A first start leaves a save and its backup; then the save is damaged after it.
    startOn(data.path())->player().tick();
    testbench::resetGameGlobals();  // every connection closed
    const fs::path db = data.path() / "pomla2DB.db", backup = data.path() / "pomla2DB_BACKUP.db";
    ASSERT_TRUE(fs::exists(backup));
    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    fs::last_write_time(db, fs::last_write_time(backup) + std::chrono::seconds(10));

    // As in a fresh process: no renderer has measured anything yet.
    rt::TextField::setMeasurer(nullptr);
    auto host = startOn(data.path());
    rt::Stage& stage = host->player().stage();
    rt::TextField* message = findText(stage, "セーブデータの読み込みに失敗しました");
    rt::TextField* label = findText(stage, OneSQL::BACKUP_BUTTON_TEXT);
    ASSERT_NE(message, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(message->text().find("しばらくお待ちください。"), std::string::npos);

    const rt::TextField::Metrics drawn = rt::TextLayout::shared().measure(*message);
    EXPECT_GE(message->fieldHeight(), drawn.height + 2 * rt::TextField::GUTTER);
    rt::Rectangle text = message->getBounds(&stage);
    rt::Rectangle button = label->parent()->getBounds(&stage);
    EXPECT_GE(button.y, text.y + drawn.height + rt::TextField::GUTTER);
    host.reset();
    testbench::resetGameGlobals();
}

}  // namespace
