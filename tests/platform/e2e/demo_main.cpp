// A window of the program's size with an image and an edit: a click paints the image red,
// Enter in the edit prints what was typed. Each effect is also written to standard output.
#include <cstdio>

#include "platform/clock.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/graphics.h"

using namespace meldora;

int main() {
  RealClock clock;
  EventLoop loop(clock);
  Form form(760, 500, "Meldora window test");
  form.SetMainForm(true);
  Image& target = form.Make<Image>();
  target.SetBounds(100, 100, 200, 150);
  FillRect(target.Canvas(), {0, 0, 200, 150}, Rgb(0, 0, 255));
  target.Canvas().SetHasAlpha(false);
  target.Cursor = CursorKind::Hand;
  target.OnClick = [&] {
    FillRect(target.Canvas(), {0, 0, 200, 150}, Rgb(255, 0, 0));
    std::printf("clicked\n");
    std::fflush(stdout);
  };
  Edit& edit = form.Make<Edit>();
  edit.SetBounds(400, 100, 200, 22);
  edit.OnKeyPress = [&](std::string& ch) {
    if (ch == kCharEnter) {
      std::printf("typed %s\n", edit.Text().c_str());
      std::fflush(stdout);
    }
  };
  form.Show();
  std::printf("ready\n");
  std::fflush(stdout);
  loop.Run();
  return 0;
}
