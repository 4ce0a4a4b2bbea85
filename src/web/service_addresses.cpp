/*
 * Builds the services' addresses from one base: the built-in one, or a base given for the run,
 * which then also replaces the records and statistics options. Base values are checked and given a
 * trailing "/" here, and names placed in paths are percent-escaped byte by byte.
 */
#include "web/service_addresses.h"

#include "storage/service_cipher.h"

namespace meldora {

std::string ServiceAddresses::Photo(std::string_view nick) const {
  return Base + "photos/" + EscapePathSegment(nick) + ".jpg";
}

std::string ServiceAddresses::Download(std::string_view file) const {
  return Base + "downloads/dezid/cards/" + EscapePathSegment(file);
}

bool IsWebAddress(std::string_view a) {
  for (std::string_view scheme : {"http://", "https://"})
    if (a.size() > scheme.size() && a.substr(0, scheme.size()) == scheme) return true;
  return false;
}

std::optional<std::string> NormaliseServicesBase(std::string_view base) {
  if (!IsWebAddress(base)) return std::nullopt;
  for (char c : base)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return std::nullopt;
  std::string b(base);
  // back() is reached only for a non-empty text, since IsWebAddress has already required one.
  if (b.back() != '/') b += '/';
  return b;
}

ServiceAddresses ResolveServiceAddresses(std::string_view recordsOption,
                                         std::string_view statsOption,
                                         const std::optional<std::string>& override) {
  ServiceAddresses a;
  if (override) {
    a.Base = *override;
    a.Records = a.Base + "records";
    a.Stats = a.Base + "stats";
  } else {
    a.Base = BuiltInServicesBase();
    a.Records = recordsOption;
    a.Stats = statsOption;
  }
  return a;
}

std::optional<std::string> ServicesOverride(const std::optional<std::string>& flag,
                                            const char* environment, std::string* problem) {
  auto take = [&](std::string_view value, std::string_view source) -> std::optional<std::string> {
    auto b = NormaliseServicesBase(value);
    if (!b && problem)
      *problem =
          std::string(source) + " is not an http:// or https:// address: " + std::string(value);
    return b;
  };
  // A flag that is given but invalid yields nothing and does not fall back to the environment.
  if (flag) return take(*flag, "--services");
  if (environment && *environment) return take(environment, kServicesEnvironmentVariable);
  return std::nullopt;
}

std::string EscapePathSegment(std::string_view segment) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : segment) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      // Each byte is escaped on its own, so a two-byte UTF-8 letter gives two escapes; a blank
      // becomes "%20".
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

}  // namespace meldora
