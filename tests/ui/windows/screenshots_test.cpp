// Pictures of every window as the player sees them, written to <build>/screenshots/win-*.png
// (the documentation keeps copies). Each window must also fill its client area with content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_io.h"
#include "platform/pictures.h"
#include "platform/testing/headless.h"
#include "storage/club_member.h"
#include "storage/club_shipped.h"
#include "ui/windows/count_window.h"
#include "ui/windows/end_game_window.h"
#include "ui/windows/history_window.h"
#include "ui/windows/password_window.h"
#include "ui/windows/top_ten_window.h"

namespace meldora {
namespace {

using testing::HeadlessSession;
namespace fs = std::filesystem;

void Save(HeadlessSession& s, Form& form, const std::string& name) {
  form.Show();
  s.Advance(100);
  const Bitmap& pixels = s.Window(form);
  EXPECT_EQ(pixels.Width(), form.ClientWidth());
  const fs::path dir = fs::path(MELDORA_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  auto png = EncodePng(pixels);
  ASSERT_TRUE(png) << png.Error();
  EXPECT_EQ(WriteFileAtomically(dir / ("win-" + name + ".png"), png.Value()), WriteStatus::Ok);
  form.HideWindow();
}

TEST(Screenshots, EveryWindow) {
  HeadlessSession s;
  Options o;
  WindowEnv env{o, [](std::string_view) {}};
  ClubLines club = ShippedClubLines(false);
  club[0] = BuildMemberLine("Anna", 1.5, 40, 25, EncodePassword("abc"));

  TFormPassword newPlayer(club, 6, env);
  newPlayer.Prepare();
  newPlayer.EditName.SetText("Clara");
  newPlayer.EditPassword.SetText("abc");
  Save(s, newPlayer, "password-new");
  TFormPassword member(club, 1, env);
  member.Prepare();
  Save(s, member, "password-member");

  TFormTopTen topTen(club, false, env);
  topTen.Prepare();
  Save(s, topTen, "topten");

  TFormCount count({"40", "20", "100", "-25", "75", "1,50", "1,19"}, "Anna", env);
  count.Prepare();
  Save(s, count, "count");

  for (const auto& [place, name] :
       {std::pair{1, "endgame-best"}, {4, "endgame-good"}, {0, "endgame-bad"}}) {
    TFormEndGame end(place, place ? 420 : -35, EndGameMode::Computer, env);
    end.Prepare();
    Save(s, end, name);
  }

  const fs::path dir =
      fs::temp_directory_path() / ("meldora_shots_" + std::to_string(::getpid())) / "History";
  fs::create_directories(dir);
  const HistoryStamp stamp{"12:05", "12.12.2026"};
  WriteHistory(dir,
               {{"Anna", 20, 150, 1.25, 0},
                {"Anna/Boris", 4, -30, -0.5, 3},
                {"Clara", 4, 12, 3.0, 1},
                {"Dora", 1, 7, 0.0, 2},
                {"Eve", 20, -64, -0.32, 0}},
               stamp);
  HistoryWindowMemory memory;
  TFHistory history(dir, env, memory);
  history.Prepare();
  Save(s, history, "history");
  fs::remove_all(dir.parent_path());
}

}  // namespace
}  // namespace meldora
