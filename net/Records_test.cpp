/*
 * Checks the wire format of the network records, the addresses they are sent to and the reading of
 * answers. Each test first opens a NetTestScope, which fixes the device clock, signing key and
 * server address, so whole JSON texts, URLs and signatures can be compared exactly. The request
 * tests write records to text and compare key order as well as values. The answer tests go the
 * other way: a JSON text passes through PLResponse, and the typed record is then read through its
 * accessors or fields.
 */
#include "net/APIMasterResponse.h"
#include "net/APIPostRequest.h"
#include "net/ApiData.h"
#include "net/CostumeEditRequest.h"
#include "net/DeleteBoxRequest.h"
#include "net/EquipEditRequest.h"
#include "net/EquipMixRequest.h"
#include "net/FavoriteIconEditRequest.h"
#include "net/LoginPostRequest.h"
#include "net/MasterResponse.h"
#include "net/MissionListRequest.h"
#include "net/NoticeAPIResponse.h"
#include "net/PLResponse.h"
#include "net/PlayerPostRequest.h"
#include "net/RaidPostRequest.h"
#include "net/RequestAddress.h"
#include "net/SetTimeRequest.h"
#include "net/SkillEditRequest.h"
#include "net/SkillMixRequest.h"
#include "net/StRecoveryRequest.h"
#include "net/TransferPasswordRequest.h"
#include "net/TransferPasswordResponse.h"
#include "net/TransferRequest.h"
#include "net/TransferResponse.h"
#include "net/TutorialUpdateRequest.h"
#include "net/UnitMixRequest.h"
#include "net/UserEntryRequest.h"
#include "net/UserUpdateRequest.h"
#include "net/UserUpdateResponse.h"
#include "net/WardaneReinforceRequest.h"
#include "net/testing/NetTestScope.h"

#include "foundation/RecordJson.h"
#include "foundation/inhouse/PostRequestBody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Brenmar::Net;
using Brenmar::Json::Write;

// Every request starts with the stamp of the fixed device clock.
std::string const Stamp = R"({"device_type":1,"ts":"639338760000000000")";

// One row of the table: a record to write and the exact text it must give.
struct WriteCase {
    char const* name;
    // Makes the record only when called, so its time stamp is taken inside the test, while the
    // scope's fixed clock is installed.
    std::function<std::string()> write;
    std::string expected;
};

// Compares whole texts, so a renamed, missing or reordered key fails the row. Base class keys come
// first: ts, then id where the record has one, then the record's own keys.
TEST(RequestRecords, WriteTheBaseKeysFirstThenTheirOwnInOrder)
{
    // Must come before any record is made, since a record reads the device clock on construction.
    Testing::NetTestScope scope;
    // In the braces, a leading {} fills an APIPostRequest base that takes no player id, while 123
    // becomes the player id. Some values sit at limits: 4000000000 does not fit a signed 32-bit
    // integer, and 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992.
    WriteCase const cases[] = {
        { "base", [] { return Write(APIPostRequest()); }, Stamp + "}" },
        { "player", [] { return Write(PlayerPostRequest(123)); }, Stamp + R"(,"id":123})" },
        { "raid", [] { return Write(RaidPostRequest{ 123, 7 }); }, Stamp + R"(,"id":123,"rdid":7})" },
        { "login", [] { return Write(LoginPostRequest{ {}, 4000000000u }); }, Stamp + R"(,"uid":4000000000})" },
        { "entry_has_no_id", [] { return Write(UserEntryRequest{ {}, "ブレン\"卿\"", 2 }); }, Stamp + R"(,"nnm":"ブレン\"卿\"","age":2})" },
        { "transfer_has_no_id", [] { return Write(TransferRequest{ {}, "AB12CD", "p@ss" }); }, Stamp + R"(,"tid":"AB12CD","tpw":"p@ss"})" },
        { "user_update", [] { return Write(UserUpdateRequest{ 123, "ブレン", 1, "よろしく\n" }); },
            Stamp + R"(,"id":123,"nnm":"ブレン","age":1,"msg":"よろしく\n"})" },
        { "transfer_password", [] { return Write(TransferPasswordRequest{ 123, "abc" }); }, Stamp + R"(,"id":123,"tpw":"abc"})" },
        { "skill_edit_beyond_2_53", [] { return Write(SkillEditRequest{ 123, 9007199254740993 }); },
            Stamp + R"(,"id":123,"tsid":9007199254740993})" },
        { "equip_edit", [] { return Write(EquipEditRequest{ 123, 11, 12 }); }, Stamp + R"(,"id":123,"wid":11,"aid":12})" },
        { "icon_edit", [] { return Write(FavoriteIconEditRequest{ 123, 5 }); }, Stamp + R"(,"id":123,"tiid":5})" },
        { "set_time", [] { return Write(SetTimeRequest{ 123, 6 }); }, Stamp + R"(,"id":123,"ttid":6})" },
        { "delete_box", [] { return Write(DeleteBoxRequest{ 123, 6 }); }, Stamp + R"(,"id":123,"ttid":6})" },
        { "unit_mix", [] { return Write(UnitMixRequest{ 123, 7 }); }, Stamp + R"(,"id":123,"tuid":7})" },
        { "equip_mix", [] { return Write(EquipMixRequest{ 123, 8 }); }, Stamp + R"(,"id":123,"twid":8})" },
        { "skill_mix", [] { return Write(SkillMixRequest{ 123, 9 }); }, Stamp + R"(,"id":123,"tsid":9})" },
        { "reinforce", [] { return Write(WardaneReinforceRequest{ 123, 2, 15 }); }, Stamp + R"(,"id":123,"enhance":2,"level":15})" },
        { "tutorial", [] { return Write(TutorialUpdateRequest{ 123, 99, 3 }); }, Stamp + R"(,"id":123,"tutorial":99,"trigger_tutorial":3})" },
        { "missions", [] { return Write(MissionListRequest{ 123, { 1001, 1002 } }); }, Stamp + R"(,"id":123,"midls":[1001,1002]})" },
        { "missions_none", [] { return Write(MissionListRequest{ 123, {} }); }, Stamp + R"(,"id":123,"midls":[]})" },
        { "costume", [] { return Write(CostumeEditRequest{ 123, 1, 301 }); }, Stamp + R"(,"id":123,"sctp":1,"cosid":301})" },
        { "recovery_medium", [] { return Write(StRecoveryRequest(123, 3)); },
            Stamp + R"(,"id":123,"siid":2,"scnt":0,"miid":3,"mcnt":1,"liid":4,"lcnt":0})" },
        { "recovery_small", [] { return Write(StRecoveryRequest(123, 2)); },
            Stamp + R"(,"id":123,"siid":2,"scnt":1,"miid":3,"mcnt":0,"liid":4,"lcnt":0})" },
        { "recovery_gems", [] { return Write(StRecoveryRequest(123, 0)); },
            Stamp + R"(,"id":123,"siid":2,"scnt":0,"miid":3,"mcnt":0,"liid":4,"lcnt":0})" },
        { "recovery_not_a_potion", [] { return Write(StRecoveryRequest(123, 16)); },
            Stamp + R"(,"id":123,"siid":2,"scnt":0,"miid":3,"mcnt":0,"liid":4,"lcnt":0})" },
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports every failing row by its name.
    for (auto const& c : cases)
        EXPECT_EQ(c.write(), c.expected) << c.name;
}

// Two records made at different clock times must differ in their stamps, and the first must keep
// its own after the clock moves.
TEST(RequestRecords, StampIsTakenWhenTheRecordIsMade)
{
    Testing::NetTestScope scope;
    std::int64_t ticks = 639338760000000000;
    // The source captures ticks by reference, so changing the variable moves the device clock.
    scope.clock.SetSource([&ticks] { return Brenmar::DateTime::FromTicks(ticks); });
    PlayerPostRequest first(1);
    // A tick is 100 ns, so this is about 1.2 ms; the stamp must keep that precision, ending in
    // 12345.
    ticks += 12345;
    PlayerPostRequest second(1);
    EXPECT_EQ(first.TimeStamp(), "639338760000000000");
    EXPECT_EQ(second.TimeStamp(), "639338760000012345");
    EXPECT_EQ(first.device_type, 1);
}

// Follows one request through address and signed body. Both carry the same ts because the address
// takes it from the record instead of reading the clock again.
TEST(RequestRecords, PlayerRequestGivesTheExactAddressBodyAndSignature)
{
    Testing::NetTestScope scope;
    PlayerPostRequest request(123);
    auto const* row = ApiData::GetAPIData(APIType::UserInfo);
    // Stops the test here, since the row is dereferenced next.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(RequestAddress::For(*row, request.TimeStamp()), "http://127.0.0.1:4567/1.0.24/UserInfo?ts=639338760000000000");

    auto body = Pellorin::PostRequestBody<PlayerPostRequest>::Create(request);
    ASSERT_TRUE(body);
    // HMAC-SHA256 under "testkey12" of the data text, checked with openssl.
    EXPECT_EQ(body->ToJSON(),
        R"({"data":{"device_type":1,"ts":"639338760000000000","id":123},)"
        R"("hash_key":"d379a2e8c4b3fb76a2e51b9f6c0c03a8dfc3689291259b0e2d6e0dc115ff1464"})");
    // The signing key must not reach the log while the body is signed.
    EXPECT_FALSE(scope.log.Contains("testkey12"));
}

// Covers the default address, a configured one and the joining of the parts.
TEST(RequestAddress, BaseAddressIsASettingWithTheShippedDefault)
{
    Testing::NetTestScope scope;
    platform::Settings empty;
    // Puts settings without server_base_url in front of those of NetTestScope, which would
    // otherwise give port 4567.
    platform::Current<platform::Settings>::Scope settingsScope(empty);
    auto const* row = ApiData::GetAPIData(APIType::FavoriteIconEdit);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(RequestAddress::URL(), "http://127.0.0.1:8080");
    EXPECT_EQ(RequestAddress::RequestURL(), "http://127.0.0.1:8080/1.0.24");
    // The path name comes from the table row, not from the enumerator: FavoriteIconEdit is sent as
    // IconEdit.
    EXPECT_EQ(RequestAddress::ApiPath(*row, "42"), "IconEdit?ts=42");
    EXPECT_EQ(RequestAddress::For(*row, "42"), "http://127.0.0.1:8080/1.0.24/IconEdit?ts=42");
    // Takes effect at once because the address is read from the settings on each call. The
    // trailing slash checks that joining adds no second one.
    empty.Set("server_base_url", "https://game.example/api/");
    EXPECT_EQ(RequestAddress::For(*row, "42"), "https://game.example/api/1.0.24/IconEdit?ts=42") << "no doubled separator";
}

// Each block puts the same base keys before one record's own keys and reads them back.
TEST(AnswerRecords, ReadTheirOwnKeysAfterTheBase)
{
    Testing::NetTestScope scope;
    // Has no braces, so each block can append its own keys and close the object.
    std::string const base = R"("result":0,"server_time":"2026/12/26 10:00:00","ver":"1.0.24")";

    PLResponse<TransferPasswordResponse> password;
    password.FromJsonResponse("{" + base + R"(,"tid":"AB12CD","tpw":"x9","dt":"2027/01/25 23:59:59"})");
    // Data() is null when an answer could not be read, so each block stops before dereferencing
    // it.
    ASSERT_TRUE(password.Data());
    EXPECT_EQ(password.Data()->TransferId(), "AB12CD");
    EXPECT_EQ(password.Data()->TransferPassword(), "x9");
    EXPECT_EQ(password.Data()->Date(), "2027/01/25 23:59:59");
    EXPECT_EQ(password.Data()->AppVersion(), "1.0.24");

    PLResponse<UserUpdateResponse> update;
    update.FromJsonResponse("{" + base + R"(,"nnm":"ブレン","cmt":"よろしく","age":2})");
    ASSERT_TRUE(update.Data());
    EXPECT_EQ(update.Data()->NickName(), "ブレン");
    EXPECT_EQ(update.Data()->Comment(), "よろしく");
    EXPECT_EQ(update.Data()->Age(), 2);

    PLResponse<TransferResponse> transfer;
    transfer.FromJsonResponse("{" + base + R"(,"uid":"100234"})");
    ASSERT_TRUE(transfer.Data());
    EXPECT_EQ(transfer.Data()->UserId(), "100234");

    PLResponse<NoticeAPIResponse> notice;
    notice.FromJsonResponse("{" + base + R"(,"misls":[3,4000000000]})");
    ASSERT_TRUE(notice.Data());
    // 4000000000 is above 2147483647, so the ids must be read as unsigned 32-bit numbers.
    EXPECT_EQ(notice.Data()->NoticeMissionIdList(), (std::vector<std::uint32_t> { 3, 4000000000u }));
    // A record that never read an answer gives an empty list.
    EXPECT_TRUE(NoticeAPIResponse().NoticeMissionIdList().empty());

    PLResponse<APIMasterResponse> table;
    table.FromJsonResponse("{" + base + R"(,"version":12,"ls":[{"id":1}]})");
    ASSERT_TRUE(table.Data());
    EXPECT_EQ(table.Data()->version, 12u);

    PLResponse<MasterResponse> master;
    // This version is signed, so -3 is a valid value here, unlike in APIMasterResponse below.
    master.FromJsonResponse("{" + base + R"(,"version":-3,"IsUpdate":true})");
    ASSERT_TRUE(master.Data());
    EXPECT_EQ(master.Data()->version, -3);
    // IsUpdate stays false although the answer says true, because the key is not read from JSON.
    EXPECT_FALSE(master.Data()->IsUpdate) << "the caller's mark is not on the wire";

    PLResponse<APIMasterResponse> negative;
    negative.FromJsonResponse("{" + base + R"(,"version":-1})");
    // A negative number does not fit the unsigned version, so the whole answer is refused as a
    // parse error and not wrapped to a large value.
    EXPECT_EQ(negative.RequestError(), PLRequestError::DataParseError);
}

}
