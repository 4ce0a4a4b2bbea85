#pragma once
// The start-up steps that need the web: the configuration document, the start report and the
// automatic login. Each runs its requests through a WebClient and never shows anything.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/options.h"
#include "web/web_client.h"
#include "web/web_records.h"

namespace meldora {

// Settled once at start-up by the configuration document.
struct ServiceSettings {
  bool WorldTopTenOn = true;  // false when the document says "WTGamesPause"
  bool ChatOn = true;         // false when the document says "CTGamesPause"
};

// The value of a key in the configuration document: it starts one separator character after
// the key and runs up to the next "#". Nothing when the key is missing or no "#" closes it.
std::optional<std::string> ConfigValue(std::string_view document, std::string_view key);

// An address as the document gives it: plain ("http://..." or "https://...") or in the
// options file's enciphered form. Nothing when it is neither.
std::optional<std::string> ConfigAddress(std::string_view value);

// What one reading of the document decides.
struct ServiceConfigResult {
  ServiceSettings Settings;
  std::optional<std::string> Records;  // replaces the records address
  std::optional<std::string> Stats;    // replaces the statistics address
};
// first: the document as fetched the first time (nothing: it could not be fetched);
// second: as fetched the second time, for the statistics address.
ServiceConfigResult ReadServiceConfig(const std::optional<std::string>& first,
                                      const std::optional<std::string>& second);

// LoadServiceConfig: fetches the document twice, as the steps above read it, and puts the
// addresses it gives into the options (lines 26 and 31). With a services base given for the
// run (`overridden`) the options keep their addresses: every address of the run lies under
// that base anyway, and nothing of it reaches the options file.
ServiceSettings LoadServiceConfig(WebClient& web, Options& options, bool overridden);

// ReportStart: counts the start with the statistics service ("stat1" 1) and, until one such
// report has succeeded, the installation ("stat2" 1); StatsReported records that success.
// The caller saves the options afterwards. Not called for the "idd" edition.
void ReportStart(WebClient& web, Options& options);

// The member's state in this program: 1 signed out, 2 logged in, 3 playing for the global
// rating.
struct AccountSession {
  int AccountState = 1;
  bool AccountFileSaved = false;  // the user file exists
  TQovUser User;
};

// AutoLogin: reads the user file and, when it is there, logs its member in (no message either
// way). Every blank, "#" and "$" of the unscrambled password becomes "-".
void AutoLogin(WebClient& web, const std::filesystem::path& userFile, AccountSession& account);

}  // namespace meldora
