#pragma once

#include "foundation/src/file_format.h"
#include "jv/src/pos.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::cli {

// A bad configuration file; `pos` points at the offending value (-1, -1 when there is none)
// and is not part of the message.
class ConfigFileError : public std::runtime_error {
 public:
  ConfigFileError(const std::string& message, const Pos& pos);
  explicit ConfigFileError(const std::string& message);

  Pos pos;
};

// The configuration file of "lint", "diff" and "format" (JSON or YAML): its "version", the
// custom schema formats and one section per command. The sections handed out point into
// the document held here.
class ConfigFile {
 public:
  ConfigFile();
  ~ConfigFile();
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;

  void load(const std::string& path);
  void load(std::istream& in, FileFormat format);
  void checkVersion() const;

  // The custom formats ("/openapi/custom_formats"), or null.
  const jv::JV* formatRegistryConfig() const;
  // The section of a command ("/commands/<word>"), or null.
  const jv::JV* commandConfig(const std::string& command) const;

 private:
  std::unique_ptr<jv::JVDoc> doc;
};

// Takes the custom formats of a configuration file (null when it has none). The OpenAPI
// model's schema format registry is the receiver; "format" registers no custom formats.
using CustomFormatsRegistrar = std::function<void(const jv::JV* customFormats)>;

// Loads the file as "lint", "diff" and "format" do, before anything else is read: the custom
// formats go to `registerCustomFormats` when it is set, and a bad member of the document is
// reported as a ConfigFileError at that member's position.
void loadConfigFile(ConfigFile& config, const std::string& path, const CustomFormatsRegistrar& registerCustomFormats);

}  // namespace zarvane::cli
