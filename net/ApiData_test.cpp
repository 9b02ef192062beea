/*
 * Pins the API table and the result-code mapping to fixed numbers, so an edit that drops, repeats
 * or moves a row fails here. The first test walks the whole table, the second looks up chosen
 * types through GetAPIData, and the third asks for types without a row. The last test covers the
 * conversion of raw result numbers.
 */
#include "net/ApiData.h"
#include "net/APIResultCode.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Brenmar::Net;

TEST(ApiData, HoldsEightyFourRowsWithUniqueNumbersAndTheServerPaths)
{
    auto rows = ApiData::MasterDataBases();
    // Stops the test on a wrong size, since the fixed indexes further down would otherwise read
    // outside the table.
    ASSERT_EQ(rows.size(), 84u);
    std::set<std::int32_t> numbers;
    std::set<std::string> paths;
    for (auto const& row : rows) {
        // The number sent must equal the enum value, because the error dialog prints the enum
        // value as the API number.
        EXPECT_EQ(row.ApiId(), static_cast<std::int32_t>(row.ApimasterType()));
        EXPECT_TRUE(numbers.insert(row.ApiId()).second) << "number " << row.ApiId() << " twice";
        EXPECT_TRUE(paths.insert(row.ApiUrl()).second) << "path " << row.ApiUrl() << " twice";
        EXPECT_NE(row.ApimasterType(), APIType::None);
    }
    for (std::int32_t gap : { 24, 124, 138 })
        EXPECT_EQ(numbers.count(gap), 0u) << gap;
    // Master tables 1..30 (no 24) and 133, player APIs 101..157 (no 124, 138).
    for (std::int32_t n = 1; n <= 30; ++n)
        EXPECT_EQ(numbers.count(n), n == 24 ? 0u : 1u) << n;
    // Together the loops expect 29 + 55 = 84 numbers. With 84 unique rows, no number outside these
    // ranges can be in the table.
    for (std::int32_t n = 101; n <= 157; ++n)
        EXPECT_EQ(numbers.count(n), (n == 124 || n == 138) ? 0u : 1u) << n;
    EXPECT_EQ(numbers.count(133), 1u);

    EXPECT_EQ(rows.front().ApiUrl(), "ChapterMst");
    EXPECT_EQ(rows[8].ApimasterType(), APIType::SkillRankMst) << "the ninth row sits between SkillMst and SpecialAbilityMst";
    // Index 30 follows 29 rows numbered up to 30 plus row 133, which sits early despite its high
    // number.
    EXPECT_EQ(rows[30].ApimasterType(), APIType::AppInfo) << "player APIs follow the 30 master tables";
    EXPECT_EQ(rows.back().ApiUrl(), "QuestSkip");
}

struct RowCase {
    APIType type;
    std::int32_t number;
    char const* path;
};

TEST(ApiData, LooksUpRowsByType)
{
    // Picks rows whose path differs from the enum name, such as FavoriteIconMst with "IconMst",
    // and 133, whose position does not follow its number.
    RowCase const cases[] = {
        { APIType::FavoriteIconMst, 22, "IconMst" },
        { APIType::FavoriteIconList, 140, "IconList" },
        { APIType::FavoriteIconEdit, 141, "IconEdit" },
        { APIType::SkillRankMst, 133, "SkillRankMst" },
        { APIType::TreasureDropMst, 27, "TreasureDropMst" },
        { APIType::AppInfo, 101, "AppInfo" },
        { APIType::SetTime, 139, "SetTime" },
        { APIType::QuestSkip, 157, "QuestSkip" },
    };
    for (auto const& c : cases) {
        auto const* row = ApiData::GetAPIData(c.type);
        ASSERT_NE(row, nullptr) << c.path;
        EXPECT_EQ(row->ApiId(), c.number);
        EXPECT_EQ(row->ApiUrl(), c.path);
    }
}

TEST(ApiData, TypeWithoutARowIsAnErrorNotACrash)
{
    platform::LogSink sink;
    sink.SetEcho(false);
    // Makes this sink the current one for the test, so the error line can be searched.
    platform::Current<platform::LogSink>::Scope scope(sink);
    EXPECT_EQ(ApiData::GetAPIData(APIType::None), nullptr);
    EXPECT_EQ(ApiData::GetAPIData(static_cast<APIType>(124)), nullptr);
    EXPECT_TRUE(sink.Contains("ApiData: no API row for type 0"));
}

TEST(APIResultCode, KnowsItsFortyFourMembersAndMapsTheRestToUndefined)
{
    std::int32_t known = 0;
    // The sweep starts below zero and runs past the highest code, so a stray extra member in that
    // range changes the count.
    for (std::int32_t raw = -5; raw <= 200; ++raw)
        known += IsAPIResultCode(raw) ? 1 : 0;
    EXPECT_EQ(known, 44);
    EXPECT_EQ(ToAPIResultCode(12), APIResultCode::ApMax);
    EXPECT_EQ(ToAPIResultCode(85), APIResultCode::InvalidCostumeId);
    EXPECT_EQ(ToAPIResultCode(9999), APIResultCode::Undefined);
    // 24 is a gap between known codes, so a plain range check would not be enough.
    EXPECT_EQ(ToAPIResultCode(24), APIResultCode::Undefined);
    EXPECT_EQ(ToAPIResultCode(INT32_MIN), APIResultCode::Undefined);
}

}
