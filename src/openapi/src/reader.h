#pragma once

#include <algorithm>
#include <exception>
#include <filesystem>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "openapi/src/model_fwd.h"
#include "openapi/src/name_index.h"
#include "openapi/src/reader_members.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/reference.h"

namespace zarvane::openapi {

// Runs convert; a word that names no value of the model is reported at the value that
// holds it.
template <typename Convert>
auto atValue(const jv::JV* value, Convert&& convert) {
  try {
    return convert();
  } catch (const jv::JVError&) {
    throw;
  } catch (const std::exception& error) {
    throw jv::JVError(error.what(), value);
  }
}

// How deep references may nest objects read in place of them, and callbacks: as deep as a
// document could write them out, where each level takes at least four nested values (a
// callbacks map, a callback, a path item and an operation). Walks that follow references
// (the differ's) then go no deeper than they go through a document written out.
inline constexpr std::size_t maxReferenceNesting = jv::maxNestingDepth / 4;

// The start of the issue of a schema format the registry does not know.
inline constexpr std::string_view unknownFormatPrefix = "Unknown format: ";
// What a refusal says after its problems when unknown formats are among them, for a command
// that takes a configuration file.
inline constexpr std::string_view customFormatsWarning =
    "\nWARNING: Looks like this schema uses custom schema formats. Define them in \n"
    "the configuration file and pass the configuration file using the --config \n"
    "option. You can find more information about custom formats in the docs: \n"
    "README.md#custom-formats\n";

// Turns a document value tree into the OpenAPI model. A problem never stops it: it becomes
// an issue of the read result and reading goes on with the next member the problem spares.
class Parser {
 public:
  Parser(const SchemaDialectRegistry* dialects, const SchemaFormatRegistry* formats);
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser();

  // Hands the read result over; the parser reads nothing afterwards.
  std::unique_ptr<OpenAPIReadResult> result();

  void fromFile(const std::filesystem::path& path);
  void fromString(std::string_view text, FileFormat format);
  void fromStream(std::istream& in, FileFormat format);
  // Reads the stored document into a new model.
  void fromJV();

  void addIssue(const Node* node, const jv::JV* value, std::string message);
  void addIssue(const Node* node, const jv::JVError& error);
  // Throws one error listing every issue, headed by the file's name when read from one, and
  // followed by the hint when unknown formats are among them.
  void checkIssues(const std::filesystem::path* file = nullptr,
                   std::string_view unknownFormatsHint = customFormatsWarning) const;
  // Whether references nest past the limit: a document no command can serve, so even a read
  // that tolerates problems refuses it.
  bool nestsTooDeep() const { return nestsTooDeep_; }
  // Whether a problem ended the reading of an object before its end, so that the model lacks
  // what came after it there (later operations, paths, components and their texts): a read
  // meant to take the whole document refuses it.
  bool readCutShort() const { return readCutShort_; }
  // Whether a human-readable text of the document was of another kind than a string, or may
  // stand in a list given where a schema stands, and so is missing from the model: a read
  // meant to take every text refuses it.
  bool textUnread() const { return textUnread_; }
  // Whether a "$ref" was not followed: one where the object cannot be a reference, or one to
  // another file. The model lacks what it stands for: a read meant to take the whole
  // document refuses it.
  bool referenceUnread() const { return referenceUnread_; }

 private:
  friend class UnresolvedRefsCleanuper;

  // A schema reference that found no component yet: its text, the object holding "$ref"
  // (for the position of the problem) and the Reference aimed at the placeholder.
  struct PendingSchemaRef {
    std::string_view text;
    const jv::JV* value;
    Reference* reference;
  };

  // Runs work; an error derived from std::exception becomes an issue on node (with the
  // value a jv::JVError carries, else with value) and reading goes on.
  template <typename Work>
  void guarded(const Node* node, const jv::JV* value, Work&& work) {
    try {
      work();
    } catch (const jv::JVError& error) {
      addIssue(node, error);
    } catch (const std::exception& error) {
      addIssue(node, value, error.what());
    }
  }

  // Whether the value is an object; else the issue "Expected an object" at it, on node.
  bool expectObject(const Node* node, const jv::JV* value);
  // Whether the value, an object or a map where no reference goes, holds a "$ref": then the
  // refusal that names it is an issue at the value, on node, and the caller reads none of it.
  bool refusesReference(const jv::JV* value, const Node* node, std::string_view what);
  // The same for an entry of the key's list where a text is expected ("An entry of 'tags'
  // cannot be a reference: ...").
  bool refusesEntryReference(const jv::JV* entry, const Node* node, std::string_view key);

  // As guarded, for work on one member: nothing to do and no guard to set up where the object
  // certainly lacks it, as it mostly does. A value the work refuses stands at the member.
  template <typename Members, typename Work>
  void guardedMember(const Members& members, typename Members::Key name, const Node* node, Work&& work) {
    if (!members.lacks(name)) {
      guarded(node, members.placeOf(name), work);
    }
  }

  // Runs the reader of a nested object; a problem that leaves it unfinished is noted on its
  // way to the guard that turns it into an issue.
  template <typename Read>
  void readToEnd(Read&& read) {
    try {
      read();
    } catch (...) {
      readCutShort_ = true;
      throw;
    }
  }

  // What a problem that ends a member's reader early costs: the rest of the member, or only
  // the member itself, for members nothing else hangs on (a schema's "discriminator" and
  // "xml", which hold no text either).
  enum class Unfinished { LosesRest, LosesMemberOnly };

  // The five member readers shared by all object readers.
  template <typename Members, typename T, typename Reader>
  void readOptionalObjectProperty(const Members& members, typename Members::Key name, T* node, Reader reader,
                                  Unfinished unfinished = Unfinished::LosesRest) {
    guardedMember(members, name, node, [&] {
      if (const jv::JV* member = members.optionalObjectProperty(name)) {
        if (unfinished == Unfinished::LosesMemberOnly) {
          std::invoke(reader, this, member, node);
        } else {
          readToEnd([&] { std::invoke(reader, this, member, node); });
        }
      }
    });
  }
  template <typename Members, typename T, typename Reader>
  void readOptionalArrayProperty(const Members& members, typename Members::Key name, T* node, Reader reader) {
    guardedMember(members, name, node, [&] {
      if (const jv::JV* member = members.optionalArrayProperty(name)) {
        readToEnd([&] {
          for (const auto& element : member->array()) {
            std::invoke(reader, this, element.get(), node);
          }
        });
      }
    });
  }
  template <typename Members, typename T, typename Setter>
  void readStringProperty(const Members& members, typename Members::Key name, T* node, Setter setter) {
    guarded(node, members.object(), [&] { std::invoke(setter, node, members.stringPropertyValue(name)); });
  }
  template <typename Members, typename T, typename Setter>
  void readOptionalStringProperty(const Members& members, typename Members::Key name, T* node, Setter setter) {
    guardedMember(members, name, node, [&] {
      if (const jv::JV* member = members.optionalStringProperty(name)) {
        std::invoke(setter, node, member->string());
      }
    });
  }
  // The same for a human-readable text (a title, summary or description, a contact's or a
  // licence's name): one of another kind is noted as a text unread.
  template <typename Members, typename T, typename Setter>
  void readText(const Members& members, typename Members::Key name, T* node, Setter setter) {
    noteText(members, name);
    readStringProperty(members, name, node, setter);
  }
  template <typename Members, typename T, typename Setter>
  void readOptionalText(const Members& members, typename Members::Key name, T* node, Setter setter) {
    noteText(members, name);
    readOptionalStringProperty(members, name, node, setter);
  }
  template <typename Members>
  void noteText(const Members& members, typename Members::Key name) {
    if (members.hasProperty(name) && members.placeOf(name)->type() != jv::JV::Type::String) {
      textUnread_ = true;
    }
  }
  template <typename Members, typename T, typename Setter>
  void readOptionalBooleanProperty(const Members& members, typename Members::Key name, T* node, Setter setter) {
    guardedMember(members, name, node, [&] {
      if (const jv::JV* member = members.optionalBooleanProperty(name)) {
        std::invoke(setter, node, member->boolean());
      }
    });
  }

  // The "schema" member of a media type, a parameter or a header: an object or a boolean,
  // the two forms a schema takes; any other kind raises the object accessor's error.
  static const jv::JV* optionalSchemaProperty(const ObjectMembers& members) {
    const jv::JV* schema = members.property("schema");
    return schema != nullptr && schema->type() == jv::JV::Type::Boolean ? schema
                                                                         : members.optionalObjectProperty("schema");
  }

  // Document root and top-level objects.
  void readOpenAPI(const jv::JV* value, OpenAPI* api);
  void readInfo(const jv::JV* value, OpenAPI* api);
  void readContact(const jv::JV* value, Info* info);
  void readLicense(const jv::JV* value, Info* info);
  template <typename Owner>
  void readServer(const jv::JV* value, Owner* owner);
  void readServer(const jv::JV* value, Server* server);
  void readServerVariable(const jv::JV* value, ServerVariable* variable);
  void readTag(const jv::JV* value, OpenAPI* api);
  void readComponents(const jv::JV* value, Components* components);
  void readPaths(const jv::JV* value, Paths* paths);
  void readWebhooks(const jv::JV* value, OpenAPI* api);
  template <typename Owner>
  void readSecurityRequirement(const jv::JV* value, Owner* owner);
  // Whether the document's components declare a security scheme of that name.
  bool declaresSecurityScheme(std::string_view name) const;
  template <typename Owner>
  void readExternalDocs(const jv::JV* value, Owner* owner);
  void readExtensions(const jv::JV* value, Node* node);
  // The same for an object whose members were found already: nothing to look for when that
  // pass met no extension.
  template <typename Members>
  void readExtensions(const Members& members, Node* node) {
    if (members.holdsExtensions() || members.object()->type() != jv::JV::Type::Object) {
      readExtensions(members.object(), node);
    }
  }
  // "summary", "description" and the extensions of a "$ref" object.
  void readReference(const jv::JV* value, Reference* reference);
  // The "summary" and "description" of a "$ref" object, into the node that stands for it:
  // its Reference, or the object read in its place.
  void readTextsBesideReference(const ObjectMembers& members, Node* node);

  // References. Each lookup gives the component named by "#/components/<kind>/<name>".
  Schema* findSchema(std::string_view text);
  Parameter* findParameter(std::string_view text);
  RequestBody* findRequestBody(std::string_view text);
  Response* findResponse(std::string_view text);
  Header* findHeader(std::string_view text);
  Example* findExample(std::string_view text);
  Link* findLink(std::string_view text);
  Callback* findCallback(std::string_view text);
  PathItem* findPathItem(std::string_view text);
  SecurityScheme* findSecurityScheme(std::string_view text);
  // Reads the "$ref" object value into a Reference made by makeReference with the
  // component found. A reference to any other place of the document has the object there
  // read by readInline in its stead (which gives the node it made); one that finds nothing
  // is an issue on owner.
  template <typename Target, typename Make, typename Inline>
  void readComponentReference(const jv::JV* value, const Node* owner, Target* (Parser::*find)(std::string_view),
                              Make&& makeReference, Inline&& readInline);
  // The value a local reference ("#" and a JSON Pointer into this document) leads to,
  // through the "$ref" objects it meets on the way; last becomes the last reference text
  // followed. Null when the text is no local reference or leads nowhere; a chain that comes
  // back on itself raises "Reference cycle: ...".
  const jv::JV* followLocalReference(std::string_view text, std::string_view& last) const;
  // The Reference a schema slot gets for a "$ref" object: to the component, or to the
  // placeholder until the document is read.
  template <typename Make>
  Reference* readSchemaReference(const jv::JV* value, Make&& makeReference);
  // The same for a "$ref" object in a schema slot, whose "description" beside it is its own
  // in 3.1.
  template <typename Make>
  Reference* readSchemaSlotReference(const jv::JV* value, Make&& makeReference);
  // The component of kind T named by text, among those read so far.
  template <typename T>
  T* findRead(std::string_view text);
  // The component of kind T that last names and whose value is resolved, made empty now
  // while the components are read and it has not had its turn, which reads it into the node
  // made; null when last names no such component.
  template <typename T>
  T* madeAhead(std::string_view last, const jv::JV* resolved);
  // The adder of an empty component of a kind, for the kinds made before they are read (not
  // parameters and security schemes, whose kind their value tells).
  template <typename T>
  using ComponentAdder = T* (Components::*)(std::string_view);
  static ComponentAdder<RequestBody> componentAdder(const RequestBody*);
  static ComponentAdder<Response> componentAdder(const Response*);
  static ComponentAdder<Header> componentAdder(const Header*);
  static ComponentAdder<Example> componentAdder(const Example*);
  static ComponentAdder<Link> componentAdder(const Link*);
  static ComponentAdder<Callback> componentAdder(const Callback*);
  static ComponentAdder<PathItem> componentAdder(const PathItem*);
  // "#/components/<kind>/", the start of the texts that name a component of a kind.
  static std::string_view componentPrefix(const Schema*);
  static std::string_view componentPrefix(const Parameter*);
  static std::string_view componentPrefix(const RequestBody*);
  static std::string_view componentPrefix(const Response*);
  static std::string_view componentPrefix(const Header*);
  static std::string_view componentPrefix(const Example*);
  static std::string_view componentPrefix(const Link*);
  static std::string_view componentPrefix(const Callback*);
  static std::string_view componentPrefix(const PathItem*);
  static std::string_view componentPrefix(const SecurityScheme*);
  // Whether text names a component of some kind: "#/components/<kind>/<name>".
  static bool namesComponent(std::string_view text);
  // "Reference {text} points to a schema where a response is expected": the problem of a
  // reference whose chain ends at last, a component of another kind than the one of
  // expectedPrefix; none when last names no component of a kind the reader knows.
  static std::optional<std::string> otherKindProblem(std::string_view text, std::string_view last,
                                                     std::string_view expectedPrefix);
  // Notes a component just read under its key, for the references after it.
  template <typename T>
  T* noted(std::string_view name, T* component) {
    std::get<NameIndex<T>>(componentsRead).add(name, component);
    return component;
  }
  void resolveSchemaLinks();
  // One issue per other file the document's references name, at the first of them, in the
  // order of their places.
  void reportOtherFileReferences();
  // "Callbacks nest deeper than ..." at the place where the callbacks read, through the
  // references among them, first nest deeper than maxReferenceNesting.
  void checkCallbackNesting();
  // Repoints the pending references that name a schema elsewhere in the document; a value
  // there that no schema slot read is read as a schema of its own.
  void resolveLocalSchemaLinks();
  Schema* readUnlistedSchema(const jv::JV* value);
  void endReading();
  // Drops what the result and the pending references know of a subtree about to go.
  void forgetSubtree(const Node* subtree, const Node* survivor);

  // Schemas.
  void readSchema(const jv::JV* value, Schema* schema);
  // The registry entries of a "$schema" text and a "format" name, or null.
  const SchemaDialect* findDialect(const std::string& text) const;
  const SchemaFormat* findFormat(const std::string& name) const;
  // The schema-slot rule: a "$ref" object becomes a Reference, anything else an inline
  // schema read into the slot (a single slot, or a new list entry).
  using SchemaMaker = Schema* (Schema::*)();
  using SchemaRefMaker = Reference* (Schema::*)(Schema*);
  using KeyedSchemaMaker = Schema* (Schema::*)(std::string_view);
  using KeyedSchemaRefMaker = Reference* (Schema::*)(std::string_view, Schema*);
  void readSchemaSlot(const jv::JV* value, Schema* schema, SchemaMaker make, SchemaRefMaker makeRef);
  // Whether a "$ref" object in a schema slot is read as a schema: where the dialect in force
  // applies keywords beside "$ref" (3.1's own, 2019-09, 2020-12), an object holding one
  // besides its "description" is the conjunction of its target and them, held as a schema
  // whose first "allOf" entry is the reference (as a component written so is). A "$ref" with
  // a "summary" or "description" alone stays a described reference in 3.1, whose Reference
  // Object holds them; 3.0's holds no text, so there a "description" is the schema's keyword.
  bool readsAsConjunction(const jv::JV* value) const;
  // One subschema of schema: makeReference's Reference for a "$ref" object, else an inline
  // schema made by makeInline. A problem in it costs that subschema alone.
  template <typename MakeInline, typename MakeReference>
  void readSubschema(const jv::JV* value, Schema* schema, MakeInline&& makeInline, MakeReference&& makeReference);
  void readSchemaSlot(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema, SchemaMaker make,
                      SchemaRefMaker makeRef);
  void readSchemaList(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema, SchemaMaker make,
                      SchemaRefMaker makeRef);
  // Whether the map of a keyword (properties, $defs and the like) is a "$ref" to a text,
  // refused as such.
  bool refusesSchemaMapReference(const jv::JV* map, Schema* schema, std::string_view name);
  // Each member of the keyword's object under its own name.
  void readSchemaMap(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema, KeyedSchemaMaker make,
                     KeyedSchemaRefMaker makeRef);
  // Leaves out of members the keywords the dialect in force does not have (keywordsOutside);
  // true when there were any.
  bool leaveOutForeignKeywords(SchemaMembers& members, const SchemaDialect& dialect);
  void readSchemaType(const SchemaMembers& members, Schema* schema);
  void readSchemaEnumAndConst(const SchemaMembers& members, Schema* schema);
  void readSchemaFormat(const SchemaMembers& members, Schema* schema);
  void readSchemaDefinitions(const SchemaMembers& members, Schema* schema);
  void readSchemaNumericKeywords(const SchemaMembers& members, Schema* schema);
  void readSchemaStringKeywords(const SchemaMembers& members, Schema* schema);
  void readSchemaArrayKeywords(const SchemaMembers& members, Schema* schema);
  void readSchemaObjectKeywords(const SchemaMembers& members, Schema* schema);
  // A "$ref" of a schema read inline, held as its first "allOf" entry.
  void readSchemaAlias(const SchemaMembers& members, Schema* schema);
  void readSchemaCompositeKeywords(const SchemaMembers& members, Schema* schema);
  void readSchemaConditionalKeywords(const SchemaMembers& members, Schema* schema);
  void readSchemaExamples(const SchemaMembers& members, Schema* schema);
  void readSchemaCount(const SchemaMembers& members, SchemaMembers::Key name, Schema* schema,
                       void (Schema::*setter)(std::uint64_t));
  void readDiscriminator(const jv::JV* value, Schema* schema);
  void readXML(const jv::JV* value, Schema* schema);

  // Path items, operations and parameters.
  void readPathItem(const jv::JV* value, PathItem* item);
  // A path item's operations, parameters and servers written beside its "$ref": the model
  // holds the reference alone, so each is refused where it stands, in line order, rather than
  // dropped.
  void refuseMembersBesidePathItemReference(const jv::JV* value, const Node* owner);
  // Reads value into node with read; node, for the callers that go on with it.
  template <typename T>
  T* readInto(void (Parser::*read)(const jv::JV*, T*), const jv::JV* value, T* node) {
    (this->*read)(value, node);
    return node;
  }
  void readOperation(const jv::JV* value, Operation* operation);
  template <typename Owner>
  void readParameters(const ObjectMembers& members, Owner* owner);
  Parameter* readParameter(const jv::JV* value, Components* components, const std::string& key);
  template <typename Owner>
  Parameter* readParameter(const jv::JV* value, Owner* owner);
  void readParameterMembers(const ObjectMembers& members, Parameter* parameter);
  void readParameterCommon(const ObjectMembers& members, Parameter* parameter);
  // "schema" or else "content" (one media type: each entry replaces the one before).
  void readSchemaOrMediaTypes(const ObjectMembers& members, Node* owner, SchemaOrMediaType& holder);
  void readResponses(const ObjectMembers& members, Operation* operation);
  void readCallbacks(const ObjectMembers& members, Operation* operation);

  // Payloads.
  void readResponse(const jv::JV* value, Response* response);
  void readRequestBody(const jv::JV* value, RequestBody* body);
  void readMediaType(const jv::JV* value, MediaType* mediaType);
  void readEncoding(const jv::JV* value, Encoding* encoding);
  void readHeader(const jv::JV* value, Header* header);
  template <typename Owner>
  void readHeaders(const ObjectMembers& members, Owner* owner);
  void readLink(const jv::JV* value, Link* link);
  void readExample(const jv::JV* value, Example* example);
  void readExamples(const ObjectMembers& members, Node* owner, Examples& examples);
  void readCallback(const jv::JV* value, Callback* callback);

  // Security schemes.
  SecurityScheme* readSecurityScheme(const jv::JV* value, Components* components, const std::string& key);
  void readOAuthFlows(const jv::JV* value, OAuth2SecurityScheme* scheme);
  void readOAuthFlowCommon(const ObjectMembers& members, OAuthFlow* flow);

  std::unique_ptr<OpenAPIReadResult> readResult;
  const SchemaDialectRegistry* dialects;
  const SchemaFormatRegistry* formats;
  bool is30 = false;
  // The dialect the schema being read declares or inherits from an enclosing schema or the
  // document's "jsonSchemaDialect", null when none the registry knows.
  const SchemaDialect* dialectInForce = nullptr;
  bool allowNullable = true;
  std::unique_ptr<Schema> placeholder;
  // In reading order; the texts view the "$ref" values in the document.
  std::vector<PendingSchemaRef> pendingSchemaRefs;
  // The components read so far by their keys in the document, kind by kind: each reference
  // looks one up, which in the components' own maps is a search among similar names.
  std::tuple<NameIndex<Schema>, NameIndex<Parameter>, NameIndex<RequestBody>, NameIndex<Response>, NameIndex<Header>,
             NameIndex<Example>, NameIndex<Link>, NameIndex<Callback>, NameIndex<PathItem>, NameIndex<SecurityScheme>>
      componentsRead;
  // The objects being read in place of a reference, innermost last.
  std::vector<const jv::JV*> inlined;
  bool nestsTooDeep_ = false;
  bool readCutShort_ = false;
  bool textUnread_ = false;
  bool referenceUnread_ = false;
  // A reference that leads to another file: the node its issue is on, the "$ref" object, and
  // the text that names the file (its own, or the last of a chain of references it starts),
  // which views the document's own text, so that the text of one "$ref" is told by its place.
  struct OtherFileReference {
    const Node* node;
    const jv::JV* value;
    std::string_view text;
  };
  // In reading order.
  std::vector<OtherFileReference> otherFileReferences;
  // The nodes read in place of references, by the values read: a later reference to one of
  // them shares the node, so that each value is read once however often it is named.
  std::unordered_map<const jv::JV*, Node*> readInPlace;
  // The "components" object while its members are read, else null.
  const jv::JV* componentsBeingRead = nullptr;
  // Every callback read, in reading order.
  std::vector<const Callback*> callbacksRead;
  // Bytes of the text the document was read from, 0 when unknown: sizes the mappings.
  std::size_t sourceSize = 0;
};

// Ends a document read however it ends: open references lose their placeholder target.
class UnresolvedRefsCleanuper {
 public:
  explicit UnresolvedRefsCleanuper(Parser* parser) : parser(parser) {}
  UnresolvedRefsCleanuper(const UnresolvedRefsCleanuper&) = delete;
  UnresolvedRefsCleanuper& operator=(const UnresolvedRefsCleanuper&) = delete;
  ~UnresolvedRefsCleanuper() { parser->endReading(); }

 private:
  Parser* parser;
};

template <typename Target, typename Make, typename Inline>
void Parser::readComponentReference(const jv::JV* value, const Node* owner,
                                    Target* (Parser::*find)(std::string_view), Make&& makeReference,
                                    Inline&& readInline) {
  const std::string& text = referenceText(value);
  if constexpr (std::is_same_v<Target, PathItem>) {
    refuseMembersBesidePathItemReference(value, owner);
  }
  if (Target* target = (this->*find)(text)) {
    readReference(value, makeReference(target));
    return;
  }
  std::string_view last = text;
  const jv::JV* resolved = nullptr;
  try {
    resolved = followLocalReference(text, last);
  } catch (const std::runtime_error& cycle) {
    addIssue(owner, value, cycle.what());
    return;
  }
  // A component of another kind is not one of this kind, wherever it is read.
  const std::string_view prefix = componentPrefix(static_cast<const Target*>(nullptr));
  if (resolved != nullptr && isObject(resolved)) {
    if (std::optional<std::string> problem = otherKindProblem(text, last, prefix)) {
      addIssue(owner, value, std::move(*problem));
      return;
    }
  }
  if (resolved == nullptr && refersToAnotherFile(last)) {
    otherFileReferences.push_back({owner, value, last});
    return;
  }
  if (resolved == nullptr || !isObject(resolved)) {
    addIssue(owner, value, "Unresolved reference: " + text);
    return;
  }
  // A chain that ends at a component shares it: one read already, or one made now and read
  // in its turn, so that no reference copies a component and none nests the reading.
  Target* shared = (this->*find)(last);
  if constexpr (requires { componentAdder(static_cast<const Target*>(nullptr)); }) {
    if (shared == nullptr) {
      shared = madeAhead<Target>(last, resolved);
    }
  }
  // So does a chain that ends at an object read in place of an earlier reference.
  if (auto found = readInPlace.find(resolved); shared == nullptr && found != readInPlace.end()) {
    shared = dynamic_cast<Target*>(found->second);
  }
  if (shared != nullptr) {
    readReference(value, makeReference(shared));
    return;
  }
  // An object read in place of a reference inside itself would be read without end.
  if (std::find(inlined.begin(), inlined.end(), resolved) != inlined.end()) {
    addIssue(owner, value, "Reference cycle: " + text + " leads back into the object that holds it");
    return;
  }
  if (inlined.size() >= maxReferenceNesting) {
    nestsTooDeep_ = true;
    addIssue(owner, value, "References nest deeper than " + std::to_string(maxReferenceNesting) + " levels: " + text);
    return;
  }
  inlined.push_back(resolved);
  Target* copy = nullptr;
  try {
    copy = readInline(resolved);
  } catch (...) {
    inlined.pop_back();
    throw;
  }
  inlined.pop_back();
  // The copy stands for the reference: left unchanged, it is written back as the reference
  // was written, not as a second copy of its target's text. Its own texts stand in the target;
  // those beside the reference are the reference's, as they are for a Reference.
  readTextsBesideReference(ObjectMembers(*value), copy);
  readResult->addMapping(copy, value);
  readResult->addReadInPlace(value, resolved);
  readInPlace.emplace(resolved, copy);
}

template <typename Make>
Reference* Parser::readSchemaReference(const jv::JV* value, Make&& makeReference) {
  const std::string& text = referenceText(value);
  Schema* target = findSchema(text);
  Reference* reference = makeReference(target ? target : placeholder.get());
  // Mapped like every reference, so that its text is known even once its target is gone.
  readResult->addMapping(reference, value);
  if (target == nullptr) {
    pendingSchemaRefs.push_back({text, value, reference});
  }
  return reference;
}

template <typename Make>
Reference* Parser::readSchemaSlotReference(const jv::JV* value, Make&& makeReference) {
  Reference* reference = readSchemaReference(value, makeReference);
  if (!is30 && value->object().size() > 1) {
    const ObjectMembers members(*value);
    readOptionalText(members, "summary", reference, &Node::setReferenceSummary);
    readOptionalText(members, "description", reference, &Node::setReferenceDescription);
  }
  return reference;
}

}  // namespace zarvane::openapi
