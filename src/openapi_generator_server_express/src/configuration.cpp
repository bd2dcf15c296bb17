/*
 * Reads the server_express section over the values a Configuration already holds, so an absent key
 * leaves its field as it was.
 */
#include "openapi_generator_server_express/src/configuration.h"

#include <array>
#include <string_view>

#include "jv/src/jv.h"
#include "jv/src/known_keys.h"
#include "openapi_generator/src/config_error.h"

namespace zarvane::openapi_generator::server_express {
namespace {

void readFlag(const jv::JV& section, const char* key, bool& flag) {
  if (const jv::JV* value = section.optionalBooleanProperty(key)) flag = value->boolean();
}

}  // namespace

void Configuration::fromJV(const jv::JV* section) {
  // Comes before the property reads, which need an object; section is dereferenced here, so it
  // must not be null.
  if (section->type() != jv::JV::Type::Object) throw ConfigError("server_express must be an object", section);
  static constexpr std::array<std::string_view, 4> keys{"package_files", "app_object", "server_object",
                                                        "openapi_schema"};
  jv::requireKnownKeys(*section, keys, "the server_express section");
  readFlag(*section, "package_files", generatePackage);
  readFlag(*section, "app_object", generateAppObject);
  readFlag(*section, "server_object", generateServerObject);
  // Read last, so when schemaCopyFromJV throws, the flags above have already taken their new
  // values.
  if (const jv::JV* schema = section->property("openapi_schema")) schemaCopy = schemaCopyFromJV(schema);
}

}  // namespace zarvane::openapi_generator::server_express
