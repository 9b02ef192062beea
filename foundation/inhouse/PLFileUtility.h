#pragma once

#include "foundation/RecordJson.h"
#include "platform/core/Log.h"
#include "platform/ui/Texture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pellorin {

// Files of the in-house library: path joining, text, byte and record files
// with optional encipherment, deletion and queries. Failures are logged (the
// path, never the contents) and reported as false or none.
//
// Encipherment: AES-256-CBC with PKCS #7 padding; key and IV are the first 48
// bytes of PBKDF2-HMAC-SHA1 (1000 iterations) over the settings
// "file_password" and "file_salt" (UTF-8). Enciphered text files hold Base64.
//
// Files go through the running game's platform::storage::Files: a relative
// path lies under the persistent data folder, an absolute one is used as
// given, and writes replace a file whole. The *PersistentDataPath entries take
// a file name inside that folder: an absolute name or one with a ".." part is
// refused, so nothing outside the folder is touched.
class PLFileUtility {
public:
    static constexpr std::string_view PasswordSetting = "file_password";
    static constexpr std::string_view SaltSetting = "file_salt";
    static constexpr std::string_view DefaultPassword = "pobremuxtasilcef";
    static constexpr std::string_view DefaultSalt = "wirtosecumbalpyx";

    // A rooted path2 (leading '/' or '\', or a drive letter) replaces path1; a
    // separator is added when needed; then every '\' becomes '/'.
    static std::string Combine(std::string_view path1, std::string_view path2);

    static std::string PersistentDataPath();

    // Creates the folder; enciphers when asked; true when written.
    static bool Write(std::string_view saveData, std::string const& filePath, bool encrypt);
    static bool Write(std::span<std::uint8_t const> bytes, std::string const& filePath);
    static bool WriteEncryptPersistentDataPath(std::string_view saveData, std::string_view fileName);

    // None for a missing file (not logged) and for a failure (logged).
    static std::optional<std::string> Read(std::string const& filePath, bool decrypt);
    static std::optional<std::string> ReadDecryptPersistentDataPath(std::string_view fileName);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string const& filePath, bool decrypt);
    // All bytes of an image file; a missing file is logged too.
    static std::optional<std::vector<std::uint8_t>> ReadPngFile(std::string const& path);
    // The image file as a `width` x `height` texture that decoding resizes to
    // the image, named by its path. None, logged, when the file cannot be
    // read or is not a whole PNG image.
    static std::optional<platform::ui::Texture> ReadTexture(std::string const& path, std::int32_t width, std::int32_t height);

    template<typename T>
    static bool WriteJson(T const* saveObj, std::string const& filePath, bool encrypt)
    {
        if (!saveObj)
            return false;
        try {
            return Write(Brenmar::Json::Write(*saveObj), filePath, encrypt);
        } catch (std::exception const& error) {
            platform::Log::Error("PLFileUtility: cannot write record to " + filePath + ": " + error.what());
            return false;
        }
    }

    template<typename T>
    static std::optional<T> ReadJson(std::string const& filePath, bool decrypt)
    {
        auto text = Read(filePath, decrypt);
        if (!text || text->empty())
            return std::nullopt;
        try {
            return Brenmar::Json::ReadText<T>(*text);
        } catch (std::exception const& error) {
            platform::Log::Error("PLFileUtility: cannot read record from " + filePath + ": " + error.what());
            return std::nullopt;
        }
    }

    // True when the file is gone afterwards (a missing file included).
    static bool Delete(std::string const& filePath);
    static bool DeletePersistentDataPath(std::string_view fileName);
    static bool ExistsFile(std::string const& path);
    static bool ExistsFilePersistentDataPath(std::string_view fileName);
    // fileSize is 0 unless the size could be read.
    static bool GetFileSize(std::string const& filePath, std::int64_t& fileSize);

    // Throw std::runtime_error on a cipher failure (bad Base64, bad padding).
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view cryptText);
    static std::vector<std::uint8_t> Decrypt(std::span<std::uint8_t const> cryptBytes);

private:
    // The name with '/' separators, or none when it would leave the persistent folder.
    static std::optional<std::string> PersistentFile(std::string_view fileName);
};

}
