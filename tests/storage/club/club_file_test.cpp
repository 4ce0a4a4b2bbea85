/*
 * Checks the club file format and its startup checks. The file has seventeen lines: five member
 * slots, a ten-line top ten, a marker line, and a control line. The control line's first column
 * selects Russian, its columns 6 to 8 mark the "idd" edition, and from column 10 it holds a
 * checksum of the first sixteen lines. ShippedClubLines builds the default lines and
 * FormatClubFile turns them into bytes for ClubBytesValid; any edit of the lines needs
 * RenewClubChecksum before it is valid again. CheckClubFiles judges the local and net files at
 * startup, and ShipClubFile and WriteClubFile leave a present or read-only file as it is.
 */
#include "storage/club_file.h"

#include <gtest/gtest.h>

#include "storage/club_member.h"
#include "storage/club_shipped.h"
#include "storage/file_bytes.h"
#include "temp_dir.h"

namespace meldora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(ClubFile, ShippedFileIsSound) {
  // Both shipped editions, local and LAN, must come out valid.
  for (bool lan : {false, true}) {
    ClubLines l = ShippedClubLines(lan);
    const std::string bytes = FormatClubFile(l);
    EXPECT_TRUE(ClubBytesValid(bytes));
    EXPECT_EQ(SplitLines(bytes).size(), 17u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l[i], kEmptyMemberLine);
    EXPECT_EQ(l[15].substr(0, 2), "\xA2}");
    EXPECT_FALSE(ClubSelectsRussian(l));
    EXPECT_FALSE(ClubIddEdition(l));
    EXPECT_EQ(l[16].substr(10), ClubChecksum(l));
  }
}

TEST(ClubFile, ChecksumOverTheFirstSixteenLines) {
  ClubLines l = ShippedClubLines(false);
  // Three running sums: every byte, the bytes at even positions, and the bytes at positions
  // divisible by three, with the position counting on from 1 across lines.
  long s1 = 0, s2 = 0, s3 = 0, pos = 0;
  for (int i = 0; i < 16; ++i)
    for (unsigned char c : l[i]) {
      ++pos;
      s1 += c;
      if (pos % 2 == 0) s2 += c;
      if (pos % 3 == 0) s3 += c;
    }
  EXPECT_EQ(pos, 583);
  char want[32];
  // Each sum is printed in six digits; 583 bytes of at most 255 stay below a million, so the
  // checksum is eighteen digits.
  std::snprintf(want, sizeof want, "%06ld%06ld%06ld", s1, s2, s3);
  EXPECT_EQ(ClubChecksum(l), want);
}

TEST(ClubFile, DamageIsFound) {
  const ClubLines good = ShippedClubLines(false);
  auto valid = [&](auto change) {
    ClubLines l = good;
    std::string bytes;
    change(l, bytes);
    if (bytes.empty()) bytes = FormatClubFile(l);
    return ClubBytesValid(bytes);
  };
  EXPECT_TRUE(valid([](ClubLines&, std::string&) {}));
  // One digit of a top-ten score edited by hand.
  EXPECT_FALSE(valid([](ClubLines& l, std::string&) { l[5][25] = '1'; }));
  // A wrong marker, even with a renewed checksum.
  EXPECT_FALSE(valid([](ClubLines& l, std::string&) {
    l[15][1] = '{';
    // Renewing the checksum does not rescue a wrong marker, which is checked on its own.
    RenewClubChecksum(l);
  }));
  // Line lengths.
  EXPECT_FALSE(valid([](ClubLines& l, std::string&) {
    l[2] += ' ';
    RenewClubChecksum(l);
  }));
  EXPECT_FALSE(valid([](ClubLines& l, std::string& b) {
    b = FormatClubFile(l);
    b.resize(b.size() - 30);  // line 17 missing
  }));
  // An extra line end makes an eighteenth line.
  EXPECT_FALSE(valid([](ClubLines& l, std::string& b) { b = FormatClubFile(l) + "\r\n"; }));
  // A line 17 of the right length but another checksum.
  EXPECT_FALSE(valid([](ClubLines& l, std::string&) { l[16][27] = l[16][27] == '0' ? '1' : '0'; }));
  // The file is accepted without the final line end.
  EXPECT_TRUE(valid([](ClubLines& l, std::string& b) {
    b = FormatClubFile(l);
    b.resize(b.size() - 2);
  }));
}

TEST(ClubFile, ControlLineSwitches) {
  ClubLines l = ShippedClubLines(false);
  l[16].replace(0, 1, "1");
  l[16].replace(6, 3, "idd");
  RenewClubChecksum(l);
  EXPECT_TRUE(ClubSelectsRussian(l));
  EXPECT_TRUE(ClubIddEdition(l));
  EXPECT_TRUE(ClubBytesValid(FormatClubFile(l)));
}

TEST(ClubFile, StartupCheck) {
  TempDir dir;
  // In an empty folder the local file is missing, so the program must close, and the one message
  // names that path.
  ClubStartup s = CheckClubFiles(dir.path());
  EXPECT_TRUE(s.MustClose());
  EXPECT_EQ(s.Local.Status, ClubCheckStatus::Missing);
  ASSERT_EQ(s.Messages().size(), 1u);
  EXPECT_EQ(s.Messages()[0]->Path, dir / kClubFileLocal);
  EXPECT_EQ(QuotedPathMessage("Can`t find the file", "/x/Tavlo4.clb"),
            "Can`t find the file \"/x/Tavlo4.clb\"!");

  ClubLines russian = ShippedClubLines(false);
  russian[16][0] = '1';
  RenewClubChecksum(russian);
  WriteBytes(dir / kClubFileLocal, FormatClubFile(russian));
  // true ships the LAN edition as the net file.
  ASSERT_EQ(ShipClubFile(dir / kClubFileNet, true), ShipStatus::Written);
  s = CheckClubFiles(dir.path());
  EXPECT_FALSE(s.MustClose());
  EXPECT_TRUE(s.OptionsWritable());
  EXPECT_TRUE(s.Russian);
  EXPECT_TRUE(s.Messages().empty());

  std::string bytes = ReadBytes(dir / kClubFileNet);
  // Toggling one byte of the net file makes it Incorrect, which alone forces a close and keeps
  // options from being written.
  bytes[40] = bytes[40] == '#' ? '1' : '#';
  WriteBytes(dir / kClubFileNet, bytes);
  s = CheckClubFiles(dir.path());
  EXPECT_TRUE(s.MustClose());
  EXPECT_EQ(s.Net.Status, ClubCheckStatus::Incorrect);
  EXPECT_FALSE(s.OptionsWritable());

  WriteBytes(dir / kClubFileNet, std::string(100000, '#'));
  EXPECT_EQ(CheckClubFile(dir / kClubFileNet).Status, ClubCheckStatus::Incorrect);
}

TEST(ClubFile, ReadOnlyFileIsNeverWritten) {
  TempDir dir;
  const auto path = dir / kClubFileLocal;
  ASSERT_EQ(ShipClubFile(path, false), ShipStatus::Written);
  std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // Without the owner's write permission the check reports BadAttributes, and a write through a
  // reference marked not writable is refused with the bytes unchanged.
  ClubCheck c = CheckClubFile(path);
  EXPECT_EQ(c.Status, ClubCheckStatus::BadAttributes);
  EXPECT_FALSE(c.Writable());
  const std::string before = ReadBytes(path);
  ClubLines l = *ReadClubFile(path);
  l[0] = "Changed";
  EXPECT_EQ(WriteClubFile({path, c.Writable()}, l), ClubWriteStatus::NotAllowed);
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(ClubFile, ShippingNeverReplacesAPlayersFile) {
  TempDir dir;
  const auto path = dir / kClubFileLocal;
  WriteBytes(path, "a player's club");
  EXPECT_EQ(ShipClubFile(path, false), ShipStatus::AlreadyThere);
  EXPECT_EQ(ReadBytes(path), "a player's club");
}

}  // namespace
}  // namespace meldora
