#pragma once
// A copy of the application folder's data (assets and the master database) in a folder of
// the test's own, to break or to point at a test server.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunnerProcess.h"
#include "ServiceTestSupport.h"
#include "core/Json.h"

namespace appcopy {

namespace fs = std::filesystem;

inline std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class AppCopy {
public:
    explicit AppCopy(const fs::path& dir) : dir_(dir) { testsupport::copyAppData(RunnerProcess::sourceDir(), dir); }
    const fs::path& dir() const { return dir_; }
    fs::path library() const { return dir_ / "assets/library"; }

    // Hands the first symbol (files and symbols in name order) that `fits` to `edit`; the
    // name of the file changed, or "" when no symbol fits.
    std::string editFirstSymbol(const std::function<bool(const rt::Json&)>& fits,
                                const std::function<void(const std::string&, rt::Json&)>& edit) const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(library()))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            rt::Json doc = rt::Json::parse(readText(f));
            for (auto& [name, symbol] : doc["symbols"].items()) {
                if (!fits(symbol)) continue;
                edit(name, symbol);
                writeText(f, doc.dump(1));
                return f.filename().string();
            }
        }
        return "";
    }

    // Hands the first symbol of `file` that `fits`, among `root` and the symbols it places at
    // any depth (in the file's order), to `edit`; false when none fits.
    bool editPlacedSymbol(const std::string& file, const std::string& root, const std::function<bool(const rt::Json&)>& fits,
                          const std::function<void(const std::string&, rt::Json&)>& edit) const {
        fs::path path = library() / file;
        rt::Json doc = rt::Json::parse(readText(path));
        rt::Json& symbols = doc["symbols"];
        std::vector<std::string> placed{root};
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (!symbols.contains(placed[i])) continue;
            for (const auto& c : symbols[placed[i]].value("children", rt::Json::array()))
                if (c.contains("symbol") && std::find(placed.begin(), placed.end(), c["symbol"]) == placed.end())
                    placed.push_back(c["symbol"]);
        }
        for (auto& [name, symbol] : symbols.items()) {
            if (std::find(placed.begin(), placed.end(), name) == placed.end() || !fits(symbol)) continue;
            edit(name, symbol);
            writeText(path, doc.dump(1));
            return true;
        }
        return false;
    }

    // Replaces a library file's text.
    void setLibraryText(const std::string& file, const std::string& text) const { writeText(library() / file, text); }
    std::string libraryText(const std::string& file) const { return readText(library() / file); }

    // Merges `changes` into settings.json.
    void updateSettings(const rt::Json& changes) const {
        fs::path file = dir_ / "assets/settings.json";
        rt::Json settings = rt::Json::parse(readText(file));
        settings.update(changes);
        writeText(file, settings.dump(1));
    }

    // Replaces row `row` (from 0) of a table file.
    void setRow(const std::string& table, std::size_t row, const std::string& text) const {
        fs::path file = dir_ / "assets/tables" / (table + ".txt");
        std::istringstream in(readText(file));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        ASSERT_LT(row, rows.size());
        rows[row] = text;
        std::string out;
        for (const auto& r : rows) out += r + "\n";
        writeText(file, out);
    }

private:
    fs::path dir_;
};

}  // namespace appcopy

using appcopy::AppCopy;
