/*
 * Builds the query strings of server requests and signs text with HMAC-SHA256. A query starts as
 * plain text holding the device type, version and time stamp; the signed forms pass that text, or
 * the post body, to SHA256String, which fetches the key and leaves the hashing to HmacSha256Hex.
 * Signatures are taken over unescaped text, even where the returned query is escaped. Two things
 * are kept between calls: the device type, with the running engine, and the keyed HMAC context,
 * one per thread.
 */
#include "foundation/inhouse/PLNetworkUtility.h"

#include "foundation/DeviceClock.h"
#include "foundation/TextFormat.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/device/PlatformInfo.h"
#include "platform/engine/GameService.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <cstring>
#include <stdexcept>

namespace Pellorin {

namespace {

// The answer kept for the running game; a fresh engine asks again.
struct KeptDeviceType {
    std::optional<std::int32_t> deviceType;
};

std::int32_t AskDeviceType()
{
    auto* info = platform::engine::GameService<platform::device::PlatformInfo>();
    return info && info->IsAndroid() ? 2 : 1;
}

bool IsUnreserved(unsigned char c)
{
    // Plain ASCII ranges, so the locale plays no part and each byte of a multi-byte UTF-8
    // character fails the test.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
}

template<typename Keep>
std::string Escape(std::string_view text, Keep keep)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte such as 0xE3 would be negative and index outside `hex`; as
        // unsigned it splits into 14 and 3 and gives %E3.
        auto const c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xf]);
        }
    }
    return out;
}

}

std::int32_t PLNetworkUtility::DeviceType()
{
    // Without a running game there is nothing to keep the answer in.
    auto* kept = platform::engine::GameService<KeptDeviceType>();
    if (!kept)
        return AskDeviceType();
    if (!kept->deviceType)
        kept->deviceType = AskDeviceType();
    return *kept->deviceType;
}

namespace {

// The HMAC of the last key used on this thread, its key already worked in:
// looking the algorithm up and keying it cost far more than signing a
// request's few hundred bytes.
class KeyedMac {
public:
    KeyedMac() = default;
    KeyedMac(KeyedMac const&) = delete;
    KeyedMac& operator=(KeyedMac const&) = delete;
    ~KeyedMac()
    {
        EVP_MAC_CTX_free(m_context);
        EVP_MAC_free(m_mac);
    }

    // Ready to sign under `key`; null when the library fails.
    EVP_MAC_CTX* For(std::string_view key)
    {
        // A null key restarts the context under the key it already holds, which a finished HMAC
        // needs before it can take new text. m_context is tested first because m_key starts out
        // empty and would match an empty key.
        if (m_context && key == m_key)
            return EVP_MAC_init(m_context, nullptr, 0, nullptr) == 1 ? m_context : nullptr;
        // The old key is dropped before the new one is tried, so a failure below leaves nothing
        // behind and the next call starts afresh.
        EVP_MAC_CTX_free(m_context);
        m_context = nullptr;
        m_key.clear();
        if (!m_mac)
            m_mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        if (!m_mac)
            return nullptr;
        EVP_MAC_CTX* context = EVP_MAC_CTX_new(m_mac);
        char digest[] = "SHA256";
        OSSL_PARAM const params[] = { OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end() };
        // EVP_MAC_init reads a null key pointer as "keep the present key", and an empty view may
        // hold null, so an empty key is passed as a real address with length 0.
        static unsigned char const none = 0;
        auto const* keyBytes = key.empty() ? &none : reinterpret_cast<unsigned char const*>(key.data());
        if (!context || EVP_MAC_init(context, keyBytes, key.size(), params) != 1) {
            EVP_MAC_CTX_free(context);
            return nullptr;
        }
        m_context = context;
        m_key.assign(key);
        return m_context;
    }

private:
    EVP_MAC* m_mac { nullptr };
    EVP_MAC_CTX* m_context { nullptr };
    std::string m_key;
};

}

std::string PLNetworkUtility::HmacSha256Hex(std::string_view key, std::string_view text)
{
    // One per thread, so threads never share a context and no lock is needed.
    thread_local KeyedMac keyed;
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    EVP_MAC_CTX* context = keyed.For(key);
    if (!context || EVP_MAC_update(context, reinterpret_cast<unsigned char const*>(text.data()), text.size()) != 1
        || EVP_MAC_final(context, digest, &length, sizeof digest) != 1)
        throw std::runtime_error("PLNetworkUtility: HMAC-SHA256 failed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xf]);
    }
    return out;
}

std::string PLNetworkUtility::SHA256String(std::string_view text)
{
    auto const key = platform::Current<platform::Settings>::Get().GetString(SigningKeySetting, DefaultSigningKey);
    return HmacSha256Hex(key, text);
}

std::string PLNetworkUtility::TimeStamp()
{
    return std::to_string(Brenmar::DeviceClock::GameNow().Ticks());
}

std::string PLNetworkUtility::AppenTimestampPostApi(std::string_view api, std::string_view ts)
{
    return Brenmar::Format("{0}?ts={1}", api, ts);
}

std::string PLNetworkUtility::BaseQuery(std::string_view api, std::string_view ts)
{
    return Brenmar::Format("{0}?device_type={1}&ver={2}&ts={3}", api, DeviceType(), ApplicationVersion, ts);
}

std::string PLNetworkUtility::NoneParameterApi(std::string_view api) { return EscapeUriString(BaseQuery(api, TimeStamp())); }

std::string PLNetworkUtility::NoneParameterApiHash(std::string_view api)
{
    // Stamped once: the text sent and the text signed must carry the same ts.
    auto const text = BaseQuery(api, TimeStamp());
    return text + "&hash_key=" + SHA256String(text);
}

std::string PLNetworkUtility::AppendParameterApiEscapeData(std::string_view api, std::optional<QueryParameters> queryParameter)
{
    QueryParameters pairs = queryParameter ? std::move(*queryParameter) : QueryParameters {};
    // A replaced pair keeps its place: q, ver=0 becomes q, ver=1.0.24, device_type, ts. The order
    // matters because it is part of the signed text.
    auto set = [&](std::string name, std::string value) {
        for (auto& pair : pairs)
            if (pair.first == name) {
                pair.second = std::move(value);
                return;
            }
        pairs.emplace_back(std::move(name), std::move(value));
    };
    set("device_type", std::to_string(DeviceType()));
    set("ver", std::string(ApplicationVersion));
    set("ts", TimeStamp());
    std::string plain = std::string(api) + "?";
    std::string escaped = plain;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) {
            plain += '&';
            escaped += '&';
        }
        plain += pairs[i].first + "=" + pairs[i].second;
        // Names go into both texts as they are; only the value differs, a&b in the signed text and
        // a%26b in the returned one.
        escaped += pairs[i].first + "=" + EscapeDataString(pairs[i].second);
    }
    return escaped + "&hash_key=" + SHA256String(plain);
}

std::string PLNetworkUtility::AppendParameterPostApiEscapeData(std::string_view api, std::string_view bodyJson, std::string_view ts)
{
    return BaseQuery(api, ts) + "&hash_key=" + SHA256String(bodyJson);
}

std::string PLNetworkUtility::AppendParameterPostApiEscapeData(std::string_view api, std::string_view ts) { return BaseQuery(api, ts); }

std::string PLNetworkUtility::EscapeUriString(std::string_view text)
{
    // strchr also finds the closing zero of its list, hence the test for c != 0. '%' is not in the
    // list, so text escaped before is escaped again: %20 becomes %2520.
    return Escape(text, [](unsigned char c) { return IsUnreserved(c) || (c < 0x80 && std::strchr("!*'();:@&=+$,/?#[]", c) && c != 0); });
}

std::string PLNetworkUtility::EscapeDataString(std::string_view text) { return Escape(text, IsUnreserved); }

}
