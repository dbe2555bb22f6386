#pragma once
// A sound library with a distinct synthesised asset for every sound the sound table registers,
// so that the table can be built without the shipped assets.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace testbench {

inline std::string soundTableOfEveryId() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../../src/lib/SoundMaster.cpp");
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str(), json = R"({"sounds":{)";
    std::regex name("\"([A-Za-z0-9]+Sound)\"");
    std::set<std::string> seen;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), name); it != std::sregex_iterator(); ++it)
        if (seen.insert((*it)[1]).second)
            json += (seen.size() > 1 ? "," : "") + ("\"" + (*it)[1].str() + "\":") +
                    R"({"wave":"sine","length":3000,"loop":true,"pitch":)" + std::to_string(200 + 5 * seen.size()) + "}";
    return json + "}}";
}

}  // namespace testbench
