// Pure helpers of the club server: form bodies, the account field rules, amounts and ratings.
// No HTTP and no storage here, so that every rule can be tested and fuzzed alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meldora::server {

struct FormField {
  std::string name;
  std::string value;
};

// Limits a form must keep; anything beyond them refuses the whole request.
struct FormLimits {
  size_t maxBody = 8192;
  size_t maxFields = 48;
  size_t maxName = 40;
  size_t maxValue = 256;
};

// A decoded application/x-www-form-urlencoded body. Names and values are percent-decoded ("+" is a
// blank); both stay bytes of code page 1251. A name that comes twice, a malformed escape, an empty
// name or anything over the limits makes Parse fail: an ambiguous request is never guessed at.
class Form {
 public:
  static std::optional<Form> Parse(std::string_view body, const FormLimits& limits = {});

  const std::string* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const std::vector<FormField>& Fields() const { return fields_; }

 private:
  std::vector<FormField> fields_;
};

// Percent-decodes one form component; nullopt on a "%" not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

// Percent-encodes one form component (everything but letters, digits and "-._~").
std::string PercentEncode(std::string_view text);

// The account field check: 1 invalid, 2 allowed with a warning (Cyrillic), 3 valid.
enum class FieldKind { Chars = 0, Nick = 1, City = 2, Password = 3, EMail = 4 };
int CheckAccountField(std::string_view text, FieldKind kind);

// A nick of the account service (no Cyrillic), a nick of the world lists (Cyrillic allowed), a
// city (Cyrillic allowed). None of them can hold a blank, "$", "*", "~" or "#", so no stored value
// can shift the fields of a reply.
bool IsAccountNick(std::string_view text);
bool IsWorldNick(std::string_view text);
bool IsCity(std::string_view text);
bool IsPassword(std::string_view text);
bool IsEMail(std::string_view text);
// A short token of the service (country names and codes, "xxx", "#", the program version): 1 to
// `maxLength` characters of the allowed set, or a lone "#".
bool IsToken(std::string_view text, size_t maxLength);
// A free text of the personal information: printable, no "$" or "~", at most `maxLength` bytes.
bool IsInfoText(std::string_view text, size_t maxLength);

// A whole number of at most nine digits with an optional leading "-"; nothing else.
std::optional<int64_t> ParseAmount(std::string_view text);
// A whole number of at most nine digits, not negative.
std::optional<int64_t> ParseCount(std::string_view text);
// A rating in fixed notation, "." or "," as the decimal separator, at most nine integer digits.
std::optional<double> ParseRating(std::string_view text);
// A rating for a reply: fixed notation with "." and up to six decimals, trailing zeros dropped;
// a magnitude below 0.00001 is written "0".
std::string FormatRating(double value);

// The JPEG frame size read from the first start-of-frame marker; nullopt when the bytes are not a
// JPEG picture that can be walked to one.
struct JpegSize {
  int width = 0;
  int height = 0;
};
std::optional<JpegSize> ReadJpegSize(std::string_view bytes);

// A value made safe for one line of the request log: printable ASCII only, cut to `maxLength`.
std::string LogSafe(std::string_view text, size_t maxLength = 24);

}  // namespace meldora::server
