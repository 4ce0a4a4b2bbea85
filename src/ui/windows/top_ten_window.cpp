/*
 * Reads the ten top-score lines of a club file into rows and shows them in a modal window whose
 * board control paints them. The constructor builds the rows and title and wires the paint
 * handler. Prepare sizes the controls and always uses the cap design. PaintBoard draws at form
 * coordinates shifted into the board's own coordinates.
 */
#include "ui/windows/top_ten_window.h"

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/text.h"
#include "ui/windows/text_case.h"

namespace meldora {
namespace {

constexpr Pixel kRed = Rgb(255, 0, 0);
constexpr Pixel kNavy = Rgb(0, 0, 128);
constexpr int kWidth = 440;

// Removes only spaces at both ends; other blanks stay. An all-space string gives an empty result.
std::string Strip(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::vector<TopTenRow> TopTenRows(const ClubLines& club) {
  std::vector<TopTenRow> rows;
  for (int i = 0; i < 10; ++i) {
    // The lines at indices 5..14 hold places 1..10. The first 20 characters are the name and the
    // rest is the score.
    const std::string& line = club[5 + i];
    TopTenRow r;
    r.Place = std::to_string(i + 1) + ".";
    r.Name = Cp1251ToUtf8(Strip(std::string_view(line).substr(0, 20)));
    // A line of 20 characters or fewer has no score, so its score is empty.
    r.Score = line.size() > 20 ? Strip(std::string_view(line).substr(20)) : std::string();
    r.Colour = i < 3 ? kRed : kNavy;
    rows.push_back(std::move(r));
  }
  return rows;
}

TFormTopTen::TFormTopTen(const ClubLines& club, bool netClub, WindowEnv& env)
    : Form(kWidth, 540, std::string(Phrase(kPhraseTopTen))), env_(env), rows_(TopTenRows(club)) {
  Name = "TFormTopTen";
  title_ = std::string(Phrase(netClub ? kPhraseListNetGames : kPhraseListLocalGames));
  Board.SetTransparent(true);
  Board.OnPaint = [this](Bitmap& canvas) { PaintBoard(canvas); };
  Button1.Name = "Ok";
  Button1.SetCaption(std::string(Phrase(kPhraseOk)));
  Button1.Default = true;
  Button1.Cancel = true;
  Button1.Result = ModalResult::Ok;
}

void TFormTopTen::Prepare() {
  // The top ten keeps the cap design in every choice: its pictures are the program's own.
  HeaderLook header;
  header.capWidth = 430;
  header.titleRow = kPhraseTopTen;
  DesignChoice d;
  d.variant = 2;
  Image0.SetBounds(5, 0, 430, d.HeaderHeight());
  Board.SetBounds(0, 64, kWidth, 420);
  Button1.SetBounds(70, 492, 300, 30);
  DesignParts parts{&Image0, nullptr, nullptr, {&Button1}, {}};
  DressWindow(*this, parts, header, d, env_);
}

void TFormTopTen::PaintBoard(Bitmap& canvas) {
  const Options& o = env_.options;
  // Positions below are given in form coordinates. Subtracting the board top (64) makes the
  // title's form y of 76 draw at board y 12.
  const int dy = -Board.Top();
  const FontSpec titleFont = DesignLabelFont(o, 20);
  FontSpec bold = titleFont;
  bold.bold = true;
  TextWithShadow(title_, 0, kWidth, 'c', kNavy, canvas, 76 + dy, bold);
  DrawText(canvas, 30, 115 + dy, bold, Phrase(kPhraseTopTen), theme::kMaroon);
  const std::string_view score = Phrase(kPhraseScore);
  // The score header and every score end at x 405, which right-aligns the column.
  DrawText(canvas, 405 - TextWidth(bold, score), 115 + dy, bold, score, theme::kMaroon);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const TopTenRow& r = rows_[i];
    // Rows are 33 pixels apart from y 150. The tenth row (i = 9) falls at form y 447, which is
    // board y 383.
    const int y = kFirstRowY + kRowStep * static_cast<int>(i) + dy;
    DrawText(canvas, 30, y, bold, r.Place, r.Colour);
    DrawText(canvas, 75, y, titleFont, r.Name, r.Colour);
    DrawText(canvas, 405 - TextWidth(titleFont, r.Score), y, titleFont, r.Score, r.Colour);
  }
}

void ShowTopTenWindow(Form& owner, const ClubLines& club, bool netClub, WindowEnv& env) {
  TFormTopTen form(club, netClub, env);
  form.Prepare();
  // The only way out is the single button, so the modal result is not used.
  form.ShowModal(&owner);
}

}  // namespace meldora
