// Reading responses, request bodies, media types, encodings, headers, links, examples and
// callbacks.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "openapi/src/callback.h"
#include "openapi/src/encoding.h"
#include "openapi/src/example.h"
#include "openapi/src/examples.h"
#include "openapi/src/header.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/members_ahead.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/reader.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/server.h"

namespace zarvane::openapi {

// The caller has added the response and sorted out references beforehand, so this handles a plain
// value, whether written in place or reached through readInto.
void Parser::readResponse(const jv::JV* value, Response* response) {
  if (!expectObject(response, value)) {
    return;
  }
  readResult->addMapping(response, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "description", response, &Response::setDescription);
  readHeaders(members, response);
  if (const jv::JV* content = members.optionalObjectProperty("content");
      content != nullptr && !refusesReference(content, response, "A map of media types")) {
    for (const auto& [name, mediaType] : MembersAhead(content->object())) {
      // The media type is added before it is read, so an entry that readMediaType turns down still
      // stands under its name, unfilled.
      readMediaType(mediaType.get(), response->addMediaType(name));
    }
  }
  if (const jv::JV* links = members.optionalObjectProperty("links");
      links != nullptr && !refusesReference(links, response, "A map of links")) {
    for (const auto& [name, link] : MembersAhead(links->object())) {
      // Links may be references, unlike the media types above, so each entry is sorted here: a
      // reference goes to the component reader, another value into a link added under its name.
      if (isReferenceObject(link.get())) {
        readComponentReference(link.get(), response, &Parser::findLink,
                               [&, &name = name](Link* target) { return response->addLinkRef(name, target); },
                               [&, &name = name](const jv::JV* target) {
                                 return readInto(&Parser::readLink, target, response->addLink(name));
                               });
      } else {
        readLink(link.get(), response->addLink(name));
      }
    }
  }
  readExtensions(members, response);
}

void Parser::readRequestBody(const jv::JV* value, RequestBody* body) {
  if (!expectObject(body, value)) {
    return;
  }
  readResult->addMapping(body, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "description", body, &RequestBody::setDescription);
  readOptionalBooleanProperty(members, "required", body, &RequestBody::setRequired);
  if (const jv::JV* content = members.optionalObjectProperty("content");
      content != nullptr && !refusesReference(content, body, "A map of media types")) {
    for (const auto& [name, mediaType] : MembersAhead(content->object())) {
      // Each entry of the map is added to the body, whereas readSchemaOrMediaTypes lets a later
      // entry replace an earlier one.
      readMediaType(mediaType.get(), body->addMediaType(name));
    }
  }
  readExtensions(members, body);
}

void Parser::readMediaType(const jv::JV* value, MediaType* mediaType) {
  // The refusal comes before the mapping, so a media type written as a reference gets neither a
  // mapping nor members.
  if (!expectObject(mediaType, value) || refusesReference(value, mediaType, "A media type")) {
    return;
  }
  readResult->addMapping(mediaType, value);
  const ObjectMembers members(*value);
  if (const jv::JV* schema = optionalSchemaProperty(members)) {
    if (isReferenceObject(schema) && !readsAsConjunction(schema)) {
      readReference(schema, readSchemaReference(schema, [&](Schema* target) { return mediaType->setSchemaRef(target); }));
    } else {
      // setSchema wants a type to begin with, so Object is given and then cleared. Without the
      // clearing, a schema such as {"minLength": 1}, which names no type, would start out as an
      // object.
      Schema* inline_ = mediaType->setSchema(SchemaType::Object);
      inline_->clearTypes();
      readSchema(schema, inline_);
    }
  }
  readExamples(members, mediaType, mediaType->examples());
  if (const jv::JV* encodings = members.optionalObjectProperty("encoding");
      encodings != nullptr && !refusesReference(encodings, mediaType, "A map of encodings")) {
    for (const auto& [name, encoding] : MembersAhead(encodings->object())) {
      readEncoding(encoding.get(), mediaType->addEncoding(name));
    }
  }
  readExtensions(members, mediaType);
}

void Parser::readEncoding(const jv::JV* value, Encoding* encoding) {
  if (!expectObject(encoding, value) || refusesReference(value, encoding, "An encoding")) {
    return;
  }
  readResult->addMapping(encoding, value);
  const ObjectMembers members(*value);
  readOptionalStringProperty(members, "contentType", encoding, &Encoding::setContentType);
  readHeaders(members, encoding);
  // The setter is wrapped because it is handed a std::string_view, while the member reader
  // supplies a std::string.
  readOptionalStringProperty(members, "style", encoding,
                             [](Encoding* node, const std::string& word) { node->setStyle(std::string_view(word)); });
  readOptionalBooleanProperty(members, "explode", encoding, &Encoding::setExplode);
  readOptionalBooleanProperty(members, "allowReserved", encoding, &Encoding::setAllowReserved);
  readExtensions(members, encoding);
}

template <typename Owner>
void Parser::readHeaders(const ObjectMembers& members, Owner* owner) {
  // Shared by responses and encodings; an owner needs addHeader and addHeaderRef.
  const jv::JV* headers = members.optionalObjectProperty("headers");
  if (headers == nullptr || refusesReference(headers, owner, "A map of headers")) {
    return;
  }
  for (const auto& [name, header] : MembersAhead(headers->object())) {
    if (isReferenceObject(header.get())) {
      readComponentReference(header.get(), owner, &Parser::findHeader,
                             [&, &name = name](Header* target) { return owner->addHeaderRef(name, target); },
                             [&, &name = name](const jv::JV* target) {
                               return readInto(&Parser::readHeader, target, owner->addHeader(name));
                             });
    } else {
      readHeader(header.get(), owner->addHeader(name));
    }
  }
}

void Parser::readHeader(const jv::JV* value, Header* header) {
  if (!expectObject(header, value)) {
    return;
  }
  readResult->addMapping(header, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "description", header, &Header::setDescription);
  readOptionalBooleanProperty(members, "required", header, &Header::setRequired);
  readOptionalBooleanProperty(members, "deprecated", header, &Header::setDeprecated);
  readOptionalBooleanProperty(members, "explode", header, &Header::setExplode);
  // A header takes the same path as a parameter for its examples and its schema or content, so a
  // change in either helper reaches both.
  readExamples(members, header, header->examples());
  readSchemaOrMediaTypes(members, header, header->schemaOrContent());
  readExtensions(members, header);
}

void Parser::readLink(const jv::JV* value, Link* link) {
  if (!expectObject(link, value)) {
    return;
  }
  readResult->addMapping(link, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "description", link, &Link::setDescription);
  // The two ways to name the operation exclude each other, and "operationRef" wins: when it is
  // present, "operationId" is not even asked for.
  if (const jv::JV* operationRef = members.optionalStringProperty("operationRef")) {
    link->setOperationRef(operationRef->string());
  } else if (const jv::JV* operationId = members.optionalStringProperty("operationId")) {
    link->setOperationId(operationId->string());
  }
  if (const jv::JV* parameters = members.optionalObjectProperty("parameters")) {
    for (const auto& [name, parameter] : MembersAhead(parameters->object())) {
      // The values are passed on uninterpreted, so a constant and a runtime expression such as
      // "$request.path.id" are treated alike.
      link->setParameter(name, parameter.get());
    }
  }
  // Asked for with property and not as an object, because a link's request body may be a value of
  // any type, unlike the "requestBody" of an operation.
  if (const jv::JV* body = members.property("requestBody")) {
    link->setRequestBody(body);
  }
  if (const jv::JV* server = members.optionalObjectProperty("server");
      server != nullptr && !refusesReference(server, link, "A server")) {
    // A server needs its URL when it is made, so "url" is read through a short member pass of its
    // own before readServer goes over the whole value.
    readServer(server, link->setServer(ObjectMembers(*server).stringPropertyValue("url")));
  }
  readExtensions(members, link);
}

void Parser::readExample(const jv::JV* value, Example* example) {
  if (!expectObject(example, value)) {
    return;
  }
  readResult->addMapping(example, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "summary", example, &Example::setSummary);
  readOptionalText(members, "description", example, &Example::setDescription);
  // Called even when "value" is missing, and then with a null pointer, which is what property
  // gives for an absent member.
  example->setValue(members.property("value"));
  readOptionalStringProperty(members, "externalValue", example, &Example::setExternalValue);
  readExtensions(members, example);
}

void Parser::readExamples(const ObjectMembers& members, Node* owner, Examples& examples) {
  // A single "example" wins over the named "examples", which are then left unread. It may be of
  // any type, so its type is not checked.
  if (const jv::JV* example = members.property("example")) {
    examples.setEmbeddedExample(example);
    return;
  }
  const jv::JV* named = members.optionalObjectProperty("examples");
  if (named == nullptr || refusesReference(named, owner, "A map of examples")) {
    return;
  }
  for (const auto& [name, example] : MembersAhead(named->object())) {
    if (isReferenceObject(example.get())) {
      readComponentReference(example.get(), owner, &Parser::findExample,
                             [&, &name = name](Example* target) {
                               return examples.addExternalExampleRef(name, target);
                             },
                             [&, &name = name](const jv::JV* target) {
                               return readInto(&Parser::readExample, target, examples.addExternalExample(name));
                             });
    } else {
      readExample(example.get(), examples.addExternalExample(name));
    }
  }
}

void Parser::readCallback(const jv::JV* value, Callback* callback) {
  if (!expectObject(callback, value)) {
    return;
  }
  readResult->addMapping(callback, value);
  // Listed before its items are read, so a callback precedes the callbacks nested in place within
  // it. checkCallbackNesting relies on this list for its starting points and for which callback it
  // reports first.
  callbacksRead.push_back(callback);
  for (const auto& [expression, item] : MembersAhead(value->object())) {
    // Read in place only: the model holds no reference there.
    if (!isExtensionKey(expression) &&
        !refusesReference(item.get(), callback, "A callback's path item, which zarvane reads in place only,")) {
      readPathItem(item.get(), callback->addItem(expression));
    }
  }
  readExtensions(value, callback);
}

namespace {

// The callbacks of the operations of a callback's path items, as held: a callback or a
// reference to one.
void callbacksBelow(const Callback& callback, std::vector<const Node*>& below) {
  // The list may be a spare one that still holds the entries of an earlier frame.
  below.clear();
  for (const auto& [expression, item] : callback.items()) {
    for (const auto& [method, operation] : item->operations()) {
      for (const auto& [name, entry] : operation->callbacks()) {
        below.push_back(entry.get());
      }
    }
  }
}

}  // namespace

// Works in two passes: the first gives each callback its number of levels, counted up from the
// innermost, and the second follows the deepest entries down from the first callback over the
// limit. It needs the callbacks read and their references set, as it follows them through
// resolveNodeAs.
void Parser::checkCallbackNesting() {
  if (callbacksRead.empty()) {
    return;
  }
  // The levels of callbacks each callback holds, itself included, through references, and the
  // entry below it that goes deepest. A walk of its own stack, as chains may be long; each
  // callback is walked once, and an entry that leads back to a callback being walked closes
  // a cycle, which walks end, so it adds no level.
  struct Nesting {
    std::size_t levels = 0;
    // Stays null when no finished callback lies below, which is the case when levels ends as 1.
    const Node* deepest = nullptr;
    // False while the callback is still on the stack, which is how an entry that closes a cycle is
    // told from one whose levels are final.
    bool walked = false;
  };
  struct Frame {
    const Callback* callback;
    std::vector<const Node*> below;
    // The entry to visit when the walk returns to this frame.
    std::size_t next = 0;
  };
  std::unordered_map<const Callback*, Nesting> nesting;
  std::vector<Frame> stack;
  // Frames popped keep their lists, so that few are allocated however deep the walk goes.
  std::vector<std::vector<const Node*>> spareLists;
  auto enter = [&](const Callback* callback) {
    std::vector<const Node*> below;
    if (!spareLists.empty()) {
      below = std::move(spareLists.back());
      spareLists.pop_back();
    }
    callbacksBelow(*callback, below);
    stack.push_back({callback, std::move(below)});
  };
  for (const Callback* root : callbacksRead) {
    // A callback already reached from an earlier root has its levels and is not walked again.
    if (!nesting.try_emplace(root).second) {
      continue;
    }
    enter(root);
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next < frame.below.size()) {
        // The index moves on before enter is called: enter pushes onto the stack, which may move
        // the frames and leave this reference dangling. The loop therefore goes straight to the
        // next turn and takes the top frame afresh.
        const Callback* next = frame.below[frame.next++]->resolveNodeAs<Callback>();
        if (next != nullptr && nesting.try_emplace(next).second) {
          enter(next);
        }
        continue;
      }
      Nesting& own = nesting[frame.callback];
      // All entries below have been visited by now, so the largest count can be taken; the first
      // of equals is kept. If A holds B and B refers back to A, B finds A unfinished and gets 1,
      // and A then gets 2.
      for (const Node* entry : frame.below) {
        const Callback* next = entry->resolveNodeAs<Callback>();
        auto found = next != nullptr ? nesting.find(next) : nesting.end();
        if (found != nesting.end() && found->second.walked && found->second.levels > own.levels) {
          own.levels = found->second.levels;
          own.deepest = entry;
        }
      }
      // Adds the callback's own level, so one with nothing below it counts 1.
      ++own.levels;
      own.walked = true;
      spareLists.push_back(std::move(frame.below));
      stack.pop_back();
    }
  }
  // Told once, at the entry that goes one level past the limit below the first callback read
  // that nests too deep.
  for (const Callback* root : callbacksRead) {
    // A nesting of exactly the limit is allowed.
    if (nesting[root].levels <= maxReferenceNesting) {
      continue;
    }
    const Callback* callback = root;
    const Node* entry = nullptr;
    // Having more levels than the limit guarantees a deepest entry at each step, so neither
    // pointer is null here. With a limit of 3 and a chain of four callbacks, three steps end at
    // the entry that leads to the fourth.
    for (std::size_t level = 0; level < maxReferenceNesting; ++level) {
      entry = nesting[callback].deepest;
      callback = entry->resolveNodeAs<Callback>();
    }
    nestsTooDeep_ = true;
    addIssue(entry, readResult->valueOf(entry),
             "Callbacks nest deeper than " + std::to_string(maxReferenceNesting) + " levels");
    return;
  }
}

}  // namespace zarvane::openapi
