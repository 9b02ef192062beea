#pragma once

#include "app/TreePrinter.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/UiInspector.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class TerminalInput;

// How the driver's touches reach the game and how it reads the screen. The
// UI layer fills these in (UiDriver).
struct DriverHooks {
    struct TapAnswer {
        // The first line of the answer: what the input reached, or why
        // nothing was touched, said as it stands before the touch.
        std::string line;
        // A finger went down (frames ran), so the screen is shown after it.
        bool touched { false };
        // Once the screen has settled: what the input did, added to the line
        // (a dialog it closed or opened, what scrolled).
        std::function<std::string()> outcome;
    };
    // A control by its object name or path ("Panel/Button").
    std::function<TapAnswer(std::string_view name)> tap;
    // Whatever is at a screen point.
    std::function<TapAnswer(platform::engine::Vector2 point)> tapAt;
    // A drag; its line says where it starts, its outcome what scrolled.
    std::function<TapAnswer(platform::engine::Vector2 from, std::vector<platform::ui::UiInspector::GestureLeg> const& legs)> swipe;
    // Where the named swipes start and end on this screen; none: across its middle.
    std::function<std::optional<std::pair<platform::engine::Vector2, platform::engine::Vector2>>(std::string_view direction)> swipeArea;
    // False when no input field takes the text.
    std::function<bool(std::string const&)> type;
    // What the player sees, top-most first.
    std::function<void(std::ostream&)> look;
    // What keeps the screen from being ready for the player (a change,
    // opening, fade, picture load or request that runs; at start-up, the
    // first screen not there yet), or empty once it is ready.
    std::function<std::string(bool startingUp)> busy;
};

// The terminal driver: reads commands (`help` lists them), applies them and
// prints what the player sees once the frames a command asked for have run.
// Blank lines and lines starting with '#' are skipped, so scripts can hold
// comments. In a script game time moves only with the commands: an input
// runs until the screen has settled from it, `wait` and `step` run exactly
// what they ask; at the terminal (RunLive) frames also run between commands.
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
    enum class Echo { Yes, No };
    // Runs one command line; returns false once the session should end.
    // The line is echoed first unless the terminal shows it already.
    bool Execute(std::string_view line, Echo echo = Echo::Yes);
    // Runs commands until `quit` or the end of the input; game time moves
    // only with the commands (a script).
    void Run(std::istream& in);
    // At the terminal: the game keeps running a frame at a time between
    // commands, as on a device, and "> " shows when a line is awaited.
    void RunLive(TerminalInput& input);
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
    // Runs frames until the screen is ready, at most MaxSettleSeconds; a
    // line saying what still runs when the bound is hit, else empty.
    std::string Settle(bool startingUp);
    // The answer of an input that touched: the frames, the settle, then its lines.
    void Finish(DriverHooks::TapAnswer answer);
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
