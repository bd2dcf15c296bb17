/*
 * Keeps the headers and the serialisation words of an encoding node. An entry of headers_ may be a
 * header or a reference to one: headerNode gives the entry as stored, and header resolves that
 * entry. Changes to the map call touch first, and a style word is turned into its enum value
 * before the style is set.
 */
#include "openapi/src/encoding.h"

#include <array>

#include "openapi/src/header.h"
#include "openapi/src/reference.h"
#include "openapi/src/word_table.h"

namespace zarvane::openapi {

namespace {

// In the order of the Style values: deepObject stands at index 3, as DeepObject is 3.
constexpr std::array<std::string_view, 4> styleWords = {"form", "spaceDelimited", "pipeDelimited", "deepObject"};

constexpr const char* headerTaken = "Header already exists";

}  // namespace

Encoding::Encoding(Node* parent) : Node(parent, NodeType::Encoding) {}

Encoding::~Encoding() = default;

// The view points into contentType_, so it lasts only until that text is set or removed. A comma
// or star anywhere in the text gives none.
std::optional<std::string_view> Encoding::singleContentType() const {
  if (!contentType_ || contentType_->find_first_of(",*") != std::string::npos) return std::nullopt;
  return *contentType_;
}

Header* Encoding::header(std::string_view name) { return resolveAs<Header>(headerNode(name)); }

const Header* Encoding::header(std::string_view name) const { return resolveAs<const Header>(headerNode(name)); }

Node* Encoding::headerNode(std::string_view name) { return findHeaderEntry(headers_, name); }

const Node* Encoding::headerNode(std::string_view name) const { return findHeaderEntry(headers_, name); }

Header* Encoding::addHeader(std::string_view name) {
  touch();
  return addNewEntry<Header>(headers_, name, this, headerTaken);
}

Reference* Encoding::addHeaderRef(std::string_view name, Header* target) {
  touch();
  return addReferenceEntry(headers_, name, target, this, headerTaken);
}

Reference* Encoding::addHeaderRef(std::string_view name, Reference* target) {
  touch();
  return addReferenceEntry(headers_, name, target, this, headerTaken);
}

void Encoding::removeHeader(std::string_view name) { touch(); eraseKey(headers_, name); }

// An unknown word raises before the other overload is entered, so neither touch nor
// serialisationGiven_ is reached.
void Encoding::setStyle(std::string_view word) { setStyle(stringToEncodingStyle(word)); }

Encoding::Style stringToEncodingStyle(std::string_view word) {
  return valueOfWord<Encoding::Style>(styleWords, word, "Invalid encoding style: ");
}

std::string encodingStyleToString(Encoding::Style style) { return wordOf(styleWords, style); }

}  // namespace zarvane::openapi
