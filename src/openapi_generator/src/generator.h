#pragma once

#include <memory>
#include <string>
#include <vector>

#include "openapi_generator/src/context.h"

namespace zarvane::jv {
class JV;
}
namespace zarvane::openapi {
class OpenAPI;
struct OpenAPIReadResult;
}

namespace zarvane::openapi_generator {

class Plugin;

// One generation run: reads the configuration file and the document once and drives its
// plugins through their phases. The generator is the context its plugins are built on.
class Generator : public Context {
 public:
  Generator();
  ~Generator();

  void setInputPath(std::string path) { Context::setInputPath(std::move(path)); }
  void setConfigFilePath(std::string path) { setConfigPath(std::move(path)); }
  // Reads the file now, not during the run.
  void addTranslationFile(const std::string& locale, const std::string& path) {
    Context::addTranslationFile(locale, path);
  }
  Plugin* addPlugin(std::unique_ptr<Plugin> plugin);
  // Lets the run replace the files an earlier run wrote that were changed since; without it
  // the run refuses to replace those it has new text for, naming them, and writes nothing, and
  // keeps those it has nothing new for.
  void overwriteChangedFiles() { overwritesChangedFiles_ = true; }

  // Configuration errors name the file, the line, column and pointer of the value at fault
  // (when there is one) as every command's do; the errors of reading the document and of the
  // plugins reach the caller as they are. The files the plugins write reach the file system
  // only when every plugin has finished, and never when one of them would write over the
  // document, the configuration, a translation file or, unless allowed, a file an earlier run
  // wrote that was changed since (kept, and named on standard error with the other files kept,
  // when the run has nothing new for it). The document read stays until the
  // generator goes.
  void run();
  // Registers the custom formats and hands each plugin the configuration file set with
  // setConfigFilePath (its root, null for an empty file), reporting a mistake as run does.
  void configure(const jv::JV* config);

 private:

  std::vector<std::unique_ptr<Plugin>> plugins;
  bool overwritesChangedFiles_ = false;
  // Kept with the generator, so that a command ending after the run can leave both to the
  // end of the process.
  std::unique_ptr<openapi::OpenAPIReadResult> read_;
};

}  // namespace zarvane::openapi_generator
