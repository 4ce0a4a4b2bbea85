#pragma once
// Where the club's services are. They all live under one base address, at fixed paths:
//
//   <base>account                      the account service
//   <base>records                      the world records service (options line 26)
//   <base>stats                        the world statistics service (options line 31)
//   <base>tour                         the tournament service
//   <base>config.txt                   the configuration document read at start-up
//   <base>ip                           the address service (answers with the caller's address)
//   <base>topup                        the top-up page (opened in the browser)
//   <base>photos/<nick>.jpg            a member's photo
//   <base>photos/upload                the photo upload (see web_client.h)
//   <base>downloads/dezid/cards/<file> the resource libraries
//
// The built-in base is kept enciphered in the program (storage/service_cipher.h). The records
// and statistics addresses are options (lines 26 and 31) that the configuration document may
// replace. A services base given for one run (the environment variable MELDORA_SERVICES or
// the flag --services) replaces the base of every address, those of lines 26 and 31 and of
// the configuration document included; it is never written to the options file.
#include <optional>
#include <string>
#include <string_view>

namespace meldora {

inline constexpr const char* kServicesEnvironmentVariable = "MELDORA_SERVICES";

struct ServiceAddresses {
  std::string Base;     // ends with "/"
  std::string Records;  // the world records service
  std::string Stats;    // the world statistics service

  std::string Account() const { return Base + "account"; }
  std::string Tour() const { return Base + "tour"; }
  std::string Config() const { return Base + "config.txt"; }
  std::string Ip() const { return Base + "ip"; }
  std::string TopUp() const { return Base + "topup"; }
  // The photo address followed by the nick (escaped for a path) and ".jpg".
  std::string Photo(std::string_view nick) const;
  std::string PhotoUpload() const { return Base + "photos/upload"; }
  std::string Download(std::string_view file) const;
};

// An address the program accepts: "http://" or "https://" and at least one more character.
bool IsWebAddress(std::string_view address);

// A base address as given on the command line or in the environment: a web address, with a
// "/" added when it does not end with one. Nothing when it is not a web address.
std::optional<std::string> NormaliseServicesBase(std::string_view base);

// The addresses for this run: the built-in base, the records and statistics addresses of the
// options, everything under `override` when one is given.
ServiceAddresses ResolveServiceAddresses(std::string_view recordsOption,
                                         std::string_view statsOption,
                                         const std::optional<std::string>& override);

// The services base of one run: the flag's value when given, else the environment's.
// `problem` receives a text for a value that is not a web address (which is then ignored).
std::optional<std::string> ServicesOverride(const std::optional<std::string>& flag,
                                            const char* environment,
                                            std::string* problem = nullptr);

// One segment of a path, escaped ("%" and two hexadecimal digits for anything but letters,
// digits and "-", ".", "_", "~").
std::string EscapePathSegment(std::string_view segment);

}  // namespace meldora
