#pragma once
// The top ten window TFormTopTen: the ten best cycle scores of the club file of the current
// mode, places 1..3 in red, the others in navy.
#include <string>
#include <vector>

#include "platform/controls/image.h"
#include "platform/form.h"
#include "storage/club_file.h"
#include "ui/button.h"
#include "ui/windows/window_design.h"

namespace meldora {

struct TopTenRow {
  std::string Place;  // "1." .. "10."
  std::string Name;   // UTF-8, without trailing blanks
  std::string Score;  // without leading blanks
  Pixel Colour = 0;
};
// Lines 6..15 of the club file as the window shows them.
std::vector<TopTenRow> TopTenRows(const ClubLines& club);

class TFormTopTen : public Form {
 public:
  static constexpr int kFirstRowY = 150;
  static constexpr int kRowStep = 33;

  TFormTopTen(const ClubLines& club, bool netClub, WindowEnv& env);
  void Prepare();
  const std::vector<TopTenRow>& Rows() const { return rows_; }
  const std::string& Title() const { return title_; }

  Image Image0{this};
  Control Board{this};  // the title, the column headers and the ten rows
  TQovCardsButton Button1{this};

 private:
  void PaintBoard(Bitmap& canvas);
  WindowEnv& env_;
  std::vector<TopTenRow> rows_;
  std::string title_;
};

void ShowTopTenWindow(Form& owner, const ClubLines& club, bool netClub, WindowEnv& env);

}  // namespace meldora
