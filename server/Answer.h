#pragma once

#include "server/AnswerStamp.h"
#include "server/FixtureStore.h"

#include <boost/json/object.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// An answer's text in two pieces, so a cached fixture goes out as it is
// kept, never copied: the fixture's head (when set), then `rest`.
struct AnswerText {
    std::shared_ptr<Fixture const> fixture;
    std::string rest;

    std::size_t Size() const { return (fixture ? fixture->head.size() : 0) + rest.size(); }
    std::string Joined() const { return (fixture ? fixture->head : std::string()) + rest; }
    // The bytes [offset, offset + length) of the text, at most two pieces.
    template<typename Write>
    void Slice(std::size_t offset, std::size_t length, Write const& write) const
    {
        std::string_view head = fixture ? std::string_view(fixture->head) : std::string_view();
        if (offset < head.size()) {
            auto piece = head.substr(offset, length);
            write(piece);
            offset = 0;
            length -= piece.size();
        } else {
            offset -= head.size();
        }
        if (length > 0)
            write(std::string_view(rest).substr(offset, length));
    }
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
