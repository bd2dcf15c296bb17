#pragma once

#include <memory>
#include <string>

#include "openapi/src/node_type.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/node_diff_config.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::openapi_diff {

// The rule table the walk classifies differences with: one rule per comparable property and
// rules for extensions by node type and name. It starts with every rule none and grows only
// by reading rules documents; errors are jv::JVError naming the value at fault.
class Configuration {
 public:
  Configuration();
  Configuration(const Configuration&) = delete;
  Configuration& operator=(const Configuration&) = delete;
  ~Configuration();

  // The rule on that side: the sections' rules, with those of the rules document's
  // "request" or "response" sections laid over them.
  NodeDiffConfig forNodeProperty(ConfigKey key, Side side = Side::Any) const;
  // The most specific rule: (type, name), (type, "*"), any type's name, any type's "*".
  NodeDiffConfig forNodeExtension(openapi::NodeType type, const std::string& name) const;
  // Applies a rules document; rules read before a failure stay applied.
  void fromJV(const jv::JV* document);
  // The rules of a configuration file's "diff" section; a file without one (null) gets the
  // recommended rules, as a comparison without any configuration file does.
  void fromSection(const jv::JV* section);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// The built-in "recommended" rules document, parsed anew on each call.
std::unique_ptr<jv::JVDoc> recommendedConfig();

// The option a word of a rules document names; JVError "Invalid option" otherwise.
DiffOption stringToOption(const jv::JV* value);

}  // namespace zarvane::openapi_diff
