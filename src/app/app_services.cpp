/*
 * Builds the default AppServices, the callbacks through which the rest of the program shows
 * messages, asks questions, opens help, reads the clock, plays sounds and reaches the web. Dialogs
 * are parented to the owner form only while it is shown. The HTTP client shows a busy indicator
 * during a request through begin, tick and end hooks.
 */
#include "app/app_services.h"

#include <chrono>
#include <ctime>
#include <vector>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/busy_wait.h"
#include "platform/controls/dialogs.h"
#include "platform/desktop.h"
#include "platform/sound.h"
#include "web/curl_http_client.h"

namespace meldora {

bool OpenFileWithDesktop(const std::filesystem::path& file) {
  // The result tells only whether the launcher started, not whether the file opened.
  return LaunchDetached({"xdg-open", file.string()});
}

LocalTime CurrentLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  // localtime_r fills our own tm, not a shared static one.
  localtime_r(&t, &tm);
  // Milliseconds within the current second, 0..999.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

AppServices DefaultServices(Form& owner) {
  AppServices s;
  Form* o = &owner;
  // The owner is held by pointer, so it must outlive the services; a hidden owner gives dialogs no
  // parent.
  auto shown = [o]() -> Form* { return o->IsShown() ? o : nullptr; };
  s.ShowError = [shown](const std::string& text) { MessageBox(shown(), text, MessageKind::Error); };
  s.ShowMessage = [shown](const std::string& text) {
    MessageBox(shown(), text, MessageKind::Information);
  };
  s.AskYesNo = [shown](const std::string& text) {
    return MessageBox(shown(), text, MessageKind::Confirmation, MessageButtons::YesNo) ==
           ModalResult::Yes;
  };
  s.ShowNotice = [shown](const std::string& line1, const std::string& line2,
                         const std::string& link) {
    std::string text = line1;
    // Empty second line and link add no blank lines.
    if (!line2.empty()) text += "\n" + line2;
    if (!link.empty()) text += "\n" + link;
    MessageBox(shown(), text, MessageKind::Information, MessageButtons::Ok,
               std::string(Phrase(kPhraseAttention)));
  };
  s.ShowAbout = [shown](const std::string& caption, const std::string& text) {
    MessageBox(shown(), text, MessageKind::Information, MessageButtons::Ok, caption);
  };
  s.OpenHelp = [](const std::filesystem::path& file) { return OpenFileWithDesktop(file); };
  s.Now = [] { return CurrentLocalTime(); };
  s.PlaySound = [](std::string_view cue, bool wait, bool soundOn) {
    PlaySoundCue(cue, wait, soundOn);
  };
  s.Http = MakeWebHttpClient();
  return s;
}

std::shared_ptr<HttpClient> MakeWebHttpClient() {
  // A shared holder lets all three hooks reach one BusyWait: Begin creates it, Tick forwards the
  // elapsed time only while it exists, End destroys it.
  auto wait = std::make_shared<std::unique_ptr<BusyWait>>();
  HttpWaitHooks hooks;
  hooks.Begin = [wait] { *wait = std::make_unique<BusyWait>(); };
  hooks.Tick = [wait](std::int64_t elapsedMs) {
    if (*wait) (*wait)->Tick(elapsedMs);
  };
  hooks.End = [wait] { wait->reset(); };
  return std::make_shared<CurlHttpClient>(std::move(hooks));
}

}  // namespace meldora
