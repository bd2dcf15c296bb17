#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zarvane::jv {
class JV;
}
namespace zarvane::openapi {
class OpenAPI;
}

namespace zarvane::openapi_generator {

class Context;

// One piece of a plugin's output, usually one generated file: it gathers what it needs
// from the document first and produces its text once every part has gathered.
class Part {
 public:
  virtual ~Part() = default;
  virtual void collectData() {}
  virtual void generateCode() {}
};

// One generation target. The run configures it, then drives it through its phases:
// configureSelf, configureParts (creates the parts), collectData and generateCode.
class Plugin {
 public:
  explicit Plugin(Context& context) : context(context) {}
  virtual ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // "outputPath", "packageName" and "packageVersion"; other names are ignored here.
  virtual void setOption(const std::string& name, const std::string& value);
  // The root of the configuration document, which goes away when this returns.
  virtual void setConfig(const jv::JV* /*config*/) {}
  // Called instead of setConfig when the run has no configuration file.
  virtual void setDefaultConfig() {}
  // The document lives only while this runs.
  virtual void run(const openapi::OpenAPI* document);
  virtual void configureSelf() {}
  virtual void configureParts() {}
  virtual void collectData();
  virtual void generateCode();

  // Go through setOption, so that a plugin that overrides it sees them too.
  void setOutputPath(const std::string& path) { setOption("outputPath", path); }
  void setPackageName(const std::string& name) { setOption("packageName", name); }
  void setPackageVersion(const std::string& version) { setOption("packageVersion", version); }

  const std::string& outputPath() const { return outputPath_; }
  const std::string& packageName() const { return packageName_; }
  const std::string& packageVersion() const { return packageVersion_; }

 protected:
  Context& context;
  std::vector<std::unique_ptr<Part>> parts;
  const openapi::OpenAPI* document = nullptr;

 private:
  std::string outputPath_;
  std::string packageName_;
  std::string packageVersion_;
};

}  // namespace zarvane::openapi_generator
