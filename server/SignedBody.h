#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// A request body `{"data":X,"hash_key":"hex"}` taken apart without
// re-serialising X: the signature covers X's bytes exactly as sent. It
// points into the body, which must outlive it.
class SignedBody {
public:
    // None when the body is not in that form; `error` then says why.
    static std::optional<SignedBody> Split(std::string_view body, std::string* error = nullptr);

    std::string_view DataText() const { return m_data; }
    std::string_view HashKey() const { return m_hashKey; }

private:
    SignedBody(std::string_view data, std::string_view hashKey);

    std::string_view m_data;
    std::string_view m_hashKey;
};

}
