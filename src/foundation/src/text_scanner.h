#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/src/ascii.h"

namespace zarvane {

// A forward-only cursor for the hand-written format scanners.
class TextScanner {
 public:
  explicit TextScanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return position_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[position_]; }
  std::size_t position() const { return position_; }

  bool take(char c) {
    if (atEnd() || text_[position_] != c) return false;
    ++position_;
    return true;
  }

  // Exactly count decimal digits, read as a number.
  bool takeDigits(std::size_t count, std::uint32_t& value) {
    if (text_.size() - position_ < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[position_ + i];
      if (!ascii::isDigit(c)) return false;
      value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    position_ += count;
    return true;
  }

  // One or more decimal digits; returns how many were skipped.
  std::size_t skipDigits() {
    const auto start = position_;
    while (!atEnd() && ascii::isDigit(text_[position_])) ++position_;
    return position_ - start;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace zarvane
