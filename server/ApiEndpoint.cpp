#include "server/ApiEndpoint.h"

#include "server/Answer.h"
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
    std::string line;
    line.reserve(96 + record.path.size());
    line.append("POST ").append(record.path).append(" api=").append(record.api.empty() ? "-" : record.api);
    line.append(" status=").append(std::to_string(record.status));
    if (record.result)
        line += " result=" + std::to_string(*record.result);
    line += record.signatureOk ? " signature=ok" : " signature=bad";
    if (!record.fault.empty())
        line += " fault=" + record.fault;
    if (record.replayed)
        line += " replayed";
    return line;
}

// The application version the client puts first in the path, as 1.0.24.
bool IsVersion(std::string_view text)
{
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && digit)
            digit = false;
        else
            return false;
    }
    return digit && text.size() <= 32;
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
    if (!api || !IsVersion(version)) {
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
        // Only a signed request's data is kept: a forged one costs no memory.
        if (record.signatureOk) {
            boost::system::error_code error;
            record.data = boost::json::parse(body->DataText(), error);
            if (error)
                record.data = nullptr;
            record.dataBytes = body->DataText().size();
            data = record.data.if_object();
        }
    }

    std::optional<Fault> fault = m_stores.faults.Take(api->path);
    if (fault) {
        record.fault = Fault::KindName(fault->kind);
        if (ApplyFault(*fault, response, record))
            return Finish(std::move(record));
    }

    RecentAnswers::Sent sent;
    if (!body) {
        m_stores.log.Warning(api->path + ": refused, no signature: " + splitError);
        sent = Stamp(Answer::Error(ResultCode::Hash), record);
    } else if (!record.signatureOk) {
        m_stores.log.Warning(api->path + ": refused, signature does not match");
        sent = Stamp(Answer::Error(ResultCode::Hash), record);
    } else if (!data) {
        m_stores.log.Warning(api->path + ": refused, data is not a JSON object");
        sent = Stamp(Answer::Error(ResultCode::Parameter), record);
    } else {
        ApiCall call { *api, *data, m_stores.fixtures, m_stores.players, m_stores.log, m_time };
        auto make = [&] { return Stamp(ApiHandlers::Standard().AnswerOf(call), record); };
        if (api->changesState) {
            auto const* player = data->if_contains("id");
            std::string key = api->path + '\n' + (player ? boost::json::serialize(*player) : std::string()) + '\n'
                + std::string(body->HashKey());
            sent = m_stores.recent.AnswerOnce(key, make, record.replayed);
            if (record.replayed)
                record.time = m_time.NowText();
        } else {
            sent = make();
        }
    }
    if (fault && fault->kind == FaultKind::Drop) {
        // The status line and headers go out, then the connection closes
        // before the promised body: the answer was made, the client lost it.
        response.status = 200;
        response.set_content_provider(
            64, JsonType, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        record.status = 0;
        record.result = sent.result;
        return Finish(std::move(record));
    }
    Send(sent, response, record);
    Finish(std::move(record));
}

bool ApiEndpoint::ApplyFault(Fault const& fault, httplib::Response& response, RequestRecord& record) const
{
    switch (fault.kind) {
    case FaultKind::Delay:
        if (m_stores.delays.Wait(std::chrono::milliseconds(fault.number)) == DelayGate::Outcome::Refused)
            m_stores.log.Warning(record.api + ": delay not held, too many answers are held already");
        return false;
    case FaultKind::Drop:
        return false;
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
        Send(Stamp(Answer::Error(static_cast<int32_t>(fault.number)), record), response, record);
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
        Answer answer = Answer::Error(ResultCode::Maintenance);
        answer.Edit()["mainte_info"] = std::move(info);
        Send(Stamp(answer, record), response, record);
        return true;
    }
    }
    return false;
}

RecentAnswers::Sent ApiEndpoint::Stamp(Answer const& answer, RequestRecord& record) const
{
    record.time = m_time.NowText();
    return { answer.Stamped(AnswerStamp::CurrentVersions(m_stores.fixtures), record.time), answer.Result() };
}

void ApiEndpoint::Send(RecentAnswers::Sent const& sent, httplib::Response& response, RequestRecord& record) const
{
    record.result = sent.result;
    response.status = 200;
    // Straight from the kept text: a 50 kB fixture is not copied per answer.
    response.set_content_provider(sent.text.Size(), JsonType,
        [text = sent.text](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return sink.write(text.View().data() + offset, length);
        });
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
