#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "openapi/src/schema.h"
#include "openapi/src/short_text.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi {

// The integers a format of integers admits, from lowest to highest.
struct IntegerRange {
  std::int64_t lowest;
  std::uint64_t highest;
};

// A "format" word with the JSON types it applies to; schemas point at shared records.
class SchemaFormat {
 public:
  SchemaFormat(std::string name, SchemaType type) : name_(std::move(name)), types_(typeBit(type)) {}
  // A format that bounds the integers it admits ("int8" to "uint64").
  SchemaFormat(std::string name, SchemaType type, IntegerRange integers)
      : name_(std::move(name)), types_(typeBit(type)), integers_(integers) {}
  // A format some schemas apply to numbers and others to integers, or any other set of types.
  SchemaFormat(std::string name, std::span<const SchemaType> types);

  const std::string& name() const { return name_; }
  // The JSON types the format applies to, one bit per type.
  std::uint32_t types() const { return types_; }
  bool appliesTo(SchemaType type) const { return (types_ & typeBit(type)) != 0; }
  // The integers the format admits; none for a format that bounds no integers.
  const std::optional<IntegerRange>& integers() const { return integers_; }
  static constexpr std::uint32_t typeBit(SchemaType type) { return 1U << static_cast<std::uint32_t>(type); }
  // Same name (types are not compared); false for null.
  bool equal(const SchemaFormat* other) const { return other && other->name_ == name_; }

  // JSON Schema's formats and OpenAPI's own data-type formats.
  static const SchemaFormat Date, DateTime, Time, Duration, Email, IdnEmail, Hostname, IdnHostname, IpV4, IpV6, Uri,
      UriReference, Iri, IriReference, UriTemplate, Uuid, JsonPointer, RelativeJsonPointer, Regex, Int32, Int64, Float,
      Double, Password, Byte, Binary;
  // The formats of the OpenAPI Initiative's Format Registry (spec.openapis.org/registry/format).
  static const SchemaFormat Int8, Int16, UInt8, UInt16, UInt32, UInt64, DoubleInt, Decimal, Decimal128, Char, Base64Url,
      CommonMark, Html, MediaRange, DateTimeLocal, TimeLocal, HttpDate, SfBinary, SfBoolean, SfDecimal, SfInteger,
      SfString, SfToken, Unixtime;

 private:
  std::string name_;
  std::uint32_t types_;
  std::optional<IntegerRange> integers_;
};

// The formats known while reading documents: the built-in ones and custom ones. Records
// handed out live as long as the registry, which must outlive the documents read with it.
class SchemaFormatRegistry {
 public:
  SchemaFormatRegistry();
  SchemaFormatRegistry(const SchemaFormatRegistry&) = delete;
  SchemaFormatRegistry& operator=(const SchemaFormatRegistry&) = delete;

  bool has(std::string_view name) const { return get(name) != nullptr; }
  // Built-in formats first, then custom ones; names are exact.
  const SchemaFormat* get(std::string_view name) const;
  // "Schema format already exists: {}" for a known name; a built-in one declared again with
  // its own types, or some of them, is taken as it is, as configurations written before it
  // was built in do.
  void add(std::string_view name, SchemaType type);
  void add(std::string_view name, std::span<const SchemaType> types);
  // Adds the custom formats of a configuration: an array of objects with the members "name",
  // a string, and "type", a type word or a list of them; null adds nothing. The first error
  // ends the call, a jv::JVError at the value at fault, so that every command that reads a
  // configuration file places it alike.
  void fromJV(const jv::JV* formats);

 private:
  using Formats = std::unordered_map<std::string_view, const SchemaFormat*, ShortTextHash, SameShortText>;
  static Formats builtins_;

  // Keyed by a view of each record's own name, so that a lookup makes no string.
  std::unordered_map<std::string_view, std::unique_ptr<SchemaFormat>, ShortTextHash, SameShortText> custom_;
};

// A JSON Schema dialect, named by its meta-schema URI.
class SchemaDialect {
 public:
  explicit SchemaDialect(std::string uri, bool flagBounds = false) : uri_(std::move(uri)), flagBounds_(flagBounds) {}
  const std::string& uri() const { return uri_; }
  // Whether "exclusiveMinimum"/"exclusiveMaximum" are flags qualifying "minimum"/"maximum"
  // (draft 4 and draft 5) rather than bounds of their own.
  bool boundsWithFlags() const { return flagBounds_; }

  // Draft 5 (draft-wright-json-schema-00) kept draft 4's meta-schema and vocabulary.
  static const SchemaDialect Draft4, Draft5, Draft6, Draft7, Draft2019_09, Draft2020_12;

 private:
  std::string uri_;
  bool flagBounds_;
};

// The six built-in dialects by URI; an empty fragment ("#" at the end) names the same
// dialect as none, as URIs have it, whichever of the two its meta-schema is published under,
// and so does the other of "http" and "https".
class SchemaDialectRegistry {
 public:
  SchemaDialectRegistry();

  bool has(std::string_view uri) const { return get(uri) != nullptr; }
  const SchemaDialect* get(std::string_view uri) const;

 private:
  static std::string_view withoutEmptyFragment(std::string_view uri);

  std::unordered_map<std::string_view, const SchemaDialect*> dialects_;
};

}  // namespace zarvane::openapi
