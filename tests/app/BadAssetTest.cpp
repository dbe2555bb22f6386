// One field of the editor data broken at a time: start-up must stop and say which file and
// which field, so that whoever edits the data finds the mistake without a debugger.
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

struct Case {
    const char* what;
    // Breaks the copy; returns the texts the message must hold.
    std::function<std::vector<std::string>(AppCopy&)> breakIt;
};

const Case CASES[] = {
    {"a child names a symbol that does not exist",
     [](AppCopy& app) {
         std::string child;
         std::string file = app.editFirstSymbol([](const rt::Json& s) { return hasPlacedChild(s, "symbol"); },
                                                [&](const std::string&, rt::Json& s) {
                                                    rt::Json& c = firstPlacedChild(s, "symbol");
                                                    child = c["name"];
                                                    c["symbol"] = "NoSuchSymbol";
                                                });
         return std::vector<std::string>{file, "field children." + child + ".symbol", "NoSuchSymbol"};
     }},
    {"a label beyond the symbol's frames",
     [](AppCopy& app) {
         std::string label, symbolName;
         std::string file = app.editFirstSymbol([](const rt::Json& s) { return s.contains("labels") && !s["labels"].empty(); },
                                                [&](const std::string& name, rt::Json& s) {
                                                    symbolName = name;
                                                    label = s["labels"].begin().key();
                                                    s["labels"][label] = s.value("frames", 1) + 1;
                                                });
         return std::vector<std::string>{file, "symbol " + symbolName, "field labels." + label};
     }},
    {"a child's frame range beyond the symbol's frames",
     [](AppCopy& app) {
         std::string child;
         std::string file = app.editFirstSymbol([](const rt::Json& s) { return hasPlacedChild(s, "frames"); },
                                                [&](const std::string&, rt::Json& s) {
                                                    rt::Json& c = firstPlacedChild(s, "frames");
                                                    child = c["name"];
                                                    c["frames"] = rt::Json::array({1, s.value("frames", 1) + 5});
                                                });
         return std::vector<std::string>{file, "field children." + child + ".frames", "is not within"};
     }},
    {"a class that no code registers",
     [](AppCopy& app) {
         std::string file = app.editFirstSymbol([](const rt::Json& s) { return s.contains("class"); },
                                                [](const std::string&, rt::Json& s) { s["class"] = "nowhere.NoClass"; });
         return std::vector<std::string>{file, "field class", "nowhere.NoClass"};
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
};

}  // namespace

TEST(BadAssets, StartUpStopsNamingTheFileAndTheField) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder tmp;
        AppCopy app(tmp.path() / "app");
        std::vector<std::string> wanted = c.breakIt(app);
        ASSERT_FALSE(wanted.empty() || wanted[0].empty()) << "the data has nothing of this kind to break";
        auto script = tmp.path() / "start.play";
        writeText(script, "until @scene.logo_mc max 200\n");
        auto run = RunnerProcess::run(tmp.path() / "run", {"--data", (tmp.path() / "data").string(), script.string()},
                                      std::chrono::minutes(2), app.dir());
        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        for (const auto& text : wanted) EXPECT_NE(run.err.find(text), std::string::npos) << text << " in: " << run.err;
    }
}
