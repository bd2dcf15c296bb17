#include "foundation/src/same_file.h"

#include <sys/stat.h>

#include <stdexcept>

namespace zarvane {

void refuseOutputThatIsInput(const std::string& output, const std::string& input) {
  struct stat outputStatus {};
  struct stat inputStatus {};
  if (::stat(output.c_str(), &outputStatus) != 0 || ::stat(input.c_str(), &inputStatus) != 0) return;
  if (outputStatus.st_dev != inputStatus.st_dev || outputStatus.st_ino != inputStatus.st_ino) return;
  throw std::runtime_error("Cannot write " + output + ": it is the input file " + input +
                           "; choose another output");
}

}  // namespace zarvane
