#pragma once

#include <string>

namespace zarvane {

// Refuses an output path that names the input file itself, by any name (a link, "./", a
// second hard link): writing there would replace the document before it was read whole.
// Two paths are one file when they lead to the same device and inode; a path that does not
// exist yet is never the input.
void refuseOutputThatIsInput(const std::string& output, const std::string& input);

}  // namespace zarvane
