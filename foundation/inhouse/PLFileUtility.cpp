/*
 * Joins paths and moves text, bytes and images between callers and the running game's file
 * storage, which is looked up afresh for each operation. Enciphered text goes through the cipher
 * and then Base64 on the way out, and back in the reverse order on the way in. The cipher helpers
 * throw; the file operations that use them catch this, log the path and return a failure. Names
 * meant for the persistent folder are checked first and then handed to the general operations.
 */
#include "foundation/inhouse/PLFileUtility.h"

#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/GameService.h"
#include "platform/storage/Files.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Pellorin {

namespace {

// The running game's data folder; without a game there is none, and every
// operation fails (with a line) rather than touching the working folder.
platform::storage::Files* Storage()
{
    auto* files = platform::engine::GameService<platform::storage::Files>();
    if (!files)
        platform::Log::Error("PLFileUtility: no game is running, so there is no data folder");
    return files;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A second character ':' after a letter is enough, so "C:save.txt" counts as rooted as well as
// "C:/save.txt". A URL does not, since its scheme is longer than one letter.
bool IsRooted(std::string_view path)
{
    if (path.empty())
        return false;
    if (IsSeparator(path[0]))
        return true;
    return path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

struct Cipher {
    unsigned char key[32];
    unsigned char iv[16];
};

// Runs anew for each encipherment or decipherment, so a changed setting takes effect at the next
// call. Neither key nor IV is stored with the data: a file can be read back only under the
// password and salt it was written with.
Cipher DeriveCipher()
{
    auto const& settings = platform::Current<platform::Settings>::Get();
    auto const password = settings.GetString(PLFileUtility::PasswordSetting, PLFileUtility::DefaultPassword);
    auto const salt = settings.GetString(PLFileUtility::SaltSetting, PLFileUtility::DefaultSalt);
    unsigned char derived[48];
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), reinterpret_cast<unsigned char const*>(salt.data()),
            static_cast<int>(salt.size()), 1000, sizeof derived, derived)
        != 1)
        throw std::runtime_error("PLFileUtility: key derivation failed");
    // The 48 derived bytes are split in order, 0 to 31 for the key and 32 to 47 for the IV.
    // Changing the split or the iteration count makes existing files unreadable.
    Cipher cipher;
    std::copy(derived, derived + 32, cipher.key);
    std::copy(derived + 32, derived + 48, cipher.iv);
    return cipher;
}

// Serves both directions; the flag given to EVP_CipherInit_ex chooses which. The context is owned
// by the unique_ptr, so it is freed on the throwing paths too.
std::vector<std::uint8_t> RunCipher(std::span<std::uint8_t const> input, bool encrypt)
{
    auto const cipher = DeriveCipher();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, cipher.key, cipher.iv, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("PLFileUtility: cipher set-up failed");
    // Padding adds 1 to 16 bytes, so 3 bytes become 16 and 16 become 32. The 32 spare bytes leave
    // room for what the update and the final step may write, and the resize at the end cuts off
    // the rest.
    std::vector<std::uint8_t> output(input.size() + 32);
    int written = 0;
    int total = 0;
    // Empty input goes straight to the final step. Enciphering then yields one block of padding,
    // so empty text survives a round trip; deciphering fails, since even empty text has a block.
    if (!input.empty()) {
        if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
            throw std::runtime_error("PLFileUtility: cipher failed");
        total = written;
    }
    if (EVP_CipherFinal_ex(context.get(), output.data() + total, &written) != 1)
        throw std::runtime_error(encrypt ? "PLFileUtility: cipher failed" : "PLFileUtility: bad padding (wrong key or damaged data)");
    output.resize(static_cast<std::size_t>(total + written));
    return output;
}

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and cuts them into four 6-bit digits: 1, 2, 3 make 0x010203,
// digits 0, 16, 8, 3, "AQID". Absent bytes at the end count as zero bits and their digits are
// written as '=', so the single byte 1 gives "AQ==".
std::string ToBase64(std::span<std::uint8_t const> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= bytes[i + 2];
        out.push_back(Base64Alphabet[(chunk >> 18) & 63]);
        out.push_back(Base64Alphabet[(chunk >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? Base64Alphabet[(chunk >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? Base64Alphabet[chunk & 63] : '=');
    }
    return out;
}

// Standard Base64; white space is skipped, anything else out of place is an error.
std::vector<std::uint8_t> FromBase64(std::string_view text)
{
    std::vector<std::uint8_t> out;
    std::uint32_t chunk = 0;
    int count = 0;
    int padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // The length of 64 keeps the array's terminating zero out of the search.
        char const* found = c ? std::char_traits<char>::find(Base64Alphabet, 64, c) : nullptr;
        // Once a '=' has been seen, a further digit is an error, so padding can stand only at the
        // end.
        if (!found || padding > 0)
            throw std::runtime_error("PLFileUtility: text is not Base64");
        chunk = (chunk << 6) | static_cast<std::uint32_t>(found - Base64Alphabet);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(chunk >> 16));
            out.push_back(static_cast<std::uint8_t>(chunk >> 8));
            out.push_back(static_cast<std::uint8_t>(chunk));
            chunk = 0;
            count = 0;
        }
    }
    // The padding must complete the last group exactly: none after a full group, two after 2
    // digits, one after 3. A single digit holds 6 bits, too few for a byte.
    if ((count == 0 && padding != 0) || (count == 2 && padding != 2) || (count == 3 && padding != 1) || count == 1)
        throw std::runtime_error("PLFileUtility: text is not Base64");
    // Two digits hold 12 bits, of which the top 8 are the byte: "AQ==" leaves 0x010, and shifting
    // by 4 gives 1.
    if (count == 2) {
        out.push_back(static_cast<std::uint8_t>(chunk >> 4));
    } else if (count == 3) {
        // Three digits hold 18 bits: two bytes and 2 filler bits, hence the shifts by 10 and 2.
        out.push_back(static_cast<std::uint8_t>(chunk >> 10));
        out.push_back(static_cast<std::uint8_t>(chunk >> 2));
    }
    return out;
}

std::span<std::uint8_t const> Bytes(std::string_view text) { return { reinterpret_cast<std::uint8_t const*>(text.data()), text.size() }; }

}

std::string PLFileUtility::Combine(std::string_view path1, std::string_view path2)
{
    std::string joined;
    // Taking an empty path1 here also guarantees that joined.back() below has a character to look
    // at.
    if (path1.empty() || IsRooted(path2)) {
        joined = path2;
    } else if (path2.empty()) {
        joined = path1;
    } else {
        joined = path1;
        if (!IsSeparator(joined.back()))
            joined.push_back('/');
        joined += path2;
    }
    // Done last, so that both parts and a rooted path2 are converted alike: "\root" comes out as
    // "/root".
    for (auto& c : joined)
        if (c == '\\')
            c = '/';
    return joined;
}

std::string PLFileUtility::PersistentDataPath()
{
    auto* files = Storage();
    return files ? files->PersistentDataPath() : std::string();
}

std::optional<std::string> PLFileUtility::PersistentFile(std::string_view fileName)
{
    bool escapes = fileName.empty() || IsRooted(fileName);
    std::size_t start = 0;
    // Compares whole parts between separators of either kind: "a/../b" is refused at its second
    // part, while "a..b" passes.
    while (!escapes && start <= fileName.size()) {
        std::size_t end = start;
        while (end < fileName.size() && !IsSeparator(fileName[end]))
            ++end;
        if (fileName.substr(start, end - start) == "..")
            escapes = true;
        start = end + 1;
    }
    if (escapes) {
        platform::Log::Error("PLFileUtility: refused a file name outside the persistent data folder");
        return std::nullopt;
    }
    // The result stays relative, which is what makes the storage place it under the persistent
    // folder.
    return Combine({}, fileName);
}

bool PLFileUtility::Write(std::string_view saveData, std::string const& filePath, bool encrypt)
{
    auto* files = Storage();
    if (!files)
        return false;
    if (!encrypt)
        return files->WriteText(filePath, saveData);
    std::string cipherText;
    // Enciphering is finished before the file is touched, so a failure here leaves an earlier file
    // as it was.
    try {
        cipherText = Encrypt(saveData);
    } catch (std::exception const& error) {
        platform::Log::Error("PLFileUtility: cannot encipher " + filePath + ": " + error.what());
        return false;
    }
    return files->WriteText(filePath, cipherText);
}

bool PLFileUtility::Write(std::span<std::uint8_t const> bytes, std::string const& filePath)
{
    auto* files = Storage();
    return files && files->WriteBytes(filePath, bytes);
}

bool PLFileUtility::WriteEncryptPersistentDataPath(std::string_view saveData, std::string_view fileName)
{
    auto path = PersistentFile(fileName);
    return path && Write(saveData, *path, true);
}

// An empty file read with `decrypt` is a logged failure, not empty text, because enciphered empty
// text still fills a block.
std::optional<std::string> PLFileUtility::Read(std::string const& filePath, bool decrypt)
{
    auto* files = Storage();
    auto text = files ? files->ReadText(filePath) : std::nullopt;
    if (!text || !decrypt)
        return text;
    try {
        return Decrypt(*text);
    } catch (std::exception const& error) {
        platform::Log::Error("PLFileUtility: cannot decipher " + filePath + ": " + error.what());
        return std::nullopt;
    }
}

std::optional<std::string> PLFileUtility::ReadDecryptPersistentDataPath(std::string_view fileName)
{
    auto path = PersistentFile(fileName);
    if (!path)
        return std::nullopt;
    return Read(*path, true);
}

// Deciphers the file's bytes as they stand, without Base64. A file made by the enciphering Write
// holds Base64 and has to be read with Read.
std::optional<std::vector<std::uint8_t>> PLFileUtility::ReadBytes(std::string const& filePath, bool decrypt)
{
    auto* files = Storage();
    auto bytes = files ? files->ReadBytes(filePath) : std::nullopt;
    if (!bytes || !decrypt)
        return bytes;
    try {
        return Decrypt(std::span<std::uint8_t const>(*bytes));
    } catch (std::exception const& error) {
        platform::Log::Error("PLFileUtility: cannot decipher " + filePath + ": " + error.what());
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> PLFileUtility::ReadPngFile(std::string const& path)
{
    auto* files = Storage();
    auto bytes = files ? files->ReadBytes(path) : std::nullopt;
    if (!bytes)
        platform::Log::Error("PLFileUtility: cannot read the image " + path);
    return bytes;
}

std::optional<platform::ui::Texture> PLFileUtility::ReadTexture(std::string const& path, std::int32_t width, std::int32_t height)
{
    // ReadPngFile has already logged a failed read, so none is logged here.
    auto const bytes = ReadPngFile(path);
    if (!bytes)
        return std::nullopt;
    platform::ui::Texture texture { path, width, height };
    // A picture that does not decode is no picture: handing back a blank one
    // of the asked size would show nothing and say nothing.
    if (!texture.LoadImage(*bytes)) {
        platform::Log::Error("PLFileUtility: the image " + path + " is not a readable PNG");
        return std::nullopt;
    }
    platform::Log::Info("LoadImage Completed");
    return texture;
}

bool PLFileUtility::Delete(std::string const& filePath)
{
    auto* files = Storage();
    return files && files->Delete(filePath);
}

bool PLFileUtility::DeletePersistentDataPath(std::string_view fileName)
{
    auto path = PersistentFile(fileName);
    return path && Delete(*path);
}

bool PLFileUtility::ExistsFile(std::string const& path)
{
    auto* files = Storage();
    return files && files->Exists(path);
}

bool PLFileUtility::ExistsFilePersistentDataPath(std::string_view fileName)
{
    auto path = PersistentFile(fileName);
    return path && ExistsFile(*path);
}

bool PLFileUtility::GetFileSize(std::string const& filePath, std::int64_t& fileSize)
{
    // Cleared before the first early return, so a caller's old value never passes for a size.
    fileSize = 0;
    auto* files = Storage();
    auto size = files ? files->Size(filePath) : std::nullopt;
    if (!size)
        return false;
    fileSize = *size;
    return true;
}

std::string PLFileUtility::Encrypt(std::string_view text) { return ToBase64(RunCipher(Bytes(text), true)); }

// Base64 errors and cipher errors both leave as exceptions; a caller outside this class has to
// catch them itself.
std::string PLFileUtility::Decrypt(std::string_view cryptText)
{
    auto const bytes = RunCipher(FromBase64(cryptText), false);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> PLFileUtility::Decrypt(std::span<std::uint8_t const> cryptBytes) { return RunCipher(cryptBytes, false); }

}
