/*
 * Exercises the log through its public calls: escaping against a table of inputs, the memory
 * limits by writing twice the byte cap, and rotation by writing three times the file cap to a real
 * file. Echo is switched off before the first line in each test, which keeps stderr quiet while
 * the floods run.
 */
#include "server/ServerLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Brenmar::Server {
namespace {

TEST(ServerLog, EscapesControlCharactersAndTheBackslashWhereverTheyStand)
{
    // `text` is a string_view with its own length because one case holds NUL bytes; a plain C
    // string would end at the first.
    struct Case {
        std::string_view text;
        char const* escaped;
    };
    // Some cases sit just outside an escaped range and must pass unchanged: U+00A0 after the C1
    // controls, U+2027 before U+2028, U+2065 before U+2066. The literal split before `b` keeps
    // that letter from being read as another hex digit of `\xa8`.
    Case const cases[] = {
        { "", "" },
        { "POST /1.0.24/UnitList api=UnitList", "POST /1.0.24/UnitList api=UnitList" },
        { "\nforged", "\\x0aforged" },
        { "end\r", "end\\x0d" },
        { "a\\b", "a\\x5cb" },
        { "\x1b[31m\x7f", "\\x1b[31m\\x7f" },
        { std::string_view("\0\0", 2), "\\x00\\x00" },
        // UTF-8 stays as it is.
        { "ユニット", "ユニット" },
        { "caf\xc3\xa9 \xe2\x80\xa7 \xe2\x81\xa5", "caf\xc3\xa9 \xe2\x80\xa7 \xe2\x81\xa5" },
        // C1 controls, as characters and as the raw CSI byte.
        { "a\xc2\x9b[31m", "a\\xc2\\x9b[31m" },
        { "\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x80\\xc2\\x9f\xc2\xa0" },
        { "\x9b[2J", "\\x9b[2J" },
        // Line and paragraph separators, and the bidirectional controls
        // that turn the visible text around.
        { "a\xe2\x80\xa8" "b\xe2\x80\xa9", "a\\xe2\\x80\\xa8b\\xe2\\x80\\xa9" },
        { "\xe2\x80\xaa\xe2\x80\xae", "\\xe2\\x80\\xaa\\xe2\\x80\\xae" },
        { "\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x81\\xa6\\xe2\\x81\\xa9" },
        // Bytes that are no UTF-8: a lone continuation, a cut sequence, an
        // overlong form.
        { "\x80x\xe3\x83", "\\x80x\\xe3\\x83" },
        { "\xc0\xaf", "\\xc0\\xaf" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ServerLog::Escape(c.text), c.escaped);
    }
    ServerLog log;
    log.SetEcho(false);
    log.Warning("App\nI forged");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front(), "W App\\x0aI forged");
}

TEST(ServerLog, KeepsItsLinesWithinTheirBytesAndCutsALongLine)
{
    ServerLog log;
    log.SetEcho(false);
    log.Info(std::string(ServerLog::MaxLineBytes + 10, 'a'));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front(), "I " + std::string(ServerLog::MaxLineBytes, 'a') + " [10 bytes more]");
    std::string const line(ServerLog::MaxLineBytes, 'b');
    for (std::size_t written = 0; written < 2 * ServerLog::MaxBytes; written += line.size())
        log.Info(line);
    EXPECT_LE(log.Bytes(), ServerLog::MaxBytes);
    // Eviction stops as soon as the total fits, so less than one stored line (2048 bytes and a
    // 2-byte prefix) should be free. The bound allows two texts' worth, 4096 bytes.
    EXPECT_GT(log.Bytes(), ServerLog::MaxBytes - 2 * line.size());
    EXPECT_EQ(log.Lines().back(), "I " + line);
}

TEST(ServerLog, TheFileMovesAsideAtItsCapKeepingOneOldFile)
{
    auto folder = std::filesystem::temp_directory_path() / ("brenmar_log_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto const path = folder / "server.log";
    {
        ServerLog log;
        log.SetEcho(false);
        ASSERT_TRUE(log.OpenFile(path.string()));
        // Each line takes 1003 bytes in the file: the text, the prefix `I ` and the newline, hence
        // the `+ 3` in the loop.
        std::string const line(1000, 'x');
        // Three times the cap: moved aside twice, the first old file gone.
        for (std::size_t written = 0; written < 3 * HttpSetup::LogFileBytes; written += line.size() + 3)
            log.Info(line);
        log.Info("the last line");
    }
    EXPECT_LT(std::filesystem::file_size(path), HttpSetup::LogFileBytes);
    EXPECT_GE(std::filesystem::file_size(path.string() + ".1"), HttpSetup::LogFileBytes);
    // Rotation follows the write that reaches the cap, so the old file can overshoot by less than
    // one 1003-byte line.
    EXPECT_LT(std::filesystem::file_size(path.string() + ".1"), HttpSetup::LogFileBytes + 1100);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".2"));
    std::ifstream file(path);
    std::string last;
    for (std::string line; std::getline(file, line);)
        last = line;
    EXPECT_EQ(last, "I the last line");
    std::filesystem::remove_all(folder);
}

}
}
