/*
 * Checks path joining, encipherment, images, deletion, the bounds of the persistent folder and
 * record files against real files on disk. The fixture gives each test its own settings, engine
 * and temporary folder, and the log sink lets tests check what was reported as well as what was
 * returned. Expected failures are mostly checked as a pair: no value, and a log line or none.
 */
#include "foundation/inhouse/PLFileUtility.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/core/Settings.h"
#include "platform/storage/Files.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Pellorin::PLFileUtility;

// Besides plain joins, the rows cover a trailing '\' that already counts as a separator, a rooted
// second part that replaces the first, and an empty part on either side.
TEST(PLFileUtility, Combine)
{
    struct Case {
        char const* path1;
        char const* path2;
        char const* joined;
    } const cases[] = {
        { "https://example.test/api", "1.0.24", "https://example.test/api/1.0.24" },
        { "https://example.test/api/", "UserInfo", "https://example.test/api/UserInfo" },
        { "C:\\game\\data", "save.json", "C:/game/data/save.json" },
        { "a\\", "b", "a/b" },
        { "a", "sub\\b.txt", "a/sub/b.txt" },
        { "a", "/etc/hosts", "/etc/hosts" },
        { "a", "\\root", "/root" },
        { "", "b", "b" },
        { "a", "", "a" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(PLFileUtility::Combine(c.path1, c.path2), c.joined) << c.path1 << " + " << c.path2;
}

// A small record for the JSON tests, with one number and one text member.
struct Saved {
    std::int32_t level = 0;
    std::string name;
};
// Describes the members to Boost.Describe. It has to stand in the same namespace as the struct,
// where the lookup finds it.
BOOST_DESCRIBE_STRUCT(Saved, (), (level, name))

class Files : public ::testing::Test {
protected:
    // The order of these members matters: the settings must exist before the scope that makes them
    // current and outlive it, and the engine must exist before the reference to its log is bound.
    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope { settings };
    platform::engine::Engine engine;
    platform::LogSink& sink = engine.Log();
    fs::path root;

    void SetUp() override
    {
        sink.SetEcho(false);
        // Named after the running test, so tests do not share files; the removal that follows
        // clears what an interrupted run may have left.
        root = fs::path(::testing::TempDir()) / ("plfile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        // The persistent folder lies one level below root, so a name that climbed out with ".."
        // would land in root, where a test can look for it and TearDown removes it.
        engine.Services().Set(std::make_shared<platform::storage::Files>((root / "persistent").string()));
    }
    void TearDown() override { fs::remove_all(root); }
    // Gives a path beside the persistent folder, not inside it, for the operations that take a
    // full path.
    std::string Path(char const* name) const { return (root / name).string(); }
};

TEST_F(Files, EncipheredTextRoundTripsAndTheFileHoldsBase64Only)
{
    std::string const text = "ブレンマー: 勇者 {\"a\":1}\n";
    auto const path = Path("deep/er/save.txt");
    ASSERT_TRUE(PLFileUtility::Write(text, path, true)) << "the folders are created";
    // Reading without decipherment shows the form stored on disk.
    auto const raw = PLFileUtility::Read(path, false);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    // Padded Base64 comes in whole groups of four characters.
    EXPECT_EQ(raw->size() % 4, 0u);
    EXPECT_EQ(PLFileUtility::Read(path, true), text);
    EXPECT_EQ(PLFileUtility::Decrypt(PLFileUtility::Encrypt("")), "");

    // Another password cannot read it back: a logged failure, no text.
    settings.Set("file_password", "another-password");
    EXPECT_FALSE(PLFileUtility::Read(path, true).has_value());
    EXPECT_TRUE(sink.Contains("cannot decipher"));
    // The log may name the path but must not show the contents.
    EXPECT_FALSE(sink.Contains(text));
}

TEST_F(Files, CipherUsesTheSettingsDefaults)
{
    // AES-256-CBC, PBKDF2-HMAC-SHA1 over "pobremuxtasilcef" / "wirtosecumbalpyx", 1000 rounds.
    auto const once = PLFileUtility::Encrypt("abc");
    settings.Set("file_password", "pobremuxtasilcef");
    settings.Set("file_salt", "wirtosecumbalpyx");
    // Two results can be compared directly because key and IV depend on nothing but the settings;
    // equality shows that unset settings and these values derive the same pair.
    EXPECT_EQ(PLFileUtility::Encrypt("abc"), once);
    settings.Set("file_salt", "other");
    EXPECT_NE(PLFileUtility::Encrypt("abc"), once);
    // The space is skipped by the decoder; it is the '!' that makes it throw.
    EXPECT_THROW(PLFileUtility::Decrypt(std::string_view("not base64!")), std::runtime_error);
    // This text is valid Base64, so the exception comes from the cipher's final step instead.
    EXPECT_THROW(PLFileUtility::Decrypt(std::string_view("QUJD")), std::runtime_error) << "three bytes are no cipher block";
}

// A 1 x 1 RGBA picture: signature, IHDR, IDAT, IEND.
std::vector<std::uint8_t> const OnePixelPng {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
    0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63,
    0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

TEST_F(Files, ReadTextureTakesTheImagesSizeOrGivesNoneWithALogLine)
{
    auto flipped = OnePixelPng;
    flipped[20] = 0x02; // the width changes under the IHDR checksum
    // An IEND chunk is 12 bytes long: four of length, four of type and four of checksum, with no
    // data.
    auto const cut = std::vector<std::uint8_t>(OnePixelPng.begin(), OnePixelPng.end() - 12); // no IEND
    struct Case {
        char const* file;
        std::optional<std::vector<std::uint8_t>> bytes; // none: no file
        bool read;
    } const cases[] = {
        { "icon.png", OnePixelPng, true },
        { "none.png", std::nullopt, false },
        { "flipped.png", flipped, false },
        { "cut.png", cut, false },
        { "text.png", std::vector<std::uint8_t> { 'h', 'i' }, false },
    };
    for (auto const& c : cases) {
        // Without this, a line logged for an earlier row could satisfy the checks of a later one.
        sink.Clear();
        if (c.bytes) {
            ASSERT_TRUE(PLFileUtility::Write(*c.bytes, Path(c.file)));
        }
        // The asked size of 64 x 32 differs from the picture's, so the 1 x 1 expected below can
        // only come from decoding.
        auto const texture = PLFileUtility::ReadTexture(Path(c.file), 64, 32);
        ASSERT_EQ(texture.has_value(), c.read) << c.file;
        if (c.read) {
            EXPECT_EQ(*texture, (platform::ui::Texture { Path(c.file), 1, 1 })) << "decoding resizes it to the image";
            EXPECT_TRUE(sink.Contains("LoadImage Completed"));
        } else {
            // For the absent file the line comes from ReadPngFile, for the undecodable ones from
            // ReadTexture; both carry the path.
            EXPECT_TRUE(sink.Contains(c.file)) << c.file << ": the failure names the file";
            EXPECT_FALSE(sink.Contains("LoadImage Completed")) << c.file;
        }
    }
}

TEST_F(Files, MissingFilesAndDeletion)
{
    EXPECT_FALSE(PLFileUtility::Read(Path("none.txt"), false).has_value());
    // Asking for decipherment makes no difference here, as a missing file returns before the
    // cipher is reached.
    EXPECT_FALSE(PLFileUtility::ReadBytes(Path("none.bin"), true).has_value());
    // Has to come before the ReadPngFile call, which does log a missing file.
    EXPECT_TRUE(sink.Lines().empty()) << "a missing file is not logged";
    EXPECT_FALSE(PLFileUtility::ReadPngFile(Path("none.png")).has_value());
    EXPECT_TRUE(sink.Contains("none.png"));

    EXPECT_TRUE(PLFileUtility::Delete(Path("none.txt")));
    // Starts at 99 so that the 0 expected afterwards must have been written by the call.
    std::int64_t size = 99;
    EXPECT_FALSE(PLFileUtility::GetFileSize(Path("none.txt"), size));
    EXPECT_EQ(size, 0);

    // The values 0 and 255 show that bytes are stored unchanged, neither cut at a zero nor treated
    // as text.
    std::vector<std::uint8_t> const bytes { 0, 1, 2, 255 };
    ASSERT_TRUE(PLFileUtility::Write(bytes, Path("b.bin")));
    EXPECT_TRUE(PLFileUtility::ExistsFile(Path("b.bin")));
    EXPECT_TRUE(PLFileUtility::GetFileSize(Path("b.bin"), size));
    EXPECT_EQ(size, 4);
    EXPECT_EQ(PLFileUtility::ReadBytes(Path("b.bin"), false), bytes);
    EXPECT_TRUE(PLFileUtility::Delete(Path("b.bin")));
    EXPECT_FALSE(PLFileUtility::ExistsFile(Path("b.bin")));
}

TEST_F(Files, PersistentEntriesStayInTheirFolder)
{
    ASSERT_TRUE(PLFileUtility::WriteEncryptPersistentDataPath("秘密", "cache/user.dat"));
    EXPECT_TRUE(PLFileUtility::ExistsFilePersistentDataPath("cache/user.dat"));
    // Looks at the disk directly, to show that the relative name ended up below the persistent
    // folder.
    EXPECT_TRUE(fs::exists(root / "persistent" / "cache" / "user.dat"));
    EXPECT_EQ(PLFileUtility::ReadDecryptPersistentDataPath("cache/user.dat"), "秘密");

    // Covers a leading "..", one hidden behind a folder, the '\' form, an absolute path and the
    // empty name; each of the four operations must refuse them all.
    for (auto const* name : { "../escape.dat", "a/../../escape.dat", "..\\escape.dat", "/tmp/escape.dat", "" }) {
        EXPECT_FALSE(PLFileUtility::WriteEncryptPersistentDataPath("x", name)) << name;
        EXPECT_FALSE(PLFileUtility::ReadDecryptPersistentDataPath(name).has_value()) << name;
        EXPECT_FALSE(PLFileUtility::DeletePersistentDataPath(name)) << name;
        EXPECT_FALSE(PLFileUtility::ExistsFilePersistentDataPath(name)) << name;
    }
    // The place the relative escapes would have reached: one level above the persistent folder.
    EXPECT_FALSE(fs::exists(root / "escape.dat"));
    EXPECT_TRUE(PLFileUtility::DeletePersistentDataPath("cache/user.dat"));
    EXPECT_FALSE(PLFileUtility::ExistsFilePersistentDataPath("cache/user.dat"));
}

TEST_F(Files, RecordFiles)
{
    Saved saved { 3, "ブレン" };
    // The type is spelled out because it cannot be deduced from nullptr; a null record is refused
    // before anything is written.
    EXPECT_FALSE(PLFileUtility::WriteJson<Saved>(nullptr, Path("r.json"), false));
    ASSERT_TRUE(PLFileUtility::WriteJson(&saved, Path("r.json"), true));
    auto back = PLFileUtility::ReadJson<Saved>(Path("r.json"), true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->name, "ブレン");

    // Well-formed JSON with text where the record has a number: the reader's exception becomes a
    // log line and no value.
    ASSERT_TRUE(PLFileUtility::Write(std::string_view(R"({"level":"high"})"), Path("bad.json"), false));
    EXPECT_FALSE(PLFileUtility::ReadJson<Saved>(Path("bad.json"), false).has_value());
    EXPECT_TRUE(sink.Contains("cannot read record"));
    // An empty file gives no record without reaching the JSON reader.
    ASSERT_TRUE(PLFileUtility::Write(std::string_view(""), Path("empty.json"), false));
    EXPECT_FALSE(PLFileUtility::ReadJson<Saved>(Path("empty.json"), false).has_value());

    // Written past the utility to put a UTF-8 byte order mark in front of the text; reading must
    // give the text without it.
    std::ofstream(Path("bom.txt"), std::ios::binary) << "\xEF\xBB\xBFtext";
    EXPECT_EQ(PLFileUtility::Read(Path("bom.txt"), false), "text");
}

}
