// Stands in for libFuzzer's main in the test build: hands each file named on the command line
// to the target once, so that the sanitizers check every seed without fuzzing. Each input sits
// in a buffer of exactly its size, as libFuzzer gives it, so a read past its end is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::cerr << "Cannot read seed " << argv[i] << '\n';
      return 1;
    }
    // Named before it is read: a crash's report follows the name of the seed that caused it.
    std::cerr << "Reading " << argv[i] << '\n';
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto input = std::make_unique<std::uint8_t[]>(bytes.size());
    std::memcpy(input.get(), bytes.data(), bytes.size());
    LLVMFuzzerTestOneInput(input.get(), bytes.size());
  }
  return 0;
}
