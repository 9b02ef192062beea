// Random play: the client as the player starts it (the terminal driver over
// the real first scene) against the local server over loopback, with a
// fresh server and data folder per run, driven by a seeded random player
// that picks each command from the view it was last shown. Every run must
// end with exit code 0 (and, in the sanitizer build, no report), never leave
// the player more than 15 s of game time with nothing to tap, print at most
// one error line per command, send no request the server refuses as
// malformed, and every tap the driver answers as ignored must change
// nothing: the same run with that tap replaced by as many idle frames shows
// the same from there on.
//
// A failing seed prints the seed and the shortest script that still fails
// (commands dropped while it still fails); save it to a file and replay it
// with BRENMAR_RANDOM_SCRIPT=FILE (the first line names the start). Other
// knobs: BRENMAR_RANDOM_SEED (one seed), BRENMAR_RANDOM_SEEDS (how many),
// BRENMAR_RANDOM_COMMANDS (per script), BRENMAR_RANDOM_PRINT=1 (print each
// session); BRENMAR_RANDOM_LONG=1 runs the long
// test (more seeds, longer scripts, server faults through the control
// door), which `make random` does.
#include "app/Session.h"
#include "platform/storage/PreferenceStore.h"
#include "server/ResultCode.h"
#include "server/ServerTestClient.h"
#include "tests/RandomScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define BRENMAR_RANDOM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRENMAR_RANDOM_SANITIZED 1
#endif
#endif
#if defined(BRENMAR_RANDOM_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;
using Brenmar::Server::ServerTestClient;
using Brenmar::Testing::RandomScript;
using Brenmar::Testing::ShownView;

std::string const Source = BRENMAR_SOURCE_DIR;

#if defined(BRENMAR_RANDOM_SANITIZED)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// The longest stretch of game time a player may be left with nothing to tap.
constexpr double MaxUntappableSeconds = 15.0;

// Where a run starts from.
enum class Start {
    Title,     // a fresh device, played at random from the title
    Register,  // a fresh device that registers first, as the recorded login does
    Returning, // the fixtures' player (id 1) stored on the device, logged in to home first
};

char const* NameOf(Start start)
{
    switch (start) {
    case Start::Title:
        return "title";
    case Start::Register:
        return "register";
    case Start::Returning:
        break;
    }
    return "returning";
}

std::optional<Start> StartNamed(std::string const& name)
{
    for (Start start : { Start::Title, Start::Register, Start::Returning }) {
        if (name == NameOf(start))
            return start;
    }
    return std::nullopt;
}

// The commands that lead into the game before the random part.
std::vector<std::string> Prefix(Start start)
{
    switch (start) {
    case Start::Title:
        return {};
    case Start::Register:
        return { "tap ScreenButton", "tap InputUserName", "type ブレンマー", "tap ToggleAgreementTerms", "tap ButtonOK", "tap ButtonPositive", "step 20",
            "wait 5", "wait 2", "tap ScreenButton", "wait 2", "tap ScreenButton", "wait 2", "tap ScreenButton", "wait 3" };
    case Start::Returning:
        break;
    }
    return { "tap ScreenButton", "step 20", "wait 5", "wait 2" };
}

// A fault line of a script: "#fault {json}" goes to the server's control
// door before the driver, which skips it as a comment.
constexpr std::string_view FaultMark = "#fault ";

// Hands the driver one line at a time, asking `next` for each as the
// driver reads it, so each line can depend on what the last one printed.
class LineFeed : public std::streambuf {
public:
    explicit LineFeed(std::function<std::optional<std::string>()> next)
        : m_next(std::move(next))
    {
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        auto line = m_next();
        if (!line)
            return traits_type::eof();
        m_line = *line + "\n";
        setg(m_line.data(), m_line.data(), m_line.data() + m_line.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::optional<std::string>()> m_next;
    std::string m_line;
};

// Keeps what the driver prints, to be taken a command's answer at a time.
class Printed : public std::streambuf {
public:
    std::string Take() { return std::exchange(m_text, {}); }

protected:
    std::streamsize xsputn(char const* text, std::streamsize count) override
    {
        m_text.append(text, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    std::string m_text;
};

struct Failure {
    std::string kind;
    std::size_t line { 0 }; // the script line it was seen at
    std::string what;
    std::size_t shows { 0 }; // the last line a shorter script must keep to show it (0: `line`)
};

struct Played {
    std::vector<std::string> script;  // every line given, "quit" last
    std::vector<std::string> answers; // what each line printed
    std::string opening;              // the print before the first line
    int exitCode { -1 };
    std::vector<Failure> refusedRequests;
};

// The script of the run in progress, for the sanitizer's last words.
std::vector<std::string> const* g_playing = nullptr;
std::uint64_t g_seed = 0;

std::string Joined(std::vector<std::string> const& lines)
{
    std::string text;
    for (auto const& line : lines)
        text += line + "\n";
    return text;
}

// Everything the session printed, as the terminal would show it.
std::string Transcript(Played const& run)
{
    std::string all = run.opening;
    for (auto const& answer : run.answers)
        all += answer;
    return all;
}

class RandomPlay : public ::testing::Test {
protected:
    // One session: a fresh server and data folder; `next` gives each line
    // (none: the script is over) from the run so far.
    Played Play(Start start, std::function<std::optional<std::string>(Played const&, ServerTestClient&)> next)
    {
        fs::path const folder = fs::path(::testing::TempDir()) / ("brenmar_random_" + std::to_string(::getpid()) + "_" + std::to_string(m_runs++));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        if (start == Start::Returning) {
            platform::storage::PreferenceStore preferences;
            preferences.Open((folder / "data" / app::Session::PreferenceFileName).string());
            preferences.SetString("USER_ID", "1");
        }
        Brenmar::Server::ServerOptions options;
        options.catalogue = Source + "/assets/catalogue";
        ServerTestClient server(Source + "/server/fixtures", options);
        std::ofstream(folder / "settings.ini") << "server_base_url=" << server.Server().BaseUrl() << "\nsigning_key=" << ServerTestClient::Key << "\n";

        Played run;
        Printed printed;
        std::ostream out(&printed);
        bool quitGiven = false;
        LineFeed feed([&]() -> std::optional<std::string> {
            std::string answer = printed.Take();
            if (run.script.empty())
                run.opening = std::move(answer);
            else
                run.answers.push_back(std::move(answer));
            if (quitGiven)
                return std::nullopt;
            auto line = next(run, server);
            if (!line || *line == "quit") {
                quitGiven = true;
                line = "quit";
            }
            if (line->rfind(FaultMark, 0) == 0)
                server.Control("fault", line->substr(FaultMark.size()));
            run.script.push_back(*line);
            return line;
        });
        std::istream in(&feed);
        g_playing = &run.script;

        app::SessionOptions session;
        session.dataDir = (folder / "data").string();
        session.settingsFile = (folder / "settings.ini").string();
        session.assetsDir = Source + "/assets";
        run.exitCode = app::Session::Run(session, in, out);
        g_playing = nullptr;
        // What the last line printed.
        run.answers.push_back(printed.Take());
        run.answers.resize(run.script.size());

        for (auto const& record : server.Server().Requests().Records()) {
            using namespace Brenmar::Server;
            if (record.api.empty() || !record.fault.empty())
                continue;
            bool const refused = record.status == 400 || record.status == 413 || !record.signatureOk
                || (record.result && (*record.result == ResultCode::Parameter || *record.result == ResultCode::Hash));
            if (refused)
                run.refusedRequests.push_back({ "malformed request", 0,
                    "the server refused request " + std::to_string(record.sequence) + " (" + record.api + ") with status " + std::to_string(record.status)
                        + (record.result ? ", result " + std::to_string(*record.result) : std::string()) });
        }
        fs::remove_all(folder);
        return run;
    }

    Played Replay(Start start, std::vector<std::string> const& script)
    {
        std::size_t at = 0;
        return Play(start, [&](Played const&, ServerTestClient&) -> std::optional<std::string> {
            if (at >= script.size())
                return std::nullopt;
            return script[at++];
        });
    }

    // The first thing wrong with a run, checking the run alone.
    static std::optional<Failure> Check(Played const& run, std::vector<std::size_t>& suspectTaps, std::vector<int>& idleFrames)
    {
        if (run.exitCode != 0)
            return Failure { "exit code", run.script.size() - 1, "the client exited " + std::to_string(run.exitCode) };
        // Which line sent it is not known: the whole script stays in play.
        if (!run.refusedRequests.empty()) {
            auto failure = run.refusedRequests.front();
            failure.line = run.script.size() - 1;
            return failure;
        }
        auto last = ShownView::From(run.opening);
        bool untappable = last && !last->AnyTappable();
        double untappableSince = last ? last->seconds : 0.0;
        std::size_t untappableFrom = 0;
        std::int64_t frame = last ? last->frame : 0;
        for (std::size_t i = 0; i < run.script.size(); ++i) {
            auto const& line = run.script[i];
            auto const& answer = run.answers[i];
            std::size_t errors = 0;
            for (std::size_t at = 0; (at = answer.find("\nerror: ", at)) != std::string::npos; ++at)
                ++errors;
            if (errors > 1)
                return Failure { "error flood", i, std::to_string(errors) + " error lines for one command:\n" + answer };
            auto view = ShownView::From(answer);
            bool const isView = view && line != "tree";
            if (view && isView) {
                // Taps the driver called ignored: the view must not move but for time.
                auto const firstEnd = answer.find('\n');
                auto const said = firstEnd == std::string::npos ? std::string() : answer.substr(firstEnd + 1, answer.find('\n', firstEnd + 1) - firstEnd - 1);
                auto const ignored = said.find(" ignored: ");
                if (line.rfind("tap ", 0) == 0 && ignored != std::string::npos && last && IgnoredTouchStaysPut(said.substr(ignored + 10), *last)
                    && view->body != last->body) {
                    suspectTaps.push_back(i);
                    idleFrames.push_back(static_cast<int>(view->frame - frame));
                }
                if (view->AnyTappable()) {
                    untappable = false;
                } else if (!untappable) {
                    untappable = true;
                    untappableSince = view->seconds;
                    untappableFrom = i;
                } else if (view->seconds - untappableSince > MaxUntappableSeconds) {
                    return Failure { "nothing tappable", i,
                        "nothing was tappable from line " + std::to_string(untappableFrom + 1) + " for " + std::to_string(view->seconds - untappableSince)
                            + " s of game time:\n" + answer };
                }
                last = std::move(view);
            }
            if (view)
                frame = view->frame;
        }
        return std::nullopt;
    }

    // Whether an ignored tap should leave everything as it was. A tap on a
    // covered control lands on what covers it; when that is itself a control
    // (a dialog's background), that control takes it, and the view changing
    // is no fault of the ignored one.
    static bool IgnoredTouchStaysPut(std::string const& reason, ShownView const& before)
    {
        std::string const covered = "covered by ";
        if (reason.rfind(covered, 0) != 0)
            return true;
        std::istringstream path(reason.substr(covered.size()));
        std::string segment;
        while (std::getline(path, segment, '/')) {
            if (before.HasControl(segment))
                return false;
        }
        return true;
    }

    // The part of an answer from its view on.
    static std::string ViewPart(std::string const& answer)
    {
        auto const at = answer.find("-- frame ");
        return at == std::string::npos ? std::string() : answer.substr(at);
    }

    // Plays the run again with the suspect taps replaced by as many idle
    // frames; the first difference names the tap that changed something.
    std::optional<Failure> CheckIgnoredTaps(Start start, Played const& run, std::vector<std::size_t> const& suspects, std::vector<int> const& frames)
    {
        if (suspects.empty())
            return std::nullopt;
        auto script = run.script;
        for (std::size_t k = 0; k < suspects.size(); ++k)
            script[suspects[k]] = "step " + std::to_string(frames[k]);
        Played const idle = Replay(start, script);
        std::optional<std::size_t> lastReplaced;
        std::size_t k = 0;
        for (std::size_t i = 0; i < run.script.size() && i < idle.answers.size(); ++i) {
            bool const replaced = k < suspects.size() && suspects[k] == i;
            if (replaced) {
                lastReplaced = i;
                ++k;
            }
            bool const same = replaced ? ViewPart(run.answers[i]) == ViewPart(idle.answers[i]) : run.answers[i] == idle.answers[i];
            if (same)
                continue;
            if (!lastReplaced)
                return Failure { "not repeatable", i, "the same script printed something else at line " + std::to_string(i + 1) + ":\n" + run.answers[i]
                    + "-- the second time --\n" + idle.answers[i] };
            return Failure { "ignored tap acted", *lastReplaced,
                "line " + std::to_string(*lastReplaced + 1) + " (" + run.script[*lastReplaced] + ") was answered as ignored, but the run differs from one without it at line "
                    + std::to_string(i + 1) + ":\n" + run.answers[i] + "-- without the tap --\n" + idle.answers[i],
                i };
        }
        return std::nullopt;
    }

    std::optional<Failure> Judge(Start start, Played const& run)
    {
        std::vector<std::size_t> suspects;
        std::vector<int> frames;
        if (auto failure = Check(run, suspects, frames))
            return failure;
        return CheckIgnoredTaps(start, run, suspects, frames);
    }

    // Drops commands while the script still fails the same way, within a
    // budget of runs; gives the shortest script found.
    std::vector<std::string> Shrink(Start start, std::vector<std::string> script, Failure const& failure)
    {
        // Nothing after the line that shows the failure matters, but the
        // session's end (an ignored tap's effect shows some lines later).
        auto const shows = std::max(failure.line, failure.shows);
        if (shows + 1 < script.size())
            script.resize(shows + 1);
        if (!script.empty() && script.back() == "quit")
            script.pop_back();
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Sanitized ? 120 : 60);
        auto stillFails = [&](std::vector<std::string> const& candidate) {
            auto const judged = Judge(start, Replay(start, candidate));
            return judged && judged->kind == failure.kind;
        };
        for (std::size_t chunk = std::max<std::size_t>(1, script.size() / 2); chunk >= 1; chunk /= 2) {
            for (std::size_t at = 0; at < script.size() && std::chrono::steady_clock::now() < deadline;) {
                std::vector<std::string> candidate(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(at));
                candidate.insert(candidate.end(), script.begin() + static_cast<std::ptrdiff_t>(std::min(script.size(), at + chunk)), script.end());
                if (stillFails(candidate))
                    script = std::move(candidate);
                else
                    at += chunk;
            }
            if (chunk == 1)
                break;
        }
        return script;
    }

    // Plays one seed; on a failure, reports it with the seed and the shortest failing script.
    void PlaySeed(std::uint64_t seed, std::size_t commands, bool faults)
    {
        Start const start = static_cast<Start>(seed % 3);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", start " + NameOf(start));
        g_seed = seed;
        RandomScript player(seed);
        auto const prefix = Prefix(start);
        std::size_t given = 0;
        Played const run = Play(start, [&](Played const& sofar, ServerTestClient& server) -> std::optional<std::string> {
            if (given >= prefix.size() + commands)
                return std::nullopt;
            if (given < prefix.size())
                return prefix[given++];
            ++given;
            if (faults && player.Chance(4))
                return Fault(player, server);
            std::optional<ShownView> view;
            for (auto answer = sofar.answers.rbegin(); answer != sofar.answers.rend() && !view; ++answer)
                view = ShownView::From(*answer);
            if (!view)
                view = ShownView::From(sofar.opening);
            return player.Next(view.value_or(ShownView {}));
        });
        if (std::getenv("BRENMAR_RANDOM_PRINT"))
            std::cout << Transcript(run);
        auto const failure = Judge(start, run);
        if (!failure)
            return;
        auto const shortest = Shrink(start, run.script, *failure);
        ADD_FAILURE() << "random play seed " << seed << " failed (" << failure->kind << ") at line " << failure->line + 1 << ": " << failure->what
                      << "\nthe shortest script that still fails (" << shortest.size() << " lines; replay with BRENMAR_RANDOM_SCRIPT=FILE):\n"
                      << "# random play: start " << NameOf(start) << ", seed " << seed << "\n"
                      << Joined(shortest);
    }

    // A fault for an API the client has asked for in this run.
    static std::string Fault(RandomScript& player, ServerTestClient& server)
    {
        std::vector<std::string> apis;
        for (auto const& record : server.Server().Requests().Records()) {
            if (!record.api.empty() && std::find(apis.begin(), apis.end(), record.api) == apis.end())
                apis.push_back(record.api);
        }
        if (apis.empty())
            apis.push_back("UserInfo");
        std::string const api = player.Pick(apis);
        int const times = player.Source().Range(1, 3);
        // Delays stay well under the replay's wait for an answer, so each run repeats exactly.
        std::vector<std::string> const kinds { "\"kind\":\"delay\",\"value\":" + std::to_string(player.Source().Range(100, 1500)),
            "\"kind\":\"drop\"", "\"kind\":\"status\",\"value\":" + player.Pick(std::vector<std::string> { "500", "503", "404", "429" }),
            "\"kind\":\"broken\"", "\"kind\":\"result\",\"value\":" + player.Pick(std::vector<std::string> { "1", "4", "7", "12", "40" }),
            "\"kind\":\"maintenance\"" };
        return std::string(FaultMark) + "{\"api\":\"" + api + "\"," + player.Pick(kinds) + ",\"times\":" + std::to_string(times) + "}";
    }

    static std::optional<std::uint64_t> Number(char const* name)
    {
        char const* value = std::getenv(name);
        if (!value || !*value)
            return std::nullopt;
        return std::strtoull(value, nullptr, 10);
    }

    // The seeds of a test: BRENMAR_RANDOM_SEED alone, else `count` of them
    // (BRENMAR_RANDOM_SEEDS overrides) from `first`.
    static std::vector<std::uint64_t> Seeds(std::uint64_t first, std::uint64_t count)
    {
        if (auto one = Number("BRENMAR_RANDOM_SEED"))
            return { *one };
        count = Number("BRENMAR_RANDOM_SEEDS").value_or(count);
        std::vector<std::uint64_t> seeds;
        for (std::uint64_t i = 0; i < count; ++i)
            seeds.push_back(first + i);
        return seeds;
    }

    std::size_t m_runs { 0 };
};

#if defined(BRENMAR_RANDOM_SANITIZED)
// A sanitizer report ends the process: say which seed and script led there.
void SayWhatWasPlaying()
{
    if (!g_playing)
        return;
    std::fprintf(stderr, "random play seed %llu died in the sanitizer; the script so far:\n%s", static_cast<unsigned long long>(g_seed), Joined(*g_playing).c_str());
}
struct DeathWords {
    DeathWords() { __sanitizer_set_death_callback(SayWhatWasPlaying); }
} const g_deathWords;
#endif

}

// A few seeds of a few hundred commands, one for each start; fewer and
// shorter under the sanitizers, which run the whole suite several times slower.
TEST_F(RandomPlay, SeededScriptsPlayTheClientOverLoopback)
{
    if (std::getenv("BRENMAR_RANDOM_SCRIPT"))
        GTEST_SKIP() << "replaying a script (ReplaysAScriptFile)";
    std::size_t const commands = Number("BRENMAR_RANDOM_COMMANDS").value_or(Sanitized ? 150 : 300);
    for (auto seed : Seeds(1, Sanitized ? 2 : 4))
        PlaySeed(seed, commands, false);
}

// The long run: more seeds, longer scripts, and server faults through the control door.
TEST_F(RandomPlay, LongScriptsWithServerFaults)
{
    if (!std::getenv("BRENMAR_RANDOM_LONG"))
        GTEST_SKIP() << "set BRENMAR_RANDOM_LONG=1 (make random)";
    std::size_t const commands = Number("BRENMAR_RANDOM_COMMANDS").value_or(2000);
    for (auto seed : Seeds(100, 16))
        PlaySeed(seed, commands, true);
}

// A script printed by a failing seed, played again through the same checks.
TEST_F(RandomPlay, ReplaysAScriptFile)
{
    char const* file = std::getenv("BRENMAR_RANDOM_SCRIPT");
    if (!file)
        GTEST_SKIP() << "set BRENMAR_RANDOM_SCRIPT=FILE";
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot read " << file;
    std::vector<std::string> script;
    std::string line;
    Start start = Start::Title;
    while (std::getline(in, line)) {
        std::string const mark = "# random play: start ";
        if (line.rfind(mark, 0) == 0) {
            auto const name = line.substr(mark.size(), line.find(',') - mark.size());
            auto const named = StartNamed(name);
            ASSERT_TRUE(named) << "no start named '" << name << "'";
            start = *named;
            continue;
        }
        script.push_back(line);
    }
    Played const run = Replay(start, script);
    auto const failure = Judge(start, run);
    EXPECT_FALSE(failure) << failure->kind << " at line " << failure->line + 1 << ": " << failure->what;
    if (std::getenv("BRENMAR_RANDOM_PRINT"))
        std::cout << Transcript(run);
}
