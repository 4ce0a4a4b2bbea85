// Cursors: the program's own (still and animated), the system's, and the silent fallbacks.
#include "platform/cursor.h"

#include <gtest/gtest.h>

#include "platform/controls/image.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

CursorPicture Strip(int frames, int delayMs) {
  CursorPicture p;
  p.frame_size = 32;
  p.frame_count = frames;
  p.delay_ms = delayMs;
  p.hotspot = {5, 3};
  p.strip = Bitmap(32 * frames, 32, Argb(255, 200, 0, 0));
  p.strip.SetHasAlpha(true);
  return p;
}

TEST(Cursors, ControlsChooseTheCursorAndAnimatedOnesStepFrameByFrame) {
  HeadlessSession s;
  LoadProgramCursors();  // the resources hold none yet: nothing changes, nothing fails
  SetProgramCursor(CursorKind::Hand, Strip(3, 100));
  Form f(300, 200);
  f.Show();
  Image& link = f.Make<Image>();
  link.SetBounds(10, 10, 50, 50);
  link.Cursor = CursorKind::Hand;

  s.MouseMove(f, 200, 150);
  EXPECT_EQ(CurrentCursorShape(), CursorKind::Arrow);
  s.MouseMove(f, 20, 20);
  EXPECT_EQ(CurrentCursorShape(), CursorKind::Hand);
  EXPECT_EQ(CurrentCursorFrame(), 0);
  s.Advance(100);
  EXPECT_EQ(CurrentCursorFrame(), 1);
  s.Advance(200);
  EXPECT_EQ(CurrentCursorFrame(), 0) << "the frames wrap around";

  UseOwnCursors(false);  // the system's hand instead: no animation
  s.Advance(100);
  EXPECT_EQ(CurrentCursorFrame(), 0);
  UseOwnCursors(true);
  s.MouseMove(f, 200, 150);
  s.Advance(500);
  EXPECT_EQ(CurrentCursorFrame(), 0);

  // Kinds the driver or the resources lack fall back quietly.
  for (CursorKind k : {CursorKind::Wait, CursorKind::Edit, CursorKind::Cross, CursorKind::SizeWE,
                       CursorKind::No}) {
    SetCursorShape(k);
    EXPECT_EQ(CurrentCursorShape(), k);
  }
}

}  // namespace
}  // namespace meldora
