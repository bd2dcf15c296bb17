#include "cli/src/config_file.h"

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::cli {
namespace {

constexpr const char* customFormatsPointer = "/openapi/custom_formats";

}  // namespace

ConfigFileError::ConfigFileError(const std::string& message, const Pos& pos) : std::runtime_error(message), pos(pos) {}

ConfigFileError::ConfigFileError(const std::string& message) : ConfigFileError(message, Pos::invalid()) {}

ConfigFile::ConfigFile() = default;

ConfigFile::~ConfigFile() = default;

void ConfigFile::load(const std::string& path) {
  doc = jv::readFile(path);
  checkVersion();
}

void ConfigFile::load(std::istream& in, FileFormat format) {
  doc = jv::readStream(in, format);
  checkVersion();
}

void ConfigFile::checkVersion() const {
  const jv::JV* version = doc ? doc->findNode("/version") : nullptr;
  if (version && version->type() == jv::JV::Type::String) {
    if (version->string() == "1.0") return;
    throw ConfigFileError("Unsupported configuration version: '" + version->string() + "'.", version->pos);
  }
  // A YAML document may be empty: then there is no root to point at.
  const jv::JV* root = doc ? doc->root() : nullptr;
  if (!root) throw ConfigFileError("Missing configuration version.");
  throw ConfigFileError("Missing configuration version.", root->pos);
}

const jv::JV* ConfigFile::formatRegistryConfig() const {
  const jv::JV* formats = doc ? doc->findNode(customFormatsPointer) : nullptr;
  if (!formats || formats->type() == jv::JV::Type::Array) return formats;
  throw ConfigFileError(std::string("An array value is expected for '") + customFormatsPointer + "'.", formats->pos);
}

const jv::JV* ConfigFile::commandConfig(const std::string& command) const {
  const jv::JV* section = doc ? doc->findNode("/commands/" + command) : nullptr;
  if (!section || section->type() == jv::JV::Type::Object) return section;
  throw ConfigFileError("An object is expected for '" + command + "'");
}

void loadConfigFile(ConfigFile& config, const std::string& path, const CustomFormatsRegistrar& registerCustomFormats) {
  try {
    config.load(path);
    if (registerCustomFormats) registerCustomFormats(config.formatRegistryConfig());
  } catch (const jv::JVError& error) {
    throw ConfigFileError(error.what(), error.node ? error.node->pos : Pos::invalid());
  }
}

}  // namespace zarvane::cli
