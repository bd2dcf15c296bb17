/*
 * Pins the vocabulary of a single change: the words for its kind, severity and target, the sorting
 * of kinds into plain, property, key, element and extension families, and the property names
 * behind numbered config keys. The record tests build Change objects by hand to show how the last
 * constructor argument ends up as a key or an index, and how the target follows from the type of
 * the node given. The tests share no state, so their order does not matter.
 */
#include "openapi_diff/src/change.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "openapi/src/node.h"
#include "openapi_diff/src/config_key.h"

namespace zarvane::openapi_diff {
namespace {

using enum ChangeType;

TEST(ChangeWords, TypesSeveritiesAndTargetsHaveTheirFixedWords) {
  EXPECT_EQ(changeTypeToString(Added), "added");
  EXPECT_EQ(changeTypeToString(PropertyModified), "property_modified");
  EXPECT_EQ(changeTypeToString(KeyRemoved), "key_removed");
  EXPECT_EQ(changeTypeToString(ElementAdded), "element_added");
  EXPECT_EQ(changeTypeToString(ExtensionModified), "extension_modified");
  EXPECT_EQ(severityToString(ChangeSeverity::NonFunctional), "non-functional");
  EXPECT_EQ(severityToString(ChangeSeverity::Breaking), "breaking");
  EXPECT_EQ(severityDescription(ChangeSeverity::None), "No changes");
  EXPECT_EQ(severityDescription(ChangeSeverity::NonBreaking), "Non-breaking changes");
  // Target words are not a plain split at capitals: OpenAPI gives "openapi" and OAuthFlows gives
  // "oauth_flows", while ServerVariable gives "server_variable".
  EXPECT_EQ(targetToString(ChangeTarget::OpenAPI), "openapi");
  EXPECT_EQ(targetToString(ChangeTarget::ServerVariable), "server_variable");
  EXPECT_EQ(targetToString(ChangeTarget::Response), "response");
  EXPECT_EQ(targetToString(ChangeTarget::OAuthFlows), "oauth_flows");
  EXPECT_EQ(targetToString(ChangeTarget::Webhook), "webhook");
}

TEST(ChangeClassifiers, FollowTheFamiliesOfThree) {
  struct Case {
    ChangeType type;
    bool add, remove, property, key, element, extension;
    ChangeType asProperty, asKey, asElement, keyClass;
  };
  // In these rows the plain kinds carry their direction across: Added becomes PropertyAdded,
  // KeyAdded or ElementAdded. A kind already in a family falls back to the Modified form, even
  // within its own family, so PropertyAdded turns into PropertyModified and ElementRemoved into
  // ElementModified.
  for (const auto& c : std::initializer_list<Case>{
           {Added, true, false, false, false, false, false, PropertyAdded, KeyAdded, ElementAdded, KeyModified},
           {Removed, false, true, false, false, false, false, PropertyRemoved, KeyRemoved, ElementRemoved,
            KeyModified},
           {Modified, false, false, false, false, false, false, PropertyModified, KeyModified, ElementModified,
            KeyModified},
           {PropertyAdded, true, false, true, false, false, false, PropertyModified, KeyModified, ElementModified,
            KeyAdded},
           {PropertyRemoved, false, true, true, false, false, false, PropertyModified, KeyModified,
            ElementModified, KeyRemoved},
           {KeyModified, false, false, false, true, false, false, PropertyModified, KeyModified, ElementModified,
            KeyModified},
           {ElementRemoved, false, true, false, false, true, false, PropertyModified, KeyModified,
            ElementModified, KeyModified},
           {ExtensionAdded, true, false, false, false, false, true, PropertyModified, KeyModified, ElementModified,
            KeyModified},
       }) {
    SCOPED_TRACE(changeTypeToString(c.type));
    EXPECT_EQ(isAddType(c.type), c.add);
    EXPECT_EQ(isRemoveType(c.type), c.remove);
    EXPECT_EQ(isPropertyType(c.type), c.property);
    EXPECT_EQ(isKeyType(c.type), c.key);
    EXPECT_EQ(isElementType(c.type), c.element);
    EXPECT_EQ(isExtensionType(c.type), c.extension);
    EXPECT_EQ(toPropertyType(c.type), c.asProperty);
    EXPECT_EQ(toKeyType(c.type), c.asKey);
    EXPECT_EQ(toElementType(c.type), c.asElement);
    // This conversion treats the families the other way round: it keeps the direction of property
    // kinds, PropertyRemoved giving KeyRemoved, while plain Added and Removed give KeyModified.
    EXPECT_EQ(toKeyTypeClass(c.type), c.keyClass);
  }
}

TEST(ChangeRecord, KeyAndIndexExcludeEachOther) {
  const Change keyed(KeyAdded, ChangeSeverity::Breaking, ConfigKey::Paths, Pos{3, 4}, nullptr, "/pets");
  EXPECT_EQ(keyed.key, "/pets");
  EXPECT_EQ(keyed.index, noIndex);
  // The last argument is passed as a std::size_t, so it is recorded as the index and the key stays
  // empty; the string above left the index at noIndex instead.
  const Change indexed(ElementAdded, ChangeSeverity::Breaking, ConfigKey::SchemaEnum, Pos{}, nullptr,
                       std::size_t{2});
  EXPECT_TRUE(indexed.key.empty());
  EXPECT_EQ(indexed.index, 2u);
  // Without a node there is no type to fold, and the target falls back to the document itself.
  EXPECT_EQ(indexed.target(), ChangeTarget::OpenAPI);
}

TEST(ChangeRecord, TargetFoldsNodeSubtypes) {
  struct Case {
    openapi::NodeType type;
    ChangeTarget target;
  };
  for (auto [type, target] : std::initializer_list<Case>{
           {openapi::NodeType::QueryParameter, ChangeTarget::Parameter},
           {openapi::NodeType::OAuth2SecurityScheme, ChangeTarget::SecurityScheme},
           {openapi::NodeType::PasswordOAuthFlow, ChangeTarget::OAuthFlow},
           {openapi::NodeType::Response, ChangeTarget::Response},
           {openapi::NodeType::Tag, ChangeTarget::Tag},
           {openapi::NodeType::Operation, ChangeTarget::Operation},
           {openapi::NodeType::XML, ChangeTarget::XML},
           {openapi::NodeType::SecurityRequirement, ChangeTarget::SecurityRequirement},
       }) {
    // The rows share one kind and one config key, so the node's type alone decides the target
    // expected.
    const openapi::Node node(nullptr, type);
    const Change change(Modified, ChangeSeverity::None, ConfigKey::OpenapiInfo, Pos{}, &node);
    EXPECT_EQ(change.target(), target) << targetToString(target);
  }
}

TEST(ConfigKeys, PropertyNamesFollowTheTable) {
  struct Case {
    // Keys are written as bare numbers, so a row fails when a key of another name comes to stand
    // at its number. Names need not be unique: 60 and 182 both give "location".
    int key;
    const char* name;
  };
  for (auto [key, name] : std::initializer_list<Case>{{0, "specVersion"},
                                                      {60, "location"},
                                                      {182, "location"},
                                                      {39, "paths"},
                                                      {114, "$ref"},
                                                      {195, "securityRequirement"},
                                                      {171, "dialect"}}) {
    EXPECT_EQ(configKeyToPropertyName(static_cast<ConfigKey>(key)), name) << key;
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
