/*
 * Checks the typed readers that look up a JSON pointer in a node's "x-zarvane" extension. One
 * document passes through three states: no extension, an object with nested settings, and a string
 * in its place. Optional readers return nothing for a missing value but throw on a wrong type,
 * while the others throw for both with one message.
 */
#include "openapi/src/extension_accessors.h"

#include <gtest/gtest.h>

#include "jv/src/jv.h"
#include "jv/src/jv_pointer.h"
#include "openapi/src/open_api.h"

namespace zarvane::openapi {
namespace {

using namespace extensions;

// Only ExtensionError is caught, so any other exception escapes and fails the test.
template <typename Call>
std::string errorOf(Call call) {
  try {
    call();
  } catch (const ExtensionError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ExtensionAccessors, ReadTypedSettings) {
  OpenAPI document;
  const Node* node = &document;
  EXPECT_EQ(root(node), nullptr);
  EXPECT_FALSE(optionalStringExtension(node, "/codegen/name"));
  EXPECT_EQ(errorOf([&] { stringExtension(node, "/codegen/name"); }),
            "Extension '/codegen/name' is not present or does not represent a string");

  jv::JV* settings = document.addExtension("x-zarvane");
  settings->setObject();
  settings->setObjectProperty("codegen")->setStringProperty("name", "Pet");
  settings->setProperty("limit", std::make_unique<jv::JV>(5));
  EXPECT_EQ(optionalStringExtension(node, "/codegen/name"), "Pet");
  EXPECT_EQ(stringExtension(node, jv::JVPointer("/codegen/name")), "Pet");
  EXPECT_FALSE(optionalBooleanExtension(node, "/codegen/disabled"));
  EXPECT_EQ(optionalNumericExtension(node, "/limit")->compare(5LL), 0);
  EXPECT_EQ(errorOf([&] { optionalBooleanExtension(node, "/codegen/name"); }),
            "Extension '/codegen/name' does not represent a boolean");
  EXPECT_EQ(errorOf([&] { booleanExtension(node, ""); }),
            "Extension '' is not present or does not represent a boolean");
  // A pointer without its leading slash is malformed, which raises the pointer's own error type.
  EXPECT_THROW(optionalStringExtension(node, "codegen/name"), jv::JVPointerError);

  settings->setString("not an object");
  EXPECT_EQ(errorOf([&] { optionalStringExtension(node, "/codegen/name"); }), "Extension root is not an object");
}

}  // namespace
}  // namespace zarvane::openapi
