/*
 * Reads the services configuration document fetched at start-up, turning its switches into
 * ServiceSettings and its addresses into Options, and runs the start report and the automatic
 * login. ReadServiceConfig does all the parsing without the web, through ConfigValue and
 * ConfigAddress, so LoadServiceConfig only fetches and stores.
 */
#include "web/web_startup.h"

#include "storage/account_file.h"
#include "storage/service_cipher.h"
#include "web/service_addresses.h"

namespace meldora {

std::optional<std::string> ConfigValue(std::string_view document, std::string_view key) {
  const std::size_t k = document.find(key);
  if (k == std::string_view::npos) return std::nullopt;
  const std::size_t start = k + key.size() + 1;  // one separator follows the key
  if (start > document.size()) return std::nullopt;
  const std::size_t end = document.find('#', start);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(document.substr(start, end - start));
}

std::optional<std::string> ConfigAddress(std::string_view value) {
  if (IsWebAddress(value)) return std::string(value);
  auto plain = DecipherServiceAddress(value);
  if (plain && IsWebAddress(*plain)) return plain;
  return std::nullopt;
}

ServiceConfigResult ReadServiceConfig(const std::optional<std::string>& first,
                                      const std::optional<std::string>& second) {
  ServiceConfigResult r;
  if (first) {
    const std::string_view doc = *first;
    // The bare word anywhere in the first document is enough to switch chat off; no value is read
    // for it.
    r.Settings.ChatOn = doc.find("CTGamesPause") == std::string_view::npos;
    // A pause wins over an address: with "WTGamesPause" present, "WTGamesPatt" is not looked at
    // and Records stays empty.
    if (doc.find("WTGamesPause") != std::string_view::npos) {
      r.Settings.WorldTopTenOn = false;
    } else if (doc.find("WTGamesPatt") != std::string_view::npos) {
      if (auto v = ConfigValue(doc, "WTGamesPatt")) r.Records = ConfigAddress(*v);
    }
  }
  if (second && second->find("StatPath") != std::string::npos) {
    if (auto v = ConfigValue(*second, "StatPath")) r.Stats = ConfigAddress(*v);
  }
  return r;
}

ServiceSettings LoadServiceConfig(WebClient& web, Options& options, bool overridden) {
  // The order matters: the first fetch gives the switches and the records address, the second only
  // the statistics address.
  auto first = web.WebReadConfig();
  auto second = web.WebReadConfig();
  ServiceConfigResult r = ReadServiceConfig(first, second);
  if (!overridden) {
    if (r.Records) options.WorldRecordsService = *r.Records;
    if (r.Stats) options.WorldService = *r.Stats;
  }
  return r.Settings;
}

void ReportStart(WebClient& web, Options& options) {
  if (options.StatsReported) {
    web.WebSaveStats12(1, 0);
  } else {
    options.StatsReported = web.WebSaveStats12(1, 1);
  }
}

void AutoLogin(WebClient& web, const std::filesystem::path& userFile, AccountSession& account) {
  // Reset first, so a missing or unreadable user file leaves the member signed out.
  account.AccountState = 1;
  account.AccountFileSaved = false;
  auto login = ReadUserFile(userFile);
  if (!login) return;
  account.AccountFileSaved = true;
  // A password that fails to unscramble becomes empty, and the login is still tried with it.
  std::string pw = UnscramblePassword(login->PwC).value_or("");
  for (char& c : pw)
    if (c == ' ' || c == '#' || c == '$') c = '-';
  const bool found = web.WebReadUser(login->Nick, pw, account.User);
  // PwC is rebuilt from whatever Pw WebReadUser left, whether the member was found or not.
  account.User.PwC = ScramblePassword(account.User.Pw);
  if (found) account.AccountState = 2;
}

}  // namespace meldora
