/*
 * Models an operation's inputs as one base class holding what all locations share, and four
 * derived classes adding what differs. Setters call touch() before they store, and the non-const
 * accessors to examples and schema call it too, since the caller may change what they return. The
 * location is fixed at construction, and the derived class follows from it. The free functions at
 * the end translate locations and styles to and from text.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "openapi/src/examples.h"
#include "openapi/src/node.h"
#include "openapi/src/schema_or_media_type.h"

namespace zarvane::openapi {

// One input of an operation, identified by name and location.
class Parameter : public Node {
 public:
  // The values serve as array indexes, into the word table of the locations and into the
  // per-location name indexes of ParameterList, which has room for four. A new location needs a
  // place in both.
  enum class Location : std::uint32_t { Path = 0, Query = 1, Header = 2, Cookie = 3 };

  Parameter(Node* parent, Location location, std::string name, bool required);
  ~Parameter() override;

  Location location() const { return location_; }
  const std::string& name() const { return name_; }
  // Sibling parameters are not checked.
  void setName(std::string name);
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }
  bool required() const { return required_; }
  bool deprecated() const { return deprecated_; }
  void setDeprecated(bool value) { touch(); deprecated_ = value; }
  bool explode() const { return explode_; }
  void setExplode(bool value) { touch(); explode_ = value; }
  // Mutable examples count as changed.
  Examples& examples() {
    touch();
    return examples_;
  }
  const Examples& examples() const { return examples_; }
  // Called on a non-const parameter this marks the node as changed even if the caller only reads;
  // go through a const reference to look without touching.
  SchemaOrMediaType& schemaOrContent() {
    touch();
    return schemaOrContent_;
  }
  const SchemaOrMediaType& schemaOrContent() const { return schemaOrContent_; }

 protected:
  // Does not call touch(), so each public setRequired does so first. It is protected because
  // PathParameter offers no setter, which keeps its flag at the true given by its constructor.
  void storeRequired(bool value) { required_ = value; }

 private:
  // Has no setter: a parameter list files its entries by this value, and a change would leave an
  // entry under the wrong location.
  Location location_;
  std::string name_;
  std::optional<std::string> description_;
  bool required_;
  bool deprecated_ = false;
  // Chosen once from the location and independent of the style afterwards: a query parameter
  // starts with true and keeps it when setStyle moves it from Form to PipeDelimited.
  bool explode_;
  Examples examples_;
  SchemaOrMediaType schemaOrContent_;
};

// Always required.
class PathParameter : public Parameter {
 public:
  enum class Style : std::uint32_t { Matrix = 0, Label = 1, Simple = 2 };

  PathParameter(Node* parent, std::string name);
  ~PathParameter() override;
  // The caller owns the result. Passing a parent does not enter the parameter into that parent's
  // list.
  static std::unique_ptr<PathParameter> create(Node* parent, std::string name);

  Style style() const { return style_; }
  void setStyle(Style style) { touch(); style_ = style; }
  // An unknown word raises an error naming it; the style stays.
  void setStyle(std::string_view word);

 private:
  Style style_ = Style::Simple;
};

class QueryParameter : public Parameter {
 public:
  enum class Style : std::uint32_t { Form = 0, SpaceDelimited = 1, PipeDelimited = 2, DeepObject = 3 };

  QueryParameter(Node* parent, std::string name);
  ~QueryParameter() override;
  static std::unique_ptr<QueryParameter> create(Node* parent, std::string name);

  void setRequired(bool value) { touch(); storeRequired(value); }
  bool allowEmptyValue() const { return allowEmptyValue_; }
  void setAllowEmptyValue(bool value) { touch(); allowEmptyValue_ = value; }
  Style style() const { return style_; }
  void setStyle(Style style) { touch(); style_ = style; }
  void setStyle(std::string_view word);
  bool allowReserved() const { return allowReserved_; }
  void setAllowReserved(bool value) { touch(); allowReserved_ = value; }

 private:
  bool allowEmptyValue_ = false;
  Style style_ = Style::Form;
  bool allowReserved_ = false;
};

class HeaderParameter : public Parameter {
 public:
  HeaderParameter(Node* parent, std::string name);
  ~HeaderParameter() override;
  static std::unique_ptr<HeaderParameter> create(Node* parent, std::string name);

  void setRequired(bool value) { touch(); storeRequired(value); }
};

class CookieParameter : public Parameter {
 public:
  CookieParameter(Node* parent, std::string name);
  ~CookieParameter() override;
  static std::unique_ptr<CookieParameter> create(Node* parent, std::string name);

  void setRequired(bool value) { touch(); storeRequired(value); }
};

std::string parameterLocationToString(Parameter::Location location);
// "Invalid parameter location: {}" for any other word than the four.
Parameter::Location parameterLocationFromString(std::string_view word);
std::string pathParameterStyleToString(PathParameter::Style style);
PathParameter::Style stringToPathParameterStyle(std::string_view word);
std::string queryParameterStyleToString(QueryParameter::Style style);
QueryParameter::Style stringToQueryParameterStyle(std::string_view word);
NodeType paramTypeToNodeType(Parameter::Location location);

}  // namespace zarvane::openapi
