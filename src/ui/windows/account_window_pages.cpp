// The account window's pages "My results", "Top 10", "Qovs", "About me" and "President".
#include <string>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/controls/dialogs.h"
#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/theme.h"
#include "storage/account_file.h"
#include "ui/windows/account_window.h"
#include "ui/windows/account_window_parts.h"
#include "ui/windows/info_window.h"

namespace meldora {

using namespace account_parts;

// ---- "My results", "Top 10" ----

void TFAcc1::RefreshResults() {
  // Only a signed-in member is read again. Otherwise the board just repaints from memory.
  if (account_.AccountState >= 2) ReadOwnData();
  BoardResults.Invalidate();
}

void TFAcc1::RefreshTopTen() {
  // A failed read leaves TopRead false, and every row then paints the no-connection text.
  memory_.TopRead = web_.WebReadTopRating(memory_.Top);
  BoardTop.Invalidate();
}

void TFAcc1::PaintResults(Bitmap& canvas) {
  const Options& o = env_.base.options;
  FontSpec font = DesignLabelFont(o, 20);
  FontSpec bold = font;
  bold.bold = true;
  TextWithShadow(Text(kPhraseYourGamesInformation), 0, BoardResults.Width(), 'c', kNavy, canvas, 14,
                 bold);
  const TQovGame& g = memory_.Game;
  // Values appear only when signed in with a nick. Row 0, the game title, is always drawn.
  const bool shown = !User().Nick.empty() && account_.AccountState >= 2;
  const std::string noConnect = Text(kPhraseNoConnect);
  // When the last statistics read failed, each value is replaced by the no-connection text and
  // drawn in red.
  auto value = [&](const std::string& v) { return memory_.GameRead ? v : noConnect; };
  const std::pair<int, std::string> rows[] = {
      {kPhraseResultsGame, std::string(ProductTitle())},
      {kPhraseResultsPlayer, value(Cp1251ToUtf8(User().Nick))},
      {kPhraseResultsRating, value(FormatRating(g.Rating))},
      {kPhraseResultsPlace, value(std::to_string(g.Place))},
      {kPhrasePlayedGames, value(std::to_string(g.Kon))},
      {kPhraseMyBestScore, value(std::to_string(g.Best))},
      {kPhrasePlayedCycles, value(std::to_string(g.Sessions))},
      {kPhraseCurrentDeal, value(std::to_string(g.KonL))},
      {kPhraseCurrentScoreShort, value(std::to_string(g.Score))},
  };
  for (int i = 0; i < 9; ++i) {
    // Rows are 34 px apart, from y 60 for row 0 to y 332 for row 8.
    const int y = 60 + i * 34;
    DrawText(canvas, 60, y, bold, Text(rows[i].first) + ":", theme::kMaroon);
    if (i == 0 || shown)
      DrawText(canvas, 330, y, font, rows[i].second,
               (i > 0 && !memory_.GameRead) ? kTextRed : kNavy);
  }
}

void TFAcc1::PaintTop(Bitmap& canvas) {
  const Options& o = env_.base.options;
  FontSpec font = DesignLabelFont(o, 17);
  FontSpec bold = font;
  bold.bold = true;
  TextWithShadow(Text(kPhraseTopRatedPlayers), 0, BoardTop.Width(), 'c', kNavy, canvas, 10,
                 DesignLabelFont(o, 20));
  // These are the left edges of the six columns: number, nick, flag, sex face, city and rating.
  const int x[] = {12, 50, 210, 245, 285, 470};
  const std::string heads[] = {"\u2116",         Text(kPhraseNick), "C",
                               Text(kPhraseSex), Text(kPhraseCity), Text(kPhraseResultsRating)};
  for (int k = 0; k < 6; ++k) DrawText(canvas, x[k], 46, bold, heads[k], theme::kMaroon);
  for (int i = 0; i < 10; ++i) {
    const int y = 76 + i * 30;
    const TQovTop10& r = memory_.Top[i];
    // Row 1, the leader, is drawn in red and the rest in navy.
    const Pixel colour = i == 0 ? kTextRed : kNavy;
    if (!memory_.TopRead) {
      DrawText(canvas, x[1], y, font, Text(kPhraseNoConnect), kTextRed);
      continue;
    }
    // Rows with an empty nick are skipped, so fewer than ten members leaves blank lines.
    if (r.Nick.empty()) continue;
    DrawText(canvas, x[0], y, bold, std::to_string(i + 1) + ".", colour);
    DrawText(canvas, x[1], y, font, Cp1251ToUtf8(r.Nick), colour);
    DrawFlag(canvas, x[2], y + 2, r.Country);
    DrawSexFace(canvas, x[3] + 4, y + 1, r.Sex);
    DrawText(canvas, x[4], y, font, Cp1251ToUtf8(r.City), colour);
    DrawText(canvas, x[5], y, font, FormatRating(r.Rating), colour);
  }
}

// ---- "Qovs" ----

void TFAcc1::UpdateQovsPage() {
  const bool in = account_.AccountState >= 2;
  const long long balance = in ? User().R04 : 0;
  // The spin maximum is the balance clamped to 0..999999999, so it fits an int. A negative balance
  // gives 0.
  SpinAmount.MaxValue = static_cast<int>(std::clamp<long long>(balance, 0, 999999999));
  ButtonAddQovs.SetEnabled(in);
  ButtonRefreshQovs.SetEnabled(in);
  // TransferAllowed decides from the state, balance, amount, target nick and own nick.
  ButtonTransfer.SetEnabled(TransferAllowed(account_.AccountState, balance, SpinAmount.Value(),
                                            EditTransferNick.Text(), Shown(User().Nick)));
  ButtonInfo.SetEnabled(in);
  BoardQovs.Invalidate();
}

void TFAcc1::RefreshBalance() {
  if (account_.AccountState < 2) return;
  // A failed balance read keeps the old R04.
  if (auto b = web_.WebReadBalance(User().Nick)) User().R04 = *b;
  UpdateQovsPage();
}

void TFAcc1::PaintQovs(Bitmap& canvas) {
  const long long balance = account_.AccountState >= 2 ? User().R04 : 0;
  FontSpec font{"Arial", BalanceFontHeight(balance), true};
  const std::string digits = std::to_string(balance);
  const int h = TextHeight(font, digits);
  TextWithShadow(digits, 0, BoardQovs.Width(), 'c', Rgb(0, 128, 0), canvas,
                 (BoardQovs.Height() - h) / 2, font);
  FontSpec small = DesignLabelFont(env_.base.options, 20);
  small.bold = true;
  DrawText(canvas, 12, 12, small, Text(kPhraseQovs), theme::kMaroon);
}

void TFAcc1::Transfer() {
  const long long a = SpinAmount.Value();
  const std::string n = EditTransferNick.Text();
  // These first checks use the cached balance, and an amount of 0 is refused.
  if (a > User().R04) {
    env_.Notice(this, Text(kPhraseNotEnoughQovs));
    return;
  }
  if (a == 0) {
    env_.Notice(this, Text(kPhraseEmptyTransfer));
    return;
  }
  const std::string question = Text(kPhraseConfirmTransfer) + " \"" + n + "\" " +
                               std::to_string(a) + " " + Text(kPhraseQovs) + "?";
  if (!env_.Ask(this, question)) return;
  // The balance is re-read after confirmation, because the cached value may be stale. If the read
  // fails, the transfer is refused.
  const auto balance = web_.WebReadBalance(User().Nick);
  if (balance) User().R04 = *balance;
  if (!balance || User().R04 < a) {
    env_.Notice(this, Text(balance ? kPhraseNotEnoughQovs : kPhraseNoConnectExclaimed));
    UpdateQovsPage();
    return;
  }
  // The recipient is credited first, and the sender is debited only if that succeeds. A failed
  // credit debits nothing and is reported as no such member.
  const bool first = web_.WebSaveBalance(Utf8ToCp1251(n), a);
  bool second = false;
  if (first) {
    second = web_.WebSaveBalance(User().Nick, -a);
    // The balance is re-read after the debit attempt, whether or not the debit succeeded.
    if (auto b = web_.WebReadBalance(User().Nick)) User().R04 = *b;
  }
  if (first && second)
    env_.Notice(this, Text(kPhraseTransferDone));
  else if (!first)
    env_.Notice(this, Text(kPhraseNoSuchMember));
  else
    env_.Notice(this, Text(kPhraseNoConnectExclaimed));
  UpdateQovsPage();
}

void TFAcc1::TopUp() {
  if (account_.AccountState < 2) return;
  // The clipboard gets the nick, '#' and the refill phrase. The hint shown next explains it as a
  // payment comment.
  env_.Copy(Cp1251ToUtf8(User().Nick) + "#" + Text(kPhraseRefill));
  env_.Notice(this, Text(kPhrasePaymentCommentHint), Text(kPhrasePaymentCreditTime));
  // The browser opens the top-up address with 100 appended.
  env_.Open(web_.Addresses().TopUp() + "100");
}

// ---- "About me", "President" ----

void TFAcc1::PaintPhoto(Bitmap& canvas, int x, int y, const std::optional<Bitmap>& photo,
                        char sex) {
  DrawPicture(canvas, x, y, "GAcFrame");
  // A photo is drawn 8 px inside the frame. Without one, 'W' gets the female placeholder and any
  // other sex the male one.
  if (photo)
    Blit(canvas, x + 8, y + 8, *photo);
  else
    DrawPicture(canvas, x + 8, y + 8, sex == 'W' ? "GAcNoF" : "GAcNoM");
}

void TFAcc1::DrawLine(Bitmap& canvas, int x, int y, std::string_view icon,
                      const std::string& text) {
  DrawPicture(canvas, x, y, icon);
  // The icon is always drawn, and the text goes 32 px to its right. Empty text leaves just the
  // icon.
  if (!text.empty())
    DrawText(canvas, x + 32, y + 2, DesignLabelFont(env_.base.options, 17), text, kNavy);
}

void TFAcc1::PaintAbout(Bitmap& canvas) {
  PaintPhoto(canvas, 10, 10, memory_.OwnPhoto, User().Sex);
  const bool in = account_.AccountState >= 2;
  // InfoFields is indexed 0..13 alongside kInfoIcons. While signed out, the lines show icons only.
  const auto fields = InfoFields(User().Info);
  for (int i = 0; i < 14; ++i)
    DrawLine(canvas, 240, 8 + i * 28, kInfoIcons[i], in ? Cp1251ToUtf8(*fields[i]) : "");
}

Rect TFAcc1::PresidentLineRect(int field) const {
  // Lines are 30 px apart and 28 px high. Field 2 sits at y 40 and field 13 at y 370, leaving a 2
  // px gap under each line.
  return Rect{240, 40 + (field - 2) * 30, 360, 28};
}

int TFAcc1::PresidentFieldAt(int x, int y) const {
  for (int f = 2; f < 14; ++f) {
    const Rect r = PresidentLineRect(f);
    // The edges are half-open, so a click in a gap or outside every line returns -1.
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return f;
  }
  return -1;
}

void TFAcc1::PaintPresident(Bitmap& canvas) {
  const Options& o = env_.base.options;
  FontSpec bold = DesignLabelFont(o, 20);
  bold.bold = true;
  TextWithShadow(Text(kPhrasePresidentOfOrder) + " \"" + std::string(ProductTitle()) + "\"", 0,
                 BoardPresident.Width(), 'c', kNavy, canvas, 6, bold);
  // The photo, sex, nick and city come from top-ten row 1. The name lines and fields come from the
  // separately read President info.
  const TQovTop10& row = memory_.Top[0];
  PaintPhoto(canvas, 10, 40, memory_.PresidentPhoto, row.Sex);
  const FontSpec font = DesignLabelFont(o, 17);
  const std::string under[] = {Cp1251ToUtf8(memory_.President.Name1),
                               Cp1251ToUtf8(memory_.President.Name2), Cp1251ToUtf8(row.Nick),
                               Cp1251ToUtf8(row.City)};
  for (int i = 0; i < 4; ++i) DrawText(canvas, 14, 312 + i * 24, font, under[i], kNavy);
  const auto fields = InfoFields(memory_.President);
  for (int f = 2; f < 14; ++f) {
    const Rect r = PresidentLineRect(f);
    DrawLine(canvas, r.x, r.y, kInfoIcons[f], Cp1251ToUtf8(*fields[f]));
  }
}

void TFAcc1::PresidentLineClick(int field) {
  // Fields outside 2..13 and empty lines are ignored.
  if (field < 2 || field >= 14) return;
  const std::string text = Cp1251ToUtf8(*InfoFields(memory_.President)[field]);
  if (text.empty()) return;
  // The lines are another member's text: only an http(s) address is handed to the browser.
  if (PresidentLineAction(field, text) == LineAction::Open) {
    env_.Open(text);
    return;
  }
  // Anything that is not an http(s) address is copied to the clipboard instead.
  env_.Copy(text);
  env_.Notice(this, Text(kPhraseCopiedToClipboard));
}

void TFAcc1::EditInformation() {
  if (account_.AccountState < 2) return;
  ShowInfoWindow(*this, web_, account_, memory_, env_);
  // Afterwards the president is read again and both boards repainted, so edits made in the info
  // window show at once.
  ReadPresident();
  BoardAbout.Invalidate();
  BoardPresident.Invalidate();
}

}  // namespace meldora
