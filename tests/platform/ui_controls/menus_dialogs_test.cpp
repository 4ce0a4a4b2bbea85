// Pop-up menus, hints, balloon hints and the standard dialogs.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/controls/balloon_hint.h"
#include "platform/controls/button.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/popup_menu.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Depth-first search of the control tree by Name, checking the root before its children; returns
// the first match or nullptr.
Control* FindNamed(Control& root, const std::string& name) {
  if (root.Name == name) return &root;
  for (Control* c : root.Children())
    if (Control* found = FindNamed(*c, name)) return found;
  return nullptr;
}

TEST(PopupMenus, RightClickOpensDisabledItemsDoNothing) {
  HeadlessSession s;
  Form f(400, 300);
  f.Show();
  Image& table = f.Make<Image>();
  table.SetBounds(0, 0, 400, 300);
  PopupMenu menu;
  std::vector<std::string> chosen;
  menu.Add("General score", [&] { chosen.push_back("score"); });
  menu.Add("-");
  MenuItem& exitItem = menu.Add("Exit to menu", [&] { chosen.push_back("exit"); });
  menu.Add("Help", [&] { chosen.push_back("help"); });
  // OnPopup runs as the menu opens, disabling Exit before any item can be chosen.
  menu.OnPopup = [&] { exitItem.Enabled = false; };
  table.PopupMenuRef = &menu;

  s.Click(f, 390, 290, MouseButton::Left);
  EXPECT_FALSE(menu.IsOpen()) << "a left click opens nothing";
  s.Click(f, 100, 100, MouseButton::Right);
  ASSERT_TRUE(menu.IsOpen());
  const Rect box = menu.Box()->WindowRect();
  EXPECT_EQ(box.x, 100);
  // Items are 20 high below a 2-pixel border; the separator is 8 high.
  s.Click(f, box.x + 30, box.y + 2 + 20 + 8 + 10);  // the disabled "Exit to menu"
  // Below the 2-pixel border, 20 for General score and 8 for the separator, 10 more is the middle
  // of the disabled Exit; clicking it chooses nothing and leaves the menu open.
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(menu.IsOpen());
  // 20 further down is Help, which is chosen and closes the menu.
  s.Click(f, box.x + 30, box.y + 2 + 20 + 8 + 20 + 10);
  EXPECT_EQ(chosen, (std::vector<std::string>{"help"}));
  EXPECT_FALSE(menu.IsOpen());

  // Keys: the disabled item is skipped.
  s.Click(f, 390, 290, MouseButton::Right);
  ASSERT_TRUE(menu.IsOpen());
  // A box opened 10 pixels from the right edge would overflow the 400-pixel window, so it is
  // placed to end inside it.
  EXPECT_LE(menu.Box()->WindowRect().Right(), 400) << "kept inside the window";
  // The separator and the disabled Exit are skipped, so two Downs reach Help and Enter picks it.
  s.PressKey(f, SDLK_DOWN);
  s.PressKey(f, SDLK_DOWN);
  s.PressKey(f, SDLK_RETURN);
  EXPECT_EQ(chosen, (std::vector<std::string>{"help", "help"}));
  s.Click(f, 50, 50, MouseButton::Right);
  s.PressKey(f, SDLK_ESCAPE);
  EXPECT_FALSE(menu.IsOpen());
  s.Click(f, 50, 50, MouseButton::Right);
  // A click outside closes the menu without choosing, so chosen still holds two.
  s.Click(f, 300, 20);  // outside closes
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(chosen.size(), 2u);
}

TEST(PopupMenus, ControlsThatRefuseTheMenuKeepItShut) {
  HeadlessSession s;
  Form f(400, 300);
  f.Show();
  PopupMenu menu;
  menu.Add("Help", [] {});
  f.PopupMenuRef = &menu;
  Image& cards = f.Make<Image>();
  cards.SetBounds(0, 0, 200, 100);
  cards.NoPopupMenu = true;
  int rightUps = 0;
  cards.OnMouseUp = [&](MouseButton b, ShiftState, int, int) {
    // Adds 1 per right-button release, counting the bool as 0 or 1.
    rightUps += b == MouseButton::Right;
  };

  s.Click(f, 50, 50, MouseButton::Right);
  EXPECT_FALSE(menu.IsOpen()) << "over the cards a right click stays with the cards";
  EXPECT_EQ(rightUps, 1);
  s.Click(f, 300, 200, MouseButton::Right);
  EXPECT_TRUE(menu.IsOpen()) << "elsewhere the window's menu opens";
}

TEST(Hints, ShowAfterThePauseAndHideAfterTheHidePause) {
  HeadlessSession s;
  // The hint timings are set through Hints() before the form is made: 250 ms to show and 5000 ms
  // to hide.
  Hints().pauseMs = 250;
  Hints().hidePauseMs = 5000;
  Form f(300, 200);
  f.Show();
  Image& account = f.Make<Image>();
  account.SetBounds(10, 10, 48, 48);
  account.Hint = "You are not logged in to your account!";
  auto hintShown = [&] {
    Control* h = FindNamed(f, "hint");
    return h && h->Visible();
  };
  s.MouseMove(f, 20, 20);
  s.Advance(200);
  EXPECT_FALSE(hintShown());
  // 200 ms is short of the 250 ms pause; 100 more, 300 in all, passes it.
  s.Advance(100);
  EXPECT_TRUE(hintShown());
  s.Advance(5000);
  EXPECT_FALSE(hintShown());
  s.MouseMove(f, 200, 150);
  s.MouseMove(f, 20, 20);
  // Leaving and coming back restarts the pause, so 300 ms later the hint shows again.
  s.Advance(300);
  EXPECT_TRUE(hintShown());
  s.MouseMove(f, 200, 150);
  EXPECT_FALSE(hintShown()) << "leaving the control hides its hint";
}

TEST(Balloon, ClosesAfterItsTimeOrWhenClicked) {
  HeadlessSession s;
  Form f(400, 300);
  f.Show();
  BalloonHint b;
  b.Title = "Attention";
  b.Lines = {"first line", "second line"};
  b.Color = Rgb(255, 255, 0);
  b.HideAfterMs = 3000;
  int closed = 0;
  b.OnClose = [&] { ++closed; };
  b.ShowAt(f, 200, 150);
  ASSERT_TRUE(b.IsShown());
  const Rect r = b.Box()->WindowRect();
  EXPECT_EQ(r.Bottom(), 150) << "above the point, the tail touching it";
  // 4 pixels in from the left, half way down, lies inside the box, where the fill is the chosen
  // yellow Color.
  EXPECT_EQ(s.WindowPixel(f, r.x + 4, r.y + r.h / 2), Rgb(255, 255, 0));
  s.Advance(2999);
  EXPECT_TRUE(b.IsShown());
  // HideAfterMs 3000: shown at 2999 ms, closed at 3000, with one OnClose.
  s.Advance(1);
  EXPECT_FALSE(b.IsShown());
  EXPECT_EQ(closed, 1);
  b.ShowAt(f, 200, 10);
  // At y 10 there is no room above, so the box's top sits at the point.
  EXPECT_EQ(b.Box()->WindowRect().y, 10) << "below the point when there is no room above";
  s.ClickControl(*b.Box());
  EXPECT_FALSE(b.IsShown());
  // A click on the box closes it early, and OnClose counts its second call.
  EXPECT_EQ(closed, 2);
}

struct MessageCase {
  const char* name;
  MessageButtons buttons;
  KeyCode key;            // pressed in the dialog, or 0
  const char* clickName;  // the button clicked, or nullptr
  // Whether the dialog's close button is pressed instead.
  bool closeWindow;
  ModalResult expected;
};

TEST(MessageBoxes, AnswerByKeyClickOrClose) {
  const MessageCase cases[] = {
      {"OK by Enter", MessageButtons::Ok, SDLK_RETURN, nullptr, false, ModalResult::Ok},
      {"OK by Escape", MessageButtons::Ok, SDLK_ESCAPE, nullptr, false, ModalResult::Ok},
      {"Yes by Enter", MessageButtons::YesNo, SDLK_RETURN, nullptr, false, ModalResult::Yes},
      {"No by Escape", MessageButtons::YesNo, SDLK_ESCAPE, nullptr, false, ModalResult::No},
      {"No by click", MessageButtons::YesNo, 0, "No", false, ModalResult::No},
      {"closing a yes/no box says No", MessageButtons::YesNo, 0, nullptr, true, ModalResult::No},
      {"Cancel by Escape", MessageButtons::YesNoCancel, SDLK_ESCAPE, nullptr, false,
       ModalResult::Cancel},
      {"Cancel by click", MessageButtons::OkCancel, 0, "Cancel", false, ModalResult::Cancel},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessSession s;
    Form owner(760, 500, "Meldora");
    owner.Show();
    int seen = 0;
    // The hook runs while the modal dialog is shown and answers it by key, by the button named
    // clickName, or by the close button, before MessageBox returns.
    FormTestHooks().modalShown = [&](Form& dlg) {
      ++seen;
      EXPECT_EQ(dlg.Caption(), "Confirm");
      if (c.key) s.PressKey(dlg, c.key);
      if (c.clickName) {
        Control* b = FindNamed(dlg, c.clickName);
        ASSERT_NE(b, nullptr);
        s.ClickControl(*b);
      }
      if (c.closeWindow) s.CloseButton(dlg);
    };
    const ModalResult r =
        MessageBox(&owner, "You want to leave from game?\n\rAll datas will be lost!",
                   MessageKind::Confirmation, c.buttons);
    // The hook captures this case's session and row by reference, so it is cleared before they go
    // out of scope.
    FormTestHooks().modalShown = nullptr;
    EXPECT_EQ(seen, 1);
    // An Ok-only box answers Ok even to Escape, a yes/no box answers No to Escape and to closing,
    // and Escape means Cancel where a Cancel button exists.
    EXPECT_EQ(r, c.expected);
  }
}

TEST(InputBoxes, OkReturnsTheTextCancelKeepsTheDefault) {
  HeadlessSession s;
  Form owner(760, 500);
  owner.Show();
  FormTestHooks().modalShown = [&](Form& dlg) {
    EXPECT_EQ(dlg.Caption(), "Name");
    auto* edit = dynamic_cast<Edit*>(FindNamed(dlg, "edit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->Text(), "Player");
    s.PressKey(dlg, SDLK_BACKSPACE);
    s.Type(dlg, "\xD0\xAF");
    // Backspace drops the r of Player, the typed bytes are appended, and Enter accepts, so
    // InputQuery returns true and rewrites value.
    s.PressKey(dlg, SDLK_RETURN);
  };
  std::string value = "Player";
  EXPECT_TRUE(InputQuery(&owner, "Name", "Enter Your name:", value));
  EXPECT_EQ(value, "Playe\xD0\xAF");

  FormTestHooks().modalShown = [&](Form& dlg) {
    s.Type(dlg, "zzz");
    s.PressKey(dlg, SDLK_ESCAPE);
  };
  // Escape discards the typed zzz, so InputBox returns its default.
  EXPECT_EQ(InputBox(&owner, "Name", "Enter Your name:", "Default"), "Default");
  FormTestHooks().modalShown = nullptr;
}

}  // namespace
}  // namespace meldora
