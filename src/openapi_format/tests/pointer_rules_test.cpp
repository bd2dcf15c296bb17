/*
 * Checks, from one table, which ConfigKey jpointerToConfigKey gives for a JSON Pointer into an
 * OpenAPI document. The function receives only the pointer text, so the kind has to follow from
 * the position of each segment and not from the value found there. ConfigKey::None is expected
 * where a place has no kind of its own.
 */
#include "openapi_format/src/pointer_rules.h"

#include <gtest/gtest.h>

namespace zarvane::openapi_format {
namespace {

// A segment's place counts, not just its word. "/paths/get" is a path item because the segment
// after "paths" is a path key, while "/paths/~1pets/get" is an operation. Likewise
// "/components/callbacks/paths/x" is a path item under a callback that happens to be named
// "paths", and "/components/schemas/schema" is a schema of that name.
TEST(OpenAPIPointerRules, ClassifyObjectsByTheirPointer) {
  struct Case {
    const char* pointer;
    ConfigKey key;
  };
  // In a pointer "~1" stands for a slash inside a segment, so "~1pets" is one segment, the key
  // "/pets". The empty pointer is the root, but "/" names a member with an empty key and has no
  // kind; "/paths/" is still a path item. Near misses pin the limits: "trace" is an operation and
  // "fetch" is not, a parameter's schema is a Schema and a header's is not, and a schema's
  // properties and items have no kind. Containers such as "/tags" give None while their entries
  // have one.
  for (const auto& [pointer, key] : std::initializer_list<Case>{
           {"", ConfigKey::OpenAPI},
           {"/info", ConfigKey::Info},
           {"/info/contact", ConfigKey::Contact},
           {"/info/license", ConfigKey::License},
           {"/servers/0", ConfigKey::Server},
           {"/servers/0/variables/port", ConfigKey::ServerVariable},
           {"/paths/~1pets/servers/1", ConfigKey::Server},
           {"/paths/~1pets/get/servers/0/variables/v", ConfigKey::ServerVariable},
           {"/paths", ConfigKey::Paths},
           {"/paths/~1pets", ConfigKey::PathItem},
           {"/paths/", ConfigKey::PathItem},
           {"/paths/get", ConfigKey::PathItem},
           {"/webhooks/newPet", ConfigKey::PathItem},
           {"/components/pathItems/shared", ConfigKey::PathItem},
           {"/components/callbacks/onEvent/{$request.body#~1url}", ConfigKey::PathItem},
           {"/components/callbacks/paths/x", ConfigKey::PathItem},
           {"/components/callbacks/onEvent", ConfigKey::None},
           {"/components/callbacks/onEvent/", ConfigKey::None},
           {"/paths/~1pets/get", ConfigKey::Operation},
           {"/paths/~1pets/trace", ConfigKey::Operation},
           {"/paths/~1pets/fetch", ConfigKey::None},
           {"/components/callbacks/onEvent/{$url}/post", ConfigKey::Operation},
           {"/components/callbacks/onEvent/{$url}/post/responses", ConfigKey::Responses},
           {"/paths/~1pets/get/callbacks/cb/{$url}", ConfigKey::None},
           {"/components", ConfigKey::Components},
           {"/externalDocs", ConfigKey::ExternalDocumentation},
           {"/paths/~1pets/get/externalDocs", ConfigKey::ExternalDocumentation},
           {"/tags/0/externalDocs", ConfigKey::ExternalDocumentation},
           {"/components/parameters/limit", ConfigKey::Parameter},
           {"/paths/~1pets/parameters/0", ConfigKey::Parameter},
           {"/paths/~1pets/get/parameters/1", ConfigKey::Parameter},
           {"/paths/~1pets/post/requestBody", ConfigKey::RequestBody},
           {"/components/requestBodies/requestBody", ConfigKey::RequestBody},
           {"/paths/~1pets/post/requestBody/content/application~1json", ConfigKey::MediaType},
           {"/components/parameters/p/content/text~1plain", ConfigKey::MediaType},
           {"/paths/~1pets/get/responses/200/content/application~1json", ConfigKey::MediaType},
           {"/paths/~1pets/get/responses", ConfigKey::Responses},
           {"/components/responses", ConfigKey::Responses},
           {"/components/responses/NotFound", ConfigKey::Response},
           {"/paths/~1pets/get/responses/default", ConfigKey::Response},
           {"/tags", ConfigKey::None},
           {"/tags/3", ConfigKey::Tag},
           {"/components/requestBodies/b/content/multipart~1form-data/encoding/file", ConfigKey::Encoding},
           {"/components/examples/cat", ConfigKey::Example},
           {"/components/parameters/p/examples/e", ConfigKey::Example},
           {"/paths/~1pets/get/responses/200/content/a/examples/e", ConfigKey::Example},
           {"/components/links/next", ConfigKey::Link},
           {"/components/responses/r/links/next", ConfigKey::Link},
           {"/components/headers/X-Rate", ConfigKey::Header},
           {"/components/responses/r/headers/X-Rate", ConfigKey::Header},
           {"/components/requestBodies/b/content/m/encoding/f/headers/h", ConfigKey::Header},
           {"/components/parameters/p/headers/h", ConfigKey::Header},
           {"/components/schemas/Pet", ConfigKey::Schema},
           {"/components/schemas/schema", ConfigKey::Schema},
           {"/components/parameters/p/schema", ConfigKey::Schema},
           {"/paths/~1pets/get/responses/200/content/a/schema", ConfigKey::Schema},
           {"/components/headers/h/schema", ConfigKey::None},
           {"/components/schemas/Pet/properties/name", ConfigKey::None},
           {"/components/schemas/Pet/items", ConfigKey::None},
           {"/components/schemas/Pet/discriminator", ConfigKey::Discriminator},
           {"/components/schemas/Pet/xml", ConfigKey::XML},
           {"/components/securitySchemes/oauth", ConfigKey::SecurityScheme},
           {"/components/securitySchemes/oauth/flows", ConfigKey::OAuthFlows},
           {"/components/securitySchemes/oauth/flows/implicit", ConfigKey::None},
           {"/", ConfigKey::None},
           {"/x-extension", ConfigKey::None},
       }) {
    // The rows share one expectation, so the trace tells which pointer failed.
    SCOPED_TRACE(pointer);
    EXPECT_EQ(jpointerToConfigKey(pointer), key);
  }
}

}  // namespace
}  // namespace zarvane::openapi_format
