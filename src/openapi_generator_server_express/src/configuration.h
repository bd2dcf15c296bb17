#pragma once

#include <string>

#include "openapi_generator/src/schema_copy.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_generator::server_express {

// The "server_express" section of the generator configuration: which files to write
// besides the modules, and the package's name and version.
class Configuration {
 public:
  // False: no copy of the document; true: a copy under its own file name in the output
  // folder; a string: a copy at that path, relative to the output folder and inside it.
  using SchemaCopy = openapi_generator::SchemaCopy;

  void setPackageName(std::string name) { packageName = std::move(name); }
  void setPackageVersion(std::string version) { packageVersion = std::move(version); }
  void setGeneratePackage(bool generate) { generatePackage = generate; }
  void setGenerateAppObject(bool generate) { generateAppObject = generate; }
  void setGenerateServerObject(bool generate) { generateServerObject = generate; }
  void setCopyOpenAPISchema(bool copy) { schemaCopy = copy; }
  void setCopyOpenAPISchema(std::string path) { schemaCopy = std::move(path); }
  const SchemaCopy& copyOpenAPISchema() const { return schemaCopy; }

  // Reads "package_files", "app_object", "server_object" (JVError for another kind than
  // boolean) and "openapi_schema" (ConfigError unless boolean or string); other keys are
  // ignored and absent ones keep their values.
  void fromJV(const jv::JV* section);

  std::string packageName = "@tolvern/server-express";
  std::string packageVersion = "0.1.0";
  bool generatePackage = true;
  bool generateAppObject = true;
  bool generateServerObject = true;

 private:
  SchemaCopy schemaCopy = false;
};

}  // namespace zarvane::openapi_generator::server_express
