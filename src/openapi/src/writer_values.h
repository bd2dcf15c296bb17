#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace number {
class Number;
}
namespace zarvane::jv {
class JV;
}

// Members written alike by the document writer and the standalone schema writer.
namespace zarvane::openapi {

class Discriminator;
class ExternalDocumentation;
class Node;
class Schema;
class XML;

namespace writing {

void writeString(const std::string& value, jv::JV* object, std::string_view name);
void writeOptionalString(const std::optional<std::string>& value, jv::JV* object, std::string_view name);
void writeBoolean(bool value, jv::JV* object, std::string_view name);
// Written only when it differs from defaultValue.
void writeOptionalBoolean(bool value, jv::JV* object, std::string_view name, bool defaultValue);
void writeNumber(const number::Number& value, jv::JV* object, std::string_view name);
void writeOptionalNumber(const std::optional<number::Number>& value, jv::JV* object, std::string_view name);
void writeOptionalCount(const std::optional<std::uint64_t>& value, jv::JV* object, std::string_view name);

// Whether the source object had the member: what the author wrote is written back even
// when it equals the default or is empty.
bool given(const jv::JV* source, std::string_view name);
// That member of the source, or null (a source that is no object has none).
const jv::JV* givenMember(const jv::JV* source, std::string_view name);
// Written when it differs from defaultValue or the source had it.
void writeFlag(bool value, const jv::JV* source, jv::JV* object, std::string_view name, bool defaultValue = false);

// Every "x-" member of the node, as copies.
void writeExtensionMembers(const Node* node, jv::JV* object);
void writeExternalDocsMembers(const ExternalDocumentation* docs, jv::JV* object);
// source: the object the node was read from, or null; members it had are kept even when
// they are empty or hold the default.
void writeDiscriminatorMembers(const Discriminator* discriminator, const jv::JV* source, jv::JV* object);
void writeXmlMembers(const XML* xml, const jv::JV* source, jv::JV* object);

// "type": one word, or an array of words in the order added; types for which skip
// answers true are left out.
void writeTypeWords(const Schema* schema, jv::JV* object, bool skipNull);
// "enum" as copies in list order.
void writeEnum(const Schema* schema, jv::JV* object);
// "multipleOf" to "exclusiveMinimum", in the order of the schema keyword table.
void writeNumericBounds(const Schema* schema, jv::JV* object);
// "required": each name once, in byte order.
void writeRequired(const Schema* schema, jv::JV* object);

}  // namespace writing
}  // namespace zarvane::openapi
