/*
 * Turns lines of text into input and engine frames, then prints the resulting screen, sounds and
 * log lines. Execute splits a line into a name and the rest, finds the command and runs it; a
 * handler that returns true makes Execute call Look. Input that touched something goes through
 * Finish, which runs a frame, waits in Settle and only then prints the answer. Show moves the log
 * and audio marks forward, so a later print starts from where the last one ended. The hooks
 * connect all this to the UI, and an unset hook falls back to a refusal or a default.
 */
#include "app/Driver.h"

#include "app/TerminalInput.h"
#include "app/TerminalText.h"
#include "platform/audio/AudioClock.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/Engine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

// The result is a view into the caller's characters, so it lives only as long as they do. Text of
// nothing but blanks gives an empty view.
std::string_view Trim(std::string_view text)
{
    auto const first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    auto const last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Parse keeps a number that does not fit apart from text that is no number, so a command can
// answer with its limit instead of its syntax.
enum class Parsed { Ok, NotANumber, TooLarge };

template<typename Number>
Parsed Parse(std::string_view text, Number& value)
{
    // The whole text must be consumed: "1.5" read as an integer stops at the dot and is
    // NotANumber. For "1e999" from_chars still moves past all the digits, so it passes the next
    // check and is reported as TooLarge.
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || text.empty())
        return Parsed::NotANumber;
    if (error == std::errc::result_out_of_range)
        return Parsed::TooLarge;
    return error == std::errc() ? Parsed::Ok : Parsed::NotANumber;
}

enum class PointWords { NotAPoint, Point, NotFinite };

// Two numbers separated by spaces ("540 960"). Two words that read as
// numbers are meant as a point even when they are not finite ("nan nan",
// "1e999 5"): those are refused, never looked up as a name.
PointWords ParsePoint(std::string_view text, platform::engine::Vector2& point)
{
    // Splits at the first blank. With "1 2 3" the second part is "2 3", which Parse rejects, so
    // the text is NotAPoint and Tap treats it as a name. The point may be half written by then;
    // use it only when the result is Point.
    auto const space = text.find_first_of(" \t");
    if (space == std::string_view::npos)
        return PointWords::NotAPoint;
    Parsed const x = Parse(Trim(text.substr(0, space)), point.x);
    Parsed const y = Parse(Trim(text.substr(space + 1)), point.y);
    if (x == Parsed::NotANumber || y == Parsed::NotANumber)
        return PointWords::NotAPoint;
    // from_chars accepts "nan" and "inf" without an error, so Parsed::Ok alone does not prove a
    // usable coordinate.
    bool const finite = x == Parsed::Ok && y == Parsed::Ok && std::isfinite(point.x) && std::isfinite(point.y);
    return finite ? PointWords::Point : PointWords::NotFinite;
}

// Named swipes use this count too. The help text of swipe spells out the 5, so the two must change
// together.
constexpr int DefaultFramesPerMove = 5;

// "X1 Y1 X2 Y2 [X Y | hold F]... [frames N]": the start, then the legs; at
// least one leg, every count from 1 to `maxFrames`.
bool ParsePath(std::string_view text, int maxFrames, platform::engine::Vector2& from, std::vector<platform::ui::UiInspector::GestureLeg>& legs)
{
    std::vector<std::string_view> words;
    // Trimming on each round swallows runs of blanks, so no empty word is ever stored. The words
    // are views into the argument text.
    while (!(text = Trim(text)).empty()) {
        auto const space = text.find_first_of(" \t");
        words.push_back(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view() : text.substr(space);
    }
    // The bounds test comes first, so a lone last word is refused instead of read past. A failure
    // can leave the target half written, which does no harm because the parse then ends.
    auto const point = [&](std::size_t at, platform::engine::Vector2& into) {
        return at + 1 < words.size() && Parse(words[at], into.x) == Parsed::Ok && Parse(words[at + 1], into.y) == Parsed::Ok
            && std::isfinite(into.x) && std::isfinite(into.y);
    };
    auto const count = [&](std::size_t at, int& into) {
        return at < words.size() && Parse(words[at], into) == Parsed::Ok && into >= 1 && into <= maxFrames;
    };
    if (!point(0, from))
        return false;
    int framesPerMove = DefaultFramesPerMove;
    std::vector<bool> moves;
    platform::engine::Vector2 at = from;
    // Each item after the start is two words, hence the step of 2. "0 0 100 0 hold 10 100 50
    // frames 8" gives a move to (100, 0) in 8 frames, a hold there for 10, and a move to (100, 50)
    // in 8. A keyword with a bad count falls through to the point test, fails there and refuses
    // the path.
    for (std::size_t i = 2; i < words.size(); i += 2) {
        int frames = 0;
        if (words[i] == "hold" && count(i + 1, frames)) {
            legs.push_back({ at, frames });
            moves.push_back(false);
        } else if (words[i] == "frames" && count(i + 1, framesPerMove)) {
        } else if (point(i, at)) {
            // The 0 is a placeholder: "frames N" may come later in the line, so the count of a
            // move is known only after the loop.
            legs.push_back({ at, 0 });
            moves.push_back(true);
        } else {
            return false;
        }
    }
    // One count serves all moves, the last "frames" given; holds keep their own.
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (moves[i])
            legs[i].frames = framesPerMove;
    }
    // A start followed only by a hold is a valid path, while "540 960 frames 5" has no leg and is
    // refused.
    return !legs.empty();
}

std::string Shortest(float value)
{
    // to_chars without a precision writes the shortest text that reads back as the same float, so
    // 10.0f prints as "10".
    char buffer[32];
    auto const [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}

Driver::Driver(platform::engine::Engine& engine, std::ostream& out)
    : m_engine(engine)
    , m_out(out)
{
    AddBuiltInCommands();
}

void Driver::AddBuiltInCommands()
{
    // The handlers return whether Execute should call Look, which is all that look itself does;
    // tree and help print their own output and return false. An empty handler, as quit has, ends
    // the session. The lambdas capture this, so a copied Driver would still act on the one it was
    // copied from.
    m_commands = {
        { "look", "look", "show what the player sees: dialogs top-most first, then the screen", [](std::string_view) { return true; }, false },
        { "tree", "tree", "show every loaded scene's object tree", [this](std::string_view) {
             Show(View::Tree);
             return false;
         }, false },
        { "tap", "tap NAME | tap X Y", "tap a control by object name or path, or a screen point (pixels from the bottom left)", [this](std::string_view rest) { return Tap(rest); } },
        { "swipe", "swipe X1 Y1 X2 Y2 [X Y | hold F]... [frames N] | swipe left|right|up|down", "drag a finger across the screen along the points, N frames a move (5 unless given), held still F frames at a hold", [this](std::string_view rest) { return Swipe(rest); } },
        { "type", "type TEXT", "type into the focused input field", [this](std::string_view rest) { return Type(rest); } },
        { "wait", "wait SECONDS", "let that much game time pass", [this](std::string_view rest) { return RunFor(rest, Unit::Seconds); } },
        { "step", "step N", "run N frames", [this](std::string_view rest) { return RunFor(rest, Unit::Frames); } },
        { "pause", "pause", "send the application to the background", [this](std::string_view) { return SendPause(true); }, false },
        { "resume", "resume", "bring the application back", [this](std::string_view) { return SendPause(false); }, false },
        { "help", "help", "list the commands", [this](std::string_view) {
             PrintHelp(m_out);
             return false;
         }, false },
        { "quit", "quit", "end the session", {}, false },
    };
}

void Driver::PrintHelp(std::ostream& out) const
{
    // Summaries line up at column 46: "look" is followed by 42 spaces. A usage of 46 characters or
    // more gets a single space instead.
    for (auto const& command : m_commands)
        out << "  " << command.usage << std::string(command.usage.size() < 46 ? 46 - command.usage.size() : 1, ' ') << command.summary << "\n";
    out << "  lines starting with # are comments\n";
}

Driver::Command const* Driver::Find(std::string_view name) const
{
    // The first match wins, so an added command cannot replace a built-in of the same name. The
    // returned pointer holds only until m_commands is changed.
    for (auto const& command : m_commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

float Driver::FrameSeconds() const
{
    int const rate = m_engine.GetTime().TargetFrameRate();
    return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
}

void Driver::RunFrames(int frames)
{
    // Read once for the whole run, so a target rate changed by one of these frames takes effect at
    // the next call.
    float const seconds = FrameSeconds();
    for (int frame = 0; frame < frames; ++frame) {
        if (m_gate)
            m_gate();
        m_engine.Step(seconds);
        if (m_pace)
            m_pace(seconds);
    }
}

std::string Driver::Settle(bool startingUp)
{
    if (!m_hooks.busy)
        return {};
    // The bound is game time turned into frames: at 30 frames a second, 10 seconds are about 300
    // frames. The loop asks before each frame, so a screen that is already ready costs none.
    int const limit = static_cast<int>(std::ceil(MaxSettleSeconds / FrameSeconds()));
    for (int frame = 0; frame < limit; ++frame) {
        if (m_hooks.busy(startingUp).empty())
            return {};
        RunFrames(1);
    }
    // Asked once more because the loop's last question came before its last frame, which may have
    // finished the work.
    std::string const busy = m_hooks.busy(startingUp);
    return busy.empty() ? std::string() : "(the screen is still busy after " + Shortest(MaxSettleSeconds) + " s: " + busy + ")\n";
}

void Driver::Start(int frames)
{
    RunFrames(frames);
    m_out << Settle(true);
    Look();
}

void Driver::Finish(DriverHooks::TapAnswer answer)
{
    // One frame always runs before Settle, giving the input a chance to start its effects;
    // otherwise a screen not yet busy would count as settled at once. The outcome is asked for
    // after settling, so that it describes the end state, and the note about a busy screen is
    // printed below the answer.
    RunFrames(1);
    std::string const note = Settle(false);
    if (answer.outcome)
        answer.line += answer.outcome();
    m_out << answer.line << "\n" << note;
}

bool Driver::Execute(std::string_view line, Echo echo)
{
    line = Trim(line);
    if (line.empty() || line.front() == '#')
        return true;
    if (echo == Echo::Yes)
        m_out << "> " << TerminalText::Escape(line, TerminalText::EchoLength) << "\n";
    auto const space = line.find_first_of(" \t");
    // Without a blank the position is npos, and substr then takes the whole line as the name.
    std::string_view const name = line.substr(0, space);
    std::string_view const rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space + 1));

    Command const* command = Find(name);
    if (!command) {
        m_out << "unknown command; help lists the commands\n";
        return true;
    }
    // A command that takes nothing refuses what follows it rather than guess.
    if (!command->takesArguments && !rest.empty()) {
        m_out << TerminalText::Escape(name) << " takes nothing after it\n";
        return true;
    }
    // This comes after the check for extra words, so "quit now" is refused and the session goes
    // on.
    if (!command->run)
        return false;
    // The handler's result decides only whether the screen is shown; a refused command still
    // returns true below and keeps the session going.
    if (command->run(rest))
        Look();
    return true;
}

void Driver::Run(std::istream& in)
{
    std::string line;
    while (std::getline(in, line)) {
        if (!Execute(line))
            return;
    }
}

void Driver::RunLive(TerminalInput& input)
{
    // A person sees the line they typed after the prompt; piped lines are echoed instead.
    bool const person = input.IsTerminal();
    auto const prompt = [&] {
        if (person)
            m_out << "> " << std::flush;
    };
    prompt();
    while (true) {
        // Lines go before frames: a frame runs only when no line is waiting, and the end of input
        // is considered only once Poll has nothing left to give.
        if (auto line = input.Poll()) {
            if (!Execute(*line, person ? Echo::No : Echo::Yes))
                return;
            prompt();
        } else if (input.Ended()) {
            // Ends the line on which the open prompt still stands.
            if (person)
                m_out << "\n";
            return;
        } else {
            RunFrames(1);
        }
    }
}

void Driver::Look() { Show(View::Player); }

void Driver::Show(View view)
{
    auto const& time = m_engine.GetTime();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(time.RealtimeSinceStartup()));
    m_out << "-- frame " << time.FrameCount() << ", " << seconds << " s --\n";
    if (view == View::Tree || !m_hooks.look)
        m_printer.Print(m_engine, m_out);
    else
        m_hooks.look(m_out);
    // What the player hears: the music, effects and voices sounding (or due)
    // now, and those that started and ended since the last print (a tap's
    // effect is over before a dialog it opened has settled).
    auto sounds = platform::audio::AudioRecorder::Describe(m_engine);
    // Needs the mark left by the previous print, so it has to run before m_heardUpTo is moved to
    // the current audio time.
    auto ended = platform::audio::AudioRecorder::DescribeEndedSince(m_engine, m_heardUpTo);
    sounds.insert(sounds.end(), ended.begin(), ended.end());
    m_heardUpTo = platform::audio::AudioClock::DspTime(m_engine);
    if (!sounds.empty()) {
        m_out << "playing:\n";
        for (auto const& sound : sounds)
            m_out << "  " << TerminalText::Escape(sound) << "\n";
    }
    PrintNewLogLines();
}

void Driver::PrintNewLogLines()
{
    auto const& lines = m_engine.Log().Lines();
    // The sink is a ring buffer: when it has dropped lines, show what is left.
    std::size_t const start = m_seenLogLines <= lines.size() ? m_seenLogLines : 0;
    for (std::size_t i = start; i < lines.size(); ++i) {
        // Info lines are passed over but still counted as seen by the assignment at the end.
        if (lines[i].level == platform::LogLevel::Info)
            continue;
        m_out << (lines[i].level == platform::LogLevel::Error ? "error: " : "warning: ") << TerminalText::Escape(lines[i].text) << "\n";
    }
    m_seenLogLines = lines.size();
}

bool Driver::RunFor(std::string_view arguments, Unit unit)
{
    bool const seconds = unit == Unit::Seconds;
    long long frames = 0;
    Parsed parsed = Parsed::NotANumber;
    if (seconds) {
        // At 30 frames a second "wait 1.5" divides to about 45 and runs 45 frames. Taking off
        // 0.001 before rounding up keeps float noise, such as 45.0004, from adding a 46th.
        float value = 0.0f;
        parsed = Parse(arguments, value);
        // Whole frames, the last one reaching the time asked for; inf and
        // 1e9 are too large rather than a number of frames that overflows.
        double const wanted = std::ceil(static_cast<double>(value) / static_cast<double>(FrameSeconds()) - 1e-3);
        // Written as a negated comparison so that NaN, which Parse accepts, is refused together
        // with zero and negative values.
        if (parsed == Parsed::Ok && !(value > 0.0f))
            parsed = Parsed::NotANumber;
        else if (parsed == Parsed::Ok && wanted > MaxFramesPerCommand)
            parsed = Parsed::TooLarge;
        else if (parsed == Parsed::Ok)
            frames = static_cast<long long>(wanted);
    } else {
        // Read as long long, so a count beyond the range of int is still parsed and answered with
        // the limit.
        parsed = Parse(arguments, frames);
        if (parsed == Parsed::Ok && frames < 1)
            parsed = Parsed::NotANumber;
        else if (parsed == Parsed::Ok && frames > MaxFramesPerCommand)
            parsed = Parsed::TooLarge;
    }
    // A huge negative number is still not positive.
    if (parsed == Parsed::TooLarge && arguments.starts_with('-'))
        parsed = Parsed::NotANumber;
    if (parsed == Parsed::NotANumber) {
        m_out << (seconds ? "wait needs a positive number of seconds, like: wait 1.5\n" : "step needs a positive whole number of frames, like: step 10\n");
        return false;
    }
    if (parsed == Parsed::TooLarge) {
        // The frame limit is shown as time at the current rate: 18000 frames are 600 seconds at 30
        // a second and 300 at 60. Rounding to hundredths hides float noise.
        if (seconds)
            m_out << "wait takes at most " << Shortest(std::round(static_cast<float>(MaxFramesPerCommand) * FrameSeconds() * 100.0f) / 100.0f) << " seconds at a time\n";
        else
            m_out << "step takes at most " << MaxFramesPerCommand << " frames at a time\n";
        return false;
    }
    // The count fits an int because anything above MaxFramesPerCommand was refused above.
    RunFrames(static_cast<int>(frames));
    return true;
}

bool Driver::Tap(std::string_view arguments)
{
    if (arguments.empty()) {
        m_out << "tap needs a name or a position: tap NAME, tap X Y\n";
        return false;
    }
    // Starts as not touched with an empty line, so an unset hook ends in the plain refusal below,
    // with no frame run.
    DriverHooks::TapAnswer answer;
    platform::engine::Vector2 point;
    auto const words = ParsePoint(arguments, point);
    if (words == PointWords::NotFinite) {
        m_out << "tap X Y needs two finite numbers, like: tap 540 960\n";
        return false;
    }
    if (words == PointWords::Point) {
        auto const& screen = m_engine.Screen();
        // The edges count as inside: on a 1080x1920 screen, 1080 1920 is still accepted.
        if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(screen.width) || point.y > static_cast<float>(screen.height)) {
            m_out << "that point is outside the screen (" << screen.width << "x" << screen.height << ")\n";
            return false;
        }
        if (m_hooks.tapAt)
            answer = m_hooks.tapAt(point);
    } else if (m_hooks.tap) {
        answer = m_hooks.tap(arguments);
    }
    if (answer.line.empty())
        answer.line = "nothing takes the tap";
    if (!answer.touched) {
        m_out << answer.line << "\n";
        return false;
    }
    Finish(std::move(answer));
    return true;
}

bool Driver::Swipe(std::string_view arguments)
{
    auto const& screen = m_engine.Screen();
    float const midX = static_cast<float>(screen.width) / 2.0f;
    float const midY = static_cast<float>(screen.height) / 2.0f;
    // A third of the width is used for vertical swipes as well. On 1080x1920 the centre is (540,
    // 960) and the reach 360, so left runs from x 900 to 180 and up from y 600 to 1320, y growing
    // upwards.
    float const reach = static_cast<float>(screen.width) / 3.0f;
    platform::engine::Vector2 from { midX, midY };
    platform::engine::Vector2 to = from;
    std::vector<platform::ui::UiInspector::GestureLeg> legs;
    bool const named = arguments == "left" || arguments == "right" || arguments == "up" || arguments == "down";
    if (named) {
        // The hook may pick a better place for the direction; without the hook or an area from it,
        // the swipe crosses the middle of the screen.
        if (auto const area = m_hooks.swipeArea ? m_hooks.swipeArea(arguments) : std::nullopt) {
            from = area->first;
            to = area->second;
        } else if (arguments == "left") {
            from.x += reach;
            to.x -= reach;
        } else if (arguments == "right") {
            from.x -= reach;
            to.x += reach;
        } else if (arguments == "up") {
            from.y -= reach;
            to.y += reach;
        } else {
            from.y += reach;
            to.y -= reach;
        }
    } else if (!ParsePath(arguments, MaxFramesPerCommand, from, legs)) {
        m_out << "swipe needs X1 Y1 X2 Y2 (more points, \"hold FRAMES\" and \"frames N\" may follow), or left, right, up or down\n";
        return false;
    }
    // Only named swipes arrive here without legs, since ParsePath refuses a path that has none.
    if (legs.empty())
        legs.push_back({ to, DefaultFramesPerMove });
    // Each leg is capped; so is the whole path, as a wait is.
    std::int64_t total = 0;
    // Summed in 64 bits because the number of legs has no limit, and each may hold up to
    // MaxFramesPerCommand frames.
    for (auto const& leg : legs)
        total += leg.frames;
    if (total > MaxFramesPerCommand) {
        m_out << "swipe takes at most " << MaxFramesPerCommand << " frames at a time\n";
        return false;
    }
    DriverHooks::TapAnswer answer;
    if (m_hooks.swipe)
        answer = m_hooks.swipe(from, legs);
    if (!answer.touched) {
        m_out << (answer.line.empty() ? std::string("nothing takes the swipe") : answer.line) << "\n";
        return false;
    }
    Finish(std::move(answer));
    return true;
}

bool Driver::Type(std::string_view text)
{
    // Execute has already trimmed the text, so blanks inside it survive but those around it do
    // not. A bare "type" hands the hook an empty string.
    if (!m_hooks.type || !m_hooks.type(std::string(text))) {
        m_out << "no input field takes the text\n";
        return false;
    }
    Finish({ "typed", true, {} });
    return true;
}

bool Driver::SendPause(bool paused)
{
    // Neither RunFrames nor Settle is called here, so the Look that follows shows the screen right
    // after the switch.
    m_engine.SetApplicationPaused(paused);
    m_out << (paused ? "the application is in the background\n" : "the application is back\n");
    return true;
}

}
