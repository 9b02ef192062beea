#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Data {

// The device's key-value preference store, as the store uses it.
class PreferenceAccess {
public:
    virtual ~PreferenceAccess() = default;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

}
