#pragma once
// The speed window: a track bar 1..6 that sets the flight speed at once, six number labels
// under it and "Ok". Dressed in the grey design of the auxiliary windows (concise, aristocratic
// or red ribbons) or in the purple design where the graphics library has its pictures.
#include <array>

#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/track_bar.h"
#include "platform/form.h"
#include "storage/options.h"
#include "ui/button.h"
#include "ui/options/options_host.h"

namespace meldora {

class TFormSpeed : public Form {
 public:
  TFormSpeed(Options& options, OptionsHost& host);

  // Applies the design, language and button look, then shows the window modally.
  ModalResult Execute(Form* owner);
  // Lays the window out for the current design (called by Execute; tests call it directly).
  void ApplyDesign();
  // The grey variant shown, 1..3; 0 in the purple design.
  int GreyVariant() const { return grey_; }

  Image& Image0;
  Panel& Panel1;
  Image& Image1;
  Label& Label0;
  TrackBar& TrackBar1;
  std::array<Label*, 6> Numbers{};
  TQovCardsButton& Button1;

 private:
  Options& options_;
  OptionsHost& host_;
  int grey_ = 2;
};

}  // namespace meldora
