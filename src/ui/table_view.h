#pragma once
// The round screen: one image control per table element (the four hands, speech panels and
// turn pointers, the deck area, the table row, the round panel, the chat panel), each cleared
// from the table background and drawn with the card drawer; the two table buttons; the card
// flights. The view is the game core's GameEffects: it flies, redraws and plays the sounds in
// the order the core reports them, and hands the rest (messages to send, move timers, the
// steps of a deal, the end of a round) to the application through its hooks.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/effects.h"
#include "game/round_state.h"
#include "platform/clock.h"
#include "platform/controls/balloon_hint.h"
#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/event_loop.h"
#include "storage/options.h"
#include "ui/card_drawer.h"
#include "ui/card_flight.h"
#include "ui/card_images.h"
#include "ui/table_fonts.h"
#include "ui/table_layout.h"

namespace meldora {

class FlightLayer;

// The lines of the round panel's balloon hint (title "Current game").
std::vector<std::string> RoundPanelHintLines(const GameState& game);
// The text and style letter of a speech line ("" and 'n' for a cleared panel).
std::pair<std::string, char> SpeechText(const SpeechLine& line);
// How long one of the program's wave cues lasts, in milliseconds (0 for none).
std::int64_t CueLengthMs(std::string_view name);

// One line of the chat panel: its text (UTF-8, as shown) and the colour of its sender.
struct ChatLine {
  std::string Text;
  Pixel Colour = Rgb(0, 0, 0);
  bool operator==(const ChatLine&) const = default;
};

// The colour of a chat line by the sender's network seat: 1 maroon, 2 navy, 3 green, 4 olive.
Pixel ChatSeatColour(int netSeat);
// A chat line as the panel shows it: cut from its end, one character at a time and at most
// 12 times, while it is wider than maxWidth in the font, with "..." after a cut.
std::string ShortenChatLine(std::string_view utf8, const FontSpec& font, int maxWidth);

class TableView : public GameEffects {
 public:
  // Makes the table's buttons; the default makes plain platform buttons.
  using ButtonFactory = std::function<std::unique_ptr<Button>(Control& parent)>;

  // The elements are created as children of `parent` (the main window's client area) and
  // stay hidden until the first deal prepares the screen.
  TableView(Control& parent, GameState& game, Options& options, CardImages& images, Clock& clock,
            ButtonFactory makeButton = {});
  ~TableView() override;
  TableView(const TableView&) = delete;
  TableView& operator=(const TableView&) = delete;

  // ---- window size ----
  // Scale, card images (faces and backs of the chosen families), background and fonts for a
  // window-size preset. False when a library was missing (its notice has been shown).
  bool ApplyWindowSize(const WindowPreset& preset);
  // The table background for the current size; false when a library was missing.
  bool LoadBackground(bool purpleMenu);
  const Bitmap& BackgroundPicture() const { return background_; }
  const TableScale& Scale() const { return scale_; }

  // ---- layout and drawing ----
  void LayoutTable();
  const TableLayout& Layout() const { return layout_; }
  const HandPositions& Positions(int seat) const { return positions_[seat]; }
  void ClearElement(Image& element);
  void DrawHand(int seat, bool faceUp);
  void DrawStacks();
  void DrawTableRow();
  // style: 'b', 'g', 'r', 'y', 'o'; an empty text only clears the panel.
  void DrawSpeechPanel(int seat, std::string_view text, char style);
  void DrawRoundPanel();
  void DrawTurnPointer(int state);
  void HideTurnPointers();
  void UpdateButtons();
  // The whole round screen as the state holds it (after a window-size change, for example).
  void DrawAll();
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }

  // ---- flights ----
  // The top-left corner of a card at a place, in window client coordinates.
  Point SpotPosition(const CardSpot& spot) const;
  void FlyCard(int x0, int y0, int x1, int y1, TStr2 code, bool removeAtEnd);
  // The burst at a click point; nothing happens while the graphics library is missing.
  void ShowTouchEffect(Point at);
  // A repaint of the window: during a flight it shows the window as the flight began.
  void RepaintWindow();
  CardFlyer& Flyer() { return flyer_; }
  CardDrawer& Drawer() { return drawer_; }

  // ---- controls (for the application and the tests) ----
  Image& HandImage(int seat) { return *hands_[seat]; }
  Image& SpeechImage(int seat) { return *say_[seat]; }
  Image& PointerImage(int seat) { return *pointers_[seat]; }
  Image& DeckImage() { return *koloda_; }
  Image& TableImage() { return *stol_; }
  Image& RoundImage() { return *kon_; }
  Image& ChatImage() { return *memo_; }
  Edit& ChatEdit() { return *edit1_; }
  Button& ChatButton() { return *bitBtn1_; }
  Button& Button7() { return *button7_; }
  Button& Button8() { return *button8_; }
  const MainWindowFonts& Fonts() const { return fonts_; }

  // ---- the chat panel (network and tournament games) ----
  // Adds a line from a network seat (1..4) to the panel: the first empty line of the four,
  // or, when all are full, the lines move up and it becomes the fourth. Redraws the panel.
  void ShowChatLine(int netSeat, std::string_view utf8);
  // Empties the four lines (the first round of a game).
  void ClearChat();
  const std::array<ChatLine, 4>& ChatLines() const { return chatLines_; }
  // Redraws the panel: the frame, then the four lines.
  void DrawChatPanel();
  // The entry and its send button take input (disabled while a client waits for its first
  // deal and after a game broke).
  void EnableChat(bool on);
  // The entry's text is to be sent (Enter in the entry or the send button, a non-empty text;
  // the entry holds at most 15 characters); the entry is cleared after it. The handler sends
  // it and shows it under this machine's seat (ShowChatLine). Without a handler nothing
  // happens.
  std::function<void(const std::string& utf8)> OnChatSend;

  // ---- hooks for what the application does itself ----
  std::function<void(const MoveMessage&)> OnSendMove;
  std::function<void(int seat, int seconds)> OnMoveTimer;
  std::function<void(RoundStep)> OnStep;
  std::function<void(const RoundResult&)> OnRoundEnded;
  // Plays a cue (PlaySoundCue unless a test listens instead).
  std::function<void(std::string_view cue, bool soundOn)> PlaySound;
  // Speaks a card's name from the voice library (nothing while the library is missing).
  std::function<void(TStr2 card)> SayCard;
  // The table cell whose card is under a point of the table row (element coordinates), the
  // card drawn last winning; 0 for none.
  int TableCellAt(int x, int y) const;

  // ---- GameEffects ----
  void SendMove(const MoveMessage& message) override;
  void CardMoved(TStr2 shown, CardSpot from, CardSpot to) override;
  void Redraw(RedrawPart part, int seat, bool faceUp) override;
  void Speech(int seat, const SpeechLine& line) override;
  void SeatHint(int seat, std::int32_t balance) override;
  void Sound(std::string_view cue) override;
  void SelectionMark(int slot) override;
  void MoveTimer(int seat, int seconds) override;
  void Step(RoundStep step) override;
  void RoundEnded(const RoundResult& result) override;

 private:
  class WindowSurface;
  Bitmap& ElementCanvas(Image& element);
  void Refresh(Image& element);
  void ShowRoundHint();
  void PlayCue(const std::string& cue);
  void BuildChat(Control& parent);
  void SendChat();
  void ChatButtonKey(std::string& ch);

  Control& parent_;
  GameState& game_;
  Options& options_;
  CardImages& images_;
  Clock& clock_;
  CardDrawer drawer_;
  CardFlyer flyer_;
  WindowPreset preset_;
  TableScale scale_;
  TableLayout layout_;
  MainWindowFonts fonts_;
  Bitmap background_;
  // The touch effect's 30 frames, read from the graphics library at the first touch.
  std::optional<Bitmap> touchStrip_;
  std::array<HandPositions, 5> positions_{};
  bool visible_ = false;

  std::unique_ptr<Image> backgroundImage_;
  std::array<std::unique_ptr<Image>, 5> hands_, say_, pointers_;
  std::unique_ptr<Image> koloda_, stol_, kon_, memo_;
  std::unique_ptr<Button> button7_, button8_;
  std::unique_ptr<Edit> edit1_;
  std::unique_ptr<Button> bitBtn1_;
  std::array<ChatLine, 4> chatLines_{};
  std::string typedAtButton_;  // the digits typed while the send button has the focus
  std::unique_ptr<FlightLayer> layer_;
  std::unique_ptr<WindowSurface> surface_;
  BalloonHint roundHint_;
  // "Rummy!" is heard to its end: a cue that comes meanwhile waits on a timer, and nothing
  // else waits for it.
  std::int64_t cueHeldUntil_ = 0;
  std::string heldCue_;
  std::unique_ptr<Timer> cueTimer_;
};

}  // namespace meldora
