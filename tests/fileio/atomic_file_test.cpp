#include "fileio/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// Version n of a file: a header, then a body whose length and bytes depend on n, so a cut
// file or a mix of two versions passes for neither.
std::string Version(std::uint32_t n) {
  std::string text = "version " + std::to_string(n) + "\n";
  const std::size_t length = 150000 + (n * 7919u) % 65536u;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + (i * 31 + n) % 26));
  return text;
}

std::optional<std::uint32_t> VersionOf(const std::string& contents) {
  if (contents.rfind("version ", 0) != 0) return std::nullopt;
  const auto n = static_cast<std::uint32_t>(std::stoul(contents.substr(8, contents.find('\n') - 8)));
  if (contents != Version(n)) return std::nullopt;
  return n;
}

TEST(AtomicFileTest, WriterKilledDuringSavesLeavesOldOrNewContents) {
  TempFolder folder;
  const std::string path = folder.File("plan.fp");
  std::uint32_t current = 1;
  WriteBytes(path, Version(current));
  std::mt19937 random(14);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int sawNew = 0;
  int leftBehind = 0;
  for (int trial = 0; trial < 120; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves newer versions until killed, telling the parent after each completed save.
      close(saved[0]);
      for (std::uint32_t n = current + 1; n < current + 100000; ++n) {
        if (!fileio::WriteFileAtomically(path, Version(n))) _exit(2);
        if (write(saved[1], &n, sizeof n) != sizeof n) _exit(3);
      }
      _exit(0);
    }
    close(saved[1]);
    std::uint32_t reported = 0;
    // Every other trial waits for a completed save first, so that kills also land after a rename.
    if (trial % 2 == 1) {
      ASSERT_EQ(read(saved[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    }
    usleep(static_cast<useconds_t>(delayUs(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    for (std::uint32_t n = 0; read(saved[0], &n, sizeof n) == sizeof n;) reported = n;
    close(saved[0]);

    const std::optional<std::uint32_t> found = VersionOf(ReadBytes(path));
    ASSERT_TRUE(found.has_value()) << "the file is neither the old nor a new version";
    // The last reported save, or the one in flight whose rename landed before the report.
    const std::uint32_t oldest = reported != 0 ? reported : current;
    EXPECT_TRUE(*found == oldest || *found == oldest + 1) << *found << " after " << oldest;
    if (*found != current) ++sawNew;
    current = *found;

    // The killed writer's temporary stays until the next save clears it away with its own.
    if (folder.Names().size() > 1) ++leftBehind;
    ASSERT_TRUE(fileio::WriteFileAtomically(path, Version(current)));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"plan.fp"});
  }
  EXPECT_GE(sawNew, 60);  // at least the trials that waited for a save
  EXPECT_GT(leftBehind, 0);  // kills did land between a temporary's creation and its rename
}

TEST(AtomicFileTest, ReplacingKeepsPermissionsFollowsLinksAndLeavesNoTemporary) {
  TempFolder folder;
  const std::string target = folder.File("PELMAR.INI");
  const std::string link = folder.File("link.ini");
  WriteBytes(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  std::filesystem::create_symlink(target, link);

  ASSERT_TRUE(fileio::WriteFileAtomically(link, "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new");
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.Names().size(), 2u);
}

TEST(AtomicFileTest, UncommittedFileIsRemovedAndFolderIsRefused) {
  TempFolder folder;
  const std::string path = folder.File("out.map");
  WriteBytes(path, "old");
  {
    fileio::AtomicFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.Write("half of the"));
    EXPECT_EQ(folder.Names().size(), 2u);
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(folder.Names().size(), 1u);

  fileio::AtomicFile onFolder;
  EXPECT_FALSE(onFolder.Open(folder.Path().string()));
  EXPECT_FALSE(onFolder.Commit());
}

TEST(AtomicFileTest, WriteAtPatchesAndReturnsToTheEnd) {
  TempFolder folder;
  const std::string path = folder.File("out.map");
  fileio::AtomicFile file;
  ASSERT_TRUE(file.Open(path));
  ASSERT_TRUE(file.Write("0000tail"));
  ASSERT_TRUE(file.WriteAt(0, "head"));
  ASSERT_TRUE(file.Write("!"));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadBytes(path), "headtail!");
}

}  // namespace
