/*
 * Moves an account to another device by means of an issued id and a password the player chose.
 * TransferPassword stores the id, a salt, the password's digest and a time limit in the player's
 * "transfer" section, replacing the pair before it. Transfer searches the accounts for the id,
 * checks limit and password, and answers with the user id. Both read pairs through PairOf, which
 * falls back to a fixture for the seed player.
 */
#include "server/TransferHandlers.h"

#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/PlayerState.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"
#include "server/ServerTime.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Brenmar::Server {

namespace {

// Where a player's issued pair is kept among its sections.
constexpr std::string_view Section = "transfer";
constexpr std::size_t PasswordLength = 8;
constexpr std::size_t TransferIdLength = 8;
constexpr std::string_view TransferIdLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// 168 hours from the moment of issue, on the server's own clock.
constexpr std::chrono::hours ValidFor { 7 * 24 };
// The count is not stored with a pair, so changing it makes every digest already kept fail to
// match.
constexpr int DigestRounds = 10000;
constexpr std::size_t SaltBytes = 16;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly 8 ASCII letters and digits, at least one of each.
bool IsPassword(std::string_view text)
{
    // Any other character ends the check at once; length and mix are judged after the loop.
    // "abcd1234" passes, while "abcdefgh" fails for want of a digit.
    bool letter = false;
    bool digit = false;
    for (char c : text) {
        letter = letter || IsLetter(c);
        digit = digit || IsDigit(c);
        if (!IsLetter(c) && !IsDigit(c))
            return false;
    }
    return text.size() == PasswordLength && letter && digit;
}

// Lower case matters: BytesOfHex reads back only digits and the letters a to f.
std::string Hex(unsigned char const* bytes, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

// Derives 32 bytes from password and salt and returns them as 64 hex digits. A failure throws, so
// an all-zero digest is never stored or compared.
std::string DigestOf(std::string_view salt, std::string_view password)
{
    std::array<unsigned char, 32> digest {};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), reinterpret_cast<unsigned char const*>(salt.data()),
            static_cast<int>(salt.size()), DigestRounds, EVP_sha256(), static_cast<int>(digest.size()), digest.data())
        != 1)
        throw std::runtime_error("no PBKDF2 for a transfer password");
    return Hex(digest.data(), digest.size());
}

std::string RandomBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // The buffer starts as zeros, so a failed draw must throw rather than hand them out as an id
    // or a salt.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(size)) != 1)
        throw std::runtime_error("no random bytes for a transfer id");
    return bytes;
}

// Upper-case letters and digits, each as likely as the next.
std::string NewTransferId()
{
    constexpr auto letters = static_cast<unsigned char>(TransferIdLetters.size());
    // There are 36 letters and 256 % 36 is 4, so fair is 252 and bytes 252 to 255 are thrown away.
    // The remaining values cover each letter exactly 7 times; without the cut the first four
    // letters would come up more often.
    constexpr unsigned char fair = 256 - 256 % letters;
    std::string id;
    // Thrown-away bytes can leave the id short, so further batches are drawn until it has 8
    // letters. The size test inside stops a later batch from running past that.
    while (id.size() < TransferIdLength) {
        for (unsigned char byte : RandomBytes(TransferIdLength)) {
            if (byte < fair && id.size() < TransferIdLength)
                id += TransferIdLetters[byte % letters];
        }
    }
    return id;
}

// A transfer id with what is needed to check its password. An issued pair carries salt and digest
// and leaves fixturePassword empty; the fixture's pair is the other way round, and Matches tells
// them apart by that.
struct Pair {
    std::string tid;
    std::string salt; // hex
    std::string digest;
    std::string dt;
    // The seed's pair as its fixture gives it, digested only when checked.
    std::string fixturePassword;
};

// The pair an account holds: the one it issued last, or for the seed player
// the fixture's until it issues its own.
std::optional<Pair> PairOf(ApiCall const& call, Account const& account)
{
    auto sections = call.players.Sections(account.playerId);
    // A stored section wins, so the seed player's fixture pair stops working once that player has
    // issued one.
    if (auto const* kept = sections ? sections->if_contains(Section) : nullptr; kept && kept->is_object()) {
        auto const& pair = kept->as_object();
        return Pair { CallFields::Text(pair, "tid"), CallFields::Text(pair, "salt"), CallFields::Text(pair, "digest"), CallFields::Text(pair, "dt"), {} };
    }
    if (account.playerId != PlayerState::SeedPlayerId)
        return std::nullopt;
    auto fixture = MasterRows::Fixture(call.fixtures, "TransferPassword");
    if (!fixture)
        return std::nullopt;
    auto const password = CallFields::Text(*fixture, "tpw");
    // Without a password there is no pair; an empty fixturePassword would make Matches take it for
    // an issued one.
    if (password.empty())
        return std::nullopt;
    return Pair { CallFields::Text(*fixture, "tid"), {}, {}, CallFields::Text(*fixture, "dt"), password };
}

// Turns the stored salt back into the bytes it was digested with: "3f" gives 3 * 16 + 15 = 63. An
// odd last digit is dropped.
std::string BytesOfHex(std::string_view hex)
{
    std::string bytes;
    auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(value(hex[i]) << 4 | value(hex[i + 1]));
    return bytes;
}

bool Matches(Pair const& pair, std::string_view password)
{
    auto const salt = BytesOfHex(pair.salt);
    // The fixture's password is digested here with the same empty salt as the given one, so both
    // kinds of pair end in comparing two digests.
    auto const expected = pair.fixturePassword.empty() ? pair.digest : DigestOf(salt, pair.fixturePassword);
    auto const digest = DigestOf(salt, password);
    // Sizes are compared first, since the constant-time comparison reads the same number of bytes
    // from both.
    return digest.size() == expected.size() && CRYPTO_memcmp(digest.data(), expected.data(), digest.size()) == 0;
}

}

Answer TransferHandlers::TransferPassword(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const* password = call.data.if_contains("tpw");
    // The type is tested before as_string, which throws on anything but a string.
    if (!password || !password->is_string() || !IsPassword(password->as_string()))
        return CallFields::Refuse(call, "'tpw' must be 8 ASCII letters and digits, with a letter and a digit");

    // Unique among the pairs every account holds now; a replaced pair's id is free again.
    std::set<std::string> taken;
    // Goes through PairOf rather than the stored sections alone, so the fixture's id counts as
    // taken too.
    for (auto const& account : call.players.Accounts()) {
        if (auto pair = PairOf(call, account))
            taken.insert(pair->tid);
    }
    std::string tid = NewTransferId();
    while (taken.contains(tid))
        tid = NewTransferId();
    auto const salt = RandomBytes(SaltBytes);
    // The digest is made from the raw salt, while the salt itself is kept as hex. The limit is
    // kept as local-time text, the form Transfer parses again.
    Pair const pair { tid, Hex(reinterpret_cast<unsigned char const*>(salt.data()), salt.size()),
        DigestOf(salt, password->as_string()), ServerTime::Format(call.time.Now() + ValidFor), {} };
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // The whole section is replaced, so the player's former id stops working at once.
        sections[Section] = boost::json::object { { "tid", pair.tid }, { "salt", pair.salt }, { "digest", pair.digest }, { "dt", pair.dt } };
    });
    call.log.Info("TransferPassword: player " + std::to_string(caller.account->playerId) + " issued a transfer id");
    // The password goes back in the answer as given; the section holds only its digest.
    return Answer(boost::json::object { { "result", 0 }, { "tid", pair.tid }, { "tpw", password->as_string() }, { "dt", pair.dt } });
}

// Does not look up a caller: the account is found from the id alone, and the password then
// decides.
Answer TransferHandlers::Transfer(ApiCall const& call)
{
    auto const* tid = call.data.if_contains("tid");
    auto const* password = call.data.if_contains("tpw");
    if (!tid || !tid->is_string() || !password || !password->is_string())
        return CallFields::Refuse(call, "'tid' and 'tpw' must be texts");
    for (auto const& account : call.players.Accounts()) {
        auto pair = PairOf(call, account);
        // A pair with an empty id is passed over, so an empty tid in the request cannot match it.
        // Once an id matches, that account settles the answer and the search ends.
        if (!pair || pair->tid.empty() || pair->tid != tid->as_string())
            continue;
        auto const limit = ServerTime::Parse(pair->dt);
        if (!limit)
            call.log.Error("Transfer: the pair of player " + std::to_string(account.playerId) + " has no readable limit");
        // An unreadable limit counts as expired. The limit itself is still accepted, and an
        // expired pair is refused before the costly digest is computed.
        if (!limit || call.time.Now() > *limit)
            return CallFields::Refuse(call, "the transfer id is past its limit", ResultCode::InvalidTransferPassword);
        // Answers with the same code as an expired pair; only an id that nobody holds gets a
        // different one.
        if (!Matches(*pair, password->as_string()))
            return CallFields::Refuse(call, "wrong transfer password", ResultCode::InvalidTransferPassword);
        // Nothing is changed here, so the pair stays as it is until its limit passes or the player
        // issues another.
        call.log.Info("Transfer: player " + std::to_string(account.playerId) + " moves to another device");
        return Answer(boost::json::object { { "result", 0 }, { "uid", std::to_string(account.userId) } });
    }
    return CallFields::Refuse(call, "unknown transfer id", ResultCode::InvalidTransferId);
}

}
