#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <utility>

namespace zarvane::openapi_diff {

// Gathers a report's text and hands it to the stream in pieces of some kilobytes while the
// report is walked: a write per line costs more than formatting the line, and the whole
// text at once would hold a large report in memory twice.
class ChunkedOutput {
 public:
  explicit ChunkedOutput(std::ostream& out) : out_(out) {}
  ChunkedOutput(const ChunkedOutput&) = delete;
  ChunkedOutput& operator=(const ChunkedOutput&) = delete;

  template <typename... Args>
  void print(fmt::format_string<Args...> pattern, Args&&... args) {
    fmt::format_to(std::back_inserter(text_), pattern, std::forward<Args>(args)...);
    passOnWhenFull();
  }
  // Writes what is left; the text is complete only after this call.
  void finish();

 private:
  void passOnWhenFull();

  std::ostream& out_;
  fmt::memory_buffer text_;
};

}  // namespace zarvane::openapi_diff
