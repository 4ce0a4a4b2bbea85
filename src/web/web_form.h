#pragma once
// Building the bodies of the form posts, and the numbers that travel in them.
//
// A body is a list of fields, each name "=" value, joined by "&", in the order given. Names
// are plain ASCII and go as they are; values are Windows-1251 bytes and are escaped as form
// encoding requires, so that "&", "=", "+" or "%" in a nick, a city or an "about" text can
// never change a request:
//   A-Z a-z 0-9 and "*", "-", ".", "_" stay as they are; a blank becomes "+"; every other
//   byte becomes "%" and two upper-case hexadecimal digits ("#" is "%23", "@" is "%40").
// The content type is "application/x-www-form-urlencoded". The two forms of the requests
// (the direct form, built field by field, and the list form, handed over as a list of
// entries) give the same bytes for the same fields; WebForm keeps which one a request uses.
#include <string>
#include <string_view>
#include <vector>

namespace meldora {

inline constexpr const char* kFormContentType = "application/x-www-form-urlencoded";

enum class FormKind { Direct, List };

struct FormField {
  std::string Name;
  std::string Value;  // Windows-1251 bytes, unescaped
  friend bool operator==(const FormField&, const FormField&) = default;
};

struct WebForm {
  FormKind Kind = FormKind::Direct;
  std::vector<FormField> Fields;
  // The body exactly as posted.
  std::string Body() const;
};

// One value escaped for a form body.
std::string EscapeFormValue(std::string_view value);
// The inverse (for tests and tools): "+" is a blank, "%XX" a byte; a malformed escape stays.
std::string UnescapeFormValue(std::string_view escaped);

// A rating as sent: fixed notation with "." and at most fifteen significant digits, never an
// exponent; any value whose magnitude is below 0.00001 (and anything not finite) is "0".
std::string RatingToWire(double rating);

}  // namespace meldora
