#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvane {

// A pattern that cannot be compiled.
class InvalidPatternError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text on which matching would take unbounded work (catastrophic backtracking).
class PatternTooComplexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An ECMAScript regular expression compiled once. The matcher keeps its backtracking
// state on the heap, so a long text cannot overflow the stack, and gives up with
// PatternTooComplexError after a bounded number of steps (a fraction of a second)
// instead of running for minutes.
class EcmaScriptRegex {
 public:
  explicit EcmaScriptRegex(std::string_view pattern);
  ~EcmaScriptRegex();
  EcmaScriptRegex(EcmaScriptRegex&&) noexcept;
  EcmaScriptRegex& operator=(EcmaScriptRegex&&) noexcept;

  // Whether the expression matches some part of the text.
  bool search(std::string_view text) const;
  // Whether the expression matches the text from its first character to its last.
  bool matchesWholeText(std::string_view text) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled;
};

}  // namespace zarvane
