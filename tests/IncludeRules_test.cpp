// Every #include between rooms follows rooms.txt. A header that reaches up a
// room compiles today and tangles the layers tomorrow, so the build says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rules {
    // room -> rooms it may include; "*" allows every room.
    std::map<std::string, std::set<std::string>> allowed;
    std::vector<std::string> platformAreas;
};

std::string Trim(std::string const& text)
{
    auto const first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    auto const last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

Rules ParseRules(std::istream& in)
{
    Rules rules;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        auto const colon = line.find(':');
        if (colon == std::string::npos)
            throw std::runtime_error("rooms.txt: line without ':': " + line);
        auto const room = Trim(line.substr(0, colon));
        auto& targets = rules.allowed[room];
        std::istringstream words(line.substr(colon + 1));
        for (std::string word; words >> word;)
            targets.insert(word);
        if (room.starts_with("platform/"))
            rules.platformAreas.push_back(room);
    }
    // "platform" names every area.
    for (auto& [room, targets] : rules.allowed) {
        if (targets.erase("platform") > 0)
            targets.insert(rules.platformAreas.begin(), rules.platformAreas.end());
    }
    return rules;
}

// The room of a repository path: its first folder, or platform/AREA.
std::string RoomOf(std::string const& path)
{
    auto const slash = path.find('/');
    if (slash == std::string::npos)
        return {};
    auto const top = path.substr(0, slash);
    if (top != "platform")
        return top;
    auto const second = path.find('/', slash + 1);
    return second == std::string::npos ? std::string {} : path.substr(0, second);
}

struct Violation {
    std::string where; // file:line
    std::string from;
    std::string to;
};

// Checks the quoted includes of one file's text; `path` is relative to the root.
void CheckFile(Rules const& rules, std::string const& path, std::istream& text, std::vector<Violation>& out)
{
    auto const from = RoomOf(path);
    auto const allowed = rules.allowed.find(from);
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        auto const trimmed = Trim(line);
        if (!trimmed.starts_with("#include \""))
            continue;
        auto const start = trimmed.find('"') + 1;
        auto const end = trimmed.find('"', start);
        auto const target = RoomOf(trimmed.substr(start, end - start));
        if (target.empty() || target == from || !rules.allowed.contains(target))
            continue; // same room, or not a room's header
        bool const ok = allowed != rules.allowed.end()
            && (allowed->second.contains("*") || allowed->second.contains(target));
        if (!ok)
            out.push_back({ path + ":" + std::to_string(number), from, target });
    }
}

std::string Describe(std::vector<Violation> const& violations)
{
    std::string text;
    for (auto const& v : violations)
        text += v.where + ": " + v.from + " may not include " + v.to + "\n";
    return text;
}

TEST(IncludeRules, TheRepositoryFollowsRoomsTxt)
{
    fs::path const root = BRENMAR_SOURCE_DIR;
    std::ifstream rulesFile(root / "rooms.txt");
    ASSERT_TRUE(rulesFile) << "rooms.txt is missing";
    auto const rules = ParseRules(rulesFile);

    std::set<std::string> tops;
    for (auto const& [room, targets] : rules.allowed)
        tops.insert(room.substr(0, room.find('/')));

    std::vector<Violation> violations;
    int files = 0;
    for (auto const& top : tops) {
        if (!fs::is_directory(root / top))
            continue; // a room still to come
        for (auto const& entry : fs::recursive_directory_iterator(root / top)) {
            auto const extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            std::ifstream text(entry.path());
            CheckFile(rules, fs::relative(entry.path(), root).generic_string(), text, violations);
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no sources found under " << root;
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// The checker itself, on small texts: a rule file and one file's includes.
TEST(IncludeRules, FlagsEveryEdgeTheRulesDoNotAllow)
{
    std::istringstream rulesText(
        "platform/core:\n"
        "platform/engine: platform/core   # the engine\n"
        "platform/ui: platform/core platform/engine\n"
        "ui: platform\n"
        "data: platform ui\n"
        "tests: *\n");
    auto const rules = ParseRules(rulesText);

    struct Case {
        char const* path;
        char const* include;
        bool allowed;
    };
    Case const cases[] = {
        { "ui/MenuBase.h", "platform/ui/Text.h", true },
        { "ui/MenuBase.h", "ui/MenuCanvas.h", true },
        { "ui/MenuBase.h", "data/DB.h", false },
        { "data/master/UnitData.h", "ui/MenuBase.h", true },
        { "platform/engine/Engine.h", "platform/ui/Canvas.h", false },
        { "platform/ui/Canvas.h", "platform/engine/Engine.h", true },
        { "tests/Road_test.cpp", "data/DB.h", true },
        { "ui/MenuBase.h", "MenuCanvas.h", true },
        { "ui/MenuBase.h", "boost/json.hpp", true },
        { "screens/Home.cpp", "ui/MenuBase.h", false }, // a room without a rule line
    };
    for (auto const& c : cases) {
        std::istringstream text(std::string("// a file\n  #include \"") + c.include + "\"\n");
        std::vector<Violation> violations;
        CheckFile(rules, c.path, text, violations);
        EXPECT_EQ(violations.empty(), c.allowed) << c.path << " -> " << c.include;
        if (!violations.empty()) {
            EXPECT_EQ(violations[0].where, std::string(c.path) + ":2");
        }
    }
}

}
