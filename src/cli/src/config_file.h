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
namespace zarvane::openapi {
class SchemaFormatRegistry;
}

namespace zarvane::cli {

// A bad configuration file; `pos` points at the offending value (-1, -1 when there is none).
// Raised with the bare message by ConfigFile's own checks; ConfigFile::reportErrorsOf puts
// the file's name, the position and the member at fault in front of it.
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
  // Refuses an unknown key in the root, "openapi" or "commands"; run once the version passed,
  // so that the root is an object.
  void checkKeys() const;

  // The file's name as given, empty when read from a stream; its root, null when it has none.
  const std::string& path() const { return path_; }
  const jv::JV* root() const;
  // The custom formats ("/openapi/custom_formats") as written, or null; the format
  // registry's reader checks them.
  const jv::JV* formatRegistryConfig() const;
  // The section of a command ("/commands/<word>"), or null; a jv::JVError at a value that
  // is no object.
  const jv::JV* commandConfig(const std::string& command) const;

  // Runs read, which checks this file's contents, and reports what it finds wrong in this
  // file's terms: a ConfigFileError, or a JVError about one of the file's values, becomes a
  // ConfigFileError whose message names the file, the line and column and the member, so
  // that it cannot be taken for an error of the document being processed.
  void reportErrorsOf(const std::function<void()>& read) const;

 private:
  std::unique_ptr<jv::JVDoc> doc;
  std::string path_;  // empty when read from a stream
};

// Loads the file as every command does, before anything else is read, and returns the
// command's section (null when the file has none): the custom formats are read into
// `formats` (into a registry of its own when the command uses none, as "format" does, so
// that every command checks them alike), then every section is checked as the command that
// reads it checks it (checkEverySection). Errors are reported as ConfigFile::reportErrorsOf
// does.
const jv::JV* loadConfigFile(ConfigFile& config, const std::string& path, const std::string& command,
                             openapi::SchemaFormatRegistry* formats);

}  // namespace zarvane::cli
