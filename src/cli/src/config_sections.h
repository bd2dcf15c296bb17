#pragma once

namespace zarvane::cli {

class ConfigFile;

// Checks every section of a loaded configuration file (every command's, every generator's,
// the custom formats) with the reader of the command that takes it, and reports a mistake
// as that command would: one file serves several commands, so a mistake must not wait for
// the one command that reads its section.
void checkEverySection(const ConfigFile& config);

}  // namespace zarvane::cli
