#pragma once

#include "app/TreePrinter.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/UiInspector.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// How the driver's touches reach the game and how it reads the screen. The
// UI layer fills these in (UiDriver).
struct DriverHooks {
    struct TapAnswer {
        // The first line of the answer: what the tap did, or why nothing was touched.
        std::string line;
        // A finger went down (frames ran), so the screen is shown after it.
        bool touched { false };
    };
    // A control by its object name or path ("Panel/Button").
    std::function<TapAnswer(std::string_view name)> tap;
    // Whatever is at a screen point.
    std::function<TapAnswer(platform::engine::Vector2 point)> tapAt;
    // False when nothing takes the swipe or no input field takes the text.
    std::function<bool(platform::engine::Vector2 from, std::vector<platform::ui::UiInspector::GestureLeg> const& legs)> swipe;
    std::function<bool(std::string const&)> type;
    // What the player sees, top-most first.
    std::function<void(std::ostream&)> look;
    // The screen is ready for the player: no change, opening, fade or
    // request runs (and, at start-up, the first screen is there).
    std::function<bool(bool startingUp)> settled;
};

// The terminal driver: reads commands (`help` lists them), applies them and
// prints what the player sees once the frames a command asked for have run.
// Blank lines and lines starting with '#' are skipped, so scripts can hold
// comments. Game time moves only with the commands: an input runs until the
// screen has settled from it, `wait` and `step` run exactly what they ask.
//
// A command's answer starts with one line saying what it did or why it was
// refused; refused commands show nothing else. Echoes and texts are escaped
// for the terminal.
class Driver {
public:
    // One command: `run` gets the rest of the line and writes its answer;
    // it returns whether the screen should be shown after it.
    struct Command {
        std::string name;
        std::string usage;
        std::string summary;
        std::function<bool(std::string_view arguments)> run;
        // False: words after the name are refused, with a line saying so.
        bool takesArguments { true };
    };

    // No command runs more frames than this (ten minutes at 30 frames a second).
    static constexpr int MaxFramesPerCommand = 30 * 60 * 10;
    // An input waits this long, in game time, for the screen to settle.
    static constexpr float MaxSettleSeconds = 10.0f;

    Driver(platform::engine::Engine& engine, std::ostream& out);

    DriverHooks& Hooks() { return m_hooks; }
    TreePrinter& Printer() { return m_printer; }
    // Called before every frame the driver runs (script mode waits for the
    // transport here), and after it with the frame's seconds (pacing).
    void SetFrameGate(std::function<void()> gate) { m_gate = std::move(gate); }
    void SetPace(std::function<void(float)> pace) { m_pace = std::move(pace); }
    // Adds a command after the built-in ones.
    void AddCommand(Command command) { m_commands.push_back(std::move(command)); }

    // Runs `frames` frames, then until the first screen has settled, and prints it.
    void Start(int frames);
    // Runs one command line; returns false once the session should end.
    bool Execute(std::string_view line);
    // Runs commands until `quit` or the end of the input.
    void Run(std::istream& in);
    // The command list, one line each.
    void PrintHelp(std::ostream& out) const;
    void Look();
    // Runs frames at the target frame rate (60 when none is set).
    void RunFrames(int frames);
    float FrameSeconds() const;

private:
    enum class View { Player, Tree };
    enum class Unit { Seconds, Frames };

    void AddBuiltInCommands();
    Command const* Find(std::string_view name) const;
    void Show(View view);
    void Settle(bool startingUp);
    bool Tap(std::string_view arguments);
    bool Swipe(std::string_view arguments);
    bool Type(std::string_view text);
    bool SendPause(bool paused);
    bool RunFor(std::string_view arguments, Unit unit);
    // Warnings and errors logged since the last print.
    void PrintNewLogLines();

    platform::engine::Engine& m_engine;
    std::ostream& m_out;
    DriverHooks m_hooks;
    TreePrinter m_printer;
    std::vector<Command> m_commands;
    std::function<void()> m_gate;
    std::function<void(float)> m_pace;
    std::size_t m_seenLogLines { 0 };
    // The audio clock at the last print: sounds started later are news.
    double m_heardUpTo { -1.0 };
};

}
