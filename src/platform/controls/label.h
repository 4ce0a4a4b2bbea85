#pragma once
// Static text, transparent by default (drawn over whatever lies beneath it). Lines are
// separated by "\n".
#include <string>

#include "platform/control.h"

namespace meldora {

enum class Alignment { Left, Centre, Right };

class Label : public Control {
 public:
  explicit Label(Control* parent, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);
  void SetAlignment(Alignment a);
  // With AutoSize the label takes the size of its text whenever the caption or font changes.
  bool AutoSize = true;
  void FitToText();

 protected:
  void Paint(Bitmap& canvas) override;

 private:
  std::string caption_;
  Alignment align_ = Alignment::Left;
};

}  // namespace meldora
