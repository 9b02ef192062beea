/*
 * Carries one API request from its path to a logged answer. Handle finds the API and its fault,
 * then runs Respond at once or from the delay gate's timer. Respond fills one RequestRecord on the
 * way, and ApplyFault, Stamp and Send write the time, result and status into that same record.
 * Each way out calls Finish before the reply, so the record is stored by the time the client can
 * react to its answer.
 */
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
#include <limits>

namespace Brenmar::Server {

namespace {

// Cut off in the middle of a text, so no JSON reader takes it.
constexpr std::string_view BrokenBody = "{\"result\":0,\"server_time\":\"20";

std::string DescribeRecord(RequestRecord const& record)
{
    std::string line;
    line.reserve(96 + record.path.size());
    line.append("POST ").append(record.path).append(" api=").append(record.api.empty() ? "-" : record.api);
    line.append(" status=").append(std::to_string(record.status));
    // Absent when no API result was made, as for a 404, an injected status or a broken body.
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
    // True while the last character was a digit, so a dot must follow a digit and the text must
    // end in one: 1.0.24 and 7 pass; 1..0, .1, 1. and an empty text do not.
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

// The player a request is of, for its repeats; 0 when it names none.
uint32_t PlayerOf(boost::json::object const& data)
{
    auto const* id = data.if_contains("id");
    // The parser stores a whole number as int64 whenever it fits, so testing that one kind covers
    // the uint32 range. An id sent as text counts as none.
    if (!id || !id->is_int64() || id->as_int64() <= 0 || id->as_int64() > std::numeric_limits<uint32_t>::max())
        return 0;
    return static_cast<uint32_t>(id->as_int64());
}

}

// Stores holds only references, so every store must outlive this endpoint.
ApiEndpoint::ApiEndpoint(Stores stores, Signature signature, ServerTime time)
    : m_stores(stores)
    , m_signature(std::move(signature))
    , m_time(std::move(time))
{
}

void ApiEndpoint::Handle(std::string const& version, std::string const& name, HttpRequest request, HttpReply reply) const
{
    ApiEntry const* api = ApiCatalogue::Standard().Find(name);
    // This check comes before the fault plan is asked, so a wrong path or version never meets an
    // injected fault.
    if (!api || !IsVersion(version)) {
        RequestRecord record;
        record.path = request.path;
        record.version = version;
        record.timeStamp = std::string(request.Param("ts"));
        record.status = 404;
        record.time = m_time.NowText();
        Finish(std::move(record));
        return reply(HttpAnswer::Text(404, "no such API", "text/plain"));
    }
    // Asked once per request and handed on to Respond, so a delayed request does not ask again
    // when its timer fires.
    std::optional<Fault> fault = m_stores.faults.Take(api->path);
    if (fault && fault->kind == FaultKind::Delay) {
        // The held call runs after Handle has returned, so it must own the request and the reply.
        // The api pointer may be kept as it is, since it points into the static catalogue.
        auto held = std::make_shared<HttpRequest>(std::move(request));
        m_stores.delays.Hold(std::chrono::milliseconds(fault->number),
            [this, api, held, fault, reply = std::move(reply)] { Respond(*api, *held, fault, reply); });
        return;
    }
    Respond(*api, request, fault, reply);
}

void ApiEndpoint::Respond(ApiEntry const& api, HttpRequest const& request, std::optional<Fault> const& fault, HttpReply const& reply) const
{
    RequestRecord record;
    record.path = request.path;
    // Taken from the path because a delayed call no longer has Handle's arguments. For
    // /1.0.24/Login the second slash is at 7, so 6 characters from position 1 give 1.0.24.
    record.version = request.path.substr(1, request.path.find('/', 1) - 1);
    record.timeStamp = std::string(request.Param("ts"));
    record.data = nullptr;
    record.api = api.path;

    std::string splitError;
    auto body = SignedBody::Split(request.body, &splitError);
    boost::json::object const* data = nullptr;
    if (body) {
        // Checked over the data text as it arrived, before any parsing.
        record.signatureOk = m_signature.Matches(body->DataText(), body->HashKey());
        // Only a signed request's data is kept: a forged one costs no memory.
        if (record.signatureOk) {
            boost::system::error_code error;
            record.data = boost::json::parse(body->DataText(), error);
            if (error)
                record.data = nullptr;
            record.dataBytes = body->DataText().size();
            // Points into record.data, so the record must not be moved until the handler is done.
            // It is null for valid JSON that is no object, such as [1].
            data = record.data.if_object();
        }
    }

    // Faults act after the signature check, so the record shows its outcome, but before the
    // refusals below: an injected status also answers a badly signed request.
    if (fault) {
        record.fault = Fault::KindName(fault->kind);
        if (auto made = ApplyFault(*fault, record)) {
            Finish(std::move(record));
            return reply(std::move(*made));
        }
    }

    RecentAnswers::Sent sent;
    if (!body) {
        m_stores.log.Warning(api.path + ": refused, no signature: " + splitError);
        sent = Stamp(Answer::Error(ResultCode::Hash), record);
    } else if (!record.signatureOk) {
        m_stores.log.Warning(api.path + ": refused, signature does not match");
        sent = Stamp(Answer::Error(ResultCode::Hash), record);
    } else if (!data) {
        m_stores.log.Warning(api.path + ": refused, data is not a JSON object");
        sent = Stamp(Answer::Error(ResultCode::Parameter), record);
    } else {
        ApiCall call { api, *data, m_stores.fixtures, m_stores.players, m_stores.log, m_time, m_stores.raid };
        // Only a recipe so far: for a state change AnswerOnce decides whether it runs, so a repeat
        // does not apply the change twice.
        auto make = [&] { return Stamp(ApiHandlers::Standard().AnswerOf(call), record); };
        if (api.changesState) {
            auto key = RecentAnswers::KeyOf(api.path, PlayerOf(*data), body->HashKey(), body->DataText());
            sent = m_stores.recent.AnswerOnce(key, make, record.replayed, api.answerHoldsSecret);
            // Stamp did not run for a repeat, so the record gets its time here. The kept text
            // still carries the time of its first making.
            if (record.replayed)
                record.time = m_time.NowText();
        } else {
            sent = make();
        }
    }
    // Comes after the handler, so a state change stands although the client never gets its answer;
    // sending the same request again then meets the kept one.
    if (fault && fault->kind == FaultKind::Drop) {
        // The status line and headers go out, then the connection closes
        // before the promised body: the answer was made, the client lost it.
        HttpAnswer lost;
        lost.drop = true;
        lost.promised = 64;
        record.status = 0;
        record.result = sent.result;
        Finish(std::move(record));
        return reply(std::move(lost));
    }
    // Send completes the record, so it must come before Finish, which takes the record away.
    HttpAnswer answer = Send(sent, record);
    Finish(std::move(record));
    reply(std::move(answer));
}

std::optional<HttpAnswer> ApiEndpoint::ApplyFault(Fault const& fault, RequestRecord& record) const
{
    switch (fault.kind) {
    case FaultKind::Delay:
    case FaultKind::Drop:
        return std::nullopt;
    case FaultKind::Status:
        // This answer and the broken one skip Stamp and Send, so they set status and time
        // themselves and leave the result empty.
        record.status = static_cast<int>(fault.number);
        record.time = m_time.NowText();
        return HttpAnswer::Text(record.status, "injected status", "text/plain");
    case FaultKind::Broken:
        record.status = 200;
        record.time = m_time.NowText();
        return HttpAnswer::Text(200, std::string(BrokenBody));
    case FaultKind::Result:
        // The fault's number becomes the API result in the body; the HTTP status stays 200.
        return Send(Stamp(Answer::Error(static_cast<int32_t>(fault.number)), record), record);
    case FaultKind::Maintenance: {
        auto versions = AnswerStamp::CurrentVersions(m_stores.fixtures);
        auto now = m_time.Now();
        boost::json::object info;
        info["msg"] = fault.message.empty() ? std::string("ただいまメンテナンス中です。\\n終了までお待ちください。") : fault.message;
        // The window is worked out anew per request: asked at 10:00 it runs to 12:00, asked at
        // 10:30 to 12:30.
        info["start"] = ServerTime::Format(now);
        info["end"] = ServerTime::Format(now + std::chrono::hours(2));
        info["ver"] = versions.ver;
        info["next_ver"] = versions.next_ver;
        Answer answer = Answer::Error(ResultCode::Maintenance);
        answer.Edit()["mainte_info"] = std::move(info);
        return Send(Stamp(answer, record), record);
    }
    }
    return std::nullopt;
}

RecentAnswers::Sent ApiEndpoint::Stamp(Answer const& answer, RequestRecord& record) const
{
    // The time is read once and used for both the record and the answer, so the two agree.
    record.time = m_time.NowText();
    return { answer.Stamped(AnswerStamp::CurrentVersions(m_stores.fixtures), record.time), answer.Result() };
}

HttpAnswer ApiEndpoint::Send(RecentAnswers::Sent const& sent, RequestRecord& record) const
{
    record.result = sent.result;
    // Refusals go out with 200 too: the client learns of them from the result in the body.
    record.status = 200;
    // Straight from the kept text: a 50 kB fixture is not copied per answer.
    HttpAnswer answer;
    answer.body = sent.text;
    return answer;
}

void ApiEndpoint::Finish(RequestRecord record) const
{
    // The request log keeps what tests read, never a transfer password.
    if (auto* object = record.data.if_object(); object && object->contains("tpw"))
        (*object)["tpw"] = "(hidden)";
    // The API result plays no part here: a signed request answered with result 4 is still logged
    // as Info.
    if (record.status == 200 && record.signatureOk && record.fault.empty())
        m_stores.log.Info(DescribeRecord(record));
    else
        m_stores.log.Warning(DescribeRecord(record));
    // Must stay last, as it moves the record that DescribeRecord reads.
    m_stores.requests.Add(std::move(record));
}

}
