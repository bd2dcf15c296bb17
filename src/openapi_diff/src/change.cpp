/*
 * Turns the numeric change types, severities, targets and sides of a diff into words, sorts change
 * types by family and action, and tells which target a node counts as. The word tables are indexed
 * by enum value, and the family tests and conversions are arithmetic on the same values, so
 * enumerators, tables and family constants have to change together. Nothing here keeps state;
 * CallbackTrail, for one, calls the predicates to decide whether a change starts a new entry or
 * ends its trail.
 */
#include "openapi_diff/src/change.h"

#include <array>

#include "foundation/src/assertions.h"
#include "openapi/src/node.h"

namespace zarvane::openapi_diff {

namespace {

// The position is the ChangeType value. Slot 0 is blank and changeTypeToString rejects it; the
// rest are whole runs of three, so a word put in mid-run would shift the family of all that
// follow.
constexpr std::array<const char*, 16> typeWords{
    "",
    "added",
    "removed",
    "modified",
    "property_added",
    "property_removed",
    "property_modified",
    "key_added",
    "key_removed",
    "key_modified",
    "element_added",
    "element_removed",
    "element_modified",
    "extension_added",
    "extension_removed",
    "extension_modified",
};

struct SeverityWords {
  const char* word;
  const char* description;
};
constexpr std::array<SeverityWords, 4> severityWords{{
    {"none", "No changes"},
    {"non-functional", "Non-functional changes"},
    {"non-breaking", "Non-breaking changes"},
    {"breaking", "Breaking changes"},
}};

// In the order of ChangeTarget, whose value is the index.
constexpr std::array<const char*, 31> targetWords{
    "openapi", "info", "contact", "license", "server", "server_variable", "components", "paths",
    "path_item", "operation", "external_documentation", "parameter", "request_body", "media_type",
    "encoding", "responses", "response", "callback", "example", "link", "header", "tag", "reference",
    "schema", "discriminator", "xml", "security_scheme", "oauth_flows", "oauth_flow",
    "security_requirement", "webhook",
};

// The families are runs of three: added, removed, modified.
int familyOf(ChangeType type) { return (static_cast<int>(type) - 1) / 3; }
// Value 8, "key_removed", gives family 7 / 3 = 2 and action 7 % 3 = 1. Value 0 gives action -1, so
// it is neither added nor removed.
int actionOf(ChangeType type) { return (static_cast<int>(type) - 1) % 3; }
// Expects a plain type: Removed into family 2 gives 2 * 3 + 1 + 1 = 8, "key_removed". Anything but
// plain Added or Removed comes out as modified, even PropertyAdded.
ChangeType inFamily(int family, ChangeType type) {
  const int action = type == ChangeType::Added ? 0 : type == ChangeType::Removed ? 1 : 2;
  return static_cast<ChangeType>(family * 3 + action + 1);
}
constexpr int propertyFamily = 1;
constexpr int keyFamily = 2;
constexpr int elementFamily = 3;
constexpr int extensionFamily = 4;

const SeverityWords& wordsOf(ChangeSeverity severity) {
  const auto index = static_cast<std::size_t>(severity);
  if (index >= severityWords.size()) ZARVANE_UNREACHABLE_MSG("Unsupported change severity");
  return severityWords[index];
}

}  // namespace

std::string changeTypeToString(ChangeType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index == 0 || index >= typeWords.size()) ZARVANE_UNREACHABLE_MSG("Unsupported change type");
  return typeWords[index];
}

std::string severityToString(ChangeSeverity severity) { return wordsOf(severity).word; }
std::string severityDescription(ChangeSeverity severity) { return wordsOf(severity).description; }

std::string targetToString(ChangeTarget target) {
  const auto index = static_cast<std::size_t>(target);
  if (index >= targetWords.size()) ZARVANE_UNREACHABLE_MSG("Unsupported change target");
  return targetWords[index];
}

// The view is of a string literal, so it stays valid without an owner.
std::string_view sideToString(Side side) {
  switch (side) {
    case Side::Request: return "request";
    case Side::Response: return "response";
    default: return "neither";
  }
}

bool isAddType(ChangeType type) { return actionOf(type) == 0; }
bool isRemoveType(ChangeType type) { return actionOf(type) == 1; }
bool isPropertyType(ChangeType type) { return familyOf(type) == propertyFamily; }
bool isKeyType(ChangeType type) { return familyOf(type) == keyFamily; }
bool isElementType(ChangeType type) { return familyOf(type) == elementFamily; }
bool isExtensionType(ChangeType type) { return familyOf(type) == extensionFamily; }
bool namesKey(ChangeType type) { return isKeyType(type) || isExtensionType(type); }

ChangeType toPropertyType(ChangeType type) { return inFamily(propertyFamily, type); }
ChangeType toKeyType(ChangeType type) { return inFamily(keyFamily, type); }
ChangeType toElementType(ChangeType type) { return inFamily(elementFamily, type); }

// Takes property types, which toKeyType would flatten: PropertyAdded becomes KeyAdded here but
// KeyModified there. Plain Added ends as KeyModified.
ChangeType toKeyTypeClass(ChangeType type) {
  switch (type) {
    case ChangeType::PropertyAdded: return ChangeType::KeyAdded;
    case ChangeType::PropertyRemoved: return ChangeType::KeyRemoved;
    default: return ChangeType::KeyModified;
  }
}

ChangeTarget targetOf(const openapi::Node* node) {
  // A change without a node counts as one of the document itself.
  if (node == nullptr) return ChangeTarget::OpenAPI;
  using openapi::NodeType;
  const NodeType type = openapi::normalizeSubtypes(node->nodeType());
  const auto value = static_cast<int>(type);
  // Up to Parameter both enums share their numbering, so the value is cast as it is.
  if (value <= static_cast<int>(NodeType::Parameter)) return static_cast<ChangeTarget>(value);
  // This run has the same order in both enums but another start, so only the offset from
  // RequestBody carries over: two places after it lands on target 12 + 2 = 14, "encoding".
  if (type >= NodeType::RequestBody && type <= NodeType::Tag) {
    return static_cast<ChangeTarget>(value - static_cast<int>(NodeType::RequestBody) +
                                     static_cast<int>(ChangeTarget::RequestBody));
  }
  switch (type) {
    case NodeType::Schema: return ChangeTarget::Schema;
    case NodeType::Discriminator: return ChangeTarget::Discriminator;
    case NodeType::XML: return ChangeTarget::XML;
    case NodeType::SecurityScheme: return ChangeTarget::SecurityScheme;
    case NodeType::OAuthFlows: return ChangeTarget::OAuthFlows;
    case NodeType::OAuthFlow: return ChangeTarget::OAuthFlow;
    case NodeType::SecurityRequirement: return ChangeTarget::SecurityRequirement;
    default: ZARVANE_UNREACHABLE_MSG("Unsupported node type");
  }
}

bool isDocumentMember(const openapi::Node* node) {
  using openapi::NodeType;
  // The components object is the document's own; what it holds is a component's.
  if (node != nullptr && node->nodeType() == NodeType::Components) return true;
  // The nearest deciding ancestor wins: a tag climbs to the document and is a member, while an
  // operation meets its path item first and is not.
  for (; node != nullptr; node = node->parent()) {
    switch (node->nodeType()) {
      case NodeType::PathItem:
      case NodeType::Components: return false;
      case NodeType::OpenAPI: return true;
      default: break;
    }
  }
  // A null node, or one whose parents end before the document, is no member.
  return false;
}

}  // namespace zarvane::openapi_diff
