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

// The hash the record keeps of a text: its 64-bit FNV-1a, so that a record outlives the build
// that wrote it.
std::uint64_t textHash(std::string_view text);

// A line "zarvane generated files" then one line "HASH PATH" a file, HASH in 16 hexadecimal
// digits. A path holding a line break is left out (that file is then never removed).
std::string formatGeneratedFiles(const GeneratedFiles& files);
// What formatGeneratedFiles wrote; a text that is not a record, or the lines of one that are
// not, give nothing (nothing is removed on their word).
GeneratedFiles parseGeneratedFiles(std::string_view text);

}  // namespace zarvane::openapi_generator
