#pragma once
// The messages of the local network game, as Windows-1251 bytes: their exact layouts, the
// mapping between network seats and each machine's local seats, and the reader that cuts a
// stream of reads into whole messages. Pure: no sockets, no SDL.
//
//   hello     "qov" GameId(2) "25" "connect1" name(4)                                   19
//   welcome   "connect2+" seat(1) names of network seats 1..4 (4 each)                   26
//   joined    "connect3+" / "connect4+" names of network seats 1..4                       25
//   deal      "b" 52 cards(2) 52 values(2 digits) 52 points(2 digits) ace "01"/"11"      315
//   begin     "hbegin ### ######### ######### #####" seat(1)                              37
//   take      "htake" source(1) "#### ######### ######### #####" seat(1)                  37
//   discard   "hputskucha" card(2) "######## ######### #####" seat(1)                     37
//   lay       "hputsstol" count(2) kind(1) cell(2) 11 cards(2, "##" unused) seat(1)       37
//   chat      "s" seat(1) text                                                     2 + text
//   abort     "abort"                                                                      5
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/effects.h"
#include "game/round_state.h"

namespace meldora {

inline constexpr std::size_t kHelloLength = 19;
inline constexpr std::size_t kWelcomeLength = 26;
inline constexpr std::size_t kJoinedLength = 25;
inline constexpr std::size_t kDealLength = 315;
inline constexpr std::size_t kMoveLength = 37;
inline constexpr std::size_t kAbortLength = 5;
// An honest chat line holds at most 15 characters of text.
inline constexpr std::size_t kChatTextMax = 15;
inline constexpr std::size_t kNameLength = 4;
inline constexpr std::string_view kComputerName = "PC  ";

// ---- seats ----

// The local seat (1..4) where a machine of role `netRole` (1 server, 2..4 client) shows
// network seat `networkSeat` (1..4); 0 when either is out of range. Every machine shows
// itself at local seat 4; going round from seat 4 through 1, 2, 3 the network seats follow
// the cycle 1, 3, 2, 4.
int LocalSeatOf(int netRole, int networkSeat);
// The inverse: the network seat shown at `localSeat` on a machine of role `netRole`.
int NetworkSeatOf(int netRole, int localSeat);

// ---- building ----

// A name field: the first four bytes of a 1251 name, padded with blanks.
std::string NameField(std::string_view name1251);
std::string HelloMessage(std::string_view name1251, int gameId = 62);
// names: of network seats 1..4 (index 0..3), each made a name field.
std::string WelcomeMessage(int networkSeat, const std::array<std::string, 4>& names);
// which: 3 (third player joined) or 4 (fourth player joined).
std::string JoinedMessage(int which, const std::array<std::string, 4>& names);
// The round's deck (Deck, DeckValue, DeckPoints) and the ace rule (1 or 11).
std::string DealMessage(const RoundState& round, int aceValue);
// A take, discard, lay or begin (not a deal) with the sender's network seat.
std::string MoveText(const MoveMessage& move, int senderSeat);
std::string ChatMessage(int senderSeat, std::string_view text1251);
inline constexpr std::string_view kAbortMessage = "abort";

// Text typed by the player made wire-ready: UTF-8 to 1251 (characters the code page lacks
// become "?"), cut to `maxChars` characters.
std::string ChatText1251(std::string_view utf8, std::size_t maxChars = kChatTextMax);

// ---- reading ----

enum class NetKind : std::uint8_t {
  Hello,
  Welcome,
  Joined3,
  Joined4,
  Deal,
  Begin,
  Take,
  Discard,
  Lay,
  Chat,
  Abort,
  Garbage,  // bytes that begin no known message (the rest of their read)
};

struct NetMessage {
  NetKind Kind = NetKind::Garbage;
  std::string Bytes;
};

// The length of the message kind that `bytes` begins with, judged from as many of its first
// bytes as needed; 0 when they begin no fixed-length message (or a chat line), and npos when
// more bytes are needed to tell.
std::size_t FixedMessageLength(std::string_view bytes);
NetKind KindOf(std::string_view wholeMessage);

// Cuts reads into whole messages. Bytes of a fixed-length message that has not yet arrived
// whole wait for the next read. A chat line has no length on the wire: it ends at the first
// position (at most 2 + 15 characters in) from which the rest of its read parses as whole
// messages, else it takes the rest of its read. Bytes that begin no message become one
// Garbage message with the rest of the read.
class NetReader {
 public:
  std::vector<NetMessage> Feed(std::string_view read);
  std::size_t Pending() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  std::string pending_;
};

// Decoded fields.
struct HelloFields {
  bool Ok = false;   // "qov", our game number, "25", "connect1"
  std::string Name;  // the four name bytes
};
HelloFields ReadHello(std::string_view msg, int gameId = 62);

struct RosterFields {
  int Seat = 2;                      // welcome: the client's network seat (2 unless "3" or "4")
  std::array<std::string, 4> Names;  // network seats 1..4
};
// Welcome (26) or joined (25) message.
RosterFields ReadRoster(std::string_view msg);

struct DealFields {
  Table1<TStr2, 52> Deck{kEmptyCard};
  Table1<std::uint8_t, 52> Value{kNoValue};
  Table1<std::uint8_t, 52> Points{kNoValue};
  int AceValue = 1;
};
// Checks the deal: every card field one of the 52 cards, each exactly once, every value and
// points field two digits matching its card and the ace rule "01" or "11". Empty on any fault;
// `why` says which.
std::optional<DealFields> ReadDeal(std::string_view msg, std::string* why = nullptr);

// A take, discard, lay or begin: its fields as the game core's move, plus the seat digit.
struct MoveFields {
  MoveMessage Move;
  int SenderSeat = 0;  // character 37 as a digit, 0 if it is none
};
// Checks the layout of the fields (source 1 or 2; a card; count 01..11, kind 1..3, cell
// 01..30, `count` cards then "##"). Empty on any fault.
std::optional<MoveFields> ReadMove(std::string_view msg, std::string* why = nullptr);

// A chat line: the sender's seat digit (0 when it is no digit) and its text, cut to 15.
struct ChatFields {
  int SenderSeat = 0;
  std::string Text;  // 1251
};
ChatFields ReadChat(std::string_view msg);

// The start dialog's checks.
bool ValidPortText(std::string_view text);
bool ValidServerAddress(std::string_view text);

}  // namespace meldora
