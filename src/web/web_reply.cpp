/*
 * Parses service replies into tokens and numbers by finding the "$", "*" and "#" delimiters in the
 * raw text. SectionStart finds where data begins, and Split turns a slice into tokens counted from
 * 1. The public readers combine the two: ReadSection and ReadRecords give token lists, ReadNumber,
 * ReadBalance and ParseWholeNumber give integers, ReadStatusOk checks the status and ParseRating
 * gives decimals. Every function works on string_view slices of the caller's reply and keeps no
 * state between calls.
 */
#include "web/web_reply.h"

#include <charconv>

namespace meldora {
namespace {

// Nine digits keep every value below 10^9, so from_chars into long long cannot overflow.
constexpr std::size_t kMaxDigits = 9;

// The first "$" that is not the reply's last character, from position `from` on.
std::size_t SectionStart(std::string_view reply, std::size_t from = 0) {
  std::size_t p = reply.find('$', from);
  if (p == std::string_view::npos || p + 1 >= reply.size()) return std::string_view::npos;
  return p;
}

Tokens Split(std::string_view text, char separator) {
  Tokens tokens(1);  // token 0: the empty text before the blank put in front
  std::string current;
  for (char c : text) {
    // Adjacent separators yield empty tokens, so "a  b" splits into "", "a", "", "b".
    if (c == separator) {
      tokens.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // The last token is always pushed, so an empty slice still yields two empty tokens.
  tokens.push_back(std::move(current));
  return tokens;
}

}  // namespace

bool HasMarker(std::string_view reply, std::string_view marker) {
  return !marker.empty() && reply.find(marker) != std::string_view::npos;
}

bool HasMarkerOutsideData(std::string_view reply, std::string_view marker) {
  const std::size_t start = SectionStart(reply);
  // With no data section, the whole reply is searched.
  if (start == std::string_view::npos) return HasMarker(reply, marker);
  std::size_t end = reply.find('$', start + 1);
  // The data itself is left out, with its "$" marks, so that nothing joins across it.
  std::string_view before = reply.substr(0, start);
  std::string_view after =
      end == std::string_view::npos ? std::string_view() : reply.substr(end + 1);
  return HasMarker(before, marker) || HasMarker(after, marker);
}

std::optional<Tokens> ReadSection(std::string_view reply, char separator) {
  const std::size_t start = SectionStart(reply);
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t end = reply.find('$', start + 1);
  // An unclosed section runs to the end, so "x$a b" yields "", "a", "b".
  if (end == std::string_view::npos) end = reply.size();
  return Split(reply.substr(start + 1, end - start - 1), separator);
}

std::vector<Tokens> ReadRecords(std::string_view reply, std::size_t maxRecords) {
  std::vector<Tokens> records;
  std::size_t start = SectionStart(reply);
  while (start != std::string_view::npos && records.size() < maxRecords) {
    std::size_t end = reply.find('*', start + 1);
    if (end == std::string_view::npos) end = reply.size();
    records.push_back(Split(reply.substr(start + 1, end - start - 1), ' '));
    // A record that reaches the end of the reply stops the loop; otherwise the search resumes
    // after the "*", so "$1 x*$2 y*" yields two records.
    if (end >= reply.size()) break;
    start = SectionStart(reply, end + 1);
  }
  return records;
}

std::optional<long long> ReadNumber(std::string_view reply) {
  if (reply.size() < 2) return std::nullopt;
  // The last "$" that is not the last character.
  const std::size_t p = reply.rfind('$', reply.size() - 2);
  if (p == std::string_view::npos) return std::nullopt;
  std::size_t q = p + 1;
  while (q < reply.size() && reply[q] >= '0' && reply[q] <= '9') ++q;
  const std::size_t digits = q - p - 1;
  if (digits == 0 || digits > kMaxDigits) return std::nullopt;
  long long v = 0;
  std::from_chars(reply.data() + p + 1, reply.data() + q, v);
  return v;
}

bool ReadStatusOk(std::string_view reply) {
  const std::size_t p = reply.rfind('$');
  // With no "$", the whole reply is the status; "x$ok#1" passes, but "x$#ok" leaves an empty
  // status and fails.
  std::string_view status = p == std::string_view::npos ? reply : reply.substr(p + 1);
  status = status.substr(0, status.find('#'));
  return status.starts_with("ok");
}

std::optional<long long> ReadBalance(std::string_view reply) {
  for (std::size_t p = SectionStart(reply); p != std::string_view::npos;
       p = SectionStart(reply, p + 1)) {
    std::size_t end = reply.find('$', p + 1);
    // Without a closing "$", the last character is dropped, so "$42\n" reads 42. A section that
    // does not convert moves the search on to the next "$", so "$abc$42$" also gives 42.
    if (end == std::string_view::npos) end = reply.size() - 1;
    if (auto v = ParseWholeNumber(reply.substr(p + 1, end - p - 1))) return v;
  }
  return std::nullopt;
}

std::optional<long long> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign fails here; trailing blanks fail in the digit check below, e.g. "12 ".
  if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  long long v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return negative ? -v : v;
}

std::optional<double> ParseRating(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if ((c >= '0' && c <= '9') || c == '-' || c == ' ') continue;
    // Only the first such character becomes "." before the loop stops, so "1.2.3" keeps its second
    // point and fails the end check below.
    c = '.';
    break;
  }
  std::string_view v = s;
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  // A text of blanks only counts as empty and gives 0.
  if (v.empty()) return 0.0;
  double d = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  // A text that converts only in part, such as "3 5", fails.
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return d;
}

}  // namespace meldora
