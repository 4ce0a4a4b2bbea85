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
#include "ui/windows/wait_window.h"

namespace meldora {
namespace {

using testing::HeadlessSession;
namespace fs = std::filesystem;

// How many rows at the bottom (or columns at the right, or at the left, or rows at the top)
// hold nothing but the plain form colour.
struct Margins {
  int top = 0, bottom = 0, left = 0, right = 0;
};
Margins PlainMargins(const Bitmap& b, Pixel plain) {
  auto rowPlain = [&](int y) {
    for (int x = 0; x < b.Width(); ++x)
      if (!SameColour(b.Get(x, y), plain)) return false;
    return true;
  };
  auto columnPlain = [&](int x) {
    for (int y = 0; y < b.Height(); ++y)
      if (!SameColour(b.Get(x, y), plain)) return false;
    return true;
  };
  Margins m;
  while (m.top < b.Height() && rowPlain(m.top)) ++m.top;
  while (m.bottom < b.Height() && rowPlain(b.Height() - 1 - m.bottom)) ++m.bottom;
  while (m.left < b.Width() && columnPlain(m.left)) ++m.left;
  while (m.right < b.Width() && columnPlain(b.Width() - 1 - m.right)) ++m.right;
  return m;
}

void Save(HeadlessSession& s, Form& form, const std::string& name) {
  form.Show();
  s.Advance(100);
  const Bitmap& pixels = s.Window(form);
  // The window is its client area, and its picture fills it: the form's own painting covers
  // the whole area, and no edge has a strip of nothing but the plain form colour wider than a
  // border (a window taller or wider than its contents would show one).
  ASSERT_EQ(pixels.Width(), form.ClientWidth()) << name;
  ASSERT_EQ(pixels.Height(), form.ClientHeight()) << name;
  EXPECT_GE(form.CanvasView().Width(), form.ClientWidth()) << name;
  EXPECT_GE(form.CanvasView().Height(), form.ClientHeight()) << name;
  const Margins m = PlainMargins(pixels, form.Color());
  constexpr int kMargin = 24;  // the windows keep 5 to 19 pixels of plain border
  EXPECT_LE(m.top, kMargin) << name;
  EXPECT_LE(m.bottom, kMargin) << name;
  EXPECT_LE(m.left, kMargin) << name;
  EXPECT_LE(m.right, kMargin) << name;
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

  // The start dialog of a network game: a client with the addresses of this machine shown.
  NetStartHooks net;
  net.InterfaceAddresses = [] { return std::vector<std::string>{"192.168.1.20", "10.8.0.3"}; };
  net.PublicAddress = [] { return std::optional<std::string>("203.0.113.7"); };
  o.ServerIp = "192.168.1.10";
  TFormPassword netStart(club, 6, env, &net);
  netStart.Prepare();
  netStart.EditName.SetText("Clara");
  netStart.EditPassword.SetText("abc");
  netStart.EditRepeat.SetText("abc");
  netStart.RadioServerClient.SetItemIndex(1);
  netStart.ReceiveAddresses();
  Save(s, netStart, "netstart");

  // The wait window of a server that two players joined.
  TFormWait wait(true, env);
  wait.Prepare();
  wait.PlayerJoined(0);
  wait.PlayerJoined(1);
  Save(s, wait, "wait");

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
