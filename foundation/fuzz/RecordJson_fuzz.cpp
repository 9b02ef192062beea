// libFuzzer target for the record reader: any bytes must give a record or one
// of our errors, never a crash, and a record that reads must write back to a
// text that reads to the same record.
#include "foundation/RecordJson.h"
#include "foundation/inhouse/JsonHelper.h"

#include <boost/describe.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

enum class Kind : std::int32_t { None = 0, Rare = 2 };

struct Item {
    std::int64_t tuid = 0;
    float rate = 0;
    Kind kind = Kind::None;
    std::vector<std::uint8_t> bytes;
};
BOOST_DESCRIBE_STRUCT(Item, (), (tuid, rate, kind, bytes))

struct Base {
    std::int32_t result = -1;
    std::string server_time;
};
BOOST_DESCRIBE_STRUCT(Base, (), (result, server_time))

struct Answer : Base {
    std::string nnm;
    bool flag = false;
    std::uint32_t count = 0;
    double ratio = 0;
    std::vector<Item> ls;
    std::optional<Item> best;
    std::shared_ptr<Item> shared;
    std::vector<std::vector<std::int16_t>> grid;
};
BOOST_DESCRIBE_STRUCT(Answer, (Base), (nnm, flag, count, ratio, ls, best, shared, grid))

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    try {
        auto const answer = Brenmar::Json::ReadText<Answer>(text);
        auto const written = Brenmar::Json::Write(answer);
        auto const again = Brenmar::Json::ReadText<Answer>(written);
        if (Brenmar::Json::Write(again) != written)
            std::abort();
    } catch (Brenmar::Json::ReadError const&) {
    } catch (Brenmar::Json::WriteError const&) {
    }
    try {
        auto rows = Pellorin::JsonHelper::ArrayFromJson<Item>(text);
        (void)rows;
    } catch (Brenmar::Json::ReadError const&) {
    }
    return 0;
}
