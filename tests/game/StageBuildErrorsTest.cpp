// The errors of a stage's build on broken editor data: each names the library file and the
// symbol at fault, in the library loader's own form, then the stage and what it finds wrong.
// Each case is a stage's shipped library file (or the shipped item table) with one thing broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestStage.h"
#include "app/Main.h"
#include "core/Json.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "lib/Pro.h"
#include "storage/File.h"

namespace {

namespace fs = std::filesystem;

// Breaks one thing in working stage data, builds the stage and checks the message of the exception
// that follows. The edits are made on the parsed library file or on the item table's text in
// memory, so the files on disk stay as they are. Library and tables must both be loaded before the
// class registry constructs a stage, as the build reads from them. At the end the same stages are
// built from unedited data, which shows that it was the edits that made them fail.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns a pointer into the document itself, so writing through it edits the symbol. It is good
// only until the children array changes, and null if no child has the name.
rt::Json* childNamed(rt::Json& symbol, const std::string& name) {
    for (rt::Json& c : symbol["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Drops every child of that name and keeps the others in their order. The array is rebuilt because
// erasing from it while walking it would upset the loop.
void removeChild(rt::Json& symbol, const std::string& name) {
    rt::Json kept = rt::Json::array();
    for (const rt::Json& c : symbol["children"])
        if (c.value("name", "") != name) kept.push_back(c);
    symbol["children"] = kept;
}

class StageBuildErrors : public testbench::GameSceneBench {
protected:
    // The stage's own library file as shipped (each stage's symbols are all in its file), with
    // `edit` applied to its symbols, loaded in place of the bench's library.
    void loadStageFile(const std::string& file, const std::function<void(rt::Json&)>& edit) {
        // Parsed afresh on each call, so an edit never carries over into the next case.
        rt::Json doc = rt::Json::parse(readText(fs::path(PIPORAKKA_APP_DIR) / "assets" / "library" / file));
        if (edit) edit(doc["symbols"]);
        rt::Library::instance().clear();
        // The file name is passed along with the text because the loader has no path to go by, and
        // the expected messages begin with it.
        rt::Library::instance().loadText(file, doc.dump());
    }
    // The game's own master tables, the item table's text edited.
    void loadTables(const std::function<void(std::string&)>& editItems) {
        Pro::Texts texts = Pro::readTables(rt::File(std::string(PIPORAKKA_APP_DIR)));
        if (editItems) editItems(texts.itemTable);
        // A new `Pro` replaces the last one, so a table broken by an earlier case is gone.
        main->pro = std::make_shared<Pro>(main.get());
        main->pro->parseTables(texts);
    }
};

}  // namespace

TEST_F(StageBuildErrors, EachNamesTheFileTheSymbolAndWhatIsWrong) {
    // An empty `edit` or `editItems` means that this half of the data is loaded as shipped.
    // `startsWith` has to stand at the very beginning of the message, while the texts in
    // `mustName` may come anywhere in it.
    struct Case {
        const char* name;
        const char* stageClass;
        const char* file;
        std::function<void(rt::Json&)> edit;
        std::function<void(std::string&)> editItems;
        std::string startsWith;  // the file and symbol, and the stage
        std::vector<std::string> mustName;
    };
    // The symbol in the prefix is the one that holds the fault, which need not be the stage's own:
    // `sango_fkds` is missing from Stage12Ningyo, which the stage reaches through its instance
    // `ningyo_mc`, and the message must give both.
    const Case cases[] = {
        {"a clip missing on the stage", "pomlastage.PomlaStage8", "stage8.json",
         [](rt::Json& s) { removeChild(s["PomlaStage8"], "kenta_mc"); }, nullptr,
         "stage8.json: symbol PomlaStage8: pomlastage.PomlaStage8 ", {"needs a clip \"kenta_mc\" on the stage"}},
        {"a clip missing in a child clip", "pomlastage.PomlaStage12", "stage12.json",
         [](rt::Json& s) { removeChild(s["Stage12Ningyo"], "sango_fkds"); }, nullptr,
         "stage12.json: symbol Stage12Ningyo: pomlastage.PomlaStage12 ",
         {"needs a clip \"sango_fkds\" in its instance \"ningyo_mc\""}},
        {"a clip where a text field belongs", "pomlastage.PomlaStage13", "stage13.json",
         [](rt::Json& s) { *childNamed(s["Stage13Jihanki"], "coin_text") = {{"name", "coin_text"}, {"symbol", "Stage13Can"}}; },
         nullptr, "stage13.json: symbol Stage13Jihanki: pomlastage.PomlaStage13 ",
         {"needs a text field \"coin_text\" in its instance \"jihanki_mc\"", "it is a MovieClip of symbol Stage13Can"}},
        {"a plain clip where a box stack belongs", "pomlastage.PomlaStage25", "stage25.json",
         [](rt::Json& s) { (*childNamed(s["PomlaStage25"], "tobibakoUnit_mc"))["symbol"] = "Stage25Tana"; }, nullptr,
         "stage25.json: symbol PomlaStage25: pomlastage.PomlaStage25 ",
         {"needs a box stack (stage25.TobibakoUnit) \"tobibakoUnit_mc\" on the stage", "symbol Stage25Tana"}},
        {"a box stack short of a tier", "pomlastage.PomlaStage25", "stage25.json",
         [](rt::Json& s) { removeChild(s["Stage25Tobibako"], "box3"); }, nullptr,
         "stage25.json: symbol Stage25Tobibako: pomlastage.PomlaStage25 ",
         {"needs a clip \"box3\" in its instance \"tobibakoUnit_mc\""}},
        {"an obstacle class of no kind", "pomlastage.PomlaStage30", "stage30.json",
         [](rt::Json& s) {
             // A well-formed clip with one frame that stops, so that nothing but its class name
             // can be at fault. It takes effect only through the child added next, which puts it
             // among the stage's obstacles.
             s["TekiNope"] = {{"class", "stage30teki.TekiNope"}, {"frames", 1}, {"scripts", {{"1", {{{"op", "stop"}}}}}}};
             s["Stage30TekiSetting"]["children"].push_back({{"name", "teki_nope"}, {"symbol", "TekiNope"}, {"x", 100}, {"y", 900}});
         },
         nullptr, "stage30.json: symbol Stage30TekiSetting: pomlastage.PomlaStage30 ",
         {"\"teki_nope\" of class \"stage30teki.TekiNope\" in its instance \"teki_setting\"", "no obstacle kind"}},
        {"a frame script calling what the stage does not host", "pomlastage.PomlaStage21", "stage21.json",
         [](rt::Json& s) { s["Stage21HeroStart"]["scripts"]["53"][1]["name"] = "call_endShStartt"; }, nullptr,
         "stage21.json: symbol Stage21HeroStart: field scripts.53[1]: pomlastage.PomlaStage21 ",
         {"calls \"call_endShStartt\", which the stage does not host"}},
        {"an item missing from the table", "pomlastage.PomlaStage9", "stage9.json", nullptr,
         [](std::string& items) { items.replace(items.find("KASAGREEN"), 9, "KASAGREEM"); },
         (app.path() / "assets" / "tables" / "ItemTable.txt").string() + ": ",
         {"the table has no item \"KASAGREEN\", which pomlastage.PomlaStage9 needs (stage9.json: symbol PomlaStage9)"}},
    };
    // Both loaders run for each case, even where one has nothing to edit, so no case depends on
    // what the previous one left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadStageFile(c.file, c.edit);
        loadTables(c.editItems);
        try {
            // The cast gives the null scene its pointer type, which a bare `nullptr` would not
            // carry into the argument list.
            rt::ClassRegistry::instance().construct(c.stageClass, {main.get(), static_cast<GameScene*>(nullptr)});
            // Reached only when the build did not throw. Without it a stage that accepts the
            // broken data would pass unnoticed.
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(c.startsWith, 0), 0u) << msg;
            for (const std::string& part : c.mustName) EXPECT_NE(msg.find(part), std::string::npos) << part << " in: " << msg;
        }
    }
    // The shipped data builds every one of these stages.
    loadTables(nullptr);
    // One load of the tables serves the whole loop, since only the library file differs from stage
    // to stage. It also clears away the misspelt item of the last case above.
    for (const Case& c : cases) {
        loadStageFile(c.file, nullptr);
        EXPECT_NO_THROW(rt::ClassRegistry::instance().construct(c.stageClass, {main.get(), static_cast<GameScene*>(nullptr)}))
            << c.stageClass;
    }
}
