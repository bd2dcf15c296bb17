#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvane::jv::schema {

// A pattern that cannot be compiled.
class InvalidPatternError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A string on which the search would take unbounded work (catastrophic backtracking).
class PatternTooComplexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An ECMAScript regular expression compiled once. The matcher keeps its backtracking
// state on the heap, so a long string cannot overflow the stack, and gives up with
// PatternTooComplexError instead of running for ever.
class EcmaScriptRegex {
 public:
  explicit EcmaScriptRegex(const std::string& pattern);
  ~EcmaScriptRegex();
  EcmaScriptRegex(EcmaScriptRegex&&) noexcept;
  EcmaScriptRegex& operator=(EcmaScriptRegex&&) noexcept;

  // Whether the expression matches some part of the text (a search, not a full match).
  bool search(std::string_view text) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled;
};

}  // namespace zarvane::jv::schema
