/*
 * Reads a JSON or YAML configuration document, lets it through only with a supported version and
 * known keys, and then hands out pointers into it. Each load replaces the document, which ends the
 * life of pointers taken from the one before. The checks throw bare errors, and reportErrorsOf
 * rewrites them to name the file and place. loadConfigFile runs the whole sequence for a command:
 * load, custom formats, every section, then the command's own.
 */
#include "cli/src/config_file.h"

#include "cli/src/config_sections.h"

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/kind_error.h"
#include "jv/src/known_keys.h"
#include "jv/src/placed_message.h"
#include "openapi/src/schema_format.h"

#include <fmt/format.h>

#include <array>
#include <span>
#include <string_view>

namespace zarvane::cli {
namespace {

constexpr const char* customFormatsPointer = "/openapi/custom_formats";

// A new root member, "openapi" setting or command section has to be added to these lists, or
// checkKeys refuses every file that uses it.
constexpr std::array<std::string_view, 3> rootKeys{"version", "openapi", "commands"};
constexpr std::array<std::string_view, 1> openapiKeys{"custom_formats"};
constexpr std::array<std::string_view, 4> commandKeys{"lint", "diff", "format", "generate"};

// An object member of the root (absent is fine) whose keys are all known.
void checkMemberKeys(const jv::JV& root, const char* member, std::span<const std::string_view> keys) {
  const jv::JV* value = root.property(member);
  if (value == nullptr) return;
  if (value->type() != jv::JV::Type::Object) {
    throw jv::JVError(fmt::format("An object value is expected for '{}'.", member), value);
  }
  jv::requireKnownKeys(*value, keys, fmt::format("the {} section", member));
}

}  // namespace

ConfigFileError::ConfigFileError(const std::string& message, const Pos& pos) : std::runtime_error(message), pos(pos) {}

ConfigFileError::ConfigFileError(const std::string& message) : ConfigFileError(message, Pos::invalid()) {}

// Defined here, like the destructor, because the unique_ptr member needs JVDoc as a complete type
// and the header only declares it.
ConfigFile::ConfigFile() = default;

ConfigFile::~ConfigFile() = default;

void ConfigFile::load(const std::string& path) {
  path_ = path;
  doc = jv::readFile(path);
  // This goes before checkKeys, which dereferences the root: an empty YAML document has none, and
  // checkVersion throws for it first.
  checkVersion();
  checkKeys();
}

void ConfigFile::load(std::istream& in, FileFormat format) {
  // An object loaded from a file earlier would otherwise name that file in errors about this
  // stream.
  path_.clear();
  doc = jv::readStream(in, format);
  checkVersion();
  checkKeys();
}

void ConfigFile::checkKeys() const {
  // Every level the commands share: a misspelt word there would leave a whole section unread.
  const jv::JV& root = *doc->root();
  jv::requireKnownKeys(root, rootKeys, "the configuration file");
  checkMemberKeys(root, "openapi", openapiKeys);
  checkMemberKeys(root, "commands", commandKeys);
}

void ConfigFile::checkVersion() const {
  const jv::JV* version = doc ? doc->findNode("/version") : nullptr;
  if (version && version->type() == jv::JV::Type::String) {
    if (version->string() == "1.0") return;
    throw ConfigFileError("Unsupported configuration version: '" + version->string() + "'.", version->pos);
  }
  // YAML reads an unquoted 1.0 as a number: say so rather than call the version missing.
  if (version) throw ConfigFileError("A string value is expected for 'version'.", version->pos);
  // A YAML document may be empty: then there is no root to point at.
  const jv::JV* root = doc ? doc->root() : nullptr;
  if (!root) throw ConfigFileError("Missing configuration version.");
  throw ConfigFileError("Missing configuration version.", root->pos);
}

const jv::JV* ConfigFile::root() const { return doc ? doc->root() : nullptr; }

const jv::JV* ConfigFile::formatRegistryConfig() const {
  return doc ? doc->findNode(customFormatsPointer) : nullptr;
}

const jv::JV* ConfigFile::commandConfig(const std::string& command) const {
  const jv::JV* section = doc ? doc->findNode("/commands/" + command) : nullptr;
  // An absent section is no error and comes back as null; only a value of another kind, such as a
  // list, throws.
  if (!section || section->type() == jv::JV::Type::Object) return section;
  throw jv::JVError("An object is expected for '" + command + "'", section);
}

void ConfigFile::reportErrorsOf(const std::function<void()>& read) const {
  try {
    read();
  } catch (const ConfigFileError& error) {
    // A ConfigFileError carries no node, so the member stays empty here. The prefix is added on
    // each pass, so nested calls would put it in front twice. Exceptions of other types pass
    // through unchanged.
    throw ConfigFileError(configurationFileMessage(path_, error.pos, "", error.what()), error.pos);
  } catch (const jv::JVError& error) {
    const jv::JV* value = jv::valueAtFault(error);
    const Pos& pos = value ? value->pos : Pos::invalid();
    throw ConfigFileError(configurationFileMessage(path_, pos, value ? value->pointer() : "", error.what()), pos);
  }
}

const jv::JV* loadConfigFile(ConfigFile& config, const std::string& path, const std::string& command,
                             openapi::SchemaFormatRegistry* formats) {
  const jv::JV* section = nullptr;
  config.reportErrorsOf([&] {
    config.load(path);
    openapi::SchemaFormatRegistry unused;
    (formats ? *formats : unused).fromJV(config.formatRegistryConfig());
  });
  // Stays outside reportErrorsOf because it reports its errors in the file's terms itself;
  // wrapping it would prefix them a second time.
  checkEverySection(config);
  // The section points into config's document, so config must outlive the returned pointer and not
  // be loaded again while it is in use.
  config.reportErrorsOf([&] { section = config.commandConfig(command); });
  return section;
}

}  // namespace zarvane::cli
