/*
 * Builds a member button's caption from the fixed fields of a member line. Numbers are parsed
 * where possible, and the raw field text is used otherwise. The name is then shortened until the
 * UTF-8 text fits the pixel limit.
 */
#include "storage/club_list.h"

#include <cstdio>

#include "platform/text.h"
#include "storage/club_member.h"

namespace meldora {
namespace {

std::string Right(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string Raw(std::string_view line, std::size_t from1, std::size_t len) {
  // from1 is 1-based; a start past the end gives empty text.
  if (from1 - 1 >= line.size()) return {};
  return std::string(line.substr(from1 - 1, len));
}

std::string Rating2(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  if (s == "-0.00") s = "0.00";
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace

std::string ClubListText(std::string_view memberLine, int clubColumn, const TextWidthFn& width,
                         int limit) {
  const std::string name = MemberName(memberLine);
  std::string rest;
  auto rounds = MemberRounds(memberLine);
  if (clubColumn == 2) {
    auto rating = MemberRating(memberLine);
    rest = "  " + Raw(memberLine, 31, 7) + "  " +
           (rating ? Rating2(*rating) : Raw(memberLine, 21, 10));
  } else {
    // e.g. 47 rounds in all shows 7 for the current cycle, right-aligned as "  7".
    std::string cycle = rounds ? std::to_string(*rounds % 20) : Raw(memberLine, 35, 3);
    rest = "    " + Right(cycle, 3) + "    " + Raw(memberLine, 39, 6);
  }
  for (std::size_t keep = name.size();; --keep) {
    bool dots = false;
    for (std::size_t i = keep; i < name.size(); ++i)
      if (name[i] != ' ' && name[i] != '#') dots = true;
    std::string text = Cp1251ToUtf8(name.substr(0, keep) + (dots ? "..." : "") + rest);
    // keep 0 always returns, so the count never wraps; with no width function the full text is
    // used.
    if (keep == 0 || !width || width(text) <= limit) return text;
  }
}

}  // namespace meldora
