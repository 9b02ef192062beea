#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pellorin {

// Request signing and the query texts of the server road.
//
// The signing key is the setting "signing_key" (platform::Settings; shipped
// default "brenmar24", which the local server shares). It is read for each
// signature and never logged.
class PLNetworkUtility {
public:
    static constexpr std::string_view ApplicationVersion = "1.0.24";
    static constexpr std::string_view SigningKeySetting = "signing_key";
    static constexpr std::string_view DefaultSigningKey = "brenmar24";

    using QueryParameters = std::vector<std::pair<std::string, std::string>>;

    // 2 on Android, else 1: asks the running game's PlatformInfo once and
    // keeps the answer for that game.
    static std::int32_t DeviceType();

    // HMAC-SHA256 of the UTF-8 text under the signing key, 64 lower-case hex digits.
    static std::string SHA256String(std::string_view text);
    static std::string HmacSha256Hex(std::string_view key, std::string_view text);

    // The current local time stamp: the device clock's 100 ns ticks since 0001-01-01, in decimal.
    static std::string TimeStamp();

    // api + "?ts=" + ts, nothing escaped: the one query the road adds.
    static std::string AppenTimestampPostApi(std::string_view api, std::string_view ts);
    // api + "?device_type=..&ver=..&ts=..", escaped as a URI.
    static std::string NoneParameterApi(std::string_view api);
    // The same query unescaped, + "&hash_key=" + the signature of the whole text.
    static std::string NoneParameterApiHash(std::string_view api);
    // Adds device_type, ver and ts to the pairs (an existing name gets the new
    // value rather than a second entry); returns api + "?" + the pairs with
    // escaped values + "&hash_key=" + the signature of the unescaped text.
    static std::string AppendParameterApiEscapeData(std::string_view api, std::optional<QueryParameters> queryParameter);
    // api + "?device_type=..&ver=..&ts=..&hash_key=" + the signature of bodyJson.
    static std::string AppendParameterPostApiEscapeData(std::string_view api, std::string_view bodyJson, std::string_view ts);
    // api + "?device_type=..&ver=..&ts=..".
    static std::string AppendParameterPostApiEscapeData(std::string_view api, std::string_view ts);

    // Percent-escapes what a URI may not hold; reserved characters stay.
    static std::string EscapeUriString(std::string_view text);
    // Percent-escapes all but the unreserved characters (A-Z a-z 0-9 - _ . ~).
    static std::string EscapeDataString(std::string_view text);

private:
    static std::string BaseQuery(std::string_view api, std::string_view ts);
};

}
