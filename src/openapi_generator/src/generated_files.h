#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zarvane::openapi_generator {

// The name of the record a run keeps in each output folder of the files it wrote there (paths
// below the folder), each with a hash of the text written: the next run removes those it no
// longer writes when they still hold that text, and keeps the others (the user changed them).
inline constexpr std::string_view generatedFilesRecordName = ".zarvane-generated";

// Path below the output folder to the hash of the text written there.
using GeneratedFiles = std::map<std::string, std::uint64_t, std::less<>>;

// The 64-bit FNV-1a hash of a text, fed piece by piece: the same on every platform and in
// every run, so that a record outlives the build that wrote it.
class TextHash {
 public:
  void add(std::string_view piece) {
    for (const char c : piece) value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ULL;
};

std::uint64_t textHash(std::string_view text);

// A line "zarvane generated files" then one line "HASH PATH" a file, HASH in 16 hexadecimal
// digits. A path holding a line break is left out (that file is then never removed).
std::string formatGeneratedFiles(const GeneratedFiles& files);
// What formatGeneratedFiles wrote; a text that is not a record, or the lines of one that are
// not, give nothing (nothing is removed on their word).
GeneratedFiles parseGeneratedFiles(std::string_view text);

}  // namespace zarvane::openapi_generator
