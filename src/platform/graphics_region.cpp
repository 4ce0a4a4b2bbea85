// Regions as sorted spans per row, their set operations, and drawing them.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/graphics_detail.h"

namespace meldora {

namespace {

// Combines two rows of sorted span edges with a set operation on "inside a" and "inside b".
template <typename Op>
std::vector<int> CombineRow(const std::vector<int>* a, const std::vector<int>* b, Op op) {
  // A region with no row at this y passes null, read as an empty edge list, so a row present in
  // only one operand goes through the same sweep.
  static const std::vector<int> kNone;
  const std::vector<int>& ra = a ? *a : kNone;
  const std::vector<int>& rb = b ? *b : kNone;
  std::vector<int> out;
  std::size_t ia = 0, ib = 0;
  bool in_a = false, in_b = false, in_out = false;
  while (ia < ra.size() || ib < rb.size()) {
    // The sweep takes the smallest edge not yet consumed from either row, left to right; the
    // INT_MAX sentinel stands for an exhausted row.
    const int x = std::min(ia < ra.size() ? ra[ia] : INT_MAX, ib < rb.size() ? rb[ib] : INT_MAX);
    while (ia < ra.size() && ra[ia] == x) {
      in_a = !in_a;
      ++ia;
    }
    // Edges at the same x in both rows are consumed before op is asked, so op sees both flips at
    // once.
    while (ib < rb.size() && rb[ib] == x) {
      in_b = !in_b;
      ++ib;
    }
    const bool now = op(in_a, in_b);
    // An edge is written only where op's answer changes, so touching spans merge. For the union of
    // {0, 4} and {4, 8}: at 0 push 0; at 4 in_a turns false and in_b true, op stays true, nothing
    // pushed; at 8 push 8, giving {0, 8}.
    if (now != in_out) {
      out.push_back(x);
      in_out = now;
    }
  }
  return out;
}

}  // namespace

Region Region::FromRect(const Rect& r) {
  Region region;
  if (r.Empty()) return region;
  region.top_ = r.y;
  // Every row holds the one span [r.x, r.Right()).
  region.rows_.assign(r.h, std::vector<int>{r.x, r.Right()});
  return region;
}

Region Region::FromRoundRect(int x1, int y1, int x2, int y2, int w, int h) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const graphics_detail::RowShape shape = graphics_detail::RoundRectShape(x1, y1, x2, y2, w, h);
  Region region;
  region.top_ = shape.top;
  for (const auto& s : shape.rows) region.rows_.push_back({s.x0, s.x1});
  // Rows with no edges at either end are dropped here.
  region.Trim();
  return region;
}

Region Region::FromEllipse(int x1, int y1, int x2, int y2) {
  // A corner ellipse as large as the whole rectangle turns the rounded rectangle into the ellipse;
  // abs allows edges in either order, which FromRoundRect then swaps.
  return FromRoundRect(x1, y1, x2, y2, std::abs(x2 - x1), std::abs(y2 - y1));
}

template <typename Op>
Region Region::Combine(const Region& other, Op op) const {
  Region out;
  if (Empty() && other.Empty()) return out;
  // The result covers the rows from the highest top to the lowest bottom of the non-empty
  // operands; an empty operand adds no rows, as its INT_MIN bottom shows.
  const int top = Empty() ? other.top_ : other.Empty() ? top_ : std::min(top_, other.top_);
  const int bottom = std::max(Empty() ? INT_MIN : top_ + int(rows_.size()),
                              other.Empty() ? INT_MIN : other.top_ + int(other.rows_.size()));
  out.top_ = top;
  out.rows_.reserve(bottom - top);
  auto row_of = [](const Region& r, int y) -> const std::vector<int>* {
    const int k = y - r.top_;
    return (k >= 0 && k < int(r.rows_.size())) ? &r.rows_[k] : nullptr;
  };
  // Rows outside an operand are combined as empty; Trim then removes the empty rows this may
  // leave, e.g. for disjoint operands.
  for (int y = top; y < bottom; ++y) {
    out.rows_.push_back(CombineRow(row_of(*this, y), row_of(other, y), op));
  }
  out.Trim();
  return out;
}

Region Region::Union(const Region& other) const {
  return Combine(other, [](bool a, bool b) { return a || b; });
}

Region Region::Intersect(const Region& other) const {
  return Combine(other, [](bool a, bool b) { return a && b; });
}

Region Region::Difference(const Region& other) const {
  return Combine(other, [](bool a, bool b) { return a && !b; });
}

Region Region::Offset(int dx, int dy) const {
  Region out = *this;
  out.top_ += dy;
  for (auto& row : out.rows_) {
    // Moving every edge by the same dx keeps each row sorted.
    for (int& x : row) x += dx;
  }
  return out;
}

bool Region::Contains(int x, int y) const {
  const int k = y - top_;
  if (k < 0 || k >= int(rows_.size())) return false;
  const auto& row = rows_[k];
  // Edges pair up as [x0, x1) spans; a trailing unpaired edge is ignored.
  for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
    if (x >= row[i] && x < row[i + 1]) return true;
  }
  return false;
}

Rect Region::Bounds() const {
  if (Empty()) return {};
  int left = INT_MAX, right = INT_MIN;
  for (const auto& row : rows_) {
    if (row.empty()) continue;
    left = std::min(left, row.front());
    right = std::max(right, row.back());
  }
  // Right and bottom are exclusive; the height spans all rows.
  return Rect::FromEdges(left, top_, right, top_ + int(rows_.size()));
}

// Drops empty rows at both ends, so that an empty region has no rows at all.
void Region::Trim() {
  std::size_t first = 0, last = rows_.size();
  while (first < last && rows_[first].empty()) ++first;
  while (last > first && rows_[last - 1].empty()) --last;
  if (first == last) {
    rows_.clear();
    top_ = 0;
    return;
  }
  // The tail is erased first, so that `first` still indexes the right row when the front is
  // erased.
  rows_.erase(rows_.begin() + last, rows_.end());
  rows_.erase(rows_.begin(), rows_.begin() + first);
  // top_ moves down by the number of rows dropped from the front.
  top_ += int(first);
}

void InvertRegion(Bitmap& bmp, const Region& region) {
  for (std::size_t k = 0; k < region.Rows().size(); ++k) {
    const auto& row = region.Rows()[k];
    for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
      // InvertSpan cuts each span to the clip.
      graphics_detail::InvertSpan(bmp, region.Top() + int(k), row[i], row[i + 1]);
    }
  }
}

void FillRegion(Bitmap& bmp, const Region& region, Pixel colour) {
  for (std::size_t k = 0; k < region.Rows().size(); ++k) {
    const auto& row = region.Rows()[k];
    for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
      // Same walk as InvertRegion, with FillSpan setting each clipped span to the colour.
      graphics_detail::FillSpan(bmp, region.Top() + int(k), row[i], row[i + 1], colour);
    }
  }
}

}  // namespace meldora
