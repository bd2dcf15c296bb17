#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/http_method.h"

// The annotations the Spring generator writes: Spring web mappings and argument bindings,
// Jackson's property annotation, Jakarta validation constraints and JUnit 5. Every text
// from the document inside them is a Java string literal (java_literal.h).
namespace zarvane::code_morph::java {

// The annotation as written and the type the file must import for it.
struct Annotation {
  std::string_view text;
  std::string_view import;
};

// An annotation on a named element (argument or record component): the import, empty when
// none is needed; the annotation text, empty when none is needed; the Java name.
struct NamedAnnotation {
  std::string_view import;
  std::string annotation;
  std::string javaName;
};

namespace jakarta::constraints {
inline constexpr Annotation ASSERT_FALSE{"@AssertFalse", "jakarta.validation.constraints.AssertFalse"};
inline constexpr Annotation ASSERT_TRUE{"@AssertTrue", "jakarta.validation.constraints.AssertTrue"};
inline constexpr Annotation NOT_NULL{"@NotNull", "jakarta.validation.constraints.NotNull"};
inline constexpr Annotation MIN{"@Min", "jakarta.validation.constraints.Min"};
inline constexpr Annotation MAX{"@Max", "jakarta.validation.constraints.Max"};
inline constexpr Annotation SIZE{"@Size", "jakarta.validation.constraints.Size"};
inline constexpr Annotation PATTERN{"@Pattern", "jakarta.validation.constraints.Pattern"};
// Not a constraint: it carries validation into a record or a list's elements.
inline constexpr Annotation VALID{"@Valid", "jakarta.validation.Valid"};

// @Size(min = 2, max = 10); a minimum of 0 is left out, bounds past Java's int range are
// written as its largest int; empty when both are absent.
std::string formatSizeValidation(std::optional<std::uint64_t> minimum, std::optional<std::uint64_t> maximum);
// @Pattern(regexp = "...") with the expression as a Java literal ("^\d+$" gives
// "^\\d+$" in the source).
std::string formatPatternValidation(std::string_view regexp);
}  // namespace jakarta::constraints

namespace junit5 {
inline constexpr Annotation TEST{"@Test", "org.junit.jupiter.api.Test"};
inline constexpr Annotation BEFORE_ALL{"@BeforeAll", "org.junit.jupiter.api.BeforeAll"};
inline constexpr Annotation BEFORE_EACH{"@BeforeEach", "org.junit.jupiter.api.BeforeEach"};
inline constexpr Annotation AFTER_ALL{"@AfterAll", "org.junit.jupiter.api.AfterAll"};
inline constexpr Annotation AFTER_EACH{"@AfterEach", "org.junit.jupiter.api.AfterEach"};
inline constexpr Annotation DISABLED{"@Disabled", "org.junit.jupiter.api.Disabled"};
}  // namespace junit5

namespace spring {

// Where a controller method argument comes from; the first four follow the parameter
// locations of the document model, so a location converts directly.
enum class ParamSource { Path = 0, Query = 1, Header = 2, Cookie = 3, Body = 4 };

using ControllerMethodArg = NamedAnnotation;

// Makes Spring run the constraints of a controller's arguments.
inline constexpr Annotation VALIDATED{"@Validated", "org.springframework.validation.annotation.Validated"};

// The mapping annotation type of a method: its shortcut (@GetMapping) where Spring has
// one, else @RequestMapping (OPTIONS, HEAD and TRACE have no shortcut).
Annotation controllerMethodAnnotation(HttpMethod method);

struct MethodMapping {
  std::vector<std::string_view> imports;
  std::string text;
};
// The whole mapping of a handler: @GetMapping("/pets/{id}"), or
// @RequestMapping(value = "/pets", method = RequestMethod.OPTIONS) with RequestMethod
// imported too.
MethodMapping controllerMethodMapping(HttpMethod method, std::string_view path);

// @ResponseStatus(HttpStatus.CREATED) and its imports for a success status other than 200
// that has a name there (201 to 205); none for any other status.
std::optional<MethodMapping> responseStatusAnnotation(std::string_view status);

// The binding of a parameter, always under the document's name (@PathVariable("id"),
// @RequestParam(name="page-size", required=false)), or of the body (@RequestBody, with
// "required=false" when optional). The Java name is made from the name unless one is given
// (to keep two arguments apart).
ControllerMethodArg controllerMethodArg(std::string_view name, ParamSource source, bool required,
                                        std::string_view javaName = {});

}  // namespace spring

namespace jackson {

inline constexpr std::string_view JSON_PROPERTY_IMPORT = "com.fasterxml.jackson.annotation.JsonProperty";
// A record that keeps the members its schema does not declare is read through a constructor
// of the declared ones, gives the others to a method and writes them beside the declared ones.
inline constexpr Annotation JSON_CREATOR{"@JsonCreator", "com.fasterxml.jackson.annotation.JsonCreator"};
inline constexpr Annotation JSON_ANY_SETTER{"@JsonAnySetter", "com.fasterxml.jackson.annotation.JsonAnySetter"};
inline constexpr Annotation JSON_ANY_GETTER{"@JsonAnyGetter", "com.fasterxml.jackson.annotation.JsonAnyGetter"};

using PropertyAnnotation = NamedAnnotation;

// The record component of a property (toComponentName): @JsonProperty with the document's
// name when the Java name differs and required=true when required; no annotation when
// neither is needed.
PropertyAnnotation propertyAnnotation(std::string_view name, bool required);
// @JsonProperty(value="name") with required=true when required: the document's name always
// written, where Jackson cannot take it from the Java name.
std::string namedPropertyAnnotation(std::string_view name, bool required);

}  // namespace jackson

}  // namespace zarvane::code_morph::java
