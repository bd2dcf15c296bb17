/*
 * Table-driven tests that fix the exact Java annotation text, imports and Java names produced for
 * Spring controllers, Jackson properties and Jakarta constraints. Each test walks a list of cases,
 * puts the row's name or text into the failure trace and compares the returned values with
 * literals, so a change in spacing, escaping or attribute order fails the row concerned. Rows are
 * unpacked by position, so a field added to a Case must also be added to its binding list. Nothing
 * is compiled here; only strings and counts are compared.
 */
#include "code_morph_java/src/java_annotations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarvane::code_morph::java {
namespace {

using testing::ElementsAre;
// Expected by the property rows that carry an annotation; rows without one expect an empty import.
constexpr std::string_view jsonProperty = jackson::JSON_PROPERTY_IMPORT;

// The document's spelling stays in the annotation while the Java name is derived from it: "pet-id"
// gives @PathVariable("pet-id") and petId. A required argument takes the short one-value form, but
// an optional one needs required=false, and Java then demands that the name be written as name=. A
// body has no name to bind, so its annotation holds at most required=false.
TEST(JavaAnnotations, ArgumentsAlwaysNameTheDocumentsParameter) {
  using spring::ParamSource;
  struct Case {
    std::string_view name;
    ParamSource source;
    bool required;
    std::string_view annotation, javaName;
    // Rows that leave this empty expect the name to be derived; the others expect it back
    // unchanged.
    std::string_view givenJavaName = {};
  };
  for (const auto& [name, source, required, annotation, javaName, givenJavaName] : std::initializer_list<Case>{
           {"id", ParamSource::Path, true, "@PathVariable(\"id\")", "id"},
           {"pet-id", ParamSource::Path, true, "@PathVariable(\"pet-id\")", "petId"},
           {"page-size", ParamSource::Query, false, "@RequestParam(name=\"page-size\", required=false)", "pageSize"},
           {"limit", ParamSource::Query, false, "@RequestParam(name=\"limit\", required=false)", "limit"},
           {"X-Request-ID", ParamSource::Header, true, "@RequestHeader(\"X-Request-ID\")", "xRequestID"},
           {"session", ParamSource::Cookie, false, "@CookieValue(name=\"session\", required=false)", "session"},
           {"notify", ParamSource::Header, true, "@RequestHeader(\"notify\")", "notify"},
           {"a\"b\\c", ParamSource::Query, true, "@RequestParam(\"a\\\"b\\\\c\")", "aBC"},
           {"body", ParamSource::Body, true, "@RequestBody", "body"},
           {"body", ParamSource::Body, false, "@RequestBody(required=false)", "body"},
           // A name given to keep two arguments apart makes the binding name the parameter.
           {"body", ParamSource::Query, true, "@RequestParam(\"body\")", "body2", "body2"},
           {"page_size", ParamSource::Query, false, "@RequestParam(name=\"page_size\", required=false)", "pageSize2",
            "pageSize2"},
       }) {
    SCOPED_TRACE(name);
    const auto arg = spring::controllerMethodArg(name, source, required, givenJavaName);
    EXPECT_EQ(arg.annotation, annotation);
    EXPECT_EQ(arg.javaName, javaName);
  }
  // Leaves out the fourth argument and checks the import, which the rows above don't cover.
  EXPECT_EQ(spring::controllerMethodArg("id", ParamSource::Cookie, true).import,
            "org.springframework.web.bind.annotation.CookieValue");
}

TEST(JavaAnnotations, PropertiesAreAnnotatedOnlyWhenNamedOrRequired) {
  struct Case {
    std::string_view name;
    bool required;
    std::string_view import, annotation, javaName;
  };
  for (const auto& [name, required, import, annotation, javaName] : std::initializer_list<Case>{
           {"name", false, "", "", "name"},
           {"name", true, jsonProperty, "@JsonProperty(required=true)", "name"},
           {"first_name", false, jsonProperty, "@JsonProperty(value=\"first_name\")", "firstName"},
           {"class", true, jsonProperty, "@JsonProperty(value=\"class\", required=true)", "class1"},
           {"caf\xc3\xa9", false, jsonProperty, "@JsonProperty(value=\"caf\\u00e9\")", "caf"},
           // Names of Object's methods that javac refuses for a record component.
           {"notify", false, jsonProperty, "@JsonProperty(value=\"notify\")", "notify1"},
           {"hash_code", true, jsonProperty, "@JsonProperty(value=\"hash_code\", required=true)", "hashCode1"},
           {"equals", false, "", "", "equals"},
       }) {
    SCOPED_TRACE(name);
    const auto property = jackson::propertyAnnotation(name, required);
    EXPECT_EQ(property.import, import);
    EXPECT_EQ(property.annotation, annotation);
    EXPECT_EQ(property.javaName, javaName);
  }
}

// Five methods have a mapping annotation of their own. OPTIONS, HEAD and TRACE fall back to
// @RequestMapping, which must name the method and so has a second attribute and a second import.
TEST(JavaAnnotations, MethodsWithoutAShortcutUseRequestMapping) {
  struct Case {
    HttpMethod method;
    std::string_view annotationImport, text;
  };
  // The rows hold simple names only; this prefix completes them to the full import.
  constexpr std::string_view web = "org.springframework.web.bind.annotation.";
  for (const auto& [method, annotationImport, text] : std::initializer_list<Case>{
           {HttpMethod::Get, "GetMapping", "@GetMapping(\"/pets/{id}\")"},
           {HttpMethod::Put, "PutMapping", "@PutMapping(\"/pets/{id}\")"},
           {HttpMethod::Post, "PostMapping", "@PostMapping(\"/pets/{id}\")"},
           {HttpMethod::Delete, "DeleteMapping", "@DeleteMapping(\"/pets/{id}\")"},
           {HttpMethod::Patch, "PatchMapping", "@PatchMapping(\"/pets/{id}\")"},
           {HttpMethod::Options, "RequestMapping",
            "@RequestMapping(value = \"/pets/{id}\", method = RequestMethod.OPTIONS)"},
           {HttpMethod::Head, "RequestMapping", "@RequestMapping(value = \"/pets/{id}\", method = RequestMethod.HEAD)"},
           {HttpMethod::Trace, "RequestMapping",
            "@RequestMapping(value = \"/pets/{id}\", method = RequestMethod.TRACE)"},
       }) {
    SCOPED_TRACE(text);
    const auto annotation = spring::controllerMethodAnnotation(method);
    const auto mapping = spring::controllerMethodMapping(method, "/pets/{id}");
    EXPECT_EQ(annotation.import, std::string(web) + std::string(annotationImport));
    EXPECT_EQ(mapping.text, text);
    // The annotation's own import has to come first, and it must agree with what
    // controllerMethodAnnotation reports for the same method.
    EXPECT_EQ(mapping.imports.front(), annotation.import);
    // RequestMethod is the extra import of the fallback form, hence two instead of one.
    EXPECT_EQ(mapping.imports.size(), annotationImport == "RequestMapping" ? 2u : 1u);
  }
  EXPECT_THAT(spring::controllerMethodMapping(HttpMethod::Head, "/").imports,
              ElementsAre("org.springframework.web.bind.annotation.RequestMapping",
                          "org.springframework.web.bind.annotation.RequestMethod"));
  // A quote in the path has to be escaped, or it would end the Java string early.
  EXPECT_EQ(spring::controllerMethodMapping(HttpMethod::Get, "/a\"b").text, "@GetMapping(\"/a\\\"b\")");
}

// Bounds are capped at 2147483647, the largest Java int, because the attributes are ints:
// 2147483648 is one too many and is written as 2147483647. A minimum of 0 is dropped from the
// text.
TEST(JavaAnnotations, ConstraintsFormatTheirBoundsAndPatterns) {
  using jakarta::constraints::formatSizeValidation;
  struct Case {
    // An absent bound is not the same as zero: a minimum of 0 alone still gives "@Size()", while
    // two absent bounds give an empty text and thus no annotation.
    std::optional<std::uint64_t> minimum, maximum;
    std::string_view text;
  };
  for (const auto& [minimum, maximum, text] : std::initializer_list<Case>{
           {2, 10, "@Size(min = 2, max = 10)"},
           {std::nullopt, 10, "@Size(max = 10)"},
           {2, std::nullopt, "@Size(min = 2)"},
           {0, std::nullopt, "@Size()"},
           {0, 3, "@Size(max = 3)"},
           {std::nullopt, std::nullopt, ""},
           {18446744073709551615u, std::nullopt, "@Size(min = 2147483647)"},
           {2147483647, 2147483648, "@Size(min = 2147483647, max = 2147483647)"},
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(formatSizeValidation(minimum, maximum), text);
  }
  // The expression ^\d+$ has one backslash, which Java source must double.
  EXPECT_EQ(jakarta::constraints::formatPatternValidation("^\\d+$"), "@Pattern(regexp = \"^\\\\d+$\")");
}

}  // namespace
}  // namespace zarvane::code_morph::java
