// Following "$ref" into the document's own components.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "jv/src/fragment_pointer.h"
#include "jv/src/jv_doc.h"

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader.h"
#include "openapi/src/schema.h"
#include "openapi/src/short_text.h"

namespace zarvane::openapi {

namespace {

// Whether text begins with prefix, compared in word loads: every reference of a document
// is matched against a prefix of 19 to 29 bytes, and a library call costs more.
bool hasPrefix(std::string_view text, std::string_view prefix) {
  const std::size_t size = prefix.size();
  if (text.size() < size) {
    return false;
  }
  if (size < 16 || size > 32) {
    return text.starts_with(prefix);
  }
  // Four words that overlap cover 16 to 32 bytes.
  const char* left = prefix.data();
  const char* right = text.data();
  return loadWord<std::uint64_t>(left) == loadWord<std::uint64_t>(right) &&
         loadWord<std::uint64_t>(left + 8) == loadWord<std::uint64_t>(right + 8) &&
         loadWord<std::uint64_t>(left + size - 16) == loadWord<std::uint64_t>(right + size - 16) &&
         loadWord<std::uint64_t>(left + size - 8) == loadWord<std::uint64_t>(right + size - 8);
}

// The component name of a reference text "#/components/<kind>/<name>", taken as written
// (no unescaping, a further "/" belongs to the name); none for any other text.
std::optional<std::string_view> componentName(std::string_view text, std::string_view prefix) {
  if (!hasPrefix(text, prefix)) {
    return std::nullopt;
  }
  return text.substr(prefix.size());
}

// "a schema" for "#/components/schemas/Pet" and the prefix "#/components/schemas/": the
// kind of component a text names, in a user's words; none for a text that names none.
std::optional<std::string_view> componentKindWords(std::string_view text) {
  constexpr std::string_view components = "#/components/";
  if (!text.starts_with(components)) {
    return std::nullopt;
  }
  const std::string_view kind = text.substr(components.size(), text.find('/', components.size()) - components.size());
  static constexpr std::pair<std::string_view, std::string_view> words[] = {
      {"schemas", "a schema"},       {"parameters", "a parameter"},   {"requestBodies", "a request body"},
      {"responses", "a response"},   {"headers", "a header"},         {"examples", "an example"},
      {"links", "a link"},           {"callbacks", "a callback"},     {"pathItems", "a path item"},
      {"securitySchemes", "a security scheme"}};
  for (const auto& [name, word] : words) {
    if (kind == name) {
      return word;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string referenceRefusal(std::string_view what, const jv::JV* referenceObject) {
  std::string message = std::string(what) + " cannot be a reference";
  const jv::JV* text = referenceObject->property("$ref");
  if (text != nullptr && text->type() == jv::JV::Type::String && !text->string().empty()) {
    message.append(": ").append(text->string());
    if (refersToAnotherFile(text->string())) {
      message += readsOneFile;
    }
  }
  return message;
}

const jv::JV* memberOfKind(std::string_view key, const jv::JV* member, jv::JV::Expected expected) {
  if (!member->holds(expected) && isReferenceObject(member)) {
    throw RefusedReference(referenceRefusal("'" + std::string(key) + "'", member), member);
  }
  // Asked of the member, the check reports the member itself.
  return member->checkedMember(key, member, expected);
}

void Parser::reportOtherFileReferences() {
  if (otherFileReferences.empty()) {
    return;
  }
  referenceUnread_ = true;
  auto placeOf = [](const OtherFileReference& reference) {
    return std::pair(reference.value->pos.line, reference.value->pos.column);
  };
  std::stable_sort(otherFileReferences.begin(), otherFileReferences.end(),
                   [&](const auto& left, const auto& right) { return placeOf(left) < placeOf(right); });
  // The file a text names, as written, without the place in it.
  auto fileOf = [](std::string_view text) { return text.substr(0, text.find('#')); };
  // The same file however a relative path spells it ("./a.yaml", "b/../a.yaml", "a.yaml"); a
  // URL is taken as written.
  auto sameFileKey = [&](std::string_view text) {
    const std::string_view file = fileOf(text);
    return file.find("://") != std::string_view::npos
               ? std::string(file)
               : std::filesystem::path(file).lexically_normal().generic_string();
  };
  // The "$ref" texts that name each file, each once however many chains lead to it: the
  // count is of the references the author wrote there.
  std::unordered_map<std::string, std::unordered_set<const char*>> texts;
  std::vector<std::unordered_set<const char*>*> namingOf;
  namingOf.reserve(otherFileReferences.size());
  for (const OtherFileReference& reference : otherFileReferences) {
    std::unordered_set<const char*>& naming = texts[sameFileKey(reference.text)];
    naming.insert(reference.text.data());
    namingOf.push_back(&naming);
  }
  for (std::size_t at = 0; at < otherFileReferences.size(); ++at) {
    const OtherFileReference& reference = otherFileReferences[at];
    std::unordered_set<const char*>& naming = *namingOf[at];
    if (naming.empty()) {
      continue;
    }
    std::string message = "Reference " + std::string(reference.text) + std::string(readsOneFile);
    if (naming.size() > 1) {
      message += " (" + std::to_string(naming.size()) + " references to " + std::string(fileOf(reference.text)) + ")";
    }
    addIssue(reference.node, reference.value, std::move(message));
    naming.clear();
  }
}

std::optional<std::string> Parser::otherKindProblem(std::string_view text, std::string_view last,
                                                    std::string_view expectedPrefix) {
  const std::optional<std::string_view> found = namesComponent(last) ? componentKindWords(last) : std::nullopt;
  if (!found || last.starts_with(expectedPrefix)) {
    return std::nullopt;
  }
  const std::string through = last == text ? std::string() : " (" + std::string(last) + ")";
  return "Reference " + std::string(text) + " points to " + std::string(*found) + through + " where " +
         std::string(*componentKindWords(expectedPrefix)) + " is expected";
}

const jv::JV* Parser::followLocalReference(std::string_view text, std::string_view& last) const {
  std::vector<std::string_view> chain{text};
  const jv::JV* value = nullptr;
  while (true) {
    const std::optional<std::string> pointer = jv::fragmentPointer(chain.back());
    value = pointer && readResult->doc ? readResult->doc->findNode(*pointer) : nullptr;
    if (value == nullptr || !isReferenceObject(value)) {
      break;
    }
    const jv::JV* next = value->property("$ref");
    if (next->type() != jv::JV::Type::String) {
      break;
    }
    if (std::find(chain.begin(), chain.end(), next->string()) != chain.end()) {
      std::string cycle = "Reference cycle: ";
      for (std::string_view step : chain) {
        cycle.append(step).append(" -> ");
      }
      throw std::runtime_error(cycle.append(next->string()));
    }
    chain.push_back(next->string());
  }
  last = chain.back();
  return value;
}

std::string_view Parser::componentPrefix(const Schema*) { return "#/components/schemas/"; }
std::string_view Parser::componentPrefix(const Parameter*) { return "#/components/parameters/"; }
std::string_view Parser::componentPrefix(const RequestBody*) { return "#/components/requestBodies/"; }
std::string_view Parser::componentPrefix(const Response*) { return "#/components/responses/"; }
std::string_view Parser::componentPrefix(const Header*) { return "#/components/headers/"; }
std::string_view Parser::componentPrefix(const Example*) { return "#/components/examples/"; }
std::string_view Parser::componentPrefix(const Link*) { return "#/components/links/"; }
std::string_view Parser::componentPrefix(const Callback*) { return "#/components/callbacks/"; }
std::string_view Parser::componentPrefix(const PathItem*) { return "#/components/pathItems/"; }
std::string_view Parser::componentPrefix(const SecurityScheme*) { return "#/components/securitySchemes/"; }

bool Parser::namesComponent(std::string_view text) {
  constexpr std::string_view components = "#/components/";
  if (!text.starts_with(components)) {
    return false;
  }
  const std::string_view rest = text.substr(components.size());
  const std::size_t slash = rest.find('/');
  return slash != std::string_view::npos && slash > 0 && rest.find('/', slash + 1) == std::string_view::npos;
}

template <typename T>
T* Parser::findRead(std::string_view text) {
  const auto name = componentName(text, componentPrefix(static_cast<const T*>(nullptr)));
  return name ? std::get<NameIndex<T>>(componentsRead).find(*name) : nullptr;
}

template <typename T>
T* Parser::madeAhead(std::string_view last, const jv::JV* resolved) {
  const std::string_view prefix = componentPrefix(static_cast<const T*>(nullptr));
  const auto name = componentsBeingRead != nullptr ? componentName(last, prefix) : std::nullopt;
  if (!name) {
    return nullptr;
  }
  // The entry of the kind's map under the name as written: a name that the pointer unescapes
  // to reach its entry names no component.
  constexpr std::string_view components = "#/components/";
  const jv::JV* kind = componentsBeingRead->property(prefix.substr(components.size(), prefix.size() - components.size() - 1));
  if (kind == nullptr || kind->type() != jv::JV::Type::Object || kind->property(*name) != resolved) {
    return nullptr;
  }
  return noted(*name, (readResult->api->components()->*componentAdder(static_cast<const T*>(nullptr)))(*name));
}

template RequestBody* Parser::madeAhead<RequestBody>(std::string_view, const jv::JV*);
template Response* Parser::madeAhead<Response>(std::string_view, const jv::JV*);
template Header* Parser::madeAhead<Header>(std::string_view, const jv::JV*);
template Example* Parser::madeAhead<Example>(std::string_view, const jv::JV*);
template Link* Parser::madeAhead<Link>(std::string_view, const jv::JV*);
template Callback* Parser::madeAhead<Callback>(std::string_view, const jv::JV*);
template PathItem* Parser::madeAhead<PathItem>(std::string_view, const jv::JV*);

Parser::ComponentAdder<RequestBody> Parser::componentAdder(const RequestBody*) { return &Components::addRequestBody; }
Parser::ComponentAdder<Response> Parser::componentAdder(const Response*) { return &Components::addResponse; }
Parser::ComponentAdder<Header> Parser::componentAdder(const Header*) { return &Components::addHeader; }
Parser::ComponentAdder<Example> Parser::componentAdder(const Example*) { return &Components::addExample; }
Parser::ComponentAdder<Link> Parser::componentAdder(const Link*) { return &Components::addLink; }
Parser::ComponentAdder<Callback> Parser::componentAdder(const Callback*) { return &Components::addCallback; }
Parser::ComponentAdder<PathItem> Parser::componentAdder(const PathItem*) { return &Components::addPathItem; }

Schema* Parser::findSchema(std::string_view text) { return findRead<Schema>(text); }
Parameter* Parser::findParameter(std::string_view text) { return findRead<Parameter>(text); }
RequestBody* Parser::findRequestBody(std::string_view text) { return findRead<RequestBody>(text); }
Response* Parser::findResponse(std::string_view text) { return findRead<Response>(text); }
Header* Parser::findHeader(std::string_view text) { return findRead<Header>(text); }
Example* Parser::findExample(std::string_view text) { return findRead<Example>(text); }
Link* Parser::findLink(std::string_view text) { return findRead<Link>(text); }
Callback* Parser::findCallback(std::string_view text) { return findRead<Callback>(text); }
PathItem* Parser::findPathItem(std::string_view text) { return findRead<PathItem>(text); }
SecurityScheme* Parser::findSecurityScheme(std::string_view text) { return findRead<SecurityScheme>(text); }

void Parser::resolveSchemaLinks() {
  std::size_t kept = 0;
  for (const PendingSchemaRef& pending : pendingSchemaRefs) {
    if (Schema* target = findSchema(pending.text)) {
      pending.reference->setNode(target);
    } else {
      pendingSchemaRefs[kept++] = pending;
    }
  }
  pendingSchemaRefs.resize(kept);
  resolveLocalSchemaLinks();
  if (pendingSchemaRefs.empty()) {
    placeholder->clearReferences();
    return;
  }
  // Reported by text, and in reading order for one text; only the few left are sorted.
  std::stable_sort(pendingSchemaRefs.begin(), pendingSchemaRefs.end(),
                   [](const PendingSchemaRef& left, const PendingSchemaRef& right) { return left.text < right.text; });
  // References to other files are told apart, by file; they stay pending, aimed at the
  // placeholder until it goes.
  const PendingSchemaRef* firstUnresolved = nullptr;
  for (const PendingSchemaRef& pending : pendingSchemaRefs) {
    if (refersToAnotherFile(pending.text)) {
      otherFileReferences.push_back({pending.reference, pending.value, pending.text});
    } else if (firstUnresolved == nullptr) {
      firstUnresolved = &pending;
    }
  }
  if (firstUnresolved == nullptr) {
    return;
  }
  // The placeholder goes when reading ends, so the summary names the Components node; it
  // stands where the first of them does.
  addIssue(readResult->api->components(), firstUnresolved->value, "Unresolved references found");
  for (const PendingSchemaRef& pending : pendingSchemaRefs) {
    if (!refersToAnotherFile(pending.text)) {
      addIssue(pending.reference, pending.value, "Unresolved reference: " + std::string(pending.text));
    }
  }
}

void Parser::resolveLocalSchemaLinks() {
  if (pendingSchemaRefs.empty()) {
    return;
  }
  // The schemas by the values they were read from, made once: few documents point at a
  // schema outside the components.
  std::unordered_map<const jv::JV*, const Node*> schemasRead;
  for (const auto& [node, value] : readResult->mappings) {
    if (node->nodeType() == NodeType::Schema) {
      schemasRead.emplace(value, node);
    }
  }
  std::size_t kept = 0;
  // A schema read here from a value no slot held may hold references of its own: they join
  // the end of the list and are resolved in the same loop.
  for (std::size_t at = 0; at < pendingSchemaRefs.size(); ++at) {
    const PendingSchemaRef pending = pendingSchemaRefs[at];
    std::string_view last = pending.text;
    const jv::JV* value = nullptr;
    try {
      value = followLocalReference(pending.text, last);
    } catch (const std::runtime_error& cycle) {
      addIssue(pending.reference, pending.value, cycle.what());
      pending.reference->setNode(nullptr);
      continue;
    }
    Schema* target = findSchema(last);
    if (target == nullptr && value != nullptr) {
      if (std::optional<std::string> problem = otherKindProblem(pending.text, last, componentPrefix(target))) {
        addIssue(pending.reference, pending.value, std::move(*problem));
        pending.reference->setNode(nullptr);
        continue;
      }
      auto found = schemasRead.find(value);
      if (found != schemasRead.end()) {
        // The model's own node, known here only as one of the mapped nodes.
        target = const_cast<Schema*>(static_cast<const Schema*>(found->second));
      } else if (!isReferenceObject(value)) {
        target = readUnlistedSchema(value);
        schemasRead.emplace(value, target);
      }
    }
    if (target != nullptr) {
      pending.reference->setNode(target);
    } else {
      // A chain that ends in another file is told by that file's reference.
      pendingSchemaRefs[kept++] = {value == nullptr && refersToAnotherFile(last) ? last : pending.text, pending.value,
                                   pending.reference};
    }
  }
  pendingSchemaRefs.resize(kept);
}

Schema* Parser::readUnlistedSchema(const jv::JV* value) {
  Schema* schema = readResult->api->components()->addUnlistedSchema();
  guarded(schema, value, [&] { readSchema(value, schema); });
  return schema;
}

}  // namespace zarvane::openapi
