// The chat panel of a network table: lines in the sender's colour, four at most with the
// oldest moving out, long lines shortened, the entry sent with Enter or the send button, and
// the hidden face-up code typed into the send button.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../support/table_view_fixture.h"
#include "game/deal.h"
#include "game/turns.h"
#include "platform/file_io.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/pictures.h"
#include "platform/testing/headless.h"
#include "ui/table_view.h"

namespace meldora {
namespace {

struct NetTable : testing::TableViewParts {
  std::vector<std::string> sent;

  explicit NetTable(int size = 1) : TableViewParts(size) {
    MakeView();
    view->PlaySound = [](std::string_view, bool) {};
    view->OnChatSend = [this](const std::string& text) {
      sent.push_back(text);
      view->ShowChatLine(3, text);
    };
    EXPECT_TRUE(view->ApplyWindowSize(preset));
    form.Show();
    game.Seed(5);
    game.Setup.Kind = GameKind::Network;
    game.Setup.NetRole = 1;
    game.Setup.NetClients = 0;
    const PlayerStart player{"Ann", 0, 0, 0.0};
    NewRound(game, *view, false, &player);
    session.Process();
  }
  // Pixels of the panel, inside its frame, near the colour (text is drawn smoothed).
  int ColourPixels(Pixel colour) {
    const Bitmap shown = session.ControlPixels(view->ChatImage());
    int n = 0;
    for (int y = 12; y < shown.Height() - 12; ++y)
      for (int x = 12; x < shown.Width() - 12; ++x) {
        const Pixel p = shown.Get(x, y);
        n += std::abs(RedOf(p) - RedOf(colour)) < 40 &&
             std::abs(GreenOf(p) - GreenOf(colour)) < 40 &&
             std::abs(BlueOf(p) - BlueOf(colour)) < 40;
      }
    return n;
  }
};

std::vector<std::string> Texts(const TableView& v) {
  std::vector<std::string> out;
  for (const ChatLine& l : v.ChatLines()) out.push_back(l.Text);
  return out;
}

TEST(ChatPanel, ShownOnlyAtNetworkTables) {
  NetTable t;
  EXPECT_TRUE(t.view->ChatImage().Visible());
  EXPECT_TRUE(t.view->ChatEdit().Visible());
  EXPECT_TRUE(t.view->ChatButton().Visible());
  EXPECT_EQ(t.view->ChatEdit().MaxLength, 15u);
  // The entry and button sit under the panel as the layout places them.
  EXPECT_EQ(t.view->ChatEdit().Bounds(), t.view->Layout().Edit1);
  EXPECT_EQ(t.view->ChatButton().Bounds(), t.view->Layout().BitBtn1);
  t.game.Setup.Kind = GameKind::Computer;
  t.view->SetVisible(true);
  EXPECT_FALSE(t.view->ChatImage().Visible());
  EXPECT_FALSE(t.view->ChatEdit().Visible());
}

TEST(ChatPanel, LinesFillThenScrollInTheSendersColours) {
  NetTable t;
  EXPECT_EQ(t.ColourPixels(Rgb(0, 0, 128)), 0);
  t.view->ShowChatLine(2, "hi");
  t.session.Process();
  EXPECT_GT(t.ColourPixels(Rgb(0, 0, 128)), 0);  // navy for network seat 2
  t.view->ShowChatLine(3, "b");
  t.view->ShowChatLine(4, "c");
  t.view->ShowChatLine(1, "d");
  EXPECT_EQ(Texts(*t.view), (std::vector<std::string>{"hi", "b", "c", "d"}));
  t.view->ShowChatLine(2, "e");
  EXPECT_EQ(Texts(*t.view), (std::vector<std::string>{"b", "c", "d", "e"}));
  const auto& lines = t.view->ChatLines();
  EXPECT_EQ(lines[0].Colour, Rgb(0, 128, 0));
  EXPECT_EQ(lines[1].Colour, Rgb(128, 128, 0));
  EXPECT_EQ(lines[2].Colour, Rgb(128, 0, 0));
  EXPECT_EQ(lines[3].Colour, Rgb(0, 0, 128));
  t.view->ClearChat();
  t.session.Process();
  EXPECT_EQ(Texts(*t.view), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(t.ColourPixels(Rgb(0, 0, 128)), 0);
}

TEST(ChatPanel, LongLinesAreShortenedAtMostTwelveTimes) {
  const FontSpec font{"Comic Sans MS", 14, false};
  EXPECT_EQ(ShortenChatLine("ok", font, 85), "ok");
  const std::string wide = "WWWWWWWWWWWWWWW";
  const std::string cut = ShortenChatLine(wide, font, 85);
  ASSERT_TRUE(cut.ends_with("..."));
  const std::string kept = cut.substr(0, cut.size() - 3);
  EXPECT_TRUE(TextWidth(font, kept) <= 85 || kept.size() == wide.size() - 12);
  EXPECT_GE(kept.size(), wide.size() - 12);
  // Twelve cuts at most, even when the line is still too wide.
  EXPECT_EQ(ShortenChatLine(wide, font, 1), "WWW...");
  // Cuts are by characters, never inside one.
  EXPECT_EQ(ShortenChatLine("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", font, 1), "ЖЖ...");
}

TEST(ChatPanel, EnterOrTheButtonSendsTheEntry) {
  NetTable t;
  Edit& entry = t.view->ChatEdit();
  t.session.ClickControl(entry);
  t.session.Type(t.form, "hello everybody, all");
  EXPECT_EQ(entry.Text(), "hello everybody");  // 15 characters
  t.session.PressKey(t.form, SDLK_RETURN);
  EXPECT_EQ(t.sent, std::vector<std::string>{"hello everybody"});
  EXPECT_EQ(entry.Text(), "");
  EXPECT_EQ(t.view->ChatLines()[0].Text, "hello everybody");
  EXPECT_EQ(t.view->ChatLines()[0].Colour, Rgb(0, 128, 0));
  // An empty entry sends nothing.
  t.session.ClickControl(t.view->ChatButton());
  EXPECT_EQ(t.sent.size(), 1u);
  t.session.ClickControl(entry);
  t.session.Type(t.form, "gg");
  t.session.ClickControl(t.view->ChatButton());
  EXPECT_EQ(t.sent, (std::vector<std::string>{"hello everybody", "gg"}));
  // Disabled (waiting for the first deal, a broken game): nothing is sent.
  t.view->EnableChat(false);
  entry.SetText("late");
  t.view->ChatButton().Click();
  EXPECT_EQ(t.sent.size(), 2u);
}

TEST(ChatPanel, HiddenCodeTypedIntoTheSendButtonTurnsTheCards) {
  NetTable t;
  EXPECT_FALSE(t.game.FaceUpSwitch);
  t.session.ClickControl(t.view->ChatButton());  // focus; the entry is empty, nothing sent
  t.session.Type(t.form, "1");
  t.session.Type(t.form, std::string(kHiddenSwitchCode));
  EXPECT_TRUE(t.game.FaceUpSwitch);
  t.session.Type(t.form, std::string(kHiddenSwitchCode).substr(0, 4));
  t.session.Type(t.form, "x");
  t.session.Type(t.form, std::string(kHiddenSwitchCode).substr(4));
  EXPECT_TRUE(t.game.FaceUpSwitch);  // a broken code does nothing
  for (char c : kHiddenSwitchCode) t.session.Type(t.form, std::string(1, c));
  EXPECT_FALSE(t.game.FaceUpSwitch);
  EXPECT_TRUE(t.sent.empty());
}

// A picture of a network table with the chat panel (the documentation keeps a copy).
TEST(ChatPanel, Screenshot) {
  NetTable t(3);
  t.view->ShowChatLine(1, "Hello all!");
  t.view->ShowChatLine(2, "hi :)");
  t.view->ShowChatLine(3, "good luck");
  t.view->ShowChatLine(4, "a very long line");
  t.view->ChatEdit().SetText("ready?");
  const Bitmap& window = t.session.Window(t.form);
  auto png = EncodePng(window);
  ASSERT_TRUE(png);
  EXPECT_EQ(WriteFileAtomically("table-size3-net.png", png.Value()), WriteStatus::Ok);
}

}  // namespace
}  // namespace meldora
