#pragma once
// What the end-to-end tests of the real window share: reading a file whole, waiting for a
// condition, and reading screenshots.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/bitmap.h"

namespace meldora::e2e {

std::string ReadAll(const std::filesystem::path& p);

// Polls until cond() holds or the limit passes.
template <class F>
bool WaitFor(F cond, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (!cond()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The pixels of a rectangle of a screenshot (colour only), for comparisons.
std::vector<Pixel> Region(const Bitmap& b, const Rect& r);

// The share of the picture in clearly green pixels (the table's cloth).
double GreenShare(const Bitmap& b);

}  // namespace meldora::e2e
