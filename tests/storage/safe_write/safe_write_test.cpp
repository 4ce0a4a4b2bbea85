// A save that fails or is killed at any byte leaves the previous file whole and readable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "storage/club_file.h"
#include "storage/club_member.h"
#include "storage/club_shipped.h"
#include "storage/club_update.h"
#include "storage/history.h"
#include "storage/options_file.h"
#include "temp_dir.h"

namespace meldora {
namespace {

using testing::FileCount;
using testing::ReadBytes;
using testing::TempDir;

// Returns a probe that answers true for each offset below the given one. As these tests use it,
// FailAt(at) makes a save fail at byte at, and FailAt(size) lets a save of size bytes finish.
WriteProbe FailAt(std::size_t offset) {
  return [offset](std::size_t at) { return at < offset; };
}

// Writing a short text over a longer one must leave only the new bytes, with no tail of the old
// text and one file in the folder. A parent folder that does not exist gives CannotCreate rather
// than Ok.
TEST(SafeWrite, ReplacesWholeFile) {
  TempDir dir;
  const auto path = dir / "file.txt";
  ASSERT_EQ(WriteFileAtomically(path, "first version, longer"), WriteStatus::Ok);
  ASSERT_EQ(WriteFileAtomically(path, "second"), WriteStatus::Ok);
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(FileCount(dir.path()), 1);
  EXPECT_EQ(WriteFileAtomically(dir / "missing" / "x", "x"), WriteStatus::CannotCreate);
}

TEST(SafeWrite, OptionsSaveFailingAtEveryByte) {
  TempDir dir;
  const auto path = dir / kOptionsFileName;
  Options old = DefaultOptions("Mr.X");
  old.PlayerName = "Old";
  ASSERT_EQ(SaveOptions(path, old, true), SaveOptionsStatus::Saved);
  const std::string before = ReadBytes(path);
  Options next = old;
  next.PlayerName = "A much longer new name";
  next.Language = 3;
  // The loop bound is the length of the formatted options. If next formats to 200 bytes, at runs
  // from 0 to 199, and FailAt(200) further down is the first probe that lets the save through.
  const std::size_t size = FormatOptions(next).size();
  for (std::size_t at = 0; at < size; ++at) {
    // Each failing attempt must report Failed, leave the old bytes unchanged, and leave no second
    // file behind in the folder.
    ASSERT_EQ(SaveOptions(path, next, true, FailAt(at)), SaveOptionsStatus::Failed) << at;
    ASSERT_EQ(ReadBytes(path), before) << at;
    ASSERT_EQ(FileCount(dir.path()), 1) << at;
  }
  // After every failed attempt the file still loads as the old options, so it is not only
  // byte-equal but also parses.
  EXPECT_EQ(LoadOptions(path, "Mr.X"), old);
  EXPECT_EQ(SaveOptions(path, next, true, FailAt(size)), SaveOptionsStatus::Saved);
  EXPECT_EQ(LoadOptions(path, "Mr.X"), next);
}

TEST(SafeWrite, HistoryAndClubSavesFailingAtEveryByte) {
  TempDir dir;
  const HistoryStamp stamp{"12:00", "01.01.2027"};
  const HisStr game{"Ann", 20, 5, 0.25, 0};
  ASSERT_EQ(WriteHistory(dir.path(), {game}, stamp).Status, WriteHistoryStatus::Saved);
  const std::string history = ReadBytes(dir / HistoryFileName(1));
  // The bound runs past the size of the history file already written, so failures after the data
  // bytes are covered as well. Each attempt must still leave file number 1 exactly as it was.
  for (std::size_t at = 0; at < history.size() + 116; at += 1) {
    ASSERT_EQ(WriteHistory(dir.path(), {game}, stamp, FailAt(at)).Status,
              WriteHistoryStatus::Failed);
    ASSERT_EQ(ReadBytes(dir / HistoryFileName(1)), history) << at;
  }
  EXPECT_TRUE(CheckHistoryFile(dir.path(), 1).Valid);

  const ClubFileRef club{dir / kClubFileLocal, true};
  // The shipped club file is the reference. Every failed InsertMember below must leave exactly
  // these bytes.
  ASSERT_EQ(ShipClubFile(club.Path, false), ShipStatus::Written);
  const std::string shipped = ReadBytes(club.Path);
  const std::string member = BuildMemberLine("Ann", 1.0, 20, 500, "137137137137137");
  // One failing insert for each byte offset of the shipped file. The club file must stay
  // byte-identical and pass CheckClubFile afterwards.
  for (std::size_t at = 0; at < shipped.size(); ++at) {
    ASSERT_EQ(InsertMember(club, member, FailAt(at)).Status, ClubWriteStatus::Failed);
    ASSERT_EQ(ReadBytes(club.Path), shipped) << at;
  }
  EXPECT_EQ(CheckClubFile(club.Path).Status, ClubCheckStatus::Ok);
  EXPECT_EQ(FileCount(dir.path()), 2);  // history file, club file, no temporary file
}

// A real crash: the saving process is killed in the middle of the write.
TEST(SafeWrite, ProcessKilledMidSave) {
  TempDir dir;
  const ClubFileRef club{dir / kClubFileLocal, true};
  ASSERT_EQ(ShipClubFile(club.Path, false), ShipStatus::Written);
  const std::string shipped = ReadBytes(club.Path);
  // Offsets at the very start, one byte in, in the middle and at the last byte. Each round forks a
  // child that kills itself with SIGKILL once the probe reaches that offset.
  for (std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{300}, shipped.size() - 1}) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child writes through a probe that never refuses, so only the kill stops the save.
    // _exit(0) is reached only if the offset never comes, and the parent's signal check then
    // fails.
    if (child == 0) {
      InsertMember(club, BuildMemberLine("Ann", 1.0, 20, 500, "137137137137137"),
                   [at](std::size_t offset) {
                     if (offset == at) ::kill(::getpid(), SIGKILL);
                     return true;
                   });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The parent requires that the child died of SIGKILL at that offset, not that it exited. The
    // club file must then still hold the shipped bytes and check as Ok.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;
    EXPECT_EQ(ReadBytes(club.Path), shipped) << at;
    EXPECT_EQ(CheckClubFile(club.Path).Status, ClubCheckStatus::Ok);
  }
  // The next save finishes and clears what the killed ones left behind.
  ASSERT_EQ(RemoveMember(club, 1), ClubWriteStatus::Saved);
  // Only the club file is expected to remain in the folder once the completed save is done.
  EXPECT_EQ(FileCount(dir.path()), 1);
}

}  // namespace
}  // namespace meldora
