#include "app/Driver.h"

#include "platform/engine/Engine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

std::string_view Trim(std::string_view text)
{
    auto const first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    auto const last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

template<typename Number>
bool Parse(std::string_view text, Number& value)
{
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Frames are capped so a typo ("wait 99999999") cannot run for hours.
constexpr int MaxFramesPerCommand = 30 * 60 * 10;
constexpr int DefaultFramesPerMove = 5;

// "X1 Y1 X2 Y2 [X Y | hold F]... [frames N]": the start, then the legs; at
// least one leg, every count at least 1.
bool ParsePath(std::string_view text, platform::engine::Vector2& from, std::vector<platform::ui::UiInspector::GestureLeg>& legs)
{
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        auto const space = text.find_first_of(" \t");
        words.push_back(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view() : text.substr(space);
    }
    auto const point = [&](std::size_t at, platform::engine::Vector2& into) {
        return at + 1 < words.size() && Parse(words[at], into.x) && Parse(words[at + 1], into.y);
    };
    auto const count = [&](std::size_t at, int& into) { return at < words.size() && Parse(words[at], into) && into >= 1 && into <= MaxFramesPerCommand; };
    if (!point(0, from))
        return false;
    int framesPerMove = DefaultFramesPerMove;
    std::vector<bool> moves;
    platform::engine::Vector2 at = from;
    for (std::size_t i = 2; i < words.size();) {
        int frames = 0;
        if (words[i] == "hold" && count(i + 1, frames)) {
            legs.push_back({ at, frames });
            moves.push_back(false);
            i += 2;
        } else if (words[i] == "frames" && count(i + 1, framesPerMove)) {
            i += 2;
        } else if (point(i, at)) {
            legs.push_back({ at, 0 });
            moves.push_back(true);
            i += 2;
        } else {
            return false;
        }
    }
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (moves[i])
            legs[i].frames = framesPerMove;
    }
    return !legs.empty();
}

}

Driver::Driver(platform::engine::Engine& engine, std::ostream& out)
    : m_engine(engine)
    , m_out(out)
{
}

float Driver::FrameSeconds() const
{
    int const rate = m_engine.GetTime().TargetFrameRate();
    return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
}

void Driver::RunFrames(int frames)
{
    float const seconds = FrameSeconds();
    for (int frame = 0; frame < frames; ++frame) {
        m_engine.Step(seconds);
        if (m_pace)
            m_pace(seconds);
    }
}

bool Driver::Execute(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() == '#')
        return true;
    m_out << "> " << line << "\n";
    auto const space = line.find(' ');
    std::string_view const command = line.substr(0, space);
    std::string_view const rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space + 1));

    if (command == "quit")
        return false;
    if (command == "look") {
    } else if (command == "tap") {
        Tap(rest);
    } else if (command == "swipe") {
        Swipe(rest);
    } else if (command == "type") {
        Type(rest);
    } else if (command == "pause" || command == "resume") {
        m_engine.SetApplicationPaused(command == "pause");
    } else if (command == "wait") {
        float seconds = 0.0f;
        if (!Parse(rest, seconds) || !(seconds >= 0.0f)) {
            m_out << "wait needs a number of seconds, like: wait 1.5\n";
        } else {
            float const frames = std::ceil(seconds / FrameSeconds() - 1e-3f);
            RunFrames(static_cast<int>(std::fmin(frames, static_cast<float>(MaxFramesPerCommand))));
        }
    } else if (command == "step") {
        int frames = 0;
        if (!Parse(rest, frames) || frames < 0)
            m_out << "step needs a number of frames, like: step 10\n";
        else
            RunFrames(std::min(frames, MaxFramesPerCommand));
    } else {
        m_out << "unknown command '" << command
              << "' (look, tap NAME, swipe X1 Y1 X2 Y2 | left | right | up | down, type TEXT, wait SECONDS, step N, pause, resume, quit)\n";
    }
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

void Driver::Look()
{
    auto const& time = m_engine.GetTime();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(time.RealtimeSinceStartup()));
    m_out << "-- frame " << time.FrameCount() << ", " << seconds << " s --\n";
    m_printer.Print(m_engine, m_out);
    PrintNewLogLines();
}

void Driver::PrintNewLogLines()
{
    auto const& lines = m_engine.Log().Lines();
    // The sink is a ring buffer: when it has dropped lines, show what is left.
    std::size_t const start = m_seenLogLines <= lines.size() ? m_seenLogLines : 0;
    for (std::size_t i = start; i < lines.size(); ++i) {
        if (lines[i].level == platform::LogLevel::Info)
            continue;
        m_out << (lines[i].level == platform::LogLevel::Error ? "error: " : "warning: ") << lines[i].text << "\n";
    }
    m_seenLogLines = lines.size();
}

void Driver::Tap(std::string_view name)
{
    if (name.empty()) {
        m_out << "tap needs the name of a button\n";
        return;
    }
    platform::engine::SceneObject* target = name.find('/') != std::string_view::npos ? m_engine.FindObject(name) : m_engine.FindObjectByName(name);
    if (!target || !target->ActiveInHierarchy()) {
        m_out << "nothing named '" << name << "' is on the screen\n";
        return;
    }
    if (!m_hooks.tap || !m_hooks.tap(*target)) {
        m_out << "'" << name << "' cannot be tapped\n";
        return;
    }
    RunFrames(1);
}

void Driver::Swipe(std::string_view arguments)
{
    auto const& screen = m_engine.Screen();
    float const midX = static_cast<float>(screen.width) / 2.0f;
    float const midY = static_cast<float>(screen.height) / 2.0f;
    float const reach = static_cast<float>(screen.width) / 3.0f;
    platform::engine::Vector2 from { midX, midY };
    platform::engine::Vector2 to = from;
    std::vector<platform::ui::UiInspector::GestureLeg> legs;
    if (arguments == "left") {
        from.x += reach;
        to.x -= reach;
    } else if (arguments == "right") {
        from.x -= reach;
        to.x += reach;
    } else if (arguments == "up") {
        from.y -= reach;
        to.y += reach;
    } else if (arguments == "down") {
        from.y += reach;
        to.y -= reach;
    } else if (!ParsePath(arguments, from, legs)) {
        m_out << "swipe needs X1 Y1 X2 Y2 (more points, \"hold FRAMES\" and \"frames N\" may follow), or left, right, up or down\n";
        return;
    }
    if (legs.empty())
        legs.push_back({ to, DefaultFramesPerMove });
    if (!m_hooks.swipe || !m_hooks.swipe(from, legs)) {
        m_out << "nothing takes the swipe\n";
        return;
    }
    RunFrames(1);
}

void Driver::Type(std::string_view text)
{
    if (!m_hooks.type || !m_hooks.type(std::string(text))) {
        m_out << "no input field takes the text\n";
        return;
    }
    RunFrames(1);
}

}
