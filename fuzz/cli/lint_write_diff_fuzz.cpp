// Reads arbitrary bytes as an OpenAPI document (as the commands do, refusing one with read
// problems), lints it with every rule and their fixes applied in memory (a document lint
// refuses, as the command does, ends there), writes the fixed model back, reads what was
// written and diffs it: against the document as first read, and against a second reading of
// the same text, which must show no change at all. The written text must read again as a
// document. Never a crash, a leak, undefined behaviour or runaway memory; an abort flags a
// broken expectation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/differ.h"
#include "openapi_lint/src/linter.h"
#include "openapi_lint/src/registries.h"

namespace {

using namespace zarvane;

FileFormat formatOf(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  const bool json = first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
  return json ? FileFormat::JSON : FileFormat::YAML;
}

// Reports go nowhere: only the runs are under test.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

std::ostream& nowhere() {
  static NullBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

// Lints the document with every fix; false when lint refuses it, as the command reports to
// its user (exit 2, the file untouched), which ends the run on that input.
bool lintWithEveryFix(openapi::OpenAPIReadResult& read) {
  static const bool registered = (openapi_lint::registerStandardStuff(), true);
  (void)registered;
  openapi_lint::Linter linter(nowhere());
  jv::JV config(jv::JV::Object);
  config.setArrayProperty("extends")->addString("all");
  linter.setConfig(&config);
  linter.setAutoFix(true);
  linter.setFormatter("json");
  try {
    linter.process(&read);
  } catch (const std::runtime_error& error) {
    const std::string_view message = error.what();
    if (message.starts_with("Invalid lint disable list")) return false;
    // The fixes and checks ran; the linter only declines to write a document that has no file.
    if (message != "Cannot auto-fix: filename is not set") throw;
  }
  linter.report();
  return true;
}

std::uint64_t diff(const openapi::OpenAPIReadResult& source, const openapi::OpenAPIReadResult& destination) {
  openapi_diff::Differ differ(nowhere());
  differ.setDefaultConfig();
  return differ.process(&source, &destination);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FileFormat format = formatOf(text);
  std::unique_ptr<openapi::OpenAPIReadResult> original;
  std::unique_ptr<openapi::OpenAPIReadResult> fixed;
  // As lint and diff do, only a document read without problems goes on; the reader says why
  // it refuses the others.
  try {
    original = openapi::checkedReadFromString(text, format);
    fixed = openapi::checkedReadFromString(text, format);
  } catch (const std::exception&) {
    return 0;
  }
  if (!lintWithEveryFix(*fixed)) return 0;
  std::string written;
  openapi::writeToString(fixed.get(), written, format);
  // What the writer wrote must read again, and read alike twice.
  const auto reread = openapi::readFromString(written, format);
  const auto rereadAgain = openapi::readFromString(written, format);
  if (!reread->api) std::abort();
  diff(*original, *reread);
  if (diff(*reread, *rereadAgain) != 0) std::abort();
  return 0;
}
