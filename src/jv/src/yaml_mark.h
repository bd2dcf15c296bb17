#pragma once

#include <cstdint>

// Basics shared by the YAML reader and the YAML writer.
namespace zarvane::jv::yaml {

// A position in YAML input; all three fields count from 0.
struct YMark {
  std::uint64_t index = 0;   // characters (not bytes) before this position
  std::uint64_t line = 0;    // a line break (CR LF counted once) adds one
  std::uint64_t column = 0;  // characters since the last line break
};

enum class Encoding : std::int32_t { Any = 0, UTF8 = 1, UTF16LE = 2, UTF16BE = 3 };

enum class ErrorKind : std::int32_t {
  None = 0,
  Memory = 1,
  Reader = 2,
  Scanner = 3,
  Parser = 4,
  Writer = 6,
  Emitter = 7,
};

}  // namespace zarvane::jv::yaml
