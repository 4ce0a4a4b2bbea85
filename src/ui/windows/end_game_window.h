#pragma once
// The end-of-game window TFormEndGame ("The completion of game"): by the place the cycle score
// took in the top ten, congratulations with the medal and the place, or regrets; each with its
// sound and animation.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/pictures.h"
#include "ui/button.h"
#include "ui/windows/window_design.h"

namespace meldora {

// Whose cycle ended: a game against the computer, a LAN game or a game on the account.
enum class EndGameMode { Computer, Lan, Account };

struct EndGameOutcome {
  std::string Sound;      // "WFiBest", "WFiGood", "WFiBads"
  std::string Animation;  // "GEndBest", "GEndGood", "GEndBads"
  std::string Place;      // "GPlace01".."GPlace10" drawn on the medal; empty without a place
  std::vector<std::string> Lines;  // the four lines of text
};
// place 1..10 as entered into the top ten, 0 when not entered.
EndGameOutcome EndGameOutcomeFor(int place, int score, EndGameMode mode);

class TFormEndGame : public Form {
 public:
  TFormEndGame(int place, int score, EndGameMode mode, WindowEnv& env);
  ~TFormEndGame() override;
  void Prepare();
  const EndGameOutcome& Outcome() const { return outcome_; }
  int Frame() const { return frame_; }

  Image Image0{this};
  Panel Panel1{this};
  Image Animation1{this};
  Image Medal{this};
  Image PlaceImage{this};
  std::array<Label, 4> Lines{Label{this}, Label{this}, Label{this}, Label{this}};
  TQovCardsButton Button1{this};

 private:
  void NextFrame();
  WindowEnv& env_;
  EndGameOutcome outcome_;
  Animation animation_;
  int frame_ = 0;
  std::unique_ptr<Timer> timer_;
};

// Plays the outcome's sound and shows the window until "Ok".
void ShowEndGameWindow(Form& owner, int place, int score, EndGameMode mode, WindowEnv& env);

}  // namespace meldora
