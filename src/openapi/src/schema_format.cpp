/*
 * Defines the built-in format and dialect records as static objects and looks them up by name or
 * URI, handing out pointers to the shared records. Custom formats from a configuration pass from
 * fromJV through typesOf and typeOf to add, which builds a record owned by that registry. The
 * built-in format table is shared by all registries, while custom formats stay with the registry
 * they were added to. The tables are keyed by views into the records' own text, so a record must
 * stay in place as long as its entry.
 */
#include "openapi/src/schema_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/known_keys.h"

namespace zarvane::openapi {

// The registry stores the addresses of these records and views of their names, so each has to be
// one lasting object. A format defined here is found by name once it is also listed in the
// SchemaFormatRegistry constructor.
const SchemaFormat SchemaFormat::Date("date", SchemaType::String);
const SchemaFormat SchemaFormat::DateTime("date-time", SchemaType::String);
const SchemaFormat SchemaFormat::Time("time", SchemaType::String);
const SchemaFormat SchemaFormat::Duration("duration", SchemaType::String);
const SchemaFormat SchemaFormat::Email("email", SchemaType::String);
const SchemaFormat SchemaFormat::IdnEmail("idn-email", SchemaType::String);
const SchemaFormat SchemaFormat::Hostname("hostname", SchemaType::String);
const SchemaFormat SchemaFormat::IdnHostname("idn-hostname", SchemaType::String);
const SchemaFormat SchemaFormat::IpV4("ipv4", SchemaType::String);
const SchemaFormat SchemaFormat::IpV6("ipv6", SchemaType::String);
const SchemaFormat SchemaFormat::Uri("uri", SchemaType::String);
const SchemaFormat SchemaFormat::UriReference("uri-reference", SchemaType::String);
const SchemaFormat SchemaFormat::Iri("iri", SchemaType::String);
const SchemaFormat SchemaFormat::IriReference("iri-reference", SchemaType::String);
const SchemaFormat SchemaFormat::UriTemplate("uri-template", SchemaType::String);
const SchemaFormat SchemaFormat::Uuid("uuid", SchemaType::String);
const SchemaFormat SchemaFormat::JsonPointer("json-pointer", SchemaType::String);
const SchemaFormat SchemaFormat::RelativeJsonPointer("relative-json-pointer", SchemaType::String);
const SchemaFormat SchemaFormat::Regex("regex", SchemaType::String);
// The braced pair selects the constructor that takes an IntegerRange; formats without one return
// an empty integers().
const SchemaFormat SchemaFormat::Int32("int32", SchemaType::Integer, {INT32_MIN, INT32_MAX});
const SchemaFormat SchemaFormat::Int64("int64", SchemaType::Integer, {INT64_MIN, INT64_MAX});
// Number and Integer are separate bits, so appliesTo(SchemaType::Integer) is false for "float" and
// "double".
const SchemaFormat SchemaFormat::Float("float", SchemaType::Number);
const SchemaFormat SchemaFormat::Double("double", SchemaType::Number);
const SchemaFormat SchemaFormat::Password("password", SchemaType::String);
const SchemaFormat SchemaFormat::Byte("byte", SchemaType::String);
const SchemaFormat SchemaFormat::Binary("binary", SchemaType::String);
// The registry's formats carry the types its table gives them.
const SchemaFormat SchemaFormat::Int8("int8", SchemaType::Integer, {INT8_MIN, INT8_MAX});
const SchemaFormat SchemaFormat::Int16("int16", SchemaType::Integer, {INT16_MIN, INT16_MAX});
const SchemaFormat SchemaFormat::UInt8("uint8", SchemaType::Integer, {0, UINT8_MAX});
const SchemaFormat SchemaFormat::UInt16("uint16", SchemaType::Integer, {0, UINT16_MAX});
const SchemaFormat SchemaFormat::UInt32("uint32", SchemaType::Integer, {0, UINT32_MAX});
// This upper bound fits because IntegerRange keeps its highest value unsigned, while the lowest is
// signed to hold INT64_MIN.
const SchemaFormat SchemaFormat::UInt64("uint64", SchemaType::Integer, {0, UINT64_MAX});
// A double holds every integer up to 2^53.
const SchemaFormat SchemaFormat::DoubleInt("double-int", SchemaType::Number,
                                           {-(std::int64_t{1} << 53), std::uint64_t{1} << 53});
// A decimal is written as a number or, to keep digits a binary number would lose, as a string.
constexpr std::array<SchemaType, 2> numberAndString{SchemaType::Number, SchemaType::String};
// Passing an array selects the span constructor, which sets one bit for each listed type.
const SchemaFormat SchemaFormat::Decimal("decimal", numberAndString);
const SchemaFormat SchemaFormat::Decimal128("decimal128", numberAndString);
const SchemaFormat SchemaFormat::Char("char", SchemaType::String);
const SchemaFormat SchemaFormat::Base64Url("base64url", SchemaType::String);
const SchemaFormat SchemaFormat::CommonMark("commonmark", SchemaType::String);
const SchemaFormat SchemaFormat::Html("html", SchemaType::String);
const SchemaFormat SchemaFormat::MediaRange("media-range", SchemaType::String);
const SchemaFormat SchemaFormat::DateTimeLocal("date-time-local", SchemaType::String);
const SchemaFormat SchemaFormat::TimeLocal("time-local", SchemaType::String);
const SchemaFormat SchemaFormat::HttpDate("http-date", SchemaType::String);
// A structured field's item is described by the JSON value it stands for; a byte sequence,
// a string and a token by a string.
const SchemaFormat SchemaFormat::SfBinary("sf-binary", SchemaType::String);
const SchemaFormat SchemaFormat::SfBoolean("sf-boolean", SchemaType::Boolean);
const SchemaFormat SchemaFormat::SfDecimal("sf-decimal", SchemaType::Number);
// A structured field's integer has at most 15 digits.
const SchemaFormat SchemaFormat::SfInteger("sf-integer", SchemaType::Integer,
                                           {-999'999'999'999'999, 999'999'999'999'999});
const SchemaFormat SchemaFormat::SfString("sf-string", SchemaType::String);
const SchemaFormat SchemaFormat::SfToken("sf-token", SchemaType::String);
// Seconds since the epoch, whole or with a fraction.
constexpr std::array<SchemaType, 2> numberAndInteger{SchemaType::Number, SchemaType::Integer};
const SchemaFormat SchemaFormat::Unixtime("unixtime", numberAndInteger);

// The URIs are kept as written, with the trailing "#" where there is one; SchemaDialectRegistry
// strips it from both its keys and the URIs it is asked for.
const SchemaDialect SchemaDialect::Draft4("http://json-schema.org/draft-04/schema#", true);
const SchemaDialect SchemaDialect::Draft5("http://json-schema.org/draft-05/schema#", true);
const SchemaDialect SchemaDialect::Draft6("http://json-schema.org/draft-06/schema#");
const SchemaDialect SchemaDialect::Draft7("http://json-schema.org/draft-07/schema#");
const SchemaDialect SchemaDialect::Draft2019_09("https://json-schema.org/draft/2019-09/schema");
const SchemaDialect SchemaDialect::Draft2020_12("https://json-schema.org/draft/2020-12/schema");

// Starts from no bits and ORs one in per type, so order and repeats make no difference. An empty
// span would give a format that applies to nothing, and integers_ stays unset.
SchemaFormat::SchemaFormat(std::string name, std::span<const SchemaType> types) : name_(std::move(name)), types_(0) {
  for (SchemaType type : types) types_ |= typeBit(type);
}

// Filled by the first registry constructed and reused by later ones. It points at the static
// records above and owns none of them.
SchemaFormatRegistry::Formats SchemaFormatRegistry::builtins_;

namespace {

// A type word of a custom format, refused at its place with the words there are.
SchemaType typeOf(const jv::JV& word) {
  // The std::invalid_argument for an unknown word is turned into a jv::JVError here, because this
  // is where the value that held the word is still at hand.
  try {
    return schemaTypeFromString(word.string());
  } catch (const std::invalid_argument& error) {
    // Sized from allSchemaTypes, so the transform fills every slot and the message follows that
    // list when it changes.
    std::array<std::string_view, allSchemaTypes.size()> words;
    std::transform(allSchemaTypes.begin(), allSchemaTypes.end(), words.begin(), schemaTypeToString);
    throw jv::JVError(jv::withKnownValues(error.what(), words), &word);
  }
}

// A custom format's "type": one word, or a list of words for a format used with several.
std::vector<SchemaType> typesOf(const jv::JV& value) {
  if (value.type() == jv::JV::Type::String) return {typeOf(value)};
  // An empty list has to stop here: with no type bits, the subset test in add would accept it
  // silently under a built-in name.
  if (value.type() != jv::JV::Type::Array || value.size() == 0) {
    throw jv::JVError("A type word or a non-empty list of them is expected for 'type'.", &value);
  }
  std::vector<SchemaType> types;
  for (const auto& word : value.array()) {
    // Checked before typeOf, which reads the word as a string, so the error points at the element
    // and not at the whole list.
    if (word->type() != jv::JV::Type::String) throw jv::JVError("A type word is expected.", word.get());
    types.push_back(typeOf(*word));
  }
  return types;
}

}  // namespace

SchemaFormatRegistry::SchemaFormatRegistry() {
  // A filled table means an earlier registry has done this work.
  if (!builtins_.empty()) {
    return;
  }
  for (const SchemaFormat* format :
       {&SchemaFormat::Date,        &SchemaFormat::DateTime,     &SchemaFormat::Time,
        &SchemaFormat::Duration,    &SchemaFormat::Email,        &SchemaFormat::IdnEmail,
        &SchemaFormat::Hostname,    &SchemaFormat::IdnHostname,  &SchemaFormat::IpV4,
        &SchemaFormat::IpV6,        &SchemaFormat::Uri,          &SchemaFormat::UriReference,
        &SchemaFormat::Iri,         &SchemaFormat::IriReference, &SchemaFormat::UriTemplate,
        &SchemaFormat::Uuid,        &SchemaFormat::JsonPointer,  &SchemaFormat::RelativeJsonPointer,
        &SchemaFormat::Regex,       &SchemaFormat::Int32,        &SchemaFormat::Int64,
        &SchemaFormat::Float,       &SchemaFormat::Double,       &SchemaFormat::Password,
        &SchemaFormat::Byte,        &SchemaFormat::Binary,       &SchemaFormat::Int8,
        &SchemaFormat::Int16,       &SchemaFormat::UInt8,        &SchemaFormat::UInt16,
        &SchemaFormat::UInt32,      &SchemaFormat::UInt64,       &SchemaFormat::DoubleInt,
        &SchemaFormat::Decimal,     &SchemaFormat::Decimal128,   &SchemaFormat::Char,
        &SchemaFormat::Base64Url,   &SchemaFormat::CommonMark,   &SchemaFormat::Html,
        &SchemaFormat::MediaRange,  &SchemaFormat::DateTimeLocal, &SchemaFormat::TimeLocal,
        &SchemaFormat::HttpDate,    &SchemaFormat::SfBinary,     &SchemaFormat::SfBoolean,
        &SchemaFormat::SfDecimal,   &SchemaFormat::SfInteger,    &SchemaFormat::SfString,
        &SchemaFormat::SfToken,     &SchemaFormat::Unixtime}) {
    // The key is a view of the static record's own name, so no string is copied.
    builtins_.emplace(format->name(), format);
  }
}

const SchemaFormat* SchemaFormatRegistry::get(std::string_view name) const {
  // add refuses a custom format under a built-in name, so searching the built-in table first
  // cannot hide a custom one.
  if (auto builtin = builtins_.find(name); builtin != builtins_.end()) {
    return builtin->second;
  }
  auto custom = custom_.find(name);
  // The registry keeps ownership; the caller gets a plain pointer, or null for an unknown name.
  return custom == custom_.end() ? nullptr : custom->second.get();
}

void SchemaFormatRegistry::add(std::string_view name, SchemaType type) { add(name, std::span(&type, 1)); }

void SchemaFormatRegistry::add(std::string_view name, std::span<const SchemaType> types) {
  // Built before the checks so that its type bits can be compared. For "decimal", which has number
  // and string, a declaration with string alone leaves no bits outside the built-in's and is
  // accepted; one with integer leaves a bit over and goes on to the throw.
  auto format = std::make_unique<SchemaFormat>(std::string(name), types);
  // A configuration written before a format was built in names some of its types.
  if (auto builtin = builtins_.find(name);
      builtin != builtins_.end() && (format->types() & ~builtin->second->types()) == 0) {
    // The new record is dropped, so get still returns the built-in with its full set of types.
    return;
  }
  // Reached by a built-in name with a foreign type and by a repeated custom name, which is refused
  // even when its types are the same.
  if (has(name)) {
    throw std::runtime_error("Schema format already exists: " + std::string(name));
  }
  // Taken before the move and from the record, not from the name argument, whose text may not
  // outlive the call. Moving the unique_ptr leaves the record where it is, so the view stays
  // valid.
  const std::string_view key = format->name();
  custom_.emplace(key, std::move(format));
}

// Entries are added one at a time, so those before a faulty entry remain registered when the call
// throws.
void SchemaFormatRegistry::fromJV(const jv::JV* formats) {
  if (!formats) {
    return;
  }
  if (formats->type() != jv::JV::Type::Array) {
    throw jv::JVError("An array value is expected for 'custom_formats'.", formats);
  }
  static constexpr std::array<std::string_view, 2> keys{"name", "type"};
  for (const auto& element : formats->array()) {
    if (element->type() != jv::JV::Type::Object) {
      throw jv::JVError("An object with 'name' and 'type' is expected for each custom format.", element.get());
    }
    const std::string& name = element->stringPropertyValue("name");
    jv::requireKnownKeys(*element, keys, "a custom format");
    const std::vector<SchemaType> types = typesOf(*element->requiredProperty("type"));
    // The try covers add alone, so errors from reading the entry keep the place they were raised
    // with. add knows no JV value, hence the rethrow at "name".
    try {
      add(name, types);
    } catch (const std::runtime_error& error) {
      // A name taken by a built-in or an earlier custom format.
      throw jv::JVError(error.what(), element->property("name"));
    }
  }
}

SchemaDialectRegistry::SchemaDialectRegistry() {
  for (const SchemaDialect* dialect : {&SchemaDialect::Draft4, &SchemaDialect::Draft5, &SchemaDialect::Draft6,
                                       &SchemaDialect::Draft7, &SchemaDialect::Draft2019_09,
                                       &SchemaDialect::Draft2020_12}) {
    // The stripped key is a view into the static dialect's URI, so it lasts as long as the record.
    dialects_.emplace(withoutEmptyFragment(dialect->uri()), dialect);
  }
}

// Returns a part of the given text without copying, so the result is valid while that text is.
// Applied to both keys and queries: a URI ending in "draft-07/schema#" and one ending in
// "draft-07/schema" come out equal, over either scheme.
std::string_view SchemaDialectRegistry::withoutEmptyFragment(std::string_view uri) {
  // Documents name the meta-schemas over either scheme.
  for (std::string_view scheme : {"http://", "https://"}) {
    if (uri.starts_with(scheme)) uri.remove_prefix(scheme.size());
  }
  // One final "#" is dropped; a fragment with text after the "#" stays and so matches no built-in
  // dialect.
  return uri.ends_with('#') ? uri.substr(0, uri.size() - 1) : uri;
}

const SchemaDialect* SchemaDialectRegistry::get(std::string_view uri) const {
  auto found = dialects_.find(withoutEmptyFragment(uri));
  return found == dialects_.end() ? nullptr : found->second;
}

}  // namespace zarvane::openapi
