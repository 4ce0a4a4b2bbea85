/*
 * Reads and writes the options file, a 35-line text file in which header lines alternate with
 * value lines. FormatOptions writes every line from an Options value; ParseOptions starts from
 * defaults and lets a Reader overwrite fields in file order, stopping at the first line that
 * breaks the expected shape, so every later field keeps its default. A number outside its range is
 * skipped without stopping. LoadOptions and SaveOptions add file access with one retry each, and
 * LoadOptions sets the first-run statistics flags.
 */
#include "storage/options_file.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "storage/file_bytes.h"
#include "storage/service_cipher.h"

namespace meldora {
namespace {

// Decimal conversion: leading blanks, an optional sign and digits, nothing else.
std::optional<int> ToInt(std::string_view s) {
  while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
  // A '+' is stripped here because from_chars rejects it; a '-' is left to from_chars. E.g. "  42"
  // gives 42, while "4 2" and "" give nothing.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

bool InRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

// The highest allowed country number of each continent 1..6.
constexpr std::array<int, 6> kCountriesPerContinent = {48, 51, 35, 14, 23, 54};

bool ValidCountry(std::string_view s) {
  if (s.size() != 5 || s[1] != '-') return false;
  // E.g. "3-035": continent 3, country 35, the largest allowed for it; "3-036" and "7-001" fail.
  int continent = s[0] - '0';
  if (continent < 1 || continent > 6) return false;
  for (char c : s.substr(2))
    if (c < '0' || c > '9') return false;
  int n = ToInt(s.substr(2)).value_or(-1);
  return InRange(n, 0, kCountriesPerContinent[continent - 1]);
}

// The built-in service addresses once ended with "/"; a file written then gets today's default.
std::string CurrentDefault(const std::string& address, const std::string& defaultAddress) {
  // Only the exact default plus "/" is replaced; any other address, ending in "/" or not, is kept.
  return address == defaultAddress + "/" ? defaultAddress : address;
}

// Reads the 35 lines into o; returns early where reading stops.
class Reader {
 public:
  Reader(const std::vector<std::string>& lines, Options& o, const OptionsErrorReport& report)
      : lines_(lines), o_(o), report_(report) {}

  void Run() {
    if (!General()) return;
    if (!Number(4, L(4), [&](int v) {
          if (kCardFacesRange.Contains(v)) o_.CardFaces = v;
        }))
      return;
    if (L(6).size() <= 2) return;
    if (!Number(6, L(6).substr(0, 2), [&](int v) {
          if (kCardBacksRange.Contains(v)) o_.CardBacks = v;
        }))
      return;
    o_.BackFixed = L(6)[2] == '1';
    // '2' means an ace is worth 11; anything else, including an empty line, means 1.
    o_.AceValue = (!L(8).empty() && L(8)[0] == '2') ? 11 : 1;
    Chain();
  }

 private:
  const std::string& L(int n) const { return lines_[n - 1]; }

  template <class Set>
  bool Number(int line, std::string_view text, Set set) {
    // A value that is not a number is reported with its line number and ends the reading; a number
    // out of range only leaves its field alone and returns true.
    auto v = ToInt(text);
    if (!v) {
      if (report_) report_({line, std::string(text)});
      return false;
    }
    set(*v);
    return true;
  }

  bool General() {
    const std::string& g = L(2);
    // Columns past the end of the line give -1, which matches no character below and falls outside
    // every range after subtracting '0'.
    auto at = [&](int n) -> int { return n <= static_cast<int>(g.size()) ? g[n - 1] : -1; };
    auto has = [&](int n) { return n <= static_cast<int>(g.size()); };
    // Only '1'..'9' is read; '0', the writer's value for language 0, leaves the default 0, so both
    // agree.
    if (at(1) >= '1' && at(1) <= '9') o_.Language = at(1) - '0';
    // Sound and music share column 2: '1' both on, '2' sound only, '3' music only, '0' both off,
    // as GeneralLine writes them.
    switch (at(2)) {
      case '0':
        o_.SoundOn = false;
        o_.MusicOn = false;
        break;
      case '1':
        o_.SoundOn = true;
        o_.MusicOn = true;
        break;
      case '2':
        o_.SoundOn = true;
        o_.MusicOn = false;
        break;
      case '3':
        o_.SoundOn = false;
        o_.MusicOn = true;
        break;
      default:
        break;
    }
    if (at(3) == '0') o_.GifAnimation = false;
    if (at(4) == '0') o_.FlyingCards = false;
    if (at(5) == '2') o_.ClubColumn = 2;
    if (at(6) == '1') o_.Multiplayer = true;
    if (at(7) == '0') o_.RedCursor = false;
    if (kFlightSpeedRange.Contains(at(8) - '0')) o_.FlightSpeed = at(8) - '0';
    if (kWindowSizeRange.Contains(at(9) - '0')) o_.WindowSize = at(9) - '0';
    // Columns 10..12 are read only when present: a short line keeps the defaults, but any other
    // character there sets the flag false.
    if (has(10)) o_.StatsReported = at(10) == 'R';
    if (has(11)) o_.StatsSent = at(11) == 'L';
    if (has(12)) o_.RadioListFromServer = at(12) == '0';
    if (has(13) && !Number(2, g.substr(12, 1), [&](int v) {
          if (kTitleColourRange.Contains(v)) o_.TitleColour = v;
        }))
      return false;
    if (has(14)) o_.NewButtons = at(14) == '1';
    if (has(15)) o_.AuxPurple = at(15) == '1';
    if (kAuxGreyRange.Contains(at(16) - '0')) o_.AuxGrey = at(16) - '0';
    if (at(17) == '0' || at(17) == '1') o_.MainMenuDesign = at(17) - '0';
    if (at(18) == '0' || at(18) == '1') o_.TableDesign = at(18) - '0';
    if (at(19) == '0' || at(19) == '1') o_.SaluteButtons = at(19) == '1';
    if (at(20) == '0' || at(20) == '1') o_.SaluteCards = at(20) == '1';
    return true;
  }

  // Lines 10..35: each step only when the one before succeeded.
  void Chain() {
    std::string* fonts[] = {&o_.FontLarge, &o_.FontSmall, &o_.FontSpecial1, &o_.FontSpecial2};
    for (int i = 0; i < 4; ++i) {
      // A font name of one character or less ends the chain; names are not checked otherwise.
      if (L(10 + i).size() <= 1) return;
      *fonts[i] = L(10 + i);
    }
    int* scales[] = {&o_.ScaleLarge, &o_.ScaleSmall, &o_.ScaleSpecial1, &o_.ScaleSpecial2};
    for (int i = 0; i < 4; ++i) {
      if (L(14 + i).empty()) return;
      if (!Number(14 + i, L(14 + i), [&](int v) {
            if (kFontScaleRange.Contains(v)) *scales[i] = v;
          }))
        return;
    }
    if (L(18).empty() || L(19).empty()) return;
    o_.ServerIp = L(19);
    if (L(20).empty()) return;
    o_.ServerPort = L(20);
    if (L(21).empty() || L(22).empty()) return;
    const std::string& bg = L(22);
    if (!Number(22, bg.substr(0, 2), [&](int v) {
          if (kBackgroundRange.Contains(v)) o_.Background = v;
        }))
      return;
    // A background line of only two characters passes an empty string, which Number reports and
    // stops at. E.g. "020": background 2, colour 0.
    if (!Number(22, bg.size() > 2 ? bg.substr(2, 1) : std::string(), [&](int v) {
          if (kBackgroundColourRange.Contains(v)) o_.BackgroundColour = v;
        }))
      return;
    if (L(23).empty() || L(24).empty()) return;
    o_.PlayerName = L(24);

    // From here on an empty line stops reading; the nick and city are cut to 12 and 15 characters.
    if (L(26).empty()) return;
    // An address that cannot be deciphered keeps the default without stopping the chain.
    if (auto a = DecipherServiceAddress(L(26)))
      o_.WorldRecordsService = CurrentDefault(*a, DefaultWorldRecordsService());
    if (L(27).empty()) return;
    o_.WorldNick = L(27).substr(0, 12);
    if (L(28).empty()) return;
    // An invalid country keeps the default and reading continues.
    if (ValidCountry(L(28))) o_.WorldCountry = L(28);
    if (L(29).empty()) return;
    o_.WorldCity = L(29).substr(0, 15);
    if (L(30).empty()) return;
    o_.WorldSex = (L(30)[0] == 'W') ? 'W' : 'M';
    if (L(31).empty()) return;
    if (auto a = DecipherServiceAddress(L(31)))
      o_.WorldService = CurrentDefault(*a, DefaultWorldService());

    o_.GifSave = L(33) == "\xE8";
    if (!Number(34, L(34), [&](int v) {
          if (kGifCaptureRange.Contains(v)) o_.GifCapture = v;
        }))
      return;
    // The last line: its failure has nothing left to stop.
    Number(35, L(35), [&](int v) {
      if (kGifDelayRange.Contains(v)) o_.GifDelay = v;
    });
  }

  // References to the caller's lines, options and report; ParseOptions builds the Reader and runs
  // it at once, while all three are alive.
  const std::vector<std::string>& lines_;
  Options& o_;
  const OptionsErrorReport& report_;
};

// A value line must not break the file's line structure.
std::string OneLine(std::string_view s) {
  // Without this, a value holding a line break would shift every following line, and the reader
  // would take each later value from the wrong line.
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

std::string TwoDigits(int v) {
  // Zero-padded for 0..9 so the fixed 2-column fields read back, e.g. 7 gives "07".
  return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v);
}

char Flag(bool b) {
  return b ? '1' : '0';
}

std::string GeneralLine(const Options& o) {
  // Starts as 20 '#', so a field whose value is out of range is written as '#', which the reader
  // ignores, keeping the default on the next load.
  std::string g(20, '#');
  if (kLanguageRange.Contains(o.Language)) g[0] = static_cast<char>('0' + o.Language);
  g[1] = o.SoundOn ? (o.MusicOn ? '1' : '2') : (o.MusicOn ? '3' : '0');
  g[2] = Flag(o.GifAnimation);
  g[3] = Flag(o.FlyingCards);
  if (o.ClubColumn == 1 || o.ClubColumn == 2) g[4] = static_cast<char>('0' + o.ClubColumn);
  g[5] = Flag(o.Multiplayer);
  g[6] = Flag(o.RedCursor);
  if (kFlightSpeedRange.Contains(o.FlightSpeed)) g[7] = static_cast<char>('0' + o.FlightSpeed);
  if (kWindowSizeRange.Contains(o.WindowSize)) g[8] = static_cast<char>('0' + o.WindowSize);
  if (o.StatsReported) g[9] = 'R';
  if (o.StatsSent) g[10] = 'L';
  g[11] = o.RadioListFromServer ? '0' : '1';
  // An out-of-range title colour is written as '1' and not '#', because the reader reports a
  // non-digit here and stops.
  g[12] = kTitleColourRange.Contains(o.TitleColour) ? static_cast<char>('0' + o.TitleColour) : '1';
  g[13] = Flag(o.NewButtons);
  g[14] = Flag(o.AuxPurple);
  g[15] = kAuxGreyRange.Contains(o.AuxGrey) ? static_cast<char>('0' + o.AuxGrey) : '1';
  g[16] = Flag(o.MainMenuDesign == 1);
  g[17] = Flag(o.TableDesign == 1);
  g[18] = Flag(o.SaluteButtons);
  g[19] = Flag(o.SaluteCards);
  return g;
}

}  // namespace

Options DefaultOptions(std::string_view defaultPlayerName) {
  Options o;
  o.PlayerName = std::string(defaultPlayerName);
  return o;
}

Options ParseOptions(std::string_view bytes, std::string_view defaultPlayerName,
                     const OptionsErrorReport& report) {
  Options o = DefaultOptions(defaultPlayerName);
  std::vector<std::string> lines = SplitLines(bytes);
  // A file with fewer lines than kOptionsLineCount is ignored whole and gives the defaults; extra
  // lines are cut off.
  if (static_cast<int>(lines.size()) < kOptionsLineCount) return o;
  lines.resize(kOptionsLineCount);
  Reader(lines, o, report).Run();
  return o;
}

Options LoadOptions(const std::filesystem::path& path, std::string_view defaultPlayerName,
                    const OptionsErrorReport& report) {
  std::error_code ec;
  // Only a definite "does not exist" counts as a new installation; an error while checking goes on
  // to reading.
  if (!std::filesystem::exists(path, ec) && !ec) {
    // No options file at all: a new installation, not yet counted by the statistics service
    // and not yet asked for a like.
    Options o = DefaultOptions(defaultPlayerName);
    o.StatsReported = false;
    o.StatsSent = false;
    return o;
  }
  auto bytes = ReadWholeFile(path);
  // One retry for a read that fails once; a second failure gives the defaults with both statistics
  // flags true.
  if (!bytes) bytes = ReadWholeFile(path);
  if (!bytes) return DefaultOptions(defaultPlayerName);
  return ParseOptions(*bytes, defaultPlayerName, report);
}

std::string FormatOptions(const Options& o) {
  std::vector<std::string> l;
  l.reserve(kOptionsLineCount);
  l.push_back("<# General>");
  l.push_back(GeneralLine(o));
  l.push_back("<# Cards>");
  l.push_back(std::to_string(o.CardFaces));
  l.push_back("<# Decks>");
  l.push_back(TwoDigits(o.CardBacks) + Flag(o.BackFixed));
  l.push_back("<# Individual>");
  // The Ace line carries five '#' after the digit; only the first character is read back.
  l.push_back(std::string(1, o.AceValue == 11 ? '2' : '1') + "#####");
  l.push_back("<# Fonts>");
  for (const auto* f : {&o.FontLarge, &o.FontSmall, &o.FontSpecial1, &o.FontSpecial2})
    l.push_back(OneLine(*f));
  for (int s : {o.ScaleLarge, o.ScaleSmall, o.ScaleSpecial1, o.ScaleSpecial2})
    l.push_back(std::to_string(s));
  l.push_back("<# IP & Port>");
  l.push_back(OneLine(o.ServerIp));
  l.push_back(OneLine(o.ServerPort));
  l.push_back("<# Background>");
  // E.g. background 2, colour 0 gives "020", read back as two columns and then one.
  l.push_back(TwoDigits(o.Background) + std::to_string(o.BackgroundColour));
  l.push_back("<# Name Of Player>");
  l.push_back(OneLine(o.PlayerName));
  l.push_back("<# World Top Ten>");
  l.push_back(EncipherServiceAddress(o.WorldRecordsService));
  l.push_back(OneLine(o.WorldNick));
  l.push_back(OneLine(o.WorldCountry));
  l.push_back(OneLine(o.WorldCity));
  l.push_back(std::string(1, o.WorldSex == 'W' ? 'W' : 'M'));
  l.push_back(EncipherServiceAddress(o.WorldService));
  l.push_back("<# Save Games as GIF>");
  // The flag line holds one of two single bytes; the reader accepts only the first as on.
  l.push_back(o.GifSave ? "\xE8" : "\xEB");
  l.push_back(std::to_string(o.GifCapture));
  l.push_back(std::to_string(o.GifDelay));
  return JoinLinesCrLf(l);
}

SaveOptionsStatus SaveOptions(const std::filesystem::path& path, const Options& o,
                              bool clubCheckPassed, const WriteProbe& probe) {
  // Refused without writing when the club check failed; otherwise a failed atomic write is tried
  // once more.
  if (!clubCheckPassed) return SaveOptionsStatus::Refused;
  const std::string bytes = FormatOptions(o);
  for (int attempt = 0; attempt < 2; ++attempt)
    if (WriteFileAtomically(path, bytes, probe) == WriteStatus::Ok) return SaveOptionsStatus::Saved;
  return SaveOptionsStatus::Failed;
}

}  // namespace meldora
