#pragma once
// A bevel panel: a coloured rectangle with raised or lowered edges and an optional centred
// caption; it may hold other controls.
#include <string>

#include "platform/control.h"

namespace meldora {

enum class Bevel { None, Raised, Lowered };

class Panel : public Control {
 public:
  explicit Panel(Control* parent);
  void SetBevel(Bevel outer, Bevel inner = Bevel::None);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);

 protected:
  void Paint(Bitmap& canvas) override;

 private:
  Bevel outer_ = Bevel::Raised;
  Bevel inner_ = Bevel::None;
  std::string caption_;
};

}  // namespace meldora
