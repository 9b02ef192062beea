/*
 * Feeds answer texts into PLResponse and checks the failure kind, result code, record, kept text
 * and log lines that come out. One table covers how a text is classified and another the
 * predicates built on a result code; the single tests cover the first failure winning, body
 * ownership, version checks, the maintenance text and secrecy in the log. Tests that read a
 * non-empty text build a NetTestScope first, then set its store or inspect its log while it is
 * still alive.
 */
#include "net/PLResponse.h"

#include "net/AppInfoResponse.h"
#include "net/TransferPasswordResponse.h"
#include "net/UserEntryResponse.h"
#include "net/UserUpdateResponse.h"
#include "net/testing/NetTestScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace Brenmar::Net;
using Brenmar::DateTime;

// A bare key and value without braces, so that WithOk can put more keys after it.
constexpr char const* Ok = R"("server_time":"2026/12/26 10:00:00")";

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. hasData is not the opposite of an error: a ResultError still keeps its record.
struct EnvelopeCase {
    char const* name;
    std::string text;
    PLRequestError error;
    APIResultCode code;
    bool hasData;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of EnvelopeCase;
// without it a failing case is printed as raw bytes.
void PrintTo(EnvelopeCase const& c, std::ostream* os) { *os << c.name; }

// The rest must be empty or begin with a comma: `,"age":2` gives an object with server_time and
// then age, while a missing comma would turn the case into a parse error.
std::string WithOk(std::string const& rest)
{
    return std::string("{") + Ok + rest + "}";
}

class EnvelopeTable : public ::testing::TestWithParam<EnvelopeCase> { };

TEST_P(EnvelopeTable, ClassifiesTheAnswerText)
{
    Testing::NetTestScope scope;
    auto const& c = GetParam();
    PLResponse<UserUpdateResponse> response;
    response.SetAPINumber(117);
    // The text is a const lvalue, so the string_view overload is chosen: it makes the padded copy
    // and passes that on to the overload that reads it.
    response.FromJsonResponse(c.text);
    EXPECT_EQ(response.RequestError(), c.error);
    EXPECT_EQ(response.ResponseErrorCode(), c.code);
    EXPECT_EQ(response.Data() != nullptr, c.hasData);
    EXPECT_EQ(response.APINumber(), 117);
    EXPECT_FALSE(response.ErrorMessage().has_value()) << "the answer's steps set no message";
    // An empty text returns before anything is stored, while any other text is stored before
    // reading starts and so survives a parse error.
    if (c.text.empty())
        EXPECT_FALSE(response.JsonText().has_value());
    else
        EXPECT_EQ(response.JsonText(), c.text);
}

// The brackets balance, so Nested(3) is `[[[]]]` and the text is not cut short. At depth 5000 the
// reader has to report an error instead of running out of stack.
std::string Nested(int depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

// The rows are grouped by the step that stops them: empty text, reading, Validation, then the
// result code. A missing or bad server_time fails only a success answer; result 12 without one
// still passes Validation and ends as ResultError with its record. 2147483648 is one more than
// int32 can hold, so it fails in reading, whereas 9999 fits and becomes Undefined.
INSTANTIATE_TEST_SUITE_P(Answers, EnvelopeTable,
    ::testing::Values(
        EnvelopeCase { "empty", "", PLRequestError::NullResponse, APIResultCode::None, false },
        EnvelopeCase { "success", WithOk(R"(,"result":0,"nnm":"ブレン","age":2,"extra":{"x":[1]})"), PLRequestError::None, APIResultCode::None, true },
        EnvelopeCase { "result_absent_is_success", WithOk(""), PLRequestError::None, APIResultCode::None, true },
        EnvelopeCase { "truncated", R"({"result":0,"server_time":"2026/12/26 10:00:00")", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "html_error_page", "<html>502 Bad Gateway</html>", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "null", "null", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "array", "[]", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "bare_text", R"("ok")", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "result_as_text", R"({"result":"0"})", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "field_of_wrong_type", WithOk(R"(,"age":"adult")"), PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "maintenance_not_an_object", R"({"result":99,"mainte_info":"soon"})", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "result_beyond_int32", R"({"result":2147483648})", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "result_huge", R"({"result":99999999999999999999999})", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "result_fraction", R"({"result":0.5})", PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "nested_too_deep", Nested(5000), PLRequestError::DataParseError, APIResultCode::None, false },
        EnvelopeCase { "no_server_time", R"({"result":0})", PLRequestError::ValidationError, APIResultCode::None, false },
        EnvelopeCase { "empty_server_time", R"({"result":0,"server_time":""})", PLRequestError::ValidationError, APIResultCode::None, false },
        EnvelopeCase { "server_time_not_a_date", R"({"result":0,"server_time":"yesterday"})", PLRequestError::ValidationError, APIResultCode::None, false },
        EnvelopeCase { "maintenance_without_time", R"({"result":99})", PLRequestError::ResultError, APIResultCode::Maintenance, true },
        EnvelopeCase { "stamina_full", R"({"result":12})", PLRequestError::ResultError, APIResultCode::ApMax, true },
        EnvelopeCase { "unknown_code", R"({"result":9999})", PLRequestError::ResultError, APIResultCode::Undefined, true },
        EnvelopeCase { "negative_code", R"({"result":-7})", PLRequestError::ResultError, APIResultCode::Undefined, true }),
    [](auto const& info) { return std::string(info.param.name); });

// Holds just the expectations that differ by code; the test derives IsError from a nonzero result
// and IsFatalError from maintenance or account.
struct PredicateCase {
    std::int32_t result;
    bool fatalApi;
    bool maintenance;
    bool account;
    bool requestError;
};

// Result 12 shows an error that belongs to no fatal group: IsError is true, yet IsRequestError is
// false because IsFatalAPIError is false for it. Result 67 is in the fatal group, so both are
// true. Maintenance and account codes count as IsFatalError but not as IsRequestError.
TEST(PLResponse, PredicatesFollowTheResultCode)
{
    PredicateCase const cases[] = {
        { -1, true, false, false, true },
        { 0, false, false, false, false },
        { 6, false, false, true, false },
        { 8, false, false, true, false },
        { 12, false, false, false, false },
        { 67, true, false, false, true },
        { 98, true, false, false, true },
        { 99, false, true, false, false },
        { 9999, true, false, false, true },
    };
    Testing::NetTestScope scope;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.result);
        PLResponse<AppInfoResponse> response;
        response.FromJsonResponse(WithOk(",\"result\":" + std::to_string(c.result)));
        EXPECT_EQ(response.IsError(), c.result != 0);
        EXPECT_FALSE(response.IsRetryError());
        EXPECT_FALSE(response.IsFatalHttpError());
        EXPECT_EQ(response.IsFatalAPIError(), c.fatalApi);
        EXPECT_EQ(response.IsMaintenance(), c.maintenance);
        EXPECT_EQ(response.IsAccountError(), c.account);
        EXPECT_EQ(response.IsFatalError(), c.maintenance || c.account);
        EXPECT_EQ(response.IsRequestError(), c.requestError);
        // For 9999 the response code is Undefined, so the raw number is what still tells it apart
        // from -1.
        EXPECT_EQ(response.RawResultCode(), c.result);
    }
}

TEST(PLResponse, RequestFailuresKeepTheFirstKindAndItsMessage)
{
    PLResponse<AppInfoResponse> status;
    status.SetError(PLRequestError::Request, "500");
    status.SetError(PLRequestError::Timeout);
    // Even the NullResponse of an empty answer goes through MarkFailure, which leaves the recorded
    // Request kind and its "500" alone.
    status.FromJsonResponse("");
    EXPECT_EQ(status.RequestError(), PLRequestError::Request);
    EXPECT_EQ(status.ErrorMessage(), "500");
    EXPECT_TRUE(status.IsRetryError());
    EXPECT_TRUE(status.IsRequestError());
    EXPECT_FALSE(status.IsFatalHttpError());

    PLResponse<AppInfoResponse> timeout;
    timeout.SetError(PLRequestError::Timeout);
    EXPECT_TRUE(timeout.IsRetryError());
    // SetError without a message stores an empty string, not an absent one, unlike the failures
    // found while reading an answer.
    EXPECT_EQ(timeout.ErrorMessage(), "");

    Testing::NetTestScope scope;
    PLResponse<AppInfoResponse> empty;
    empty.FromJsonResponse("");
    EXPECT_TRUE(empty.IsFatalHttpError());
    EXPECT_TRUE(empty.IsRequestError());
    EXPECT_FALSE(empty.IsRetryError());
}

// A received body is handed over: kept as the answer text without a copy,
// and read in place when it has room after it; a broken one still is kept.
TEST(PLResponse, KeepsAHandedOverBodyWithoutCopyingIt)
{
    Testing::NetTestScope scope;
    // With room 0 the reserve asks for nothing beyond the text itself, so both the tight and the
    // padded body are tried.
    for (std::size_t room : { std::size_t { 0 }, Brenmar::Json::ReadPadding }) {
        SCOPED_TRACE(room);
        std::string body = WithOk(R"(,"result":0,"nnm":"ブレン")");
        std::string const copy = body;
        body.reserve(body.size() + room);
        // The address is taken after reserve, which may move the text to a new buffer. The body is
        // too long for the string's inline storage, so moving it hands over the heap buffer and
        // the address must stay the same.
        auto const* const bytes = body.data();
        PLResponse<UserUpdateResponse> response;
        response.FromJsonResponse(std::move(body));
        ASSERT_TRUE(response.Data());
        ASSERT_TRUE(response.JsonText());
        EXPECT_EQ(response.JsonText()->data(), bytes);
        EXPECT_EQ(*response.JsonText(), copy);
    }
    // The text ends after a key with no value. Reading fails after the body was stored, and the
    // catch drops only the record.
    PLResponse<UserUpdateResponse> broken;
    broken.FromJsonResponse(std::string(R"({"result":0,"nnm":)"));
    EXPECT_EQ(broken.RequestError(), PLRequestError::DataParseError);
    EXPECT_EQ(broken.JsonText(), R"({"result":0,"nnm":)");
}

// This server time is written with dashes and the later one with slashes; both forms are read.
TEST(PLResponse, SuccessCarriesTheParsedServerTimeAndTheVersions)
{
    Testing::NetTestScope scope;
    PLResponse<AppInfoResponse> response;
    response.FromJsonResponse(R"({"result":0,"server_time":"2026-12-26 04:05:01","ver":"1.0.24","next_ver":"","mst_ver":"7","asset_ver":"3"})");
    ASSERT_TRUE(response.Data());
    EXPECT_EQ(response.Data()->ServerTime(), *DateTime::FromParts(2026, 12, 26, 4, 5, 1));
    EXPECT_EQ(response.Data()->MasterVersion(), "7");
    EXPECT_EQ(response.Data()->Maintenance_Info(), nullptr) << "an absent notice reads as none";
    EXPECT_TRUE(response.Data()->ValidationAppVersion());

    // The store is filled after the answer was read, so the checks below compare at the time of
    // the call: master version 7 equals 7, asset version 3 differs from 4, and the server time is
    // one second past reloginAt.
    scope.store.masterVersion = "7";
    scope.store.assetVersion = "4";
    scope.store.reloginAt = *DateTime::FromParts(2026, 12, 26, 4, 5, 0);
    EXPECT_TRUE(response.Data()->ValidationMasterVersion());
    EXPECT_FALSE(response.Data()->ValidationAssetVersion());
    EXPECT_TRUE(response.Data()->IsRelogin());

    // Neither 1.0.23 nor the next version 1.0.25 is accepted here, while 1.0.24 with an empty next
    // version was accepted above.
    PLResponse<AppInfoResponse> old;
    old.FromJsonResponse(R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":"1.0.23","next_ver":"1.0.25"})");
    ASSERT_TRUE(old.Data());
    EXPECT_FALSE(old.Data()->ValidationAppVersion());
    EXPECT_TRUE(old.Data()->IsRelogin());
}

TEST(PLResponse, MaintenanceNoticeGetsItsLineBreaks)
{
    Testing::NetTestScope scope;
    PLResponse<AppInfoResponse> response;
    // In the raw literal the JSON holds an escaped backslash followed by n, so parsing yields
    // those two characters and not a line break. The real line break appears only in what
    // Message() returns.
    response.FromJsonResponse(R"({"result":99,"mainte_info":{"msg":"ただいまメンテナンス中\\n15:00まで","start":"2026/12/26 10:00:00"}})");
    ASSERT_TRUE(response.Data());
    ASSERT_NE(response.Data()->Maintenance_Info(), nullptr);
    EXPECT_EQ(response.Data()->Maintenance_Info()->Message(), "ただいまメンテナンス中\n15:00まで");
    EXPECT_TRUE(response.IsMaintenance());
    EXPECT_TRUE(response.IsFatalError());
    EXPECT_FALSE(response.IsRequestError());
}

TEST(PLResponse, LogNamesTheFaultButNeverTheAnswerText)
{
    Testing::NetTestScope scope;
    PLResponse<TransferPasswordResponse> broken;
    broken.SetAPINumber(125);
    // The password is well formed and comes before the fault, a number in `dt`, so the log has to
    // name the key without quoting the text around it.
    broken.FromJsonResponse(R"({"result":0,"tid":"AB12","tpw":"hunter2secret","dt":17})");
    EXPECT_EQ(broken.RequestError(), PLRequestError::DataParseError);
    EXPECT_TRUE(scope.log.Contains("PLResponse: API 125 answer unreadable"));
    EXPECT_TRUE(scope.log.Contains("'dt'"));

    // The password string is never closed, so the reader stops inside the secret itself, where an
    // error message would most easily quote it.
    PLResponse<TransferPasswordResponse> truncated;
    truncated.FromJsonResponse(R"({"result":0,"tpw":"hunter2secret)");
    PLResponse<TransferPasswordResponse> unknown;
    unknown.SetAPINumber(131);
    unknown.FromJsonResponse(R"({"result":4711,"tpw":"hunter2secret"})");
    EXPECT_TRUE(scope.log.Contains("PLResponse: API 131 answered unknown result code 4711"));
    // Scans the lines of all three answers together: wrong type, cut text and unknown code.
    for (auto const& line : scope.log.Lines())
        EXPECT_EQ(line.text.find("hunter2secret"), std::string::npos) << line.text;
}

// A record whose own check fails loudly, the way a sub-record's date parse can.
struct ThrowingResponse : APIResponse {
    // The base check runs first, so the throw is reached only by an answer that would otherwise be
    // valid; that keeps a ValidationError from hiding the case.
    bool Validation() override
    {
        if (!APIResponse::Validation())
            return false;
        throw std::logic_error("ThrowingResponse: check failed");
    }
};
// Names the base and no members of its own, so the inherited keys are still described.
BOOST_DESCRIBE_STRUCT(ThrowingResponse, (APIResponse), ())

TEST(PLResponse, AnErrorRaisedByARecordsCheckIsADataParseError)
{
    Testing::NetTestScope scope;
    PLResponse<ThrowingResponse> response;
    response.FromJsonResponse(WithOk(R"(,"result":0)"));
    EXPECT_EQ(response.RequestError(), PLRequestError::DataParseError);
    // The exception leaves before the record is handed to the envelope, so no half-checked answer
    // can be seen.
    EXPECT_EQ(response.Data(), nullptr);
    EXPECT_TRUE(scope.log.Contains("ThrowingResponse: check failed"));
}

// The same record type demands user_id for result 0 but accepts result 2 without it, and without a
// server_time, so that the server's code reaches the caller instead of a ValidationError.
TEST(UserEntryResponse, SuccessNeedsAUserIdAndAnErrorDoesNot)
{
    Testing::NetTestScope scope;
    PLResponse<UserEntryResponse> missing;
    missing.FromJsonResponse(WithOk(R"(,"result":0,"user_id":"")"));
    EXPECT_EQ(missing.RequestError(), PLRequestError::ValidationError);
    EXPECT_EQ(missing.Data(), nullptr);
    // The envelope writes no log line for a ValidationError, so this text comes from the record's
    // own check.
    EXPECT_TRUE(scope.log.Contains("user id is null or empty"));

    PLResponse<UserEntryResponse> refused;
    refused.FromJsonResponse(R"({"result":2})");
    EXPECT_EQ(refused.RequestError(), PLRequestError::ResultError);
    EXPECT_EQ(refused.ResponseErrorCode(), APIResultCode::Parameter);

    PLResponse<UserEntryResponse> created;
    created.FromJsonResponse(WithOk(R"(,"result":0,"user_id":"100234")"));
    ASSERT_TRUE(created.Data());
    EXPECT_EQ(created.Data()->UserId(), "100234");
}

}
