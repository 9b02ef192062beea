/*
 * Runs Files against real temporary folders and checks contents, results and the number of logged
 * errors. The fixture gives each test a new Files with its own folder and a log sink, so tests
 * share no files or log counts. The last test builds its own instances to follow the folder's
 * lifetime.
 */
#include "platform/storage/Files.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using namespace platform::storage;

namespace {

// Members are built in order and destroyed in reverse, so m_files is made after the log scope and
// is gone before the sink it may log to.
class FilesTest : public ::testing::Test {
protected:
    FilesTest() { m_log.SetEcho(false); }

    LogSink m_log;
    Current<LogSink>::Scope m_logScope { m_log };
    Files m_files;
};

}

TEST_F(FilesTest, TextAndBytesRoundTripIntoNewFolders)
{
    std::string const text = "ユーザーIDをコピーしました。\n\"ok\" ✓";
    ASSERT_TRUE(m_files.WriteText("a/b/c/note.txt", text));
    EXPECT_EQ(m_files.ReadText("a/b/c/note.txt"), text);
    EXPECT_EQ(m_files.Size("a/b/c/note.txt"), static_cast<std::int64_t>(text.size())) << "no byte-order mark written";

    // Holds a zero byte, a byte-order mark away from the start and both line-end characters, so
    // text handling on the byte path would show up.
    std::vector<std::uint8_t> const bytes { 0x00, 0xFF, 0xEF, 0xBB, 0xBF, 0x0A, 0x0D };
    ASSERT_TRUE(m_files.WriteBytes("blob.bin", bytes));
    EXPECT_EQ(m_files.ReadBytes("blob.bin"), bytes);

    ASSERT_TRUE(m_files.WriteText("a/b/c/note.txt", "shorter"));
    EXPECT_EQ(m_files.ReadText("a/b/c/note.txt"), "shorter") << "a rewrite replaces the whole file";

    // Writing by absolute path and then looking up the relative name shows that both reach the
    // same file.
    auto absolute = m_files.Resolve("abs.txt");
    EXPECT_TRUE(std::filesystem::path(absolute).is_absolute());
    ASSERT_TRUE(m_files.WriteText(absolute, "x"));
    EXPECT_TRUE(m_files.Exists("abs.txt"));

    EXPECT_EQ(m_files.List(""), (std::vector<std::string> { "a", "abs.txt", "blob.bin" }));
    EXPECT_EQ(m_log.Count(LogLevel::Error), 0u);
}

TEST_F(FilesTest, ALeadingByteOrderMarkIsDroppedOnRead)
{
    ASSERT_TRUE(m_files.WriteText("bom.txt", "\xEF\xBB\xBF{\"a\":1}"));
    EXPECT_EQ(m_files.ReadText("bom.txt"), "{\"a\":1}");
    // Three mark bytes plus the seven characters of the JSON text make 10.
    EXPECT_EQ(m_files.ReadBytes("bom.txt")->size(), 10u) << "bytes are read as they are";
}

TEST_F(FilesTest, MissingFilesAndFailuresAreValues)
{
    EXPECT_EQ(m_files.ReadText("missing.txt"), std::nullopt);
    EXPECT_EQ(m_files.ReadBytes("missing.bin"), std::nullopt);
    EXPECT_FALSE(m_files.Exists("missing.txt"));
    EXPECT_TRUE(m_files.Delete("missing.txt")) << "a file that is not there is deleted";
    // Checked before Size and List below, which do log an error for a missing path.
    EXPECT_EQ(m_log.Lines().size(), 0u) << "a missing file is not worth a log line";

    EXPECT_EQ(m_files.Size("missing.txt"), std::nullopt);
    EXPECT_EQ(m_files.List("no-such-folder"), std::nullopt);
    ASSERT_TRUE(m_files.WriteText("file.txt", "x"));
    EXPECT_FALSE(m_files.WriteText("file.txt/inside.txt", "y")) << "a file cannot be a folder";
    ASSERT_TRUE(m_files.CreateFolder("folder"));
    EXPECT_EQ(m_files.ReadText("folder"), std::nullopt);
    EXPECT_FALSE(m_files.Delete("folder"));
    EXPECT_FALSE(m_files.Exists("folder")) << "a folder is not a file";
    // One error each from Size, List, the write below a file, the read of a folder and the delete
    // of a folder; Exists logs nothing.
    EXPECT_GE(m_log.Count(LogLevel::Error), 5u);

    EXPECT_TRUE(m_files.Delete("file.txt"));
    EXPECT_FALSE(m_files.Exists("file.txt"));
    EXPECT_EQ(m_files.List(""), (std::vector<std::string> { "folder" })) << "no temporary file left behind";
}

TEST(FilesDefault, TheDefaultFolderIsAPrivateTemporaryOneRemovedAfterUse)
{
    std::string folder;
    {
        Files files;
        folder = files.PersistentDataPath();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        // The unnamed Files lives until this statement ends, so both folders exist while their
        // names are compared.
        EXPECT_NE(folder, Files().PersistentDataPath()) << "each instance has its own";
        ASSERT_TRUE(files.WriteText("x.txt", "x"));
    }
    // The folder still held x.txt, so this also shows that removal is recursive.
    EXPECT_FALSE(std::filesystem::exists(folder));

    // This constructor just stores the path, so a folder that does not exist is enough to test
    // Resolve.
    Files configured("/nonexistent-brenmar-root");
    EXPECT_EQ(configured.Resolve("a.txt"), "/nonexistent-brenmar-root/a.txt");
}
