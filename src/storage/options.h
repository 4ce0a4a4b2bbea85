#pragma once
// The user's settings: one plain struct, every field with its default. The numeric ranges are
// the named constants below, used by the options file reader (a value outside its range keeps
// the field at its default), the writer and the options window.
#include <string>

#include "storage/service_cipher.h"

namespace meldora {

// The four choices of the auxiliary-window design list, in item order.
enum class AuxDesignItem { GrayAristocratic = 0, GrayConcise = 1, GrayRedRibbons = 2, Purple = 3 };

inline constexpr const char* kDefaultFontLarge = "Comic Sans MS";
inline constexpr const char* kDefaultFontSmall = "Comic Sans MS";
inline constexpr const char* kDefaultFontSpecial1 = "FixedSys";
inline constexpr const char* kDefaultFontSpecial2 = "Courier New";

// The values a numeric option may take, both ends included.
struct OptionRange {
  int Min;
  int Max;
  constexpr bool Contains(int v) const { return v >= Min && v <= Max; }
};
inline constexpr OptionRange kLanguageRange{0, 9};  // index into the phrase table
inline constexpr OptionRange kFlightSpeedRange{1, 6};
inline constexpr OptionRange kWindowSizeRange{1, 5};  // the five window-size presets
inline constexpr OptionRange kTitleColourRange{1, 7};
inline constexpr OptionRange kAuxGreyRange{1, 3};
inline constexpr OptionRange kCardFacesRange{0, 47};
inline constexpr OptionRange kCardBacksRange{0, 12};
inline constexpr OptionRange kFontScaleRange{50, 150};  // percent
inline constexpr OptionRange kBackgroundRange{1, 10};
inline constexpr OptionRange kBackgroundColourRange{0, 6};
inline constexpr OptionRange kGifCaptureRange{1, 2};
inline constexpr OptionRange kGifDelayRange{10, 5000};  // milliseconds

struct Options {
  int Language = 0;  // kLanguageRange
  bool SoundOn = true;
  bool MusicOn = true;
  bool GifAnimation = true;
  bool FlyingCards = true;
  int ClubColumn = 1;  // 1 "Score", 2 "Rating"
  bool Multiplayer = false;
  bool RedCursor = true;
  int FlightSpeed = 4;  // kFlightSpeedRange
  int WindowSize = 1;   // kWindowSizeRange
  // The start has been counted as an installation / "I like this game!" has been sent. Both
  // true by default; false when there is no options file at all (LoadOptions).
  bool StatsReported = true;
  bool StatsSent = true;
  bool RadioListFromServer = true;
  int TitleColour = 1;  // kTitleColourRange
  bool NewButtons = false;
  // AuxDesign is two values: the purple flag and the grey variant 1..3.
  bool AuxPurple = false;
  int AuxGrey = 2;         // kAuxGreyRange
  int MainMenuDesign = 0;  // 0 "Customizable", 1 "Purple"
  int TableDesign = 0;     // 0 "Customizable", 1 "Purple"
  bool SaluteButtons = false;
  bool SaluteCards = false;

  int CardFaces = 0;  // kCardFacesRange
  int CardBacks = 0;  // kCardBacksRange
  bool BackFixed = false;
  int AceValue = 1;  // 1 or 11

  std::string FontLarge = kDefaultFontLarge;
  std::string FontSmall = kDefaultFontSmall;
  std::string FontSpecial1 = kDefaultFontSpecial1;
  std::string FontSpecial2 = kDefaultFontSpecial2;
  int ScaleLarge = 100;  // kFontScaleRange, like the other three
  int ScaleSmall = 100;
  int ScaleSpecial1 = 100;
  int ScaleSpecial2 = 100;

  std::string ServerIp = "127.0.0.1";
  std::string ServerPort = "25666";
  int Background = 2;        // kBackgroundRange
  int BackgroundColour = 0;  // kBackgroundColourRange
  std::string PlayerName;    // Windows-1251 bytes; the loader sets the "Mr.X" phrase

  std::string WorldRecordsService = DefaultWorldRecordsService();  // deciphered
  std::string WorldNick = "Incognito";                             // at most 12 characters
  std::string WorldCountry = "1-001";                              // continent-country
  std::string WorldCity = "Moscow";                                // at most 15 characters
  char WorldSex = 'M';                                             // 'M' or 'W'
  std::string WorldService = DefaultWorldService();                // deciphered

  bool GifSave = false;
  int GifCapture = 1;   // kGifCaptureRange: 1 main window, 2 whole screen
  int GifDelay = 1000;  // kGifDelayRange

  friend bool operator==(const Options&, const Options&) = default;
};

// Item of the design list for the current purple flag and grey variant, and back.
AuxDesignItem GetAuxDesign(const Options& o);
void SetAuxDesign(Options& o, AuxDesignItem item);

// Chooses a window-size preset; saving games as pictures works only in the small window.
void SetWindowSize(Options& o, int windowSize);

// At every start, after the club check, the four font names go back to their defaults;
// the scales read from the file stay.
void ResetFontNames(Options& o);

}  // namespace meldora
