/*
 * Builds and parses the fixed byte layouts of the network game's messages, and maps network seats
 * to the seats each machine shows. The builders pad every field to its width, so all messages of
 * one kind have the same length. FixedMessageLength tells that length from a message's first
 * bytes. NetReader::Feed uses it to cut a stream of reads into whole messages, keeping an
 * unfinished tail in pending_ for the next read. The Read functions then check and decode one
 * whole message each. Chat lines carry no length, so Feed ends a chat line where the remaining
 * bytes parse as whole messages.
 */
#include "net/net_protocol.h"

#include <algorithm>

#include "platform/text.h"

namespace meldora {

namespace {

// kLocal[role][networkSeat]: role 1 server, 2..4 clients.
constexpr int kLocal[5][5] = {
    {0, 0, 0, 0, 0}, {0, 4, 2, 1, 3}, {0, 2, 4, 3, 1}, {0, 3, 1, 4, 2}, {0, 1, 3, 2, 4},
};

// Each fill pads its message to 36 bytes before the seat digit: "hbegin" plus 30, "htake" and a
// source digit plus 30, and "hputskucha" and a two-byte card plus 24. The seat digit makes 37.
constexpr std::string_view kBeginFill = "hbegin ### ######### ######### #####";
constexpr std::string_view kTakeFill = "#### ######### ######### #####";
constexpr std::string_view kDiscardFill = "######## ######### #####";

// Clamped to 0..99 and zero-padded: 7 gives "07", 130 gives "99" and -3 gives "00".
std::string TwoDigits(int n) {
  n = std::clamp(n, 0, 99);
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// A seat outside 1..9 is sent as '0', which ReadMove and ReadChat read back as seat 0.
char SeatDigit(int seat) {
  return seat >= 1 && seat <= 9 ? static_cast<char>('0' + seat) : '0';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Two decimal digits at msg[pos], or -1.
int ReadTwo(std::string_view msg, std::size_t pos) {
  // The bounds are checked before any byte is read, so a position too near the end gives -1; "07"
  // gives 7.
  if (pos + 2 > msg.size() || !IsDigit(msg[pos]) || !IsDigit(msg[pos + 1])) return -1;
  return (msg[pos] - '0') * 10 + (msg[pos + 1] - '0');
}

// why may be null, and then the reason is dropped.
void Fail(std::string* why, std::string_view text) {
  if (why) *why = std::string(text);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr clamps to the string's length, so a string shorter than the prefix simply compares
  // unequal.
  return s.substr(0, prefix.size()) == prefix;
}

// Whether `head` (shorter than `word`) could still become `word`, or begins with it.
bool PrefixAgrees(std::string_view head, std::string_view word) {
  // For example, "con" agrees with "connect2+" because a longer read may still complete it, and
  // "connect2+X" agrees because its first nine bytes match; "cx" does not agree.
  const std::size_t n = std::min(head.size(), word.size());
  return head.substr(0, n) == word.substr(0, n);
}

// Whether the whole of `rest` is a sequence of whole messages (no chat lines).
bool WholeMessages(std::string_view rest) {
  // An empty rest counts as whole. A chat line (0) or a message that is still cut short (npos, or
  // longer than rest) makes the result false.
  while (!rest.empty()) {
    const std::size_t n = FixedMessageLength(rest);
    if (n == 0 || n == std::string_view::npos || n > rest.size()) return false;
    rest.remove_prefix(n);
  }
  return true;
}

}  // namespace

int LocalSeatOf(int netRole, int networkSeat) {
  // Role 1 shows network seats 1, 2, 3 and 4 at local seats 4, 2, 1 and 3. Every row puts that
  // role's own network seat at local seat 4.
  if (netRole < 1 || netRole > 4 || networkSeat < 1 || networkSeat > 4) return 0;
  return kLocal[netRole][networkSeat];
}

int NetworkSeatOf(int netRole, int localSeat) {
  // Searches the role's row. A localSeat of 0 never matches, because an out-of-range role also
  // yields 0. For example, role 2 and local seat 4 give network seat 2.
  for (int n = 1; n <= 4; ++n) {
    if (LocalSeatOf(netRole, n) == localSeat && localSeat != 0) return n;
  }
  return 0;
}

std::string NameField(std::string_view name1251) {
  // Cut to four bytes and padded with blanks, so "Al" becomes "Al  ".
  std::string field(name1251.substr(0, kNameLength));
  field.resize(kNameLength, ' ');
  return field;
}

std::string HelloMessage(std::string_view name1251, int gameId) {
  // 3 + 2 + 2 + 8 + 4 = 19 bytes, and the game id passes through TwoDigits.
  return "qov" + TwoDigits(gameId) + "25" + "connect1" + NameField(name1251);
}

// The header, one seat digit and four names of four bytes each make 9 + 1 + 16 = 26 bytes.
std::string WelcomeMessage(int networkSeat, const std::array<std::string, 4>& names) {
  std::string m = "connect2+";
  m += SeatDigit(networkSeat);
  for (const auto& n : names) m += NameField(n);
  return m;
}

std::string JoinedMessage(int which, const std::array<std::string, 4>& names) {
  // Any `which` other than 4 gives "connect3+"; the header and four names make 9 + 16 = 25 bytes.
  std::string m = which == 4 ? "connect4+" : "connect3+";
  for (const auto& n : names) m += NameField(n);
  return m;
}

// Cards sit at 1..104, values at 105..208, points at 209..312 and the ace digits at 313..314,
// which makes 315 bytes and gives the offsets ReadDeal reads. Any aceValue other than 1 is sent as
// "11".
std::string DealMessage(const RoundState& round, int aceValue) {
  std::string m = "b";
  m.reserve(kDealLength);
  for (int i = 1; i <= 52; ++i) m += round.Deck[i].Bytes();
  for (int i = 1; i <= 52; ++i) m += TwoDigits(round.DeckValue[i]);
  for (int i = 1; i <= 52; ++i) m += TwoDigits(round.DeckPoints[i]);
  m += aceValue == 1 ? "01" : "11";
  return m;
}

std::string MoveText(const MoveMessage& move, int senderSeat) {
  std::string m;
  switch (move.Kind) {
    case MoveKind::Begin:
      m = std::string(kBeginFill);
      break;
    case MoveKind::Take:
      m = "htake";
      // The source, and below the kind, travel as one digit each through Number.
      m += static_cast<char>('0' + Number(move.Source));
      m += kTakeFill;
      break;
    case MoveKind::Discard:
      m = "hputskucha" + move.Card.Bytes() + std::string(kDiscardFill);
      break;
    case MoveKind::Lay:
      // A lay is count(2), kind(1) and cell(2), then the card fields; with eleven two-byte cards
      // that is 9 + 5 + 22 = 36 bytes before the seat digit.
      m = "hputsstol" + TwoDigits(move.Count);
      m += static_cast<char>('0' + Number(move.SelKind));
      m += TwoDigits(move.Cell);
      for (const TStr2& c : move.Cards) m += c.Bytes();
      break;
    case MoveKind::Deal:
      // A deal gets an empty string here with no seat digit; DealMessage builds deals.
      return {};
  }
  m += SeatDigit(senderSeat);
  return m;
}

std::string ChatMessage(int senderSeat, std::string_view text1251) {
  // No length limit is applied here. The session passes text already cut by ChatText1251 or
  // ReadChat.
  std::string m = "s";
  m += SeatDigit(senderSeat);
  m += text1251;
  return m;
}

std::string ChatText1251(std::string_view utf8, std::size_t maxChars) {
  std::string bytes = Utf8ToCp1251(utf8);
  // The cut is by bytes; 1251 uses one byte per character, so this is also a count of characters.
  if (bytes.size() > maxChars) bytes.resize(maxChars);
  return bytes;
}

std::size_t FixedMessageLength(std::string_view b) {
  constexpr auto kMore = std::string_view::npos;
  // An empty buffer cannot be judged yet, so more bytes are asked for.
  if (b.empty()) return kMore;
  switch (b[0]) {
    case 'q':
      // Only the first three bytes decide: "q" or "qo" gives npos, "qov" and more gives 19, and
      // "qa" gives 0. ReadHello checks the rest of the hello.
      return PrefixAgrees(b.substr(0, 3), "qov") ? (b.size() < 3 ? kMore : kHelloLength) : 0;
    case 'c':
      // Below nine bytes the answer is npos while the bytes could still grow into one of the three
      // connect headers, and 0 otherwise.
      if (b.size() < 9)
        return PrefixAgrees(b, "connect2+") || PrefixAgrees(b, "connect3+") ||
                       PrefixAgrees(b, "connect4+")
                   ? kMore
                   : 0;
      if (StartsWith(b, "connect2+")) return kWelcomeLength;
      if (StartsWith(b, "connect3+") || StartsWith(b, "connect4+")) return kJoinedLength;
      return 0;
    case 'b':
      // Deals and all 'h' messages are sized by their first byte alone; ReadDeal and ReadMove
      // check what they hold.
      return kDealLength;
    case 'h':
      return kMoveLength;
    case 'a':
      if (b.size() < kAbortLength) return PrefixAgrees(b, kAbortMessage) ? kMore : 0;
      return StartsWith(b, kAbortMessage) ? kAbortLength : 0;
    // Chat ('s') also lands here, because its length is not fixed.
    default:
      return 0;
  }
}

NetKind KindOf(std::string_view m) {
  // Meant for whole messages: 'q', 'b' and 's' are decided by the first byte, and the 'h' kinds by
  // their leading word.
  if (m.empty()) return NetKind::Garbage;
  switch (m[0]) {
    case 'q':
      return NetKind::Hello;
    case 'c':
      if (StartsWith(m, "connect2+")) return NetKind::Welcome;
      if (StartsWith(m, "connect3+")) return NetKind::Joined3;
      if (StartsWith(m, "connect4+")) return NetKind::Joined4;
      return NetKind::Garbage;
    case 'b':
      return NetKind::Deal;
    case 'h':
      if (StartsWith(m, "hbegin")) return NetKind::Begin;
      if (StartsWith(m, "htake")) return NetKind::Take;
      if (StartsWith(m, "hputskucha")) return NetKind::Discard;
      if (StartsWith(m, "hputsstol")) return NetKind::Lay;
      return NetKind::Garbage;
    case 's':
      return NetKind::Chat;
    case 'a':
      return StartsWith(m, kAbortMessage) ? NetKind::Abort : NetKind::Garbage;
    default:
      return NetKind::Garbage;
  }
}

std::vector<NetMessage> NetReader::Feed(std::string_view read) {
  std::vector<NetMessage> out;
  // pending_ holds what an earlier read left unfinished. rest views pending_ and stays valid,
  // because pending_ is not changed until the loop ends.
  pending_.append(read.data(), read.size());
  std::string_view rest = pending_;
  std::size_t used = 0;
  while (!rest.empty()) {
    if (rest[0] == 's') {
      // A chat line: its length is not on the wire, only its read bounds it.
      std::size_t end = rest.size();
      // The chat line is tried at lengths from 3 up to 17 bytes (2 + kChatTextMax), bounded by
      // rest, and ends at the first length after which the rest parses as whole messages. For
      // example, "s1hiabort" fails at 3 on "iabort" and succeeds at 4 on "abort", so the chat line
      // is "s1hi". When no length works, the chat line keeps the whole rest.
      for (std::size_t n = 3; n <= std::min<std::size_t>(2 + kChatTextMax, rest.size()); ++n) {
        if (WholeMessages(rest.substr(n))) {
          end = n;
          break;
        }
      }
      out.push_back({NetKind::Chat, std::string(rest.substr(0, end))});
      rest.remove_prefix(end);
      used += end;
      continue;
    }
    const std::size_t n = FixedMessageLength(rest);
    // An incomplete message is not counted in used, so it stays in pending_ for the next Feed.
    if (n == std::string_view::npos || (n != 0 && n > rest.size())) break;  // wait for more
    // Bytes that begin no known message: the whole rest becomes one Garbage message and leaves
    // pending_.
    if (n == 0) {
      out.push_back({NetKind::Garbage, std::string(rest)});
      used += rest.size();
      rest = {};
      break;
    }
    NetMessage m{KindOf(rest.substr(0, n)), std::string(rest.substr(0, n))};
    out.push_back(std::move(m));
    rest.remove_prefix(n);
    used += n;
  }
  // Only the consumed bytes are erased, so an unfinished tail stays at the front of pending_.
  pending_.erase(0, used);
  return out;
}

HelloFields ReadHello(std::string_view msg, int gameId) {
  HelloFields h;
  if (msg.size() != kHelloLength) return h;
  // The offsets are "qov" at 0..2, the game id at 3..4, "25" at 5..6 and "connect1" at 7..14. The
  // name at 15..18 is read even when Ok is false.
  h.Ok = StartsWith(msg, "qov") && ReadTwo(msg, 3) == gameId && msg.substr(5, 2) == "25" &&
         msg.substr(7, 8) == "connect1";
  h.Name = std::string(msg.substr(15, 4));
  return h;
}

RosterFields ReadRoster(std::string_view msg) {
  RosterFields r;
  // Joined names start right after the nine-byte header. A welcome has its seat digit at 9, so its
  // names start at 10.
  std::size_t at = 9;
  if (StartsWith(msg, "connect2+")) {
    if (msg.size() > 9 && (msg[9] == '3' || msg[9] == '4')) r.Seat = msg[9] - '0';
    at = 10;
  }
  for (int i = 0; i < 4; ++i) {
    // A missing name field becomes four blanks, so Names always holds four fields.
    r.Names[i] = at + 4 * i < msg.size() ? NameField(msg.substr(at + 4 * i, 4)) : NameField("");
  }
  return r;
}

std::optional<DealFields> ReadDeal(std::string_view msg, std::string* why) {
  if (msg.size() != kDealLength || msg[0] != 'b') {
    Fail(why, "a deal is 315 characters beginning with b");
    return std::nullopt;
  }
  DealFields d;
  // The ace digits sit at 313..314; a non-digit gives -1 and is refused like any other wrong
  // value.
  const int ace = ReadTwo(msg, 313);
  if (ace != 1 && ace != 11) {
    Fail(why, "the ace rule is neither 01 nor 11");
    return std::nullopt;
  }
  d.AceValue = ace;
  bool seen[53] = {};
  for (int i = 1; i <= 52; ++i) {
    const TStr2 card = TStr2::FromBytes(msg.substr(1 + 2 * (i - 1), 2));
    if (!IsCard(card)) {
      Fail(why, "deck cell " + std::to_string(i) + " holds no card");
      return std::nullopt;
    }
    int number = 0;
    // The card's number 1..52 indexes seen, so a second copy of the same card is refused.
    for (int k = 1; k <= 52; ++k) {
      if (CardOfNumber(k) == card) number = k;
    }
    if (seen[number]) {
      Fail(why, "a card stands twice in the deck");
      return std::nullopt;
    }
    seen[number] = true;
    // The value and points of cell i sit at 105 + 2(i−1) and 209 + 2(i−1), so cell 1 uses 105 and
    // 209 and cell 52 uses 207 and 311. Both must equal what the rank gives, with points under
    // this deal's ace rule.
    const int value = ReadTwo(msg, 105 + 2 * (i - 1));
    const int points = ReadTwo(msg, 209 + 2 * (i - 1));
    if (value != CardValue(card.Rank) || points != CardPoints(card.Rank, ace)) {
      Fail(why, "deck cell " + std::to_string(i) + " has a wrong value or points");
      return std::nullopt;
    }
    d.Deck[i] = card;
    d.Value[i] = static_cast<std::uint8_t>(value);
    d.Points[i] = static_cast<std::uint8_t>(points);
  }
  return d;
}

std::optional<MoveFields> ReadMove(std::string_view msg, std::string* why) {
  if (msg.size() != kMoveLength) {
    Fail(why, "a move is 37 characters");
    return std::nullopt;
  }
  MoveFields f;
  // Every move kind has its seat digit in its last byte, index 36.
  f.SenderSeat = IsDigit(msg[36]) ? msg[36] - '0' : 0;
  MoveMessage& m = f.Move;
  switch (KindOf(msg)) {
    case NetKind::Begin:
      m.Kind = MoveKind::Begin;
      return f;
    case NetKind::Take:
      m.Kind = MoveKind::Take;
      // The source digit follows "htake" at index 5.
      if (msg[5] != '1' && msg[5] != '2') {
        Fail(why, "a take's source is neither 1 nor 2");
        return std::nullopt;
      }
      m.Source = TakeSourceFromNumber(msg[5] - '0');
      return f;
    case NetKind::Discard:
      m.Kind = MoveKind::Discard;
      // The card follows "hputskucha" at bytes 10..11.
      m.Card = TStr2::FromBytes(msg.substr(10, 2));
      if (!IsCard(m.Card)) {
        Fail(why, "a discard names no card");
        return std::nullopt;
      }
      return f;
    case NetKind::Lay: {
      m.Kind = MoveKind::Lay;
      // In a lay the count sits at 9..10, the kind at 11, the cell at 12..13 and the card fields
      // from 14.
      m.Count = ReadTwo(msg, 9);
      const char kind = msg[11];
      m.Cell = ReadTwo(msg, 12);
      // A count of 1 or 3..11 passes; 2, 0 and a non-digit (-1) are refused.
      if (m.Count != 1 && (m.Count < 3 || m.Count > 11)) {
        Fail(why, "a lay's count is out of range");
        return std::nullopt;
      }
      if (kind < '1' || kind > '3') {
        Fail(why, "a lay's kind is out of range");
        return std::nullopt;
      }
      m.SelKind = static_cast<SelectionKind>(kind - '0');
      if (m.Cell < 1 || m.Cell > kRuleCells) {
        Fail(why, "a lay's cell is outside the row");
        return std::nullopt;
      }
      // There are eleven card fields at 14 + 2k, covering bytes 14..35. The first Count of them
      // must be cards and the rest must be empty.
      for (int k = 0; k < 11; ++k) {
        m.Cards[k] = TStr2::FromBytes(msg.substr(14 + 2 * k, 2));
        const bool wanted = k < m.Count;
        if (wanted ? !IsCard(m.Cards[k]) : !m.Cards[k].Empty()) {
          Fail(why, "a lay's card fields do not match its count");
          return std::nullopt;
        }
      }
      return f;
    }
    default:
      Fail(why, "not a move");
      return std::nullopt;
  }
}

ChatFields ReadChat(std::string_view msg) {
  ChatFields c;
  // The text starts at index 2 and is cut to kChatTextMax bytes; a line of two bytes or less has
  // no text.
  if (msg.size() >= 2 && IsDigit(msg[1])) c.SenderSeat = msg[1] - '0';
  if (msg.size() > 2) c.Text = std::string(msg.substr(2, kChatTextMax));
  return c;
}

bool ValidPortText(std::string_view text) {
  // At most five digits are allowed, so the int cannot overflow before the 1..65535 test; "0" and
  // "65536" fail.
  if (text.empty() || text.size() > 5) return false;
  int port = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535;
}

bool ValidServerAddress(std::string_view text) {
  // The text needs exactly three dots, none at the end, and four parts of one to three characters
  // each. Parts of lengths 3, 3, 1 and 2 pass, while an empty part or a four-character part fails.
  if (std::count(text.begin(), text.end(), '.') != 3 || text.empty() || text.back() == '.')
    return false;
  std::size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
    const std::size_t len = end - start;
    if (len < 1 || len > 3) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace meldora
