// Focus and Tab order, edits, buttons, check boxes and spin edits, driven as a user would.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/panel.h"
#include "platform/controls/spin_edit.h"
#include "platform/desktop.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// TabOrder 0 to 3 puts ok, check, name and the panel first, and the panel hands the focus to its
// child inPanel; the disabled and hidden edits never appear in the cycle.
TEST(Focus, TabOrderSkipsHiddenAndDisabledControlsAndWraps) {
  HeadlessSession s;
  Form f(400, 300);
  f.Show();
  Edit& name = f.Make<Edit>();
  name.Name = "name";
  name.TabOrder = 2;
  name.SetBounds(10, 10, 100, 21);
  Button& ok = f.Make<Button>("OK");
  ok.Name = "ok";
  ok.TabOrder = 0;
  ok.SetBounds(10, 200, 100, 30);
  CheckBox& check = f.Make<CheckBox>("Sound");
  check.Name = "check";
  check.TabOrder = 1;
  check.SetBounds(10, 40, 100, 17);
  Edit& disabled = f.Make<Edit>();
  disabled.SetBounds(10, 100, 100, 21);
  disabled.SetEnabled(false);
  Edit& hidden = f.Make<Edit>();
  hidden.SetBounds(10, 130, 100, 21);
  hidden.Hide();
  Panel& panel = f.Make<Panel>();
  panel.TabOrder = 3;
  panel.SetBounds(150, 10, 200, 100);
  Edit& inPanel = panel.Make<Edit>();
  inPanel.Name = "inPanel";
  inPanel.SetBounds(5, 5, 100, 21);

  // A dash stands for no focus, so the vector comparison also works when nothing is active.
  auto focusName = [&] { return f.ActiveControl() ? f.ActiveControl()->Name : std::string("-"); };
  std::vector<std::string> forward;
  for (int i = 0; i < 5; ++i) {
    s.PressKey(f, SDLK_TAB);
    forward.push_back(focusName());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"ok", "check", "name", "inPanel", "ok"}));
  // From ok, reached by the wrap, Shift+Tab steps back around to the last stop, inPanel.
  s.PressKey(f, SDLK_TAB, kShift);
  EXPECT_EQ(focusName(), "inPanel");

  s.ClickControl(name);
  EXPECT_EQ(focusName(), "name");
  s.ClickControl(disabled);
  EXPECT_EQ(focusName(), "name") << "a disabled control takes no focus";
  panel.SetEnabled(false);
  // With the panel disabled, Tab from name skips inPanel and wraps to ok.
  s.PressKey(f, SDLK_TAB);
  EXPECT_EQ(focusName(), "ok") << "controls of a disabled panel are skipped";
  ok.Hide();
  EXPECT_EQ(f.ActiveControl(), nullptr) << "a hidden control loses the focus";
}

struct EditCase {
  const char* name;
  std::size_t maxLength;
  bool refuseDigits;
  std::string typed;
  std::string expected;
};

TEST(EditBox, TypingHonoursLimitAndFilter) {
  // MaxLength 0 means no limit here, as the filter-only case keeps every letter; each case gets a
  // fresh session and form so no text or focus carries over.
  const EditCase cases[] = {
      {"limit", 5, false, "abcdefg", "abcde"},
      {"limit counts characters, not bytes", 4, false,
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2"},
      {"filter refuses", 0, true, "a1b2c3", "abc"},
      {"filter and limit", 2, true, "1a2b3c", "ab"},
      {"any script", 0, false, "\xE4\xBD\xA0\xE5\xA5\xBD \xCE\xB1\xCE\xB2",
       "\xE4\xBD\xA0\xE5\xA5\xBD \xCE\xB1\xCE\xB2"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessSession s;
    Form f(200, 100);
    f.Show();
    Edit& e = f.Make<Edit>();
    e.MaxLength = c.maxLength;
    int changes = 0;
    e.OnChange = [&] { ++changes; };
    if (c.refuseDigits)
      e.OnKeyPress = [](std::string& ch) {
        // Clearing the one-byte string drops the typed digit, and the filter acts before the limit
        // is counted: "1a2b3c" with limit 2 keeps "ab", not "1a".
        if (ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9') ch.clear();
      };
    e.SetFocus();
    s.Type(f, c.typed);
    EXPECT_EQ(e.Text(), c.expected);
    EXPECT_GT(changes, 0);
  }
}

TEST(EditBox, CaretKeysBackspaceAndDelete) {
  HeadlessSession s;
  Form f(200, 100);
  f.Show();
  Edit& e = f.Make<Edit>();
  bool refuseAll = false;
  e.OnKeyPress = [&](std::string& ch) {
    if (refuseAll && ch != kCharBackspace) ch.clear();  // Backspace always passes
  };
  e.SetFocus();
  // Trace: "ac", then Left puts the caret between a and c, so "b" gives "abc"; Home then Delete
  // removes a, leaving "bc".
  s.Type(f, "ac");
  s.PressKey(f, SDLK_LEFT);
  s.Type(f, "b");
  EXPECT_EQ(e.Text(), "abc");
  s.PressKey(f, SDLK_HOME);
  s.PressKey(f, SDLK_DELETE);
  EXPECT_EQ(e.Text(), "bc");
  refuseAll = true;
  // With refuseAll on, x is dropped, but Backspace still reaches the edit and removes the c at the
  // end, leaving "b".
  s.Type(f, "x");
  s.PressKey(f, SDLK_END);
  s.PressKey(f, SDLK_BACKSPACE);
  EXPECT_EQ(e.Text(), "b");
}

TEST(EditBox, PasswordCharacterHidesTheText) {
  HeadlessSession s;
  Form f(300, 100);
  f.Show();
  Edit& secret = f.Make<Edit>("abc");
  secret.PasswordChar = "#";
  secret.SetBounds(10, 10, 100, 21);
  Edit& plain = f.Make<Edit>("###");
  plain.SetBounds(150, 10, 100, 21);
  // The password character is set after the edit is built, so it is repainted before its pixels
  // are compared with a plain edit showing "###".
  secret.Invalidate();
  EXPECT_EQ(s.ControlPixels(secret), s.ControlPixels(plain));
  EXPECT_EQ(secret.Text(), "abc");
}

TEST(EditBox, EnterAndEscapeGoToDefaultAndCancelButtonsOrToTheEdit) {
  HeadlessSession s;
  Form f(300, 200);
  f.Show();
  Edit& e = f.Make<Edit>();
  std::vector<std::string> pressed;
  e.OnKeyPress = [&](std::string& ch) {
    if (ch == kCharEnter || ch == kCharEscape) pressed.push_back(ch);
  };
  e.SetFocus();
  s.PressKey(f, SDLK_RETURN);
  s.PressKey(f, SDLK_ESCAPE);
  // With neither a default nor a cancel button, both keys fall through to the edit's OnKeyPress,
  // in order.
  EXPECT_EQ(pressed, (std::vector<std::string>{kCharEnter, kCharEscape}))
      << "no default or cancel button";

  Button& ok = f.Make<Button>("OK");
  ok.Default = true;
  Button& cancel = f.Make<Button>("Cancel");
  cancel.Cancel = true;
  int okClicks = 0, cancelClicks = 0;
  ok.OnClick = [&] { ++okClicks; };
  cancel.OnClick = [&] { ++cancelClicks; };
  pressed.clear();
  s.PressKey(f, SDLK_RETURN);
  s.PressKey(f, SDLK_ESCAPE);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(cancelClicks, 1);
  // Once a Default and a Cancel button exist, each key clicks its button once and the edit sees
  // neither.
  EXPECT_TRUE(pressed.empty());

  // An edit that takes Enter itself keeps it from the default button.
  e.OnKeyDown = [](KeyCode& key, ShiftState) {
    // Setting the key to 0 in OnKeyDown consumes Enter, so the default button stays at one click.
    if (key == SDLK_RETURN) key = 0;
  };
  s.PressKey(f, SDLK_RETURN);
  EXPECT_EQ(okClicks, 1);
}

TEST(ButtonBase, ClickSpaceDisabledAndOwnerDraw) {
  HeadlessSession s;
  Form f(300, 200);
  f.Show();
  Button& b = f.Make<Button>("Go");
  b.SetBounds(10, 10, 100, 30);
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  ButtonState seen;
  int draws = 0;
  b.OnDrawButton = [&](Bitmap& canvas, const Rect& r, const ButtonState& st) {
    ++draws;
    seen = st;
    EXPECT_EQ(r, (Rect{0, 0, 100, 30}));
  };
  s.ClickControl(b);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b.Focused());
  s.Process();
  EXPECT_GT(draws, 0);
  EXPECT_TRUE(seen.focused);
  EXPECT_TRUE(seen.hot);
  s.PressKey(f, SDLK_SPACE);
  EXPECT_EQ(clicks, 2);
  // A double click adds only one click, 2 to 3; with DoubleClickClicks it adds two, 3 to 5.
  s.DoubleClick(f, 20, 20);
  EXPECT_EQ(clicks, 3) << "a double click is one click and a double click";
  b.DoubleClickClicks = true;
  s.DoubleClick(f, 20, 20);
  EXPECT_EQ(clicks, 5) << "or two clicks, when asked";
  // Reset to 2 so the later checks show that no further click lands.
  clicks = 2;
  s.MouseDown(f, 20, 20);
  s.Process();
  EXPECT_TRUE(seen.pressed);
  s.MouseMove(f, 200, 150);
  // The press started inside the button's 10..110 by 10..40 bounds, but the release at 200,150 is
  // outside them.
  s.MouseUp(f, 200, 150);
  EXPECT_EQ(clicks, 2) << "released outside: no click";
  b.SetEnabled(false);
  s.ClickControl(b);
  s.PressKey(f, SDLK_SPACE);
  EXPECT_EQ(clicks, 2);
  s.Process();
  // The disabled button ignores both the mouse and Space, and its draw state reports it not
  // enabled.
  EXPECT_FALSE(seen.enabled);
}

TEST(CheckBoxes, ClickAndSpaceToggleAndReport) {
  HeadlessSession s;
  Form f(300, 200);
  f.Show();
  CheckBox& c = f.Make<CheckBox>("Music");
  c.SetBounds(10, 10, 120, 17);
  int clicks = 0;
  c.OnClick = [&] { ++clicks; };
  s.ClickControl(c);
  EXPECT_TRUE(c.Checked());
  s.PressKey(f, SDLK_SPACE);
  EXPECT_FALSE(c.Checked());
  c.SetChecked(true);
  // The click, the Space and the SetChecked(true) from unchecked each fire OnClick, so program
  // changes are reported too.
  EXPECT_EQ(clicks, 3);
  c.SetChecked(true);
  EXPECT_EQ(clicks, 3) << "no change, no event";

  RadioGroup& g = f.Make<RadioGroup>("Aces");
  g.SetBounds(10, 50, 200, 80);
  g.Items = {"1 point", "11 points"};
  int changes = 0;
  g.OnClick = [&] { ++changes; };
  const Rect second = g.ItemRect(1);
  s.ClickControlAt(g, second.x + 5, second.y + second.h / 2);
  EXPECT_EQ(g.ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
  // Up moves from item 1 to 0 and counts a change; a second Up at the first item changes nothing
  // and fires nothing.
  s.PressKey(f, SDLK_UP);
  EXPECT_EQ(g.ItemIndex(), 0);
  s.PressKey(f, SDLK_UP);
  EXPECT_EQ(g.ItemIndex(), 0);
  EXPECT_EQ(changes, 2);
}

TEST(SpinEdits, DigitsStepsAndRange) {
  HeadlessSession s;
  Form f(300, 200);
  f.Show();
  SpinEdit& sp = f.Make<SpinEdit>();
  sp.MinValue = 50;
  sp.MaxValue = 150;
  sp.Increment = 10;
  sp.SetValue(100);
  Edit& other = f.Make<Edit>();
  other.SetPosition(0, 100);
  sp.SetFocus();
  // Value 100 plus Increment 10 gives 110.
  s.PressKey(f, SDLK_UP);
  EXPECT_EQ(sp.Value(), 110);
  s.PressKey(f, SDLK_BACKSPACE);
  s.PressKey(f, SDLK_BACKSPACE);
  s.PressKey(f, SDLK_BACKSPACE);
  // Three Backspaces empty the text; of "9x-9" the x and the minus sign are refused.
  s.Type(f, "9x-9");
  EXPECT_EQ(sp.Text(), "99") << "only digits are typed";
  s.Type(f, "9");
  other.SetFocus();
  // Typing a third 9 makes 999, which stays as text until the focus leaves and then clamps to
  // MaxValue 150.
  EXPECT_EQ(sp.Value(), 150);
  EXPECT_EQ(sp.Text(), "150") << "brought into range when the focus leaves";
  s.ClickControlAt(sp, sp.Width() - 8, sp.Height() - 4);  // the down button
  // The bottom-right corner holds the down button: 150 minus 10 gives 140.
  EXPECT_EQ(sp.Value(), 140);
  SetClipboardText("7x7");
  s.PressKey(f, SDLK_v, kCtrl);
  // The paste is filtered to 77 and lands after 140, giving 14077.
  EXPECT_EQ(sp.Text(), "14077") << "pasted text is filtered too";
}

}  // namespace
}  // namespace meldora
