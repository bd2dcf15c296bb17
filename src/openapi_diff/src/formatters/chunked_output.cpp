/*
 * Hands the gathered text to the stream once it reaches 64 KiB, and on finish() whatever its size,
 * keeping the buffer for reuse.
 */
#include "openapi_diff/src/formatters/chunked_output.h"

#include <ostream>

namespace zarvane::openapi_diff {

namespace {

constexpr std::size_t pieceSize = std::size_t{64} << 10;

}  // namespace

void ChunkedOutput::finish() {
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

void ChunkedOutput::passOnWhenFull() {
  if (text_.size() >= pieceSize) finish();
}

}  // namespace zarvane::openapi_diff
