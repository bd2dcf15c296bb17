#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "number/src/number.h"
#include "openapi_generator/src/plugin.h"

namespace zarvane::jv_generator {
class Generator;
}
namespace zarvane::openapi {
class Schema;
}

namespace zarvane::openapi_generator::data {

// The most values one run writes: a larger quantity is refused before anything is generated,
// so a typo such as "1e12" ends at once instead of filling memory.
inline constexpr std::uint32_t kMaxQuantity = 100000;

// Sample values for one schema of the document, chosen by JSON Pointer: one value, or an
// array of them when the quantity is above 1, written to the output file as JSON or YAML
// by its extension. Each value goes to the output as soon as it is made, so a run holds
// one value at a time, whatever the quantity.
class Plugin : public openapi_generator::Plugin {
 public:
  explicit Plugin(Context& context);
  ~Plugin() override;

  // "pointer", "mimeType" and "quantity" are checked here and raise ConfigError; others go
  // to the base.
  void setOption(const std::string& name, const std::string& value) override;
  // The ranges of "/commands/generate/data", when the file has that section.
  void setConfig(const jv::JV* config) override;
  void setDefaultConfig() override;
  void configureSelf() override;
  void collectData() override;
  void generateCode() override;

 private:
  std::string pointer_ = "/";

  number::Number quantity_ = 1;
  const openapi::Schema* schema_ = nullptr;
  std::unique_ptr<jv_generator::Generator> generator_;
};

}  // namespace zarvane::openapi_generator::data
