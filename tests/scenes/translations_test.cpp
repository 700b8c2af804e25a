// The translation table holds every key that the code and the layouts put on screen, each
// with an English and a Spanish text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/translation.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every "text" field of a layout, at any depth.
void texts_of(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            if (k == "text" && v.is_string()) out.insert(v.get<std::string>());
            texts_of(v, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) texts_of(v, out);
    }
}

}  // namespace

TEST(Translations, EveryKeyUsedInTheCodeAndTheLayoutsIsInTheTableInBothLanguages) {
    const fs::path src = BONEWILD_SOURCE_DIR;
    platform::Log log;
    log.capture(true);
    platform::Translation table(log);
    ASSERT_TRUE(table.load_file((src / "assets/translations/translations.csv").string()));

    // A key in code is a quoted upper-snake text under one of the screens' prefixes, such as
    // "OPTION_RESULT_RESET" (a new screen's prefix goes here). A prefix that code completes
    // ("HOME_BUY_ITEM_OVERVIEW_") ends with an underscore and is left out, and so are the
    // catalogue's plain words ("BIG_TREE").
    const std::regex key_literal(
        R"re("((HOME|OPTION|POPUP|ADVENTURE|WORLD_NAME|START|GAME_OVER|HINT)(_[A-Z0-9]+)+)")re");
    std::map<std::string, std::string> used;  // key -> where
    for (const char* dir : {"scenes", "globals"}) {
        for (const auto& e : fs::recursive_directory_iterator(src / dir)) {
            const auto ext = e.path().extension();
            const std::string text = read(e.path());
            if (ext == ".cpp" || ext == ".h") {
                for (std::sregex_iterator it(text.begin(), text.end(), key_literal), end; it != end;
                     ++it)
                    used.emplace((*it)[1].str(), e.path().filename().string());
            } else if (ext == ".json") {
                std::set<std::string> texts;
                texts_of(nlohmann::json::parse(text, nullptr, false), texts);
                for (const auto& t : texts) used.emplace(t, e.path().filename().string());
            }
        }
    }
    EXPECT_GT(used.size(), 20u);
    EXPECT_TRUE(used.count("OPTION_RESULT_RESET_FAILED"));
    for (const auto& [key, where] : used)
        EXPECT_TRUE(table.has_key(key)) << key << " (used in " << where << ")";

    for (const auto& key : table.keys()) {
        for (const char* lang : {"en", "es"}) {
            table.set_language(lang);
            EXPECT_NE(table.tr(key), key) << key << " has no text in " << lang;
        }
    }
    EXPECT_FALSE(log.contains("Missing"));
}
