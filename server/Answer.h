#pragma once

#include "server/AnswerStamp.h"
#include "server/FixtureStore.h"

#include <boost/json/object.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// An answer's whole text, shared: a cached fixture's stamped text goes out
// as it is kept, never copied per answer.
struct AnswerText {
    std::shared_ptr<std::string const> text;

    std::size_t Size() const { return text ? text->size() : 0; }
    std::string_view View() const { return text ? std::string_view(*text) : std::string_view(); }
};

// An API's answer before its stamp: a fixture's cached text as it stands, or
// an object a handler built or changed. Most answers are a fixture as it
// is, so they are never copied or serialised again.
class Answer {
public:
    static Answer Error(int32_t resultCode);
    static Answer Of(std::shared_ptr<Fixture const> fixture);
    explicit Answer(boost::json::object object);

    std::optional<int32_t> Result() const;
    bool Succeeded() const { return Result() == 0; }
    // The object to change; a fixture is copied the first time.
    boost::json::object& Edit();

    // The whole answer text with server time and versions.
    AnswerText Stamped(AnswerStamp::Versions const& versions, std::string const& serverTime) const;

private:
    std::shared_ptr<Fixture const> m_fixture;
    boost::json::object m_object;
};

}
