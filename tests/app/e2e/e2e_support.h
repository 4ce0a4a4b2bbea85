#pragma once
// What the end-to-end tests of the real window share: a test's own temporary folder, reading
// a file whole, waiting for a condition, reading screenshots, and a new player's sign-up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/menu_layout.h"
#include "platform/bitmap.h"
#include "platform/testing/xvfb_session.h"
#include "storage/window_sizes.h"
#include "ui/table_layout.h"
#include "ui/table_scale.h"

namespace meldora::e2e {

// A fixture with the test's own folder `dir_` under the system's temporary folder (named
// "<stem>-XXXXXX"), removed with all it holds when the test ends, and `out_`, the folder where
// the end-to-end tests leave their logs and screenshots (<build>/tests/e2e_output).
class EndToEndTest : public ::testing::Test {
 protected:
  explicit EndToEndTest(const std::string& stem = "meldora-e2e");
  ~EndToEndTest() override;
  std::filesystem::path dir_, out_;
};

std::string ReadAll(const std::filesystem::path& p);

// Polls until cond() holds or the limit passes.
template <class F>
bool WaitFor(F cond, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Where the tests click on the window at its first size on a 1280 x 1024 screen: the menu's
// and the table's layouts (cards 96 pixels high), with the size and scale they come from.
struct FirstSize {
  WindowPreset preset;
  TableScale scale;
  MenuLayout menu;
  TableLayout table;
};
FirstSize FirstSizeLayouts();

// A screenshot taker for the window `win`: shot("name") saves it as <folder>/name.xwd and gives
// the picture (nothing when the screenshot failed).
inline auto Shots(testing::XvfbSession& x, const std::string& win, std::filesystem::path folder) {
  return [&x, win, folder = std::move(folder)](const std::string& name) {
    return x.Screenshot(win, folder / (name + ".xwd"));
  };
}

// Saves a screenshot as a PNG with fewer colours (four bits a channel), which keeps the
// committed pictures small.
void SavePng(const Bitmap& shot, const std::filesystem::path& file);

// The pixels of a rectangle of a screenshot (colour only), for comparisons.
std::vector<Pixel> Region(const Bitmap& b, const Rect& r);

// The share of the picture in clearly green pixels (the table's cloth).
double GreenShare(const Bitmap& b);

// Signs a new player up from the menu: clicks "New Player" (the rectangle `newPlayer` of the
// window) until the welcome window shows, then types the name, the password and its repeat and
// presses Enter. A click while the menu still settles does nothing, so the click is repeated;
// `beforeEachClick`, when given, runs first at every try, and a try it answers false for is
// not made. False when the welcome window never came or the typing failed.
bool SignUpNewPlayer(testing::XvfbSession& x, const std::string& window, const Rect& newPlayer,
                     const std::function<bool()>& beforeEachClick = {},
                     const std::string& name = "Xena", const std::string& password = "pw");

}  // namespace meldora::e2e
