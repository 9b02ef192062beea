#include "server/ServerLog.h"

#include <gtest/gtest.h>

namespace Brenmar::Server {
namespace {

TEST(ServerLog, EscapesControlCharactersAndTheBackslashWhereverTheyStand)
{
    struct Case {
        std::string_view text;
        char const* escaped;
    };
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

}
}
