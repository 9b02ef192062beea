#pragma once

#include "app/ScreenPrinter.h"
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

// How the driver's touches reach the game. The UI layer fills these in when
// it is wired up; each returns false when it could not do what was asked (no
// button there, no input field focused), and the driver says so.
struct DriverHooks {
    std::function<bool(platform::engine::SceneObject&)> tap;
    std::function<bool(platform::engine::Vector2 from, std::vector<platform::ui::UiInspector::GestureLeg> const& legs)> swipe;
    std::function<bool(std::string const&)> type;
};

// The terminal driver: reads commands, applies them and prints what the
// player would see after each one.
//
//   look                 print the screen
//   tap NAME             tap the active object named NAME (or a path "Panel/Button")
//   swipe X1 Y1 X2 Y2    swipe between two screen points (pixels)
//   swipe X1 Y1 X2 Y2 hold F X3 Y3 ... frames N
//                        a finger down at the first point, along the next
//                        points (N frames each, 5 unless given), held still
//                        F frames where "hold F" stands, and up
//   swipe left|right|up|down   a swipe across the middle of the screen
//   pause | resume       the application goes to the background and back
//   type TEXT            type into the focused input field
//   wait SECONDS         run the game for that long at the target frame rate
//   step N               run N frames
//   quit                 end the session
//
// Blank lines and lines starting with '#' are skipped. Game time moves only
// with the commands (a tap, swipe or type runs one frame to show its
// effect), so a recorded script replays the same way every time; the app may
// pace each frame to real time through `pace`.
class Driver {
public:
    Driver(platform::engine::Engine& engine, std::ostream& out);

    DriverHooks& Hooks() { return m_hooks; }
    ScreenPrinter& Printer() { return m_printer; }
    // Called after every frame the driver runs, with the frame's seconds.
    void SetPace(std::function<void(float)> pace) { m_pace = std::move(pace); }

    // Runs one command line; returns false once the session should end.
    bool Execute(std::string_view line);
    // Runs commands until `quit` or the end of the input.
    void Run(std::istream& in);
    void Look();
    // Runs frames at the target frame rate (60 when none is set).
    void RunFrames(int frames);
    float FrameSeconds() const;

private:
    void Tap(std::string_view name);
    void Swipe(std::string_view arguments);
    void Type(std::string_view text);
    // Warnings and errors logged since the last print.
    void PrintNewLogLines();

    platform::engine::Engine& m_engine;
    std::ostream& m_out;
    DriverHooks m_hooks;
    ScreenPrinter m_printer;
    std::function<void(float)> m_pace;
    std::size_t m_seenLogLines { 0 };
};

}
