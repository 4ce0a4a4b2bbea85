// Parts shared by the account window's pages: its sizes, colours and small drawing helpers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "phrases/phrase_rows.h"
#include "platform/bitmap.h"
#include "platform/controls/edit.h"
#include "ui/windows/window_design.h"
#include "web/account_rules.h"

namespace meldora::account_parts {

inline constexpr int kWidth = 620;
inline constexpr int kPagesHeight = 470;
inline constexpr Pixel kNavy = Rgb(0, 0, 128);
inline constexpr Pixel kTextRed = Rgb(200, 0, 0);

inline const HeaderLook kAccountHeader = [] {
  HeaderLook h;
  h.capWidth = 610;
  h.titleRow = kPhraseClubCaption;
  h.concise = "MyAccount";
  h.conciseLanguage = true;
  h.ribbon = "GLenta590x116";
  h.ribbonX = 10;
  h.ribbonTitle = "GFormAcc1";
  h.ribbonTitleLanguage = true;
  h.purpleBackground = "GFormAcc1";
  return h;
}();

inline constexpr std::array<const char*, 14> kInfoIcons = {
    "GAcName1",    "GAcName2",   "GAcAbout",      "GAcTelephone", "GAcEMail",
    "GAcWebSite",  "GAcSkype",   "GAcOK",         "GAcVK",        "GAcTelegram",
    "GAcFaceBook", "GAcTwitter", "GAcInstagramm", "GAcYouTube"};

inline constexpr std::array<const char*, kContinents> kFlagStrips = {"ILEuro", "ILAsia", "ILNAme",
                                                                     "ILSAme", "ILOcea", "ILAfri"};

std::string Text(int row);
// A text of the member record as the window shows it: "#" is the service's empty value.
std::string Shown(const std::string& cp1251);
const char* LampName(FieldCheck c);
void DrawPicture(Bitmap& canvas, int x, int y, std::string_view name);
// DrawFlag: the flag of a country code from its continent's strip (20 x 15, flag n at 20 n).
void DrawFlag(Bitmap& canvas, int x, int y, std::string_view code);
// DrawSexFace: "FaceMan16" for "M", "FaceWoman16" otherwise.
void DrawSexFace(Bitmap& canvas, int x, int y, char sex);
void FilterField(Edit& edit, AccountField kind);

}  // namespace meldora::account_parts
