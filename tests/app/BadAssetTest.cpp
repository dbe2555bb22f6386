// One field of the editor data broken at a time: the run must stop and say which file, which
// symbol and which field, so that whoever edits the data finds the mistake without a debugger.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "AppCopy.h"
#include "RunnerProcess.h"
#include "ServiceTestSupport.h"
#include "core/Json.h"

namespace fs = std::filesystem;
using appcopy::writeText;

namespace {

bool hasPlacedChild(const rt::Json& s, const char* field) {
    if (!s.contains("children")) return false;
    for (const auto& c : s["children"])
        if (c.contains("name") && c.contains(field)) return true;
    return false;
}

rt::Json& firstPlacedChild(rt::Json& s, const char* field) {
    for (auto& c : s["children"])
        if (c.contains("name") && c.contains(field)) return c;
    throw std::logic_error("no such child");
}

// Where the run must stop: at start-up, or when the first stage built from the broken data is.
const char* const START_UP = "until @scene.logo_mc max 200\n";
std::string playing(int selectNo) {
    return "until @scene.start_btn max 200\nwait 30\nplay-stage " + std::to_string(selectNo) + "\nwait 200\n";
}

struct Case {
    const char* what;
    // Breaks the copy; returns the texts the message must hold.
    std::function<std::vector<std::string>(AppCopy&)> breakIt;
    std::string script = START_UP;
};

// Breaks the first symbol that fits among those stage 12 places (its symbols are read when
// the stage is first built); the texts the message must hold, beginning with the file.
std::vector<std::string> breakStage12(AppCopy& app, const std::function<bool(const rt::Json&)>& fits,
                                      const std::function<std::vector<std::string>(const std::string&, rt::Json&)>& edit) {
    std::vector<std::string> wanted;
    if (!app.editPlacedSymbol("stage12.json", "PomlaStage12", fits, [&](const std::string& name, rt::Json& s) { wanted = edit(name, s); }))
        return {};
    wanted.insert(wanted.begin(), "stage12.json");
    return wanted;
}

const Case CASES[] = {
    {"a class that no code registers",
     [](AppCopy& app) {
         std::string file = app.editFirstSymbol([](const rt::Json& s) { return s.contains("class"); },
                                                [](const std::string&, rt::Json& s) { s["class"] = "nowhere.NoClass"; });
         return std::vector<std::string>{file, "field class", "nowhere.NoClass"};
     }},
    {"a stage's file cut short",
     [](AppCopy& app) {
         std::string text = app.libraryText("stage12.json");
         app.setLibraryText("stage12.json", text.substr(0, text.size() / 2));
         return std::vector<std::string>{"stage12.json", "malformed JSON at line"};
     }},
    {"a stage order row that is no number",
     [](AppCopy& app) {
         app.setRow("StageCustomTable", 3, "three");
         return std::vector<std::string>{"StageCustomTable.txt", "row 3", "\"three\" is not a stage number"};
     }},
    {"a card's rarity out of range",
     [](AppCopy& app) {
         app.setRow("CollectionTable", 1, "0,ずれたかつら,9,0,ヒント");
         return std::vector<std::string>{"CollectionTable.txt", "row 1", "rarity \"9\""};
     }},
    {"a child names a symbol that does not exist",
     [](AppCopy& app) {
         return breakStage12(app, [](const rt::Json& s) { return hasPlacedChild(s, "symbol"); },
                             [](const std::string& name, rt::Json& s) {
                                 rt::Json& c = firstPlacedChild(s, "symbol");
                                 c["symbol"] = "NoSuchSymbol";
                                 return std::vector<std::string>{"symbol " + name, "field children." + std::string(c["name"]) + ".symbol",
                                                                 "NoSuchSymbol"};
                             });
     },
     playing(12)},
    {"a label beyond the symbol's frames",
     [](AppCopy& app) {
         return breakStage12(app, [](const rt::Json& s) { return s.contains("labels") && !s["labels"].empty(); },
                             [](const std::string& name, rt::Json& s) {
                                 std::string label = s["labels"].begin().key();
                                 s["labels"][label] = s.value("frames", 1) + 1;
                                 return std::vector<std::string>{"symbol " + name, "field labels." + label};
                             });
     },
     playing(12)},
    {"a child's frame range beyond the symbol's frames",
     [](AppCopy& app) {
         return breakStage12(app, [](const rt::Json& s) { return hasPlacedChild(s, "frames"); },
                             [](const std::string& name, rt::Json& s) {
                                 rt::Json& c = firstPlacedChild(s, "frames");
                                 c["frames"] = rt::Json::array({1, s.value("frames", 1) + 5});
                                 return std::vector<std::string>{"symbol " + name, "field children." + std::string(c["name"]) + ".frames",
                                                                 "is not within"};
                             });
     },
     playing(12)},
    {"a symbol's \"scripts\" written \"script\"",
     [](AppCopy& app) {
         std::vector<std::string> wanted;
         app.editPlacedSymbol("stage9.json", "PomlaStage9", [](const rt::Json& s) { return s.contains("scripts"); },
                              [&](const std::string& name, rt::Json& s) {
                                  s["script"] = s["scripts"];
                                  s.erase("scripts");
                                  wanted = {"stage9.json", "symbol " + name, "field script", "is no field of a symbol"};
                              });
         return wanted;
     },
     playing(9)},
    {"a child's \"tween\" written \"tweens\"",
     [](AppCopy& app) {
         return breakStage12(app, [](const rt::Json& s) { return hasPlacedChild(s, "tween"); },
                             [](const std::string& name, rt::Json& s) {
                                 rt::Json& c = firstPlacedChild(s, "tween");
                                 c["tweens"] = c["tween"];
                                 c.erase("tween");
                                 return std::vector<std::string>{"symbol " + name, "field children." + std::string(c["name"]) + ".tweens",
                                                                 "is no field of a placed child"};
                             });
     },
     playing(12)},
};

}  // namespace

// The outline of every file and the tables are checked at start-up; a symbol is read in full
// when it is first used, so a broken one stops the run there (and the library check of the
// test suite finds it in any case).
TEST(BadAssets, TheRunStopsNamingTheFileTheSymbolAndTheField) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder tmp;
        AppCopy app(tmp.path() / "app");
        std::vector<std::string> wanted = c.breakIt(app);
        ASSERT_FALSE(wanted.empty() || wanted[0].empty()) << "the data has nothing of this kind to break";
        auto script = tmp.path() / "start.play";
        writeText(script, c.script);
        auto run = RunnerProcess::run(tmp.path() / "run", {"--data", (tmp.path() / "data").string(), script.string()},
                                      std::chrono::minutes(2), app.dir());
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        for (const auto& text : wanted) EXPECT_NE(run.err.find(text), std::string::npos) << text << " in: " << run.err;
    }
}
