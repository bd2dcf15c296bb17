#pragma once

#include <string>
#include <string_view>

#include "jv/src/jv.h"

// Tests on document values that every reader of an OpenAPI document makes.
namespace zarvane::openapi {

// Two byte tests: readers ask this of most keys, and the library's starts_with is a call.
inline bool isExtensionKey(std::string_view key) { return key.size() >= 2 && key[0] == 'x' && key[1] == '-'; }

// An object with a "$ref" member: a reference, whatever else it holds. Members come in key
// byte order and few keys sort before "$ref", so the first one mostly tells without a search,
// and its first byte mostly tells without a comparison of texts.
inline bool isReferenceObject(const jv::JV* value) {
  if (value->type() != jv::JV::Type::Object || value->object().empty()) {
    return false;
  }
  const std::string_view least = value->object().begin()->first;
  if (least == "$ref") {
    return true;
  }
  if (!least.empty() && static_cast<unsigned char>(least.front()) > '$') {
    return false;
  }
  return least < "$ref" && value->object().contains("$ref");
}

inline bool isObject(const jv::JV* value) { return value->type() == jv::JV::Type::Object; }

// The "$ref" text of a reference object, as jv::JV::stringPropertyValue gives it: mostly its
// first member, taken without a search.
inline const std::string& referenceText(const jv::JV* value) {
  if (!value->object().empty()) {
    const auto& [key, member] = *value->object().begin();
    if (std::string_view(key) == "$ref" && member->type() == jv::JV::Type::String) {
      return member->string();
    }
  }
  return value->stringPropertyValue("$ref");
}

// Whether a reference text leads out of this document, to another file or a URL: all but a
// fragment of it ("#..."; an empty text is the document itself).
inline bool refersToAnotherFile(std::string_view text) { return !text.empty() && text.front() != '#'; }

// What the reader says of a reference to another file, after the reference.
inline constexpr std::string_view readsOneFile =
    " refers to another file; zarvane reads one file: bundle the description first";

// "{what} cannot be a reference: {text}", where what names the object or the member (an
// operation, 'description'), the text that of the object's "$ref", and for another file
// that no other file is read: a "$ref" the author meant where no reference goes, which
// reading it as the object would drop.
std::string referenceRefusal(std::string_view what, const jv::JV* referenceObject);

// A "$ref" object where a member of another kind is expected, at the object.
class RefusedReference : public jv::JVError {
 public:
  using JVError::JVError;
};

// The member under the key when it is of the kind expected. Else raises, at the member, the
// refusal of a "$ref" object standing there ("'description' cannot be a reference: ..."),
// or the value layer's wrong-kind error for any other value.
const jv::JV* memberOfKind(std::string_view key, const jv::JV* member, jv::JV::Expected expected);

}  // namespace zarvane::openapi
