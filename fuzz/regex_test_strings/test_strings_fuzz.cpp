// Feeds arbitrary bytes as a pattern to the test-string engine: scanner, parser, automaton and
// string builders must give strings or one error line, never crash, overflow the stack or
// build a string beyond the length bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "regex_test_strings/src/nfa.h"
#include "regex_test_strings/src/run_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string pattern(reinterpret_cast<const char*>(data), size);
  const auto result = run_engine(pattern, "abc", false, false, false, false);
  if (result.empty()) std::abort();
  for (const auto& text : result) {
    if (text.size() > kMaxTestStringLength && text.rfind("WARNING (", 0) != 0) std::abort();
  }
  return 0;
}
