#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "code_morph/tests/command_output.h"

namespace zarvane::code_morph::java {

// Compiles one class with javac, reading its source as ASCII so that any other byte fails
// the compile, and runs it; both steps in directory.
inline CommandOutput compileAndRunJava(const std::filesystem::path& directory, const std::string& className,
                                       const std::string& source) {
  std::ofstream(directory / (className + ".java"), std::ios::binary) << source;
  const auto dir = directory.string();
  return runCommand("javac -encoding US-ASCII -d " + dir + " " + dir + "/" + className + ".java && java -cp " + dir +
                    " " + className);
}

}  // namespace zarvane::code_morph::java
