// The chat panel of the table: four coloured lines in a frame, the entry under it and its
// send button, which also takes the hidden face-up code.
#include <algorithm>

#include "game/turns.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/utf8.h"
#include "ui/program_pictures.h"
#include "ui/table_view.h"

namespace meldora {

namespace {

// Used both for the entry's MaxLength and for the cut in SendChat, so no sent text is longer than
// 15 characters.
constexpr std::size_t kChatEntryLength = 15;
// Bounds the shortening loop: after 12 cuts the text is returned even if it is still wider than
// maxWidth.
constexpr int kChatCutsAtMost = 12;

}  // namespace

Pixel ChatSeatColour(int netSeat) {
  switch (netSeat) {
    case 1:
      return Rgb(128, 0, 0);
    case 2:
      return Rgb(0, 0, 128);
    case 3:
      return Rgb(0, 128, 0);
    case 4:
      return Rgb(128, 128, 0);
    default:
      // Seats outside 1..4, such as 0, draw in black.
      return Rgb(0, 0, 0);
  }
}

std::string ShortenChatLine(std::string_view utf8Text, const FontSpec& font, int maxWidth) {
  std::string text(utf8Text);
  bool cut = false;
  // Each pass drops one whole UTF-8 character and measures again. It stops once the text fits, is
  // empty, or has been cut 12 times; for example, a line that fits after 3 cuts loses its last 3
  // characters.
  for (int i = 0; i < kChatCutsAtMost && !text.empty() && TextWidth(font, text) > maxWidth; ++i) {
    text = utf8::Prefix(text, utf8::Length(text) - 1);
    cut = true;
  }
  // The "..." is added after the last measurement, so a cut line can end up somewhat wider than
  // maxWidth.
  if (cut) text += "...";
  return text;
}

void TableView::BuildChat(Control& parent) {
  edit1_ = std::make_unique<Edit>(&parent);
  edit1_->Name = "Edit1";
  edit1_->MaxLength = kChatEntryLength;
  edit1_->TabStop = true;
  edit1_->SetVisible(false);
  edit1_->OnKeyPress = [this](std::string& ch) {
    // Enter is emptied so the entry doesn't also handle it, then the text is sent.
    if (ch == "\r") {
      ch.clear();
      SendChat();
    }
  };
  bitBtn1_ = std::make_unique<Button>(&parent);
  bitBtn1_->Name = "BitBtn1";
  bitBtn1_->SetCaption(">>");
  bitBtn1_->Hint = std::string(Phrase(kPhraseSend));
  bitBtn1_->TabStop = true;
  bitBtn1_->SetVisible(false);
  bitBtn1_->OnClick = [this] { SendChat(); };
  bitBtn1_->OnKeyPress = [this](std::string& ch) { ChatButtonKey(ch); };
  // Leaving the button drops the digits typed so far, so a code must be typed in one stay on the
  // button.
  bitBtn1_->OnExit = [this] { typedAtButton_.clear(); };
}

void TableView::SendChat() {
  // Cut again in case the text was set past MaxLength by code rather than typed.
  const std::string text = utf8::Prefix(edit1_->Text(), kChatEntryLength);
  // An empty text, a missing handler or a disabled entry returns early and leaves the entry's text
  // in place.
  if (text.empty() || !OnChatSend || !edit1_->EffectivelyEnabled()) return;
  // The entry is cleared before the handler runs, so the handler works only from its argument.
  edit1_->SetText("");
  OnChatSend(text);
}

// Digits typed while the send button has the focus: the hidden code turns the opponents'
// cards face up (or down again).
void TableView::ChatButtonKey(std::string& ch) {
  // Any key other than one ASCII digit resets the sequence and passes on unchanged.
  if (ch.size() != 1 || ch[0] < '0' || ch[0] > '9') {
    typedAtButton_.clear();
    return;
  }
  typedAtButton_ += ch;
  // Keeps only the most recent digits, as many as the code has, so a wrong first digit doesn't
  // spoil a later correct run.
  if (typedAtButton_.size() > kHiddenSwitchCode.size())
    typedAtButton_.erase(0, typedAtButton_.size() - kHiddenSwitchCode.size());
  // A recognised code clears the buffer so the next code starts afresh.
  if (TypeHiddenCode(game_, *this, typedAtButton_)) typedAtButton_.clear();
  // A digit is swallowed so the button itself never acts on it.
  ch.clear();
}

void TableView::ShowChatLine(int netSeat, std::string_view utf8Text) {
  ChatLine line{std::string(utf8Text), ChatSeatColour(netSeat)};
  auto empty = std::find_if(chatLines_.begin(), chatLines_.end(),
                            [](const ChatLine& l) { return l.Text.empty(); });
  // Lines fill top to bottom while any is empty. A line added with an empty text stays an empty
  // slot, and the next line fills it.
  if (empty != chatLines_.end()) {
    *empty = std::move(line);
  } else {
    // With all four full, the oldest line is dropped, the others move up one, and the new line
    // becomes the fourth.
    std::move(chatLines_.begin() + 1, chatLines_.end(), chatLines_.begin());
    chatLines_.back() = std::move(line);
  }
  DrawChatPanel();
}

void TableView::ClearChat() {
  // All four lines go back to empty text in black.
  chatLines_ = {};
  DrawChatPanel();
}

void TableView::DrawChatPanel() {
  Image& image = *memo_;
  // Nothing is drawn while the element has no size, for example before the first layout.
  if (image.Width() <= 0 || image.Height() <= 0) return;
  Bitmap& c = ElementCanvas(image);
  // The table background under the element is copied first, so old text is gone before the frame
  // and lines are drawn.
  Blit(c, 0, 0, background_, image.Bounds());
  // Small pictures use the small frame at its own size (0, 0); otherwise the large frame is fitted
  // to the element.
  if (scale_.SmallPictures())
    BlitAlpha(c, 0, 0, FittedProgramPicture("RamkaERSm", 0, 0));
  else
    BlitAlpha(c, 0, 0, FittedProgramPicture("RamkaERBg", image.Width(), image.Height()));
  const FontSpec font{options_.FontSmall, scale_.ScaleLen(14), false};
  const int maxWidth = scale_.ScaleLen(85);
  for (int i = 0; i < 4; ++i) {
    const ChatLine& line = chatLines_[i];
    if (line.Text.empty()) continue;
    // Lines start at x 20 and at y 17, 31, 45 and 59 before scaling, one 14 px step each, and are
    // shortened to 85 scaled pixels.
    DrawText(c, scale_.ScaleLen(20), scale_.ScaleLen(14 * (i + 1) + 3), font,
             ShortenChatLine(line.Text, font, maxWidth), line.Colour);
  }
  Refresh(image);
}

void TableView::EnableChat(bool on) {
  // The entry and its button are always switched together; a disabled entry also makes SendChat do
  // nothing.
  edit1_->SetEnabled(on);
  bitBtn1_->SetEnabled(on);
}

}  // namespace meldora
