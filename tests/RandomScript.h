#pragma once

// The random player's side of a session: what a printed view shows (the
// controls with their rectangles and whether a tap is taken), and a seeded
// generator that picks the next command from the view it was last shown, as
// a player poking at the screen would: taps by name and by point, swipes,
// waits, steps, pauses, typed text and odd or wrong commands.
#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Brenmar::Testing {

// One printed view ("-- frame N, T s --" and what follows it).
struct ShownView {
    struct Control {
        std::string name;
        bool tappable { false };
        // The rectangle in screen pixels (x, y of the bottom-left corner); none for a control on no canvas.
        std::optional<std::array<int, 4>> rectangle;
    };
    std::int64_t frame { -1 };
    double seconds { 0.0 };
    int width { 1080 };
    int height { 1920 };
    std::vector<Control> controls;
    bool hasInput { false };
    // The view without its first line (the frame and the time).
    std::string body;

    bool AnyTappable() const
    {
        for (auto const& control : controls) {
            if (control.tappable)
                return true;
        }
        return false;
    }
    bool HasControl(std::string const& name) const
    {
        for (auto const& control : controls) {
            if (control.name == name)
                return true;
        }
        return false;
    }

    // The view in a command's answer, or none when the answer shows none.
    static std::optional<ShownView> From(std::string const& answer)
    {
        auto const start = answer.find("-- frame ");
        if (start == std::string::npos)
            return std::nullopt;
        ShownView view;
        std::istringstream lines(answer.substr(start));
        std::string line;
        std::getline(lines, line);
        static std::regex const header(R"(^-- frame (-?\d+), ([0-9.]+) s --$)");
        std::smatch match;
        if (std::regex_match(line, match, header)) {
            view.frame = std::stoll(match[1]);
            view.seconds = std::stod(match[2]);
        }
        view.body = answer.substr(answer.find('\n', start) + 1);
        static std::regex const size(R"(^screen size (\d+)x(\d+)$)");
        static std::regex const control(
            R"re(^  (button|toggle on|toggle off|input "(?:[^"\\]|\\.)*"|slider -?\d+/-?\d+) (\S+)(?: "(?:[^"\\]|\\.)*")?(?: \[(-?\d+),(-?\d+) (\d+)x(\d+)\])?: (tappable|not tappable, .*)$)re");
        while (std::getline(lines, line)) {
            if (std::regex_match(line, match, size)) {
                view.width = std::stoi(match[1]);
                view.height = std::stoi(match[2]);
            } else if (std::regex_match(line, match, control)) {
                Control shown { match[2], match[7] == "tappable", std::nullopt };
                if (match[3].matched)
                    shown.rectangle = std::array<int, 4> { std::stoi(match[3]), std::stoi(match[4]), std::stoi(match[5]), std::stoi(match[6]) };
                view.hasInput = view.hasInput || match[1].str().rfind("input", 0) == 0;
                view.controls.push_back(std::move(shown));
            }
        }
        return view;
    }
};

// Picks commands at random from what the last view showed. The same seed
// and the same views give the same commands.
class RandomScript {
public:
    explicit RandomScript(std::uint64_t seed)
        : m_random(seed)
    {
    }

    // The next command for a player who was last shown `view`.
    std::string Next(ShownView const& view)
    {
        for (auto const& control : view.controls)
            m_seenNames.insert(control.name);
        if (m_paused && Chance(40)) {
            m_paused = false;
            return "resume";
        }
        int const roll = m_random.Range(0, 100);
        if (roll < 42)
            return TapByName(view);
        if (roll < 54)
            return TapAtPoint(view);
        if (roll < 62)
            return SwipeSomewhere(view);
        if (roll < 76)
            return WaitSome();
        if (roll < 83)
            return "step " + std::to_string(m_random.Range(1, 31));
        if (roll < 86) {
            m_paused = !m_paused;
            return m_paused ? "pause" : "resume";
        }
        if (roll < 91)
            return "type " + Pick(Texts());
        if (roll < 93)
            return "look";
        return OddCommand(view);
    }

    bool Chance(int percent) { return m_random.Range(0, 100) < percent; }

    template<typename T>
    T const& Pick(std::vector<T> const& from)
    {
        return from[static_cast<std::size_t>(m_random.Range(0, static_cast<std::int32_t>(from.size())))];
    }
    platform::Random& Source() { return m_random; }

private:
    std::string TapByName(ShownView const& view)
    {
        std::vector<std::string> tappable;
        std::vector<std::string> any;
        for (auto const& control : view.controls) {
            any.push_back(control.name);
            if (control.tappable)
                tappable.push_back(control.name);
        }
        if (any.empty())
            return TapAtPoint(view);
        // Mostly what takes a tap; sometimes what the view says will not.
        return "tap " + (!tappable.empty() && Chance(75) ? Pick(tappable) : Pick(any));
    }

    std::string TapAtPoint(ShownView const& view)
    {
        std::vector<std::array<int, 4>> rectangles;
        for (auto const& control : view.controls) {
            if (control.rectangle)
                rectangles.push_back(*control.rectangle);
        }
        int x = m_random.Range(0, view.width + 1);
        int y = m_random.Range(0, view.height + 1);
        if (!rectangles.empty() && Chance(50)) {
            auto const& r = Pick(rectangles);
            x = r[0] + m_random.Range(0, r[2] + 1);
            y = r[1] + m_random.Range(0, r[3] + 1);
        }
        x = std::clamp(x, 0, view.width);
        y = std::clamp(y, 0, view.height);
        return "tap " + std::to_string(x) + " " + std::to_string(y);
    }

    std::string SwipeSomewhere(ShownView const& view)
    {
        if (Chance(50))
            return "swipe " + Pick(std::vector<std::string> { "left", "right", "up", "down" });
        auto point = [&] { return std::to_string(m_random.Range(0, view.width + 1)) + " " + std::to_string(m_random.Range(0, view.height + 1)); };
        std::string line = "swipe " + point() + " " + point();
        if (Chance(30))
            line += " hold " + std::to_string(m_random.Range(1, 20)) + " " + point();
        if (Chance(30))
            line += " frames " + std::to_string(m_random.Range(1, 12));
        return line;
    }

    std::string WaitSome()
    {
        // Mostly a moment; now and then long enough for timers and time-outs.
        int const tenths = Chance(90) ? m_random.Range(1, 31) : m_random.Range(30, 201);
        return "wait " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    }

    static std::vector<std::string> const& Texts()
    {
        static std::vector<std::string> const texts { "ブレンマー", "hero", "あいうえおかきくけこさしすせそ", "a", "", "😀🎮", "<b>太字</b>",
            "name with spaces", "%s%n{0}", "'; DROP TABLE users; --", "１２３４５６７８９０１２" };
        return texts;
    }

    std::string OddCommand(ShownView const& view)
    {
        std::vector<std::string> odd { "jump", "tap", "tap nan nan", "tap inf 5", "tap 99999 5", "tap -3 10", "look extra words", "wait soon",
            "wait -1", "wait nan", "step 1e9", "step -2", "swipe 1 2", "swipe sideways", "type", "help", "tap a b", "TAP ScreenButton", "quit now" };
        // A name seen before that the screen may no longer show.
        if (!m_seenNames.empty() && Chance(40)) {
            auto it = m_seenNames.begin();
            std::advance(it, m_random.Range(0, static_cast<std::int32_t>(m_seenNames.size())));
            return "tap " + *it;
        }
        if (Chance(5))
            return "tree";
        (void)view;
        return Pick(odd);
    }

    platform::Random m_random;
    std::set<std::string> m_seenNames;
    bool m_paused { false };
};

}
