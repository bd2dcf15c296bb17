#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "jv/src/pos.h"
#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/config_key.h"

namespace zarvane::openapi_diff {

// The plain kinds describe a node's own change and live only inside the walk; folding turns
// them into a property, key or element kind before a report sees them.
enum class ChangeType : std::uint8_t {
  Added = 1,
  Removed = 2,
  Modified = 3,
  PropertyAdded = 4,
  PropertyRemoved = 5,
  PropertyModified = 6,
  KeyAdded = 7,
  KeyRemoved = 8,
  KeyModified = 9,
  ElementAdded = 10,
  ElementRemoved = 11,
  ElementModified = 12,
  ExtensionAdded = 13,
  ExtensionRemoved = 14,
  ExtensionModified = 15,
};

// Ordered: the worse change has the higher number.
enum class ChangeSeverity : std::uint8_t { None = 0, NonFunctional = 1, NonBreaking = 2, Breaking = 3 };

// A change of severity none is not reported: the walk still hands it over, since the
// changelog reads where it was found, but no report lists it.
inline bool isReported(ChangeSeverity severity) { return severity != ChangeSeverity::None; }

enum class ChangeTarget : std::uint8_t {
  OpenAPI, Info, Contact, License, Server, ServerVariable, Components, Paths, PathItem, Operation,
  ExternalDocumentation, Parameter, RequestBody, MediaType, Encoding, Responses, Response, Callback,
  Example, Link, Header, Tag, Reference, Schema, Discriminator, XML, SecurityScheme, OAuthFlows,
  OAuthFlow, SecurityRequirement, Webhook,
};

// Who reads what a node describes: the server reads the request a client sends (parameters,
// request bodies), the client reads the response (and the other way round in callbacks and
// webhooks). Any where the walk is in no exchange, as in a component of its own.
enum class Side : std::uint8_t { Any, Request, Response };
inline constexpr std::size_t sideCount = 3;

// The side's word in reports: "request", "response", or "neither" for Any.
std::string_view sideToString(Side side);

inline constexpr std::size_t noIndex = std::numeric_limits<std::size_t>::max();

std::string changeTypeToString(ChangeType type);
std::string severityToString(ChangeSeverity severity);
std::string severityDescription(ChangeSeverity severity);
std::string targetToString(ChangeTarget target);
// The kind of node a change of that node concerns; a change of no node concerns the document.
ChangeTarget targetOf(const openapi::Node* node);
// Whether the node is the document's own rather than a path's, a webhook's or a component's:
// the root, its paths or components object, or what the root holds outside them (its info,
// a tag, one of its servers). A node the walk made (a merge of allOf members) stands for
// schemas of a component or an operation, so it is none.
bool isDocumentMember(const openapi::Node* node);

bool isAddType(ChangeType type);
bool isRemoveType(ChangeType type);
bool isPropertyType(ChangeType type);
bool isKeyType(ChangeType type);
bool isElementType(ChangeType type);
bool isExtensionType(ChangeType type);
// Whether a change of the type is named by a key: a map entry's (any text, the empty one
// included) or an extension's.
bool namesKey(ChangeType type);
// Added and removed map to the added and removed kind of the family, anything else to its
// modified kind.
ChangeType toPropertyType(ChangeType type);
ChangeType toKeyType(ChangeType type);
ChangeType toElementType(ChangeType type);
// A property kind to the key kind of the same action.
ChangeType toKeyTypeClass(ChangeType type);

// One difference handed to a report. The node points into the source or destination model,
// which outlive the report.
struct Change {
  Change(ChangeType type, ChangeSeverity severity, ConfigKey configKey, const Pos& position,
         const openapi::Node* node)
      : type(type), severity(severity), configKey(configKey), node(node), position(position) {}
  Change(ChangeType type, ChangeSeverity severity, ConfigKey configKey, const Pos& position,
         const openapi::Node* node, std::string key)
      : type(type), severity(severity), configKey(configKey), node(node), key(std::move(key)), position(position) {}
  Change(ChangeType type, ChangeSeverity severity, ConfigKey configKey, const Pos& position,
         const openapi::Node* node, std::size_t index)
      : type(type), severity(severity), configKey(configKey), node(node), index(index), position(position) {}

  ChangeTarget target() const { return targetOf(node); }

  ChangeType type;
  ChangeSeverity severity;
  ConfigKey configKey;
  const openapi::Node* node;
  // The name of the entry or the extension, where the type names one (namesKey).
  std::string key;
  std::size_t index = noIndex;
  Pos position;
  // Whether the position is a place in the source document (a removal's) rather than in
  // the destination.
  bool inSource = false;
  // For the own change of a node, folded into the entry or property holding it, that node:
  // the removed parameter, server or tag a report names, which the owner no longer holds.
  const openapi::Node* subject = nullptr;
  // The side of the exchange whose rules judged the change: one change met in a request and
  // in a response is two entries, each weighed for its side.
  Side side = Side::Any;
  // Of a modified value, where the node of the other version it was compared with begins in
  // that version; none for a change that pairs no node with another.
  Pos otherPosition;
  // Whether the report names that other node: the changes placed where this one is pair its
  // node with several nodes of the other version, and would otherwise read alike.
  bool namesOther = false;
};

}  // namespace zarvane::openapi_diff
