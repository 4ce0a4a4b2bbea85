/*
 * Builds the account information window: fourteen edit fields with icons, filled from the member's
 * stored info, and a photo area with save and upload buttons. Typing is limited to characters
 * CP1251 can carry, and any change enables Save. Save converts, truncates and cleans the texts,
 * sends them, then reads them back into the session. Clicking the photo picks a file that must
 * decode as a member photo; it is kept in chosenJpeg_ and shown until UploadPhoto sends it and
 * replaces the cached own photo with the service's copy. Prepare lays out the controls by design
 * and draws the first photo.
 */
#include "ui/windows/info_window.h"

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/file_io.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "platform/theme.h"

namespace meldora {
namespace {

constexpr int kWidth = 620;

const HeaderLook kInfoHeader = [] {
  HeaderLook h;
  h.capWidth = 610;
  h.titleRow = kPhraseMyAccount;
  h.concise = "MyAccountR";
  h.conciseLanguage = true;
  h.conciseX = 17;
  h.ribbon = "GLenta590x116";
  h.ribbonX = 10;
  h.ribbonTitle = "GFormAcc1";
  h.ribbonTitleLanguage = true;
  h.ribbonTitleSize = Size{590, 100};
  h.purpleBackground = "GFormAcc1";
  return h;
}();

constexpr std::array<const char*, 14> kIcons = {
    "GAcName1",    "GAcName2",   "GAcAbout",      "GAcTelephone", "GAcEMail",
    "GAcWebSite",  "GAcSkype",   "GAcOK",         "GAcVK",        "GAcTelegram",
    "GAcFaceBook", "GAcTwitter", "GAcInstagramm", "GAcYouTube"};

constexpr std::array<int, 14> kHints = {
    kPhraseInfoName,      kPhraseInfoLastName, kPhraseInfoAbout,    kPhraseInfoPhone,
    kPhraseInfoEmail,     kPhraseInfoWebSite,  kPhraseInfoSkype,    kPhraseInfoOk,
    kPhraseInfoVk,        kPhraseInfoTelegram, kPhraseInfoFacebook, kPhraseInfoTwitter,
    kPhraseInfoInstagram, kPhraseInfoYouTube};

std::string Text(int row) {
  return std::string(Phrase(row));
}

}  // namespace

TFAcc2::TFAcc2(WebClient& web, AccountSession& account, AccountMemory& memory, AccountEnv& env)
    : Form(kWidth, 535, Text(kPhraseMyAccount)),
      web_(web),
      account_(account),
      memory_(memory),
      env_(env) {
  Name = "TFAcc2";
  const FontSpec editFont = DesignLabelFont(env_.base.options, 16);
  // The entries of fields point into the session's info, and index i matches kIcons, kHints and
  // kInfoLimits.
  const auto fields = InfoFields(account_.User.Info);
  for (int i = 0; i < 14; ++i) {
    Icons[i] = std::make_unique<Image>(this);
    if (const Bitmap* p = ProgramPicture(kIcons[i])) Icons[i]->SetPictureAutoSize(*p);
    Edits[i] = std::make_unique<Edit>(this);
    Edit& e = *Edits[i];
    e.Name = kIcons[i];
    e.MaxLength = kInfoLimits[i];
    e.Hint = Text(kHints[i]);
    e.SetFont(editFont);
    e.TabStop = true;
    // The tab order follows the field order from top to bottom.
    e.TabOrder = i;
    // Only what the service's code page can carry.
    e.OnKeyPress = [](std::string& ch) {
      // Single-byte control keys below 0x20, such as backspace, pass through untouched.
      if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) return;
      std::size_t pos = 0;
      const char32_t cp = NextCodePoint(ch, pos);
      // A key whose code point converts to '?' in CP1251 is dropped by clearing it. '?' itself is
      // exempt, because it legitimately converts to '?'.
      if (cp != U'?' && CodePointToCp1251(cp) == '?') ch.clear();
    };
    // Stored texts are CP1251 and are shown converted to UTF-8.
    e.SetText(Cp1251ToUtf8(*fields[i]));
    // The handler is attached after the initial SetText, so filling the field cannot enable Save.
    e.OnChange = [this] { ButtonSave.SetEnabled(true); };
  }
  LabelVisible.SetCaption(Text(kPhraseInfoVisible));
  SetLabelFont(LabelVisible, DesignLabelFont(env_.base.options, 16));
  LabelVisible.SetFontColor(theme::kMaroon);
  Photo.Cursor = CursorKind::Hand;
  Photo.OnClick = [this] { ChoosePhoto(); };
  ButtonSave.Name = "UpdateInfo";
  ButtonUpload.Name = "RefreshPhoto";
  ButtonClose.Name = "Close";
  ButtonSave.SetCaption(Text(kPhraseUpdateInfo));
  ButtonUpload.SetCaption(Text(kPhraseRefreshPhoto));
  ButtonClose.SetCaption(Text(kPhraseClose));
  ButtonSave.OnClick = [this] { SaveInformation(); };
  ButtonUpload.OnClick = [this] { UploadPhoto(); };
  ButtonClose.Cancel = true;
  ButtonClose.Result = ModalResult::Ok;
  // Save stays disabled until an edit changes, and Upload until a photo file has been taken.
  ButtonSave.SetEnabled(false);
  ButtonUpload.SetEnabled(false);
}

void TFAcc2::Prepare() {
  const DesignChoice d = ChooseDesign(kInfoHeader, env_.base);
  Image0.SetBounds(5, 0, 610, d.HeaderHeight());
  // In the purple design the fields start at 70; otherwise they start 6 pixels below the header.
  const int top = d.purple ? 70 : d.HeaderHeight() + 6;
  for (int i = 0; i < 14; ++i) {
    // Rows are 30 pixels apart, so the fourteen rows end at top + 420, which is where the
    // visibility label and the window's bottom are measured from.
    const int y = top + i * 30;
    Icons[i]->SetPosition(10, y + 2);
    Edits[i]->SetBounds(40, y, 330, 27);
  }
  Photo.SetBounds(392, top, 216, 266);
  const int bottom = top + 14 * 30;
  LabelVisible.SetPosition(10, bottom + 4);
  ButtonSave.SetBounds(392, top + 276, 216, 30);
  ButtonUpload.SetBounds(392, top + 312, 216, 30);
  ButtonClose.SetBounds(392, top + 384, 216, 30);
  SetClientSize(kWidth, bottom + 34);
  DesignParts parts{&Image0, nullptr, nullptr, {&ButtonSave, &ButtonUpload, &ButtonClose}, {}};
  parts.keepLabelFonts = true;
  DressWindow(*this, parts, kInfoHeader, d, env_.base);
  ShowPhoto();
}

void TFAcc2::ShowPhoto() {
  // A transparent canvas the size of the photo control. The frame goes first, then the photo or
  // placeholder at (8, 8) over it.
  Bitmap b(216, 266, Argb(0, 0, 0, 0));
  b.SetHasAlpha(true);
  if (const Bitmap* frame = ProgramPicture("GAcFrame")) BlitAlpha(b, 0, 0, *frame);
  std::optional<Bitmap> chosen;
  if (!chosenJpeg_.empty()) chosen = DecodeMemberPhoto(chosenJpeg_);
  // A chosen but not yet uploaded file takes precedence over the cached own photo. With neither, a
  // placeholder is used by sex: 'W' gets "GAcNoF", and anything else gets "GAcNoM".
  const std::optional<Bitmap>& photo = chosen ? chosen : memory_.OwnPhoto;
  if (photo)
    Blit(b, 8, 8, *photo);
  else if (const Bitmap* face = ProgramPicture(account_.User.Sex == 'W' ? "GAcNoF" : "GAcNoM"))
    BlitAlpha(b, 8, 8, *face);
  Photo.SetPicture(b);
}

void TFAcc2::SaveInformation() {
  TInfo14 info;
  // fields points into a fresh TInfo14, so every field is written from the edits.
  const auto fields = InfoFields(info);
  for (int i = 0; i < 14; ++i) {
    // Limits count characters; the service's replies split at "$" and "~".
    std::string text = Utf8ToCp1251(Edits[i]->Text());
    // The cut is made on the CP1251 text, where each character is one byte. With a limit of 30,
    // for example, the first 30 characters are kept even when the UTF-8 text was longer in bytes.
    if (text.size() > kInfoLimits[i]) text.resize(kInfoLimits[i]);
    *fields[i] = CleanInfoText(text);
  }
  // A failed save returns early: Save stays enabled for another try, and the session's info is
  // untouched.
  if (!web_.WebSaveInfo(account_.User.Nick, info)) return;
  ButtonSave.SetEnabled(false);
  TInfo14 read;
  // The session's info is replaced only when the read-back succeeds.
  if (web_.WebReadInfo(account_.User.Nick, read)) account_.User.Info = read;
}

bool TFAcc2::ChoosePhoto() {
  const auto file = env_.ChoosePhoto(this);
  // A cancelled file dialog takes nothing and leaves the current picture.
  if (!file) return false;
  return ChoosePhotoFile(*file);
}

bool TFAcc2::ChoosePhotoFile(const std::filesystem::path& file) {
  // The file is read with a limit of 4u << 20 = 4194304 bytes. A file that cannot be read or does
  // not decode as a member photo gets the format notice and changes nothing.
  const auto bytes = ReadWholeFile(file, 4u << 20);
  if (!bytes || !DecodeMemberPhoto(*bytes)) {
    env_.Notice(this, Text(kPhrasePhotoFormat));
    return false;
  }
  // The raw file bytes are kept, because they are what UploadPhoto sends.
  chosenJpeg_ = *bytes;
  ShowPhoto();
  ButtonUpload.SetEnabled(true);
  return true;
}

void TFAcc2::UploadPhoto() {
  // The bytes are checked again before sending. Any failure shows the single upload-failure notice
  // and keeps the chosen picture and the enabled Upload button.
  if (chosenJpeg_.empty() || !DecodeMemberPhoto(chosenJpeg_) ||
      !web_.WebUploadPhoto(account_.User.Nick, account_.User.Pw, chosenJpeg_)) {
    env_.Notice(this, Text(kPhrasePhotoUploadFailed));
    return;
  }
  // The cached photo is dropped first, so if the re-read fails the placeholder is shown rather
  // than the old photo.
  memory_.OwnPhoto.reset();
  if (auto jpeg = web_.WebGetPhoto(account_.User.Nick)) memory_.OwnPhoto = DecodeMemberPhoto(*jpeg);
  // Clearing the chosen bytes makes ShowPhoto display the service's copy.
  chosenJpeg_.clear();
  ShowPhoto();
  ButtonUpload.SetEnabled(false);
}

void ShowInfoWindow(Form& owner, WebClient& web, AccountSession& account, AccountMemory& memory,
                    AccountEnv& env) {
  TFAcc2 form(web, account, memory, env);
  form.Prepare();
  form.ShowModal(&owner);
}

}  // namespace meldora
