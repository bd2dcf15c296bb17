#include "openapi_generator/src/generated_files.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>

#include "foundation/src/strings.h"

namespace zarvane::openapi_generator {
namespace {

constexpr std::string_view header = "zarvane generated files\n";
constexpr std::size_t hashDigits = 16;

}  // namespace

std::uint64_t textHash(std::string_view text) {
  Fnv1a64 hash;
  hash.add(text);
  return hash.value();
}

std::string formatGeneratedFiles(const GeneratedFiles& files) {
  std::string text(header);
  for (const auto& [path, hash] : files) {
    if (path.find_first_of("\r\n") != std::string::npos) continue;
    fmt::format_to(std::back_inserter(text), "{:016x} {}\n", hash, path);
  }
  return text;
}

GeneratedFiles parseGeneratedFiles(std::string_view text) {
  GeneratedFiles files;
  if (!text.starts_with(header)) return files;
  text.remove_prefix(header.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A line cut short (the record was cut) counts for nothing.
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    std::uint64_t hash = 0;
    if (line.size() <= hashDigits + 1 || line[hashDigits] != ' ') continue;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + hashDigits, hash, 16);
    if (error != std::errc() || stop != line.data() + hashDigits) continue;
    files.emplace(line.substr(hashDigits + 1), hash);
  }
  return files;
}

}  // namespace zarvane::openapi_generator
