/*
 * Builds the Java source text of Spring, Jackson and Jakarta annotations, along with the imports
 * they need or the Java names they sit on. Text taken from the document goes through toJavaLiteral
 * before it is placed inside an annotation, and Java names come from java_names. The functions
 * keep no state, and the imports they return are views of string constants, so they stay valid for
 * the whole program.
 */
#include "code_morph_java/src/java_annotations.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "code_morph_java/src/java_literal.h"
#include "code_morph_java/src/java_names.h"
#include "foundation/src/assertions.h"
#include "foundation/src/strings.h"

namespace zarvane::code_morph::java {

namespace jakarta::constraints {

// Gives the text alone; the caller has to import SIZE.import itself when the result is not empty.
std::string formatSizeValidation(std::optional<std::uint64_t> minimum, std::optional<std::uint64_t> maximum) {
  if (!minimum && !maximum) return {};
  // @Size takes ints; no string or collection is longer, so a larger bound says the same.
  constexpr std::uint64_t intMaximum = 2147483647;
  if (minimum) minimum = std::min(*minimum, intMaximum);
  if (maximum) maximum = std::min(*maximum, intMaximum);
  std::string text(SIZE.text);
  text += '(';
  // 0 is already the default of min, so 0 and 10 give @Size(max = 10). A minimum of 0 without a
  // maximum leaves @Size(), with both defaults in force.
  const bool writesMinimum = minimum && *minimum != 0;
  if (writesMinimum) text += fmt::format("min = {}", *minimum);
  if (writesMinimum && maximum) text += ", ";
  if (maximum) text += fmt::format("max = {}", *maximum);
  text += ')';
  return text;
}

std::string formatPatternValidation(std::string_view regexp) {
  return fmt::format("{}(regexp = {})", PATTERN.text, toJavaLiteral(regexp));
}

}  // namespace jakarta::constraints

namespace spring {
namespace {

// Also the mark by which controllerMethodMapping recognises a method without a shortcut, since it
// compares the annotation text with this one.
constexpr Annotation requestMapping{"@RequestMapping", "org.springframework.web.bind.annotation.RequestMapping"};
constexpr std::string_view requestMethodImport = "org.springframework.web.bind.annotation.RequestMethod";

// Indexed by the value of ParamSource, so the rows must keep the order of that enum: Header is 2
// and finds @RequestHeader.
constexpr std::array<Annotation, 5> paramSourceAnnotations = {{
    {"@PathVariable", "org.springframework.web.bind.annotation.PathVariable"},
    {"@RequestParam", "org.springframework.web.bind.annotation.RequestParam"},
    {"@RequestHeader", "org.springframework.web.bind.annotation.RequestHeader"},
    {"@CookieValue", "org.springframework.web.bind.annotation.CookieValue"},
    {"@RequestBody", "org.springframework.web.bind.annotation.RequestBody"},
}};

}  // namespace

Annotation controllerMethodAnnotation(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return {"@GetMapping", "org.springframework.web.bind.annotation.GetMapping"};
    case HttpMethod::Put: return {"@PutMapping", "org.springframework.web.bind.annotation.PutMapping"};
    case HttpMethod::Post: return {"@PostMapping", "org.springframework.web.bind.annotation.PostMapping"};
    case HttpMethod::Delete: return {"@DeleteMapping", "org.springframework.web.bind.annotation.DeleteMapping"};
    case HttpMethod::Patch: return {"@PatchMapping", "org.springframework.web.bind.annotation.PatchMapping"};
    case HttpMethod::Options:
    case HttpMethod::Head:
    case HttpMethod::Trace: return requestMapping;
  }
  ZARVANE_UNREACHABLE();
}

MethodMapping controllerMethodMapping(HttpMethod method, std::string_view path) {
  const auto annotation = controllerMethodAnnotation(method);
  // A shortcut such as @GetMapping already fixes the HTTP method, so the path is its sole argument
  // and one import is enough.
  if (annotation.text != requestMapping.text) {
    return {{annotation.import}, fmt::format("{}({})", annotation.text, toJavaLiteral(path))};
  }
  // The constants of RequestMethod are upper case, hence the conversion of the method's name.
  return {{annotation.import, requestMethodImport},
          fmt::format("{}(value = {}, method = RequestMethod.{})", annotation.text, toJavaLiteral(path),
                      asciiToUpper(openapi::operationMethodToString(method)))};
}

std::optional<MethodMapping> responseStatusAnnotation(std::string_view status) {
  // 200 has no row because Spring answers with it by default. The comparison is on the exact text,
  // so a range such as "2XX" finds nothing.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> named = {{
      {"201", "CREATED"}, {"202", "ACCEPTED"}, {"203", "NON_AUTHORITATIVE_INFORMATION"}, {"204", "NO_CONTENT"},
      {"205", "RESET_CONTENT"}}};
  for (const auto& [code, name] : named) {
    if (code == status) {
      return MethodMapping{{"org.springframework.web.bind.annotation.ResponseStatus", "org.springframework.http.HttpStatus"},
                           fmt::format("@ResponseStatus(HttpStatus.{})", name)};
    }
  }
  return std::nullopt;
}

ControllerMethodArg controllerMethodArg(std::string_view name, ParamSource source, bool required,
                                        std::string_view javaName) {
  const auto index = static_cast<std::size_t>(source);
  // Guards the array access below: a source added to the enum needs its row in the table first.
  if (index >= paramSourceAnnotations.size()) ZARVANE_UNREACHABLE();
  const auto& base = paramSourceAnnotations[index];
  ControllerMethodArg arg{base.import, std::string(base.text),
                          javaName.empty() ? toVariableName(name) : std::string(javaName)};
  // A binding without its name is resolved from the compiled argument name, which Spring
  // finds only in classes compiled with -parameters.
  if (source == ParamSource::Body) {
    // Spring treats a body as required unless told otherwise, so the optional case is the one
    // written out. The document's name plays no part in the annotation here, just in the Java
    // name.
    if (!required) arg.annotation += "(required=false)";
    return arg;
  }
  // Java allows the short form without an element name when the value stands alone; beside
  // required=false the name has to be spelled name=.
  arg.annotation += required ? fmt::format("({})", toJavaLiteral(name))
                             : fmt::format("(name={}, required=false)", toJavaLiteral(name));
  return arg;
}

}  // namespace spring

namespace jackson {

PropertyAnnotation propertyAnnotation(std::string_view name, bool required) {
  PropertyAnnotation property{{}, {}, toComponentName(name)};
  // Compares with the final Java name, after reserved words and Object's methods were renamed. An
  // optional first-name becomes firstName and gets value="first-name"; a required id keeps its
  // name and gets required=true alone.
  const bool namesDiffer = property.javaName != name;
  if (!namesDiffer && !required) return property;
  property.import = JSON_PROPERTY_IMPORT;
  property.annotation = "@JsonProperty(";
  if (namesDiffer) property.annotation += "value=" + toJavaLiteral(name);
  if (namesDiffer && required) property.annotation += ", ";
  if (required) property.annotation += "required=true";
  property.annotation += ')';
  return property;
}

// Returns no import, so the caller adds JSON_PROPERTY_IMPORT itself.
std::string namedPropertyAnnotation(std::string_view name, bool required) {
  return fmt::format("@JsonProperty(value={}{})", toJavaLiteral(name), required ? ", required=true" : "");
}

}  // namespace jackson

}  // namespace zarvane::code_morph::java
