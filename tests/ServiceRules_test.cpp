// Below app/, a running game's things are reached through the helpers of
// platform/engine/GameService.h, and time comes from the engine's clock: a
// direct Engine::Current() or a read of the wall clock compiles today and
// makes a second way tomorrow, so the build says so.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The rooms below the executable; app/, server/, tests/ and bench/ run the
// real clock on purpose.
constexpr std::array<std::string_view, 8> GameRooms { "platform", "foundation", "ui", "net", "data", "screens", "raid", "battle" };

struct Rule {
    std::string_view text;
    std::string_view why;
};

constexpr std::array<Rule, 6> Rules { {
    { "Engine::Current(", "reach the engine through GameService.h" },
    { "system_clock::now", "read the device clock through GameService.h's DeviceNow" },
    { "steady_clock::now", "time comes from the engine's step" },
    { "high_resolution_clock::now", "time comes from the engine's step" },
    { "std::time(", "read the device clock through GameService.h's DeviceNow" },
    { "gettimeofday", "read the device clock through GameService.h's DeviceNow" },
} };

// The broken rules of one file's text; `path` is relative to the root.
void CheckFile(std::string const& path, std::istream& text, std::vector<std::string>& out)
{
    bool const insideEngine = path.starts_with("platform/engine/");
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        auto const first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0)
            continue;
        for (auto const& rule : Rules) {
            if (insideEngine && rule.text == "Engine::Current(")
                continue;
            if (line.find(rule.text) != std::string::npos)
                out.push_back(path + ":" + std::to_string(number) + ": " + std::string(rule.text) + ": " + std::string(rule.why));
        }
    }
}

std::string Describe(std::vector<std::string> const& broken)
{
    std::string text;
    for (auto const& line : broken)
        text += line + "\n";
    return text;
}

TEST(ServiceRules, GameCodeReachesTheEngineAndTheClockThroughTheHelpers)
{
    fs::path const root = BRENMAR_SOURCE_DIR;
    std::vector<std::string> broken;
    int files = 0;
    for (auto const room : GameRooms) {
        if (!fs::is_directory(root / room))
            continue; // a room still to come
        for (auto const& entry : fs::recursive_directory_iterator(root / room)) {
            auto const extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            std::ifstream text(entry.path());
            CheckFile(fs::relative(entry.path(), root).generic_string(), text, broken);
            ++files;
        }
    }
    EXPECT_GT(files, 0) << "no sources found under " << root;
    EXPECT_TRUE(broken.empty()) << Describe(broken);
}

// The checker itself, on small texts.
TEST(ServiceRules, FlagsTheEngineOutsideItsAreaAndTheWallClock)
{
    struct Case {
        char const* path;
        char const* line;
        bool allowed;
    };
    Case const cases[] = {
        { "data/DB.cpp", "auto* engine = platform::engine::Engine::Current();", false },
        { "platform/ui/Camera.cpp", "engine::Engine* engine = engine::Engine::Current();", false },
        { "platform/engine/GameService.h", "inline Engine* GameEngine() { return Engine::Current(); }", true },
        { "foundation/DeviceClock.cpp", "return LocalTime(std::chrono::system_clock::now());", false },
        { "platform/engine/Time.cpp", "auto start = std::chrono::steady_clock::now();", false },
        { "data/DB.cpp", "// Engine::Current() is what GameEngine() wraps", true },
        { "data/DB.cpp", "auto now = platform::engine::DeviceNow();", true },
    };
    for (auto const& c : cases) {
        std::istringstream text(std::string("// a file\n") + c.line + "\n");
        std::vector<std::string> broken;
        CheckFile(c.path, text, broken);
        EXPECT_EQ(broken.empty(), c.allowed) << c.path << ": " << c.line;
        if (!broken.empty()) {
            EXPECT_TRUE(broken[0].starts_with(std::string(c.path) + ":2: ")) << broken[0];
        }
    }
}

}
