// Every #include between rooms follows rooms.txt. A header that reaches up a
// room compiles today and tangles the layers tomorrow, so the build says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rules {
    // room -> rooms it may include; "*" allows every room.
    std::map<std::string, std::set<std::string>> allowed;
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
        auto& targets = rules.allowed[Trim(line.substr(0, colon))];
        std::istringstream words(line.substr(colon + 1));
        for (std::string word; words >> word;)
            targets.insert(word);
    }
    return rules;
}

std::string TopOf(std::string const& room) { return room.substr(0, room.find('/')); }

// The room of a repository path: the deepest folder that rooms.txt names
// (data/player/raid/X.h is in data/player, data/DB.h in data).
std::string RoomOf(Rules const& rules, std::string const& path)
{
    for (auto end = path.rfind('/'); end != std::string::npos && end > 0; end = path.rfind('/', end - 1)) {
        auto const folder = path.substr(0, end);
        if (rules.allowed.contains(folder))
            return folder;
    }
    return {};
}

// A top folder's name stands for all its rooms when another top folder names
// it ("platform", "data"); inside one top folder, rooms name each other exactly.
bool MayInclude(Rules const& rules, std::string const& from, std::string const& to)
{
    if (from == to)
        return true;
    auto const allowed = rules.allowed.find(from);
    if (allowed == rules.allowed.end())
        return false;
    auto const& targets = allowed->second;
    return targets.contains("*") || targets.contains(to) || (TopOf(to) != TopOf(from) && targets.contains(TopOf(to)));
}

// The header an #include line names, with its form, or none: `#include "x"`,
// `#include <x>`, spaces after the '#' or before the name included.
struct Include {
    std::string name;
    bool quoted;
};

std::optional<Include> IncludeOf(std::string const& line)
{
    auto text = Trim(line);
    if (!text.starts_with('#'))
        return std::nullopt;
    text = Trim(text.substr(1));
    if (!text.starts_with("include"))
        return std::nullopt;
    text = Trim(text.substr(std::string_view("include").size()));
    if (text.empty() || (text[0] != '"' && text[0] != '<'))
        return std::nullopt;
    auto const end = text.find(text[0] == '"' ? '"' : '>', 1);
    if (end == std::string::npos)
        return std::nullopt;
    return Include { text.substr(1, end - 1), text[0] == '"' };
}

// Whether a repository path names a file of the repository.
using Exists = std::function<bool(std::string const&)>;

// The repository path of an included header, as the compiler finds it: a
// quoted name beside the including file first, then from the root (the one
// include folder of every room); empty for a header outside the repository.
std::string Resolve(Exists const& exists, std::string const& including, Include const& include)
{
    if (include.quoted) {
        auto const beside = (fs::path(including).parent_path() / include.name).lexically_normal().generic_string();
        if (!beside.starts_with("..") && exists(beside))
            return beside;
    }
    auto const fromRoot = fs::path(include.name).lexically_normal().generic_string();
    return !fromRoot.starts_with("..") && exists(fromRoot) ? fromRoot : std::string {};
}

struct Violation {
    std::string where; // file:line
    std::string from;
    std::string to;
    std::string header;
};

// Checks every include of one file's text; `path` is relative to the root.
void CheckFile(Rules const& rules, Exists const& exists, std::string const& path, std::istream& text, std::vector<Violation>& out)
{
    auto const from = RoomOf(rules, path);
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        auto const include = IncludeOf(line);
        if (!include)
            continue;
        auto const header = Resolve(exists, path, *include);
        auto const to = RoomOf(rules, header);
        if (to.empty())
            continue; // a library's header, or a file in no room
        if (!MayInclude(rules, from, to))
            out.push_back({ path + ":" + std::to_string(number), from, to, header });
    }
}

std::string Describe(std::vector<Violation> const& violations)
{
    std::string text;
    for (auto const& v : violations)
        text += v.where + ": " + v.from + " may not include " + v.to + " (" + v.header + ")\n";
    return text;
}

TEST(IncludeRules, TheRepositoryFollowsRoomsTxt)
{
    fs::path const root = BRENMAR_SOURCE_DIR;
    std::ifstream rulesFile(root / "rooms.txt");
    ASSERT_TRUE(rulesFile) << "rooms.txt is missing";
    auto const rules = ParseRules(rulesFile);
    Exists const exists = [&root](std::string const& path) { return fs::is_regular_file(root / path); };

    std::set<std::string> tops;
    for (auto const& [room, targets] : rules.allowed)
        tops.insert(TopOf(room));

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
            CheckFile(rules, exists, fs::relative(entry.path(), root).generic_string(), text, violations);
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no sources found under " << root;
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// The checker itself, on small texts: a rule file, the files that exist and
// one file's include line.
TEST(IncludeRules, FlagsEveryEdgeTheRulesDoNotAllow)
{
    std::istringstream rulesText(
        "platform/core:\n"
        "platform/engine: platform/core   # the engine\n"
        "platform/ui: platform/core platform/engine\n"
        "ui: platform\n"
        "data/master: platform ui data\n"
        "data/player: platform ui data data/master\n"
        "data: platform ui data/master data/player\n"
        "screens: platform ui data\n"
        "raid: platform ui data screens\n"
        "battle: platform ui data screens raid\n"
        "tests: *\n");
    auto const rules = ParseRules(rulesText);
    std::set<std::string> const files {
        "platform/core/Types.h", "platform/engine/Engine.h", "platform/ui/Canvas.h", "platform/ui/Text.h",
        "ui/MenuBase.h", "ui/MenuCanvas.h", "data/DB.h", "data/master/UnitData.h", "data/player/User.h",
        "data/player/raid/RaidInfo.h", "screens/Home.cpp", "tests/Road_test.cpp", "bench/StageScene.h",
        "raid/RaidScreens.h", "battle/BattleScene.h",
    };
    Exists const exists = [&files](std::string const& path) { return files.contains(path); };

    struct Case {
        char const* path;
        char const* line;
        bool allowed;
    };
    Case const cases[] = {
        { "ui/MenuBase.h", "#include \"platform/ui/Text.h\"", true },
        { "ui/MenuBase.h", "#include \"ui/MenuCanvas.h\"", true },
        { "ui/MenuBase.h", "#include \"data/DB.h\"", false },
        { "platform/engine/Engine.h", "#include \"platform/ui/Canvas.h\"", false },
        { "platform/ui/Canvas.h", "#include \"platform/engine/Engine.h\"", true },
        { "tests/Road_test.cpp", "#include \"data/DB.h\"", true },
        // Every form of the line is read.
        { "ui/MenuBase.h", "#include <data/DB.h>", false },
        { "ui/MenuBase.h", "  #  include   \"data/DB.h\"  // spaced", false },
        { "ui/MenuBase.h", "#include <boost/json.hpp>", true },
        { "ui/MenuBase.h", "#include \"boost/json.hpp\"", true },
        // Names are resolved from the including file's folder first.
        { "ui/MenuBase.h", "#include \"MenuCanvas.h\"", true },
        { "ui/MenuBase.h", "#include \"../data/DB.h\"", false },
        { "data/DB.h", "#include \"master/UnitData.h\"", true },
        { "data/master/UnitData.h", "#include \"../player/User.h\"", false },
        { "ui/MenuBase.h", "#include <MenuCanvas.h>", true }, // not on the include path: no header of ours
        // Rooms inside a top folder name each other exactly; from outside,
        // the top folder's name stands for all of them.
        { "data/player/User.h", "#include \"data/master/UnitData.h\"", true },
        { "data/master/UnitData.h", "#include \"data/player/User.h\"", false },
        { "data/master/UnitData.h", "#include \"data/player/raid/RaidInfo.h\"", false },
        { "data/master/UnitData.h", "#include \"data/DB.h\"", true },
        { "data/player/raid/RaidInfo.h", "#include \"data/player/User.h\"", true },
        { "screens/Home.cpp", "#include \"data/player/raid/RaidInfo.h\"", true },
        { "screens/Home.cpp", "#include \"platform/core/Types.h\"", true },
        { "shop/Boss.cpp", "#include \"ui/MenuBase.h\"", false }, // a room without a rule line
        // The raid sits between the screens and the battle.
        { "raid/RaidScreens.cpp", "#include \"screens/Home.cpp\"", true },
        { "screens/Home.cpp", "#include \"raid/RaidScreens.h\"", false },
        { "raid/RaidScreens.cpp", "#include \"battle/BattleScene.h\"", false },
        { "battle/BattleScene.h", "#include \"raid/RaidScreens.h\"", true },
    };
    for (auto const& c : cases) {
        std::istringstream text(std::string("// a file\n") + c.line + "\n");
        std::vector<Violation> violations;
        CheckFile(rules, exists, c.path, text, violations);
        EXPECT_EQ(violations.empty(), c.allowed) << c.path << ": " << c.line;
        if (!violations.empty()) {
            EXPECT_EQ(violations[0].where, std::string(c.path) + ":2");
        }
    }
}

}
