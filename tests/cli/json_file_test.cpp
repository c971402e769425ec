// A streamed JSON output reaches its target whole or not at all, and leaves no temporary:
// neither its own nor one that a killed earlier run left beside the same target.
#include "cli/json_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

std::vector<std::string> SortedNames(const TempFolder& folder) {
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  return names;
}

TEST(JsonFileTest, ClosedDocumentReplacesTargetAndClearsDeadRunsTemporary) {
  TempFolder folder;
  const std::string target = folder.File("out.json");
  WriteBytes(target, "old");
  // The child exits at once and waitpid reaps it, so its pid no longer belongs to a process. The
  // two temporary names below differ in the pid alone, one dead and one this test's own, which is
  // what must decide their fate.
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const std::string stale = ".out.json." + std::to_string(dead) + "-0123456789ab.tmp";
  const std::string live = ".out.json." + std::to_string(getpid()) + "-0123456789ab.tmp";
  WriteBytes(folder.File(stale), "{\"half");
  WriteBytes(folder.File(live), "{\"being written");

  cli::JsonFile file;
  ASSERT_TRUE(cli::OpenJsonFile(file, target));
  file << "{}";
  ASSERT_TRUE(cli::CloseJsonFile(file, target));
  // The test streamed just the two braces, so the line break at the end is added by the JsonFile
  // functions and not by the caller.
  EXPECT_EQ(ReadBytes(target), "{}\n");
  // The temporary carrying the running process's pid must stay, as its writer could still be at
  // work. A dot sorts before a letter, so it comes first.
  EXPECT_EQ(SortedNames(folder), (std::vector<std::string>{live, "out.json"}));
}

TEST(JsonFileTest, DocumentNotClosedLeavesTargetAndNoTemporary) {
  TempFolder folder;
  const std::string target = folder.File("out.json");
  WriteBytes(target, "old");
  {
    // The scope ends without CloseJsonFile, so the destructor has to discard the temporary. Inside
    // it the folder holds two names, the target and that temporary.
    cli::JsonFile file;
    ASSERT_TRUE(cli::OpenJsonFile(file, target));
    file << "{\"calls\": [";
    EXPECT_EQ(folder.Names().size(), 2u);
  }
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(SortedNames(folder), std::vector<std::string>{"out.json"});
}

TEST(JsonFileTest, FolderAsTargetIsRefusedOnStandardError) {
  TempFolder folder;
  cli::JsonFile file;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(cli::OpenJsonFile(file, folder.Path().string()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "pelmar-cli: " + folder.Path().string() + ": cannot write: Is a directory\n");
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
