#pragma once
// The general score window TFormCount ("Player:  <name>"): the rounds, scores and ratings of
// the game being played (TCount, from the game core's GeneralScore).
#include <array>
#include <string_view>

#include "game/scoring.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/form.h"
#include "ui/button.h"
#include "ui/windows/window_design.h"

namespace meldora {

class TFormCount : public Form {
 public:
  // playerName as shown (UTF-8).
  TFormCount(const TCount& values, std::string_view playerName, WindowEnv& env);
  void Prepare();

  Image Image0{this};
  Panel Panel1{this};
  Image Image1{this};
  Label LabelInfo{this};
  std::array<Label, 7> Captions{Label{this}, Label{this}, Label{this}, Label{this},
                                Label{this}, Label{this}, Label{this}};
  // Count_KonAll, Count_KonCur, Count_ScoBeg, Count_ScoCur, Count_ScoAll, Count_ReiBeg,
  // Count_ReiCur.
  std::array<Label, 7> Values{Label{this}, Label{this}, Label{this}, Label{this},
                              Label{this}, Label{this}, Label{this}};
  TQovCardsButton Button1{this};

 private:
  WindowEnv& env_;
};

// Opens the window; opening it plays "WOpenFo".
void ShowGeneralScoreWindow(Form& owner, const TCount& values, std::string_view playerName,
                            WindowEnv& env);

}  // namespace meldora
