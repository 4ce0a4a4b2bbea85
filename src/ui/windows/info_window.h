#pragma once
// The personal information window TFAcc2: the member's fourteen texts with their icons and
// limits, saved to the service ("$" and "~" become blanks), and the member's photo, chosen
// from a JPEG file of 200 x 250 pixels and uploaded with the member's password.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/form.h"
#include "ui/button.h"
#include "ui/windows/account_window.h"

namespace meldora {

class TFAcc2 : public Form {
 public:
  TFAcc2(WebClient& web, AccountSession& account, AccountMemory& memory, AccountEnv& env);

  void Prepare();
  // "Update info": the fourteen texts, cleaned, to the service; read back on success.
  void SaveInformation();
  // A click on the photo: a file chosen, checked and shown; true when it was taken.
  bool ChoosePhoto();
  bool ChoosePhotoFile(const std::filesystem::path& file);
  // "Refresh photo": the chosen picture to the service, then the member's photo read again.
  void UploadPhoto();

  Image Image0{this};
  std::array<std::unique_ptr<Image>, 14> Icons;
  std::array<std::unique_ptr<Edit>, 14> Edits;
  Label LabelVisible{this};
  Image Photo{this};
  TQovCardsButton ButtonSave{this}, ButtonUpload{this}, ButtonClose{this};

 private:
  void ShowPhoto();
  WebClient& web_;
  AccountSession& account_;
  AccountMemory& memory_;
  AccountEnv& env_;
  std::string chosenJpeg_;
};

void ShowInfoWindow(Form& owner, WebClient& web, AccountSession& account, AccountMemory& memory,
                    AccountEnv& env);

}  // namespace meldora
