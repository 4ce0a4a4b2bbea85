#pragma once
// What the tests of the round screen share: a headless window of one of the window sizes (on a
// 1600 x 900 desktop), an empty game, the options, the card pictures and the view drawing them.
#include <memory>

#include "platform/testing/headless.h"
#include "ui/table_view.h"

namespace meldora::testing {

struct TableViewParts {
  HeadlessSession session;
  WindowPreset preset;
  Form form;
  GameState game;
  Options options;
  CardImages images;
  std::unique_ptr<TableView> view;

  explicit TableViewParts(int size)
      : preset(PresetFor(size, 1600, 900)), form(preset.Width, preset.Height, "Meldora") {}
  // Makes the view (after the pictures' notices are wired, when a test wants them).
  void MakeView() {
    view = std::make_unique<TableView>(form, game, options, images, session.Clock());
  }
};

}  // namespace meldora::testing
