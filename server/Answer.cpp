/*
 * Holds an API's answer either as a shared fixture or as its own JSON object; a set m_fixture
 * decides that the fixture is read. Edit moves an answer from the first form to the second, and
 * Stamped finishes either one as text.
 */
#include "server/Answer.h"

#include <boost/json/serialize.hpp>

namespace Brenmar::Server {

Answer Answer::Error(int32_t resultCode) { return Answer(boost::json::object { { "result", resultCode } }); }

Answer Answer::Of(std::shared_ptr<Fixture const> fixture)
{
    Answer answer({});
    answer.m_fixture = std::move(fixture);
    return answer;
}

Answer::Answer(boost::json::object object)
    : m_object(std::move(object))
{
}

std::optional<int32_t> Answer::Result() const
{
    if (m_fixture)
        return m_fixture->result;
    auto const* result = m_object.if_contains("result");
    // The range is tested before narrowing: a result of 4294967296 gives nullopt instead of
    // wrapping to 0 and passing for success.
    if (result && result->is_int64() && result->as_int64() >= INT32_MIN && result->as_int64() <= INT32_MAX)
        return static_cast<int32_t>(result->as_int64());
    return std::nullopt;
}

boost::json::object& Answer::Edit()
{
    if (m_fixture) {
        m_object = m_fixture->object;
        // Dropping the fixture makes Result and Stamped read the edited copy from now on.
        m_fixture.reset();
    }
    return m_object;
}

AnswerText Answer::Stamped(AnswerStamp::Versions const& versions, std::string const& serverTime) const
{
    if (m_fixture)
        return { m_fixture->Stamped(AnswerStamp::Tail(m_fixture->head, versions, serverTime)) };
    // Stamps a copy, so the answer itself stays unstamped.
    boost::json::object stamped = m_object;
    AnswerStamp::Apply(stamped, versions, serverTime);
    return { std::make_shared<std::string const>(boost::json::serialize(stamped)) };
}

}
