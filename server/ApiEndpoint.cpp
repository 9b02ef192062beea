#include "server/ApiEndpoint.h"

#include "server/AnswerStamp.h"
#include "server/ApiCatalogue.h"
#include "server/ApiHandlers.h"
#include "server/DelayGate.h"
#include "server/FaultPlan.h"
#include "server/FixtureStore.h"
#include "server/RequestLog.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"
#include "server/SignedBody.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <httplib.h>

namespace Brenmar::Server {

namespace {

constexpr char const* JsonType = "application/json; charset=UTF-8";

// Cut off in the middle of a text, so no JSON reader takes it.
constexpr std::string_view BrokenBody = "{\"result\":0,\"server_time\":\"20";

std::string DescribeRecord(RequestRecord const& record)
{
    std::string line = "POST " + record.path + " api=" + (record.api.empty() ? "-" : record.api)
        + " status=" + std::to_string(record.status);
    if (record.result)
        line += " result=" + std::to_string(*record.result);
    line += record.signatureOk ? " signature=ok" : " signature=bad";
    if (!record.fault.empty())
        line += " fault=" + record.fault;
    return line;
}

}

ApiEndpoint::ApiEndpoint(Stores stores, Signature signature, ServerTime time)
    : m_stores(stores)
    , m_signature(std::move(signature))
    , m_time(std::move(time))
{
}

void ApiEndpoint::Handle(std::string const& version, std::string const& name, httplib::Request const& request,
    httplib::Response& response) const
{
    RequestRecord record;
    record.path = request.path;
    record.version = version;
    record.timeStamp = request.get_param_value("ts");
    record.data = nullptr;

    ApiEntry const* api = ApiCatalogue::Standard().Find(name);
    if (!api) {
        response.status = 404;
        response.set_content("no such API", "text/plain");
        record.status = 404;
        record.time = m_time.NowText();
        Finish(std::move(record));
        return;
    }
    record.api = api->path;

    std::string splitError;
    auto body = SignedBody::Split(request.body, &splitError);
    boost::json::object const* data = nullptr;
    if (body) {
        record.signatureOk = m_signature.Matches(body->DataText(), body->HashKey());
        boost::system::error_code error;
        record.data = boost::json::parse(body->DataText(), error);
        if (error)
            record.data = nullptr;
        data = record.data.if_object();
    }

    if (auto fault = m_stores.faults.Take(api->path)) {
        record.fault = Fault::KindName(fault->kind);
        if (ApplyFault(*fault, response, record))
            return Finish(std::move(record));
    }

    boost::json::object answer;
    if (!body) {
        m_stores.log.Warning(api->path + ": refused, no signature: " + splitError);
        answer = ApiHandlers::ErrorAnswer(ResultCode::Hash);
    } else if (!record.signatureOk) {
        m_stores.log.Warning(api->path + ": refused, signature does not match");
        answer = ApiHandlers::ErrorAnswer(ResultCode::Hash);
    } else if (!data) {
        m_stores.log.Warning(api->path + ": refused, data is not a JSON object");
        answer = ApiHandlers::ErrorAnswer(ResultCode::Parameter);
    } else {
        ApiCall call { *api, *data, m_stores.fixtures, m_stores.players, m_stores.log };
        answer = ApiHandlers::Standard().Answer(call);
    }
    SendJson(std::move(answer), response, record);
    Finish(std::move(record));
}

bool ApiEndpoint::ApplyFault(Fault const& fault, httplib::Response& response, RequestRecord& record) const
{
    switch (fault.kind) {
    case FaultKind::Delay:
        m_stores.delays.Wait(std::chrono::milliseconds(fault.number));
        return false;
    case FaultKind::Drop:
        // The status line and headers go out, then the connection closes
        // before the promised body: the client sees a broken transfer.
        response.status = 200;
        response.set_content_provider(
            64, JsonType, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        record.status = 0;
        record.time = m_time.NowText();
        return true;
    case FaultKind::Status:
        response.status = static_cast<int>(fault.number);
        response.set_content("injected status", "text/plain");
        record.status = response.status;
        record.time = m_time.NowText();
        return true;
    case FaultKind::Broken:
        response.status = 200;
        response.set_content(std::string(BrokenBody), JsonType);
        record.status = 200;
        record.time = m_time.NowText();
        return true;
    case FaultKind::Result:
        SendJson(ApiHandlers::ErrorAnswer(static_cast<int32_t>(fault.number)), response, record);
        return true;
    case FaultKind::Maintenance: {
        auto versions = AnswerStamp::CurrentVersions(m_stores.fixtures);
        auto now = m_time.Now();
        boost::json::object info;
        info["msg"] = fault.message.empty() ? std::string("ただいまメンテナンス中です。\\n終了までお待ちください。") : fault.message;
        info["start"] = ServerTime::Format(now);
        info["end"] = ServerTime::Format(now + std::chrono::hours(2));
        info["ver"] = versions.ver;
        info["next_ver"] = versions.next_ver;
        boost::json::object answer = ApiHandlers::ErrorAnswer(ResultCode::Maintenance);
        answer["mainte_info"] = std::move(info);
        SendJson(std::move(answer), response, record);
        return true;
    }
    }
    return false;
}

void ApiEndpoint::SendJson(boost::json::object answer, httplib::Response& response, RequestRecord& record) const
{
    record.time = m_time.NowText();
    AnswerStamp::Apply(answer, AnswerStamp::CurrentVersions(m_stores.fixtures), record.time);
    if (auto const* result = answer.if_contains("result"); result && result->is_int64())
        record.result = static_cast<int32_t>(result->as_int64());
    response.status = 200;
    response.set_content(boost::json::serialize(answer), JsonType);
    record.status = 200;
}

void ApiEndpoint::Finish(RequestRecord record) const
{
    if (record.status == 200 && record.signatureOk && record.fault.empty())
        m_stores.log.Info(DescribeRecord(record));
    else
        m_stores.log.Warning(DescribeRecord(record));
    m_stores.requests.Add(std::move(record));
}

}
