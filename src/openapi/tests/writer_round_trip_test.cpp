// Documents read and written back: the rewrite equals the input (as values, key order
// included) and reads back to the same model.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {
namespace {

// The document as compact JSON in its recorded key order: equal texts mean equal values
// with equal key order.
std::string ordered(const jv::JVDoc& doc) {
  std::string text;
  jv::writeString(doc, text, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
  return text;
}

// A model as compact JSON with every key in byte order.
std::string modelText(const OpenAPI& api) {
  // The writer gets the model alone here, not the read result with its source document as in
  // rewrite(). Two models can therefore be compared by what they hold, whatever the order or
  // layout of the texts they were read from.
  std::string text;
  writeToString(api, text, FileFormat::JSON);
  // Parsing the text and writing it again through ordered() removes the layout, so that two models
  // compare as plain strings.
  return ordered(*jv::readString(text, FileFormat::JSON));
}

// Passes the whole read result, which holds both the source document and the model, so that the
// writer can give back unchanged parts as they stood in the source. The text comes out indented;
// callers therefore parse it and compare ordered() texts instead of comparing it directly.
std::string rewrite(const OpenAPIReadResult& result, FileFormat format) {
  std::string text;
  writeToString(&result, text, format);
  return text;
}

TEST(WriterRoundTrip, CorpusIsRewrittenAsItWasRead) {
  const std::filesystem::path corpus = std::filesystem::path(ZARVANE_TEST_DATA) / "writer_corpus";
  for (const char* name : {"petstore_30.yaml", "events_31.json"}) {
    SCOPED_TRACE(name);
    const auto path = corpus / name;
    auto result = checkedReadFromFile(path);
    // The result is dereferenced without a check, so every name in the list above needs an
    // extension whose format can be told.
    const FileFormat format = *jv::guessFormat(path);
    const std::string input = ordered(*result->doc);
    // The file's own format comes first, then the other one: the YAML petstore is written as YAML
    // and JSON, the JSON events file as JSON and YAML. The expected text stays the same, because
    // ordered() always renders compact JSON.
    for (FileFormat to : {format, format == FileFormat::JSON ? FileFormat::YAML : FileFormat::JSON}) {
      const std::string written = rewrite(*result, to);
      EXPECT_EQ(ordered(*jv::readString(written, to)), input);
      auto again = checkedReadFromString(written, to);
      // The check above compares documents; this one compares what the reader makes of them. Both
      // sides go through modelText(), so a difference here means that the rewritten text was
      // understood differently.
      EXPECT_EQ(modelText(*again->api), modelText(*result->api));
    }
  }
}

// The project's OpenAPI fixtures, read and written back in their own format and in the other
// one, as an independent reader (Python's json, PyYAML with the YAML 1.2 core schema) reads
// them: the same values in the same key order.
TEST(WriterRoundTrip, FixturesComeBackAsAnIndependentReaderReadsThem) {
  // The test data directory is src/openapi/tests, as the fixture paths below show, so three steps
  // up lead to the project root. Fixtures of other modules can then be named from there.
  const std::filesystem::path root = std::filesystem::path(ZARVANE_TEST_DATA) / "../../..";
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "zarvane_writer_round_trip";
  // Clears what an earlier run may have left: the null pipe assertion below returns from the test
  // before the removal at its end.
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  std::string pairs;
  int index = 0;
  for (const char* fixture : {"examples/petstore.yaml", "src/openapi/tests/corpus/petstore_30.yaml",
                              "src/openapi/tests/corpus/platform_31.json", "src/openapi/tests/writer_corpus/petstore_30.yaml",
                              "src/openapi/tests/writer_corpus/events_31.json", "src/jv/tests/yaml/petstore.yaml",
                              "src/jv/tests/yaml/petstore.json", "src/jv_schema/tests/openapi30/valid.json",
                              "src/jv_schema/tests/openapi31/valid.json"}) {
    const std::filesystem::path path = root / fixture;
    auto result = uncheckedReadFromFile(path, "");
    for (const char* extension : {".json", ".yaml"}) {
      // The running number keeps the names apart, since two fixtures are both called
      // petstore_30.yaml. Nine fixtures in two formats give eighteen files, from 1.json to
      // 18.yaml.
      const std::filesystem::path written = out / (std::to_string(++index) + extension);
      // No format is passed, so the extension of the path is what tells the writer to produce JSON
      // or YAML.
      writeToFile(result.get(), written);
      // Source and rewrite are appended side by side, and the script takes its arguments in such
      // pairs. The single quotes keep a path with spaces together as one shell word.
      pairs += " '" + path.string() + "' '" + written.string() + "'";
    }
  }
  const std::string command = "/usr/bin/python3 '" + (root / "scripts/compare_documents.py").string() + "'" + pairs;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  // The report is read to its end before pclose(); closing the pipe while the script still writes
  // could end it with a signal and turn a good comparison into a failure.
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) report.append(buffer, got);
  // pclose() gives the wait status of the shell, which is 0 only if the command exited normally
  // with code 0. The script's standard output is shown on failure, while its standard error goes
  // to the test's own.
  EXPECT_EQ(pclose(pipe), 0) << report;
  // Reached after a failed comparison too, because EXPECT_EQ records the failure and continues.
  std::filesystem::remove_all(out);
}

// A part of the document that no change reached comes back as the author wrote it, whatever
// the model holds of it: each a document that a rewrite lost or changed a part of once.
TEST(WriterRoundTrip, FaithfulRewrites) {
  // The document serves as both input and expected output, compared as a string. A new case must
  // therefore be written just as ordered() prints it: compact, without spaces between tokens, and
  // with numbers and escapes in the form the JSON writer gives them.
  struct Case {
    const char* what;
    const char* document;
  };
  // No case changes its model, so whatever differs was lost or altered by reading and writing
  // alone. Many cases hold things that are easy to normalize away: an empty map, a flag spelled
  // out as false, a repeated name in "required", or keys with "z" before "a". In the first case
  // only "known" is a declared tag, yet the operation has to get back "other", "known" and "more"
  // in that order.
  for (
      const auto& [what, document] : std::initializer_list<Case>{
          {"undeclared operation tags",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"tags":[{"name":"known"}],)"
           R"("paths":{"/p":{"get":{"tags":["other","known","more"],"responses":{"200":{"description":"ok"}}}}}})"},
          {"a definitions entry that is only a reference",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"$defs":{"b":{"$ref":"#/components/schemas/B"}}},"B":{"type":"string"}}}})"},
          {"3.0 nullable",
           R"({"openapi":"3.0.3","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"type":"string","nullable":true},"B":{"nullable":true}}}})"},
          {"style and explode as given",
           R"({"openapi":"3.0.3","info":{"title":"t","version":"1"},"paths":{"/p":{"parameters":[)"
           R"({"name":"a","in":"query","style":"pipeDelimited"},)"
           R"({"name":"b","in":"query","style":"form","explode":true},)"
           R"({"name":"c","in":"path","required":true,"style":"simple","explode":false},)"
           R"({"name":"d","in":"query","required":false,"allowReserved":false}]}}})"},
          {"schema example values, null and nested ones included",
           R"({"openapi":"3.0.3","info":{"title":"t","version":"1"},"paths":{"/p":{"parameters":[)"
           R"({"name":"a","in":"query","schema":{"type":"string","example":"x"}}]}},"components":{"schemas":{)"
           R"("A":{"example":{"a":[1,{"b":null}],"z":2.5},"properties":{"n":{"example":null,"type":"string"}}},)"
           R"("B":{"type":"array","items":{"example":7},"example":[]}}}})"},
          {"schema example beside examples",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"examples":[1,2],"example":3},"B":{"example":"e","examples":{"n":"v"}}}}})"},
          {"empty maps and lists the author wrote in schemas",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"properties":{},"patternProperties":{},"$defs":{},"required":[],"dependentRequired":{},)"
           R"("dependentSchemas":{},"examples":[]},"B":{"examples":{}},)"
           R"("C":{"discriminator":{"propertyName":"k","mapping":{}}}}}})"},
          {"empty component maps, server variables and link parameters",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"servers":[{"url":"https://a","variables":{}}],)"
           R"("paths":{},"components":{"schemas":{},"links":{"L":{"operationId":"o","parameters":{}}},)"
           R"("securitySchemes":{}}})"},
          {"empty named examples of parameters, headers and media types",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{"/p":{"parameters":[)"
           R"({"name":"a","in":"query","schema":{"type":"string"},"examples":{}}],"get":{"responses":{"200":{)"
           R"("description":"ok","headers":{"h":{"schema":{"type":"string"},"examples":{}}},)"
           R"("content":{"application/json":{"examples":{}}}}}}}}})"},
          {"flags the author wrote as false",
           R"({"openapi":"3.0.3","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"type":"string","nullable":false},"B":{"xml":{"name":"b","wrapped":false,"attribute":false}}}}})"},
          {"nullable false beside a null type",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"type":["string","null"],"nullable":false}}}})"},
          {"component schemas that are references, to later ones and to one another",
           R"({"openapi":"3.0.3","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("Alias":{"$ref":"#/components/schemas/Pet"},"Chain":{"$ref":"#/components/schemas/Alias"},)"
           R"("Pet":{"type":"object","properties":{"owner":{"$ref":"#/components/schemas/Alias"}}}}}})"},
          {"a component schema reference beside other keywords",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"description":"d","$ref":"#/components/schemas/B","allOf":[{"type":"string"},)"
           R"({"$ref":"#/components/schemas/B"}]},"B":{"type":"string"}}}})"},
          {"components of every other kind that are references, in any order and through one another",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{"/p":{"get":{)"
           R"("parameters":[{"$ref":"#/components/parameters/P2"}],"requestBody":{"$ref":"#/components/requestBodies/B2"},)"
           R"("responses":{"200":{"$ref":"#/components/responses/R2"}}}}},"components":{)"
           R"("responses":{"R2":{"$ref":"#/components/responses/R3","description":"via R3"},)"
           R"("R3":{"$ref":"#/components/responses/R"},"R":{"description":"ok",)"
           R"("headers":{"h":{"$ref":"#/components/headers/H2"}},"links":{"l":{"$ref":"#/components/links/L2"}}}},)"
           R"("parameters":{"P2":{"$ref":"#/components/parameters/P"},"P":{"name":"p","in":"query"}},)"
           R"("examples":{"E2":{"$ref":"#/components/examples/E"},"E":{"value":1}},)"
           R"("requestBodies":{"B2":{"$ref":"#/components/requestBodies/B"},"B":{"content":{}}},)"
           R"("headers":{"H2":{"$ref":"#/components/headers/H"},"H":{"schema":{"type":"string"}}},)"
           R"("securitySchemes":{"S2":{"$ref":"#/components/securitySchemes/S"},"S":{"type":"mutualTLS"}},)"
           R"("links":{"L2":{"$ref":"#/components/links/L"},"L":{"operationId":"x"}},)"
           R"("callbacks":{"C2":{"$ref":"#/components/callbacks/C"},"C":{}},)"
           R"("pathItems":{"I2":{"$ref":"#/components/pathItems/I"},"I":{}}},"security":[{"S2":[]}]})"},
          {"extensions of empty components",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"x-note":"kept"}})"},
          {"empty lists and maps the author wrote",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"servers":[],"paths":{"/p":{"get":{)"
           R"("parameters":[],"responses":{"200":{"description":"ok","headers":{},"content":{}}}}}},)"
           R"("security":[],"tags":[]})"},
          {"HTTP scheme words as written, unknown ones included, and requirements naming them",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"securitySchemes":{)"
           R"("a":{"type":"http","scheme":"basic"},"b":{"type":"http","scheme":"bearer"},)"
           R"("c":{"type":"http","scheme":"HMAC-SHA256"},"d":{"type":"http","scheme":"token"}}},)"
           R"("security":[{"c":[]},{"d":[],"missing":[]},{}]})"},
          {"references outside the components",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{"/a":{"$ref":"other.yaml#/a"},)"
           R"("/b":{"get":{"parameters":[{"$ref":"#/paths/~1c/parameters/0"}],"requestBody":{"$ref":"x.json"},)"
           R"("responses":{"200":{"$ref":"#/nowhere"}}}},"/c":{"parameters":[{"name":"q","in":"query"}]}},)"
           R"("components":{"securitySchemes":{"s":{"$ref":"shared.yaml#/s"}}}})"},
          {"maps in the author's order",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{"/p":{"get":{"responses":{"200":{)"
           R"("description":"ok","content":{"application/json":{"examples":{"z":{"value":1},"a":{"value":2}}}},)"
           R"("links":{"l":{"operationId":"o","parameters":{"z":"$request.path.z","a":1}}}}}}}},)"
           R"("components":{"schemas":{"P":{"discriminator":{"propertyName":"k","mapping":{"z":"#/Z","a":"#/A"}}}}}})"},
          {"boolean schemas",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"properties":{"t":true,"f":false},"items":false,"additionalProperties":false,)"
           R"("unevaluatedProperties":true},"B":true}}})"},
          {"3.1 keywords in their forms",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"components":{"schemas":{)"
           R"("A":{"const":5,"type":["null"],"$schema":"https://example.com/dialect","x-note":1,)"
           R"("unknownAnnotation":{"z":1,"a":2},"exclusiveMinimum":true,"exclusiveMaximum":false,)"
           R"("enum":[],"format":"no-such-format"}}}})"},
          {"3.0 keywords unknown to the model",
           R"({"openapi":"3.0.3","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"type":"string","unknownKeyword":[1],"required":["b","a","b"]}}}})"},
          {"explicit default styles and unknown root members",
           R"({"openapi":"3.0.3","info":{"title":"t","version":"1"},"paths":{"/p":{"parameters":[)"
           R"({"name":"c","in":"cookie","style":"form"},{"name":"h","in":"header","style":"simple"}]}},)"
           R"("unknownRootMember":{"z":[],"a":null}})"},
          {"values inside examples and extensions in their order",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1","x-v":{"z":1,"a":{"y":2,"b":3}}},"paths":{},)"
           R"("components":{"examples":{"e":{"value":{"z":1,"a":2}}},"schemas":{"S":{"example":{"z":1,"a":2},)"
           R"("default":{"z":1,"a":2},"properties":{"r":{"$ref":"#/components/schemas/S","description":"d"}}}}}})"},
          {"exclusive flags in every draft's schemas",
           R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)"
           R"("A":{"$schema":"https://json-schema.org/draft-05/schema#","minimum":1,"exclusiveMinimum":true},)"
           R"("B":{"$schema":"https://json-schema.org/draft/2019-09/schema#","maximum":2,"exclusiveMaximum":true},)"
           R"("C":{"minimum":3,"exclusiveMinimum":false}}}})"},
      }) {
    SCOPED_TRACE(what);
    // One read serves both formats below, so writing the result once must not alter what the next
    // write gives.
    auto result = readFromString(document, FileFormat::JSON);
    for (FileFormat to : {FileFormat::JSON, FileFormat::YAML}) {
      // The YAML turn also checks quoting: a string such as "1" in the info version has to come
      // back as a string, not as a number.
      EXPECT_EQ(ordered(*jv::readString(rewrite(*result, to), to)), document);
    }
  }
}

// Schema "examples" keeps its form: a list stays a list in order, named values stay an object
// (keys inside a value come out in byte order, as in every copied value).
TEST(WriterRoundTrip, SchemaExamplesKeepTheirForm) {
  // The first entry repeats 1299.99 around 0.1, so a list that was sorted or stripped of repeats
  // would show. In the second entry the names "z" and "a" are out of byte order, so sorting them
  // would show as well.
  for (const char* schemas : {
           R"({"A":{"type":"number","examples":[1299.99,0.1,1299.99]},"B":{"examples":[{"a":null,"z":1},[2]]}})",
           R"({"A":{"examples":{"z":1,"a":[1.5]}}})",
       }) {
    SCOPED_TRACE(schemas);
    // The closing braces end "components" and the root; each entry above brings the complete
    // "schemas" object, braces included.
    const std::string document = std::string(R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},)") +
                                 R"("components":{"schemas":)" + schemas + "}}";
    // The read result is a temporary that lives until the end of this statement, which is enough
    // because rewrite() returns a text of its own.
    const std::string yaml = rewrite(*checkedReadFromString(document, FileFormat::JSON), FileFormat::YAML);
    auto result = checkedReadFromString(yaml, FileFormat::YAML);
    // Checks the first step by itself, from JSON to YAML. The loop below then writes the result of
    // that YAML read in both formats, so the examples have passed through two rewrites by the end.
    EXPECT_EQ(ordered(*result->doc), document);
    for (FileFormat to : {FileFormat::JSON, FileFormat::YAML}) {
      EXPECT_EQ(ordered(*jv::readString(rewrite(*result, to), to)), document);
    }
  }
}

// A change reaches only what it changed: the changed object is written by the model's rules
// and keeps the members the model does not hold; everything beside it is as written.
TEST(WriterRoundTrip, AChangeRewritesOnlyWhatItChanged) {
  // Beside the description to be changed, the input holds things that a rewrite by the model's
  // rules could disturb: unknown members in the tag and at the root, a "required" list out of
  // order, a "const", and an extension with "z" before "a".
  auto result = checkedReadFromString(
      R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"tags":[{"name":"a","description":"old",)"
      R"("unknown":[2,1]},{"name":"b"}],"unknownRoot":true,"components":{"schemas":{)"
      R"("A":{"required":["b","a"],"const":5}}},"x-root":{"z":1,"a":2}})",
      FileFormat::JSON);
  // The setter is what marks the tag as changed; the writer then builds this one object from the
  // model and takes the rest from the source.
  result->api->tags()[0]->setDescription("new");
  // The new description stands where the old one stood, and "unknown" still follows it with its
  // list as [2,1]. Tag "b" and the schema are the same as in the input.
  EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::JSON), FileFormat::JSON)),
            R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"tags":[{"name":"a","description":"new",)"
            R"("unknown":[2,1]},{"name":"b"}],"unknownRoot":true,"components":{"schemas":{)"
            R"("A":{"required":["b","a"],"const":5}}},"x-root":{"z":1,"a":2}})");
}

// Operations list tags themselves: a renamed tag is renamed where they list it.
TEST(WriterRoundTrip, ARenamedTagIsRenamedInTheOperationsListingIt) {
  // Only the "get" operation lists the tag to be renamed. The "put" operation lists just "b" and
  // carries an extension with "z" before "a", which would show if it were rewritten with sorted
  // keys.
  auto result = checkedReadFromString(
      R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"tags":[{"name":"a"},{"name":"b"}],"paths":{"/p":{)"
      R"("get":{"tags":["b","a"],"responses":{}},"put":{"tags":["b"],"x-kept":{"z":1,"a":2},"responses":{}}}}})",
      FileFormat::JSON);
  // Only the tag is changed here; the operations are not touched by the test. The writer has to
  // carry the new name into the list of "get", which becomes ["b","renamed"] with the position
  // kept.
  result->api->tags()[0]->setName("renamed");
  EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::JSON), FileFormat::JSON)),
            R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"tags":[{"name":"renamed"},{"name":"b"}],)"
            R"("paths":{"/p":{"get":{"tags":["b","renamed"],"responses":{}},"put":{"tags":["b"],"x-kept":{"z":1,"a":2},)"
            R"("responses":{}}}}})");
}

// A changed object keeps the author's order in the maps it writes itself.
TEST(WriterRoundTrip, AChangedObjectKeepsTheOrderOfItsMaps) {
  // Three maps have "z" before "a": the media type's examples, the link's parameters and the
  // discriminator's mapping. Each belongs to one of the objects marked as changed below, so a
  // writer that fell back to byte order would swap the two keys.
  const std::string document =
      R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{"/p":{"get":{"responses":{"200":{)"
      R"("description":"ok","content":{"application/json":{"examples":{"z":{"value":1},"a":{"value":2}}}},)"
      R"("links":{"l":{"operationId":"o","parameters":{"z":"$request.path.z","a":1}}}}}}}},)"
      R"("components":{"schemas":{"P":{"discriminator":{"propertyName":"k","mapping":{"z":"#/Z","a":"#/A"}}}}}})";
  auto result = checkedReadFromString(document, FileFormat::JSON);
  // In a JSON pointer "~1" stands for a slash inside a segment, so "~1p" is the path "/p" and
  // "application~1json" the media type "application/json".
  for (const char* pointer : {"/paths/~1p/get/responses/200/content/application~1json",
                              "/paths/~1p/get/responses/200/links/l", "/components/schemas/P/discriminator"}) {
    const Node* node = result->findNode(pointer);
    // A fatal assertion, since the node is dereferenced next; it ends the whole test and not just
    // this turn of the loop.
    ASSERT_NE(node, nullptr) << pointer;
    // touch() marks the node as changed without altering a value, so the object takes the writer's
    // path for changed objects while the expected text stays the input. The cast is needed because
    // findNode() gives a pointer to const.
    const_cast<Node*>(node)->touch();
  }
  // All three objects are marked by now, so one rewrite covers them together. It goes through
  // YAML, and the expected text is still the JSON input.
  EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::YAML), FileFormat::YAML)), document);
}

// HTTP scheme words are the author's, unknown ones included, also where their scheme changed.
TEST(WriterRoundTrip, ChangedHttpSchemesKeepTheirWords) {
  const std::string head =
      R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"securitySchemes":{)";
  // "basic" is a known scheme in lower case, where the model's own word for it is "Basic";
  // "HMAC-SHA256" belongs to no listed scheme. Writing either from the scheme's enumerator would
  // lose the author's word.
  auto result = checkedReadFromString(
      head + R"("a":{"type":"http","scheme":"basic"},"b":{"type":"http","scheme":"HMAC-SHA256"}}},"security":[{"b":[]}]})",
      FileFormat::JSON);
  for (const char* name : {"a", "b"}) {
    // The entry found in the map can be a reference, so it is resolved to the scheme before the
    // change. Neither step is checked for null, which relies on both names being in the input
    // above.
    findNode(result->api->components()->securitySchemes(), name)->resolveNodeAs<SecurityScheme>()->setDescription("d");
  }
  // The description, absent from the source, is added after the members that were there. The
  // requirement naming "b" was not changed and keeps its empty scope list.
  EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::JSON), FileFormat::JSON)),
            head + R"("a":{"type":"http","scheme":"basic","description":"d"},)" +
                R"("b":{"type":"http","scheme":"HMAC-SHA256","description":"d"}}},"security":[{"b":[]}]})");
}

// A schema the model changed is written by the writer's rules, whatever its source held.
TEST(WriterRoundTrip, AChangedSchemaIsWrittenByTheWritersRules) {
  // Both texts are a member of the "schemas" object, with the name "A" but without the braces
  // around it; the head opens that object and the "}}}" at the end closes it, "components" and the
  // root.
  struct Case {
    const char* in;
    const char* out;
  };
  // Some forms are replaced and some kept. A lone "const" of 5 becomes an "enum" with the one
  // value 5, a type list of one name becomes the plain name, and "definitions" becomes "$defs"
  // with "z" still before "a". Beside an "enum", even an empty one, the "const" stays.
  for (const auto& [in, out] : std::initializer_list<Case>{
           // The author's order and repeats: no rule of the writer's is made for them.
           {R"("A":{"required":["b","a","b"]})", R"("A":{"required":["b","a","b"]})"},
           {R"("A":{"const":5})", R"("A":{"enum":[5]})"},
           // Beside an enum a const is written as it was, and the enum as written.
           {R"("A":{"enum":["b","a","b"],"const":"a"})", R"("A":{"enum":["b","a","b"],"const":"a"})"},
           {R"("A":{"const":"a","enum":[]})", R"("A":{"const":"a","enum":[]})"},
           {R"("A":{"type":["null"]})", R"("A":{"type":"null"})"},
           {R"("A":{"definitions":{"z":{},"a":{}}})", R"("A":{"$defs":{"z":{},"a":{}}})"},
           {R"("A":{"additionalProperties":false})", R"("A":{"additionalProperties":false})"},
           {R"("A":{"x-value":{"z":1,"a":2}})", R"("A":{"x-value":{"z":1,"a":2}})"},
           {R"("A":{"unknownKeyword":{"z":1,"a":2}})", R"("A":{"unknownKeyword":{"z":1,"a":2}})"},
           // A flag where the dialect wants a number stays the flag the author wrote.
           {R"("A":{"$schema":"http://json-schema.org/draft-07/schema#","maximum":2,"exclusiveMaximum":true})",
            R"("A":{"$schema":"http://json-schema.org/draft-07/schema#","maximum":2,"exclusiveMaximum":true})"},
           {R"("A":{"minimum":1,"exclusiveMinimum":false})", R"("A":{"minimum":1,"exclusiveMinimum":false})"},
       }) {
    SCOPED_TRACE(in);
    const std::string head =
        R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)";
    auto result = checkedReadFromString(head + in + "}}}", FileFormat::JSON);
    // Serves only to mark the schema as changed: none of the expected texts has a "deprecated"
    // member, so setting the flag to false writes nothing. A setter that did write a member would
    // have to show up in every expected text.
    findNode(result->api->components()->schemas(), "A")->resolveNodeAs<Schema>()->setDeprecated(false);
    // The same head stands on both sides, so that the comparison also covers everything around the
    // schema.
    EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::JSON), FileFormat::JSON)), head + out + "}}}");
  }
}

// Each kind of object holds its own keys: a changed object keeps a member under a key that
// only other kinds hold, as the author wrote it.
TEST(WriterRoundTrip, AChangedObjectKeepsMembersUnderKeysOfOtherKinds) {
  // The pointer names the object to be marked as changed; the members complete a document in which
  // that object holds a key foreign to its kind.
  struct Case {
    const char* pointer;
    const char* members;  // of the document, after "openapi" and "paths"
  };
  // Each object has a key that means something elsewhere: a tag with "schema" and "paths", an API
  // key scheme with "scheme", a response with "required" and "summary". The implicit flow has a
  // "tokenUrl", which other flows use but this one does not. If the writer treated such keys as
  // known for every kind, it would drop them as values the model does not hold.
  for (const auto& [pointer, members] : std::initializer_list<Case>{
           {"/tags/0", R"("info":{"title":"t","version":"1"},"tags":[{"name":"a","schema":{"z":1},"paths":[]}])"},
           {"/info/contact", R"("info":{"title":"t","version":"1","contact":{"name":"n","content":1,"required":true}})"},
           {"/components/parameters/H",
            R"("info":{"title":"t","version":"1"},"components":{"parameters":{)"
            R"("H":{"name":"h","in":"header","style":"simple","allowReserved":true}}})"},
           {"/components/parameters/C",
            R"("info":{"title":"t","version":"1"},"components":{"parameters":{"C":{"name":"c","in":"cookie","style":"form"}}})"},
           {"/components/parameters/P",
            R"("info":{"title":"t","version":"1"},"components":{"parameters":{)"
            R"("P":{"name":"p","in":"path","required":true,"allowEmptyValue":false}}})"},
           {"/components/securitySchemes/K",
            R"("info":{"title":"t","version":"1"},"components":{"securitySchemes":{)"
            R"("K":{"type":"apiKey","name":"k","in":"header","scheme":"basic"}}})"},
           {"/components/securitySchemes/O/flows/implicit",
            R"("info":{"title":"t","version":"1"},"components":{"securitySchemes":{"O":{"type":"oauth2","flows":{)"
            R"("implicit":{"authorizationUrl":"https://a","tokenUrl":"https://t","scopes":{}}}}}})"},
           {"/components/responses/R",
            R"("info":{"title":"t","version":"1"},"components":{"responses":{)"
            R"("R":{"description":"ok","required":true,"summary":"s"}}})"},
       }) {
    SCOPED_TRACE(pointer);
    // The prefix ends in a comma and the last brace closes the root, so the members above must
    // have neither a leading comma nor a closing brace for the root.
    const std::string document = std::string(R"({"openapi":"3.1.0","paths":{},)") + members + "}";
    auto result = checkedReadFromString(document, FileFormat::JSON);
    const Node* node = result->findNode(pointer);
    ASSERT_NE(node, nullptr);
    // Nothing but the mark changes, so the document itself is the expected text, foreign keys and
    // key order included.
    const_cast<Node*>(node)->touch();
    EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::JSON), FileFormat::JSON)), document);
  }
}

// A member the reader does not take into the model, under a key the model holds, comes back
// as written when its schema changes; the model's own value under that key, once set, wins.
// An empty "enum", which the model holds, is written as it was read.
TEST(WriterRoundTrip, AChangedSchemaKeepsMembersTheModelDidNotTake) {
  // Unlike the fragments of the test before last, "in" and "out" are the complete value of schema
  // "A", with its braces. The version is part of the case because a keyword can be known in one
  // and not in the other: "const" is new in 3.1, so a 3.0.3 document holds it only as an unknown
  // member.
  struct Case {
    const char* version;
    const char* in;
    const char* out;
  };
  // In the second case "enum" is a string where a list belongs, so the model has no values to
  // write for it and the source's "a" must come back. The unknown dialect and the format "made-up"
  // are likewise kept as text, each at its old place ahead of the new description.
  for (const auto& [version, in, out] : std::initializer_list<Case>{
           {"3.1.0", R"({"enum":[]})", R"({"enum":[],"description":"d"})"},
           {"3.1.0", R"({"enum":"a","type":"string"})", R"({"enum":"a","type":"string","description":"d"})"},
           {"3.1.0", R"({"$schema":"https://example.com/dialect","type":"object"})",
            R"({"$schema":"https://example.com/dialect","type":"object","description":"d"})"},
           {"3.1.0", R"({"type":"string","format":"made-up"})", R"({"type":"string","format":"made-up","description":"d"})"},
           {"3.0.3", R"({"const":1})", R"({"const":1,"description":"d"})"},
       }) {
    SCOPED_TRACE(in);
    const std::string head = std::string(R"({"openapi":")") + version +
                             R"(","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{"A":)";
    auto result = readFromString(head + in + "}}}", FileFormat::JSON);
    auto* schema = findNode(result->api->components()->schemas(), "A")->resolveNodeAs<Schema>();
    // The one change made, so each expected text is its input with "description" added as the last
    // member.
    schema->setDescription("d");
    EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::JSON), FileFormat::JSON)), head + out + "}}}");
  }
  // The second half turns to the opposite case, in which the model is given values of its own
  // under keys that the source already has.
  const std::string head =
      R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{"A":)";
  auto result = readFromString(head + R"({"enum":[],"format":"made-up"})" + "}}}", FileFormat::JSON);
  auto* schema = findNode(result->api->components()->schemas(), "A")->resolveNodeAs<Schema>();
  // The model holds the empty list that was read, so adding "x" gives ["x"] and not a second
  // "enum" member.
  schema->addEnum("x");
  // The format set here replaces the unknown "made-up" in the output; both keys stay where the
  // source had them, "enum" before "format".
  schema->setFormat(&SchemaFormat::Date);
  EXPECT_EQ(ordered(*jv::readString(rewrite(*result, FileFormat::JSON), FileFormat::JSON)),
            head + R"({"enum":["x"],"format":"date"})" + "}}}");
}

// With boolean schemas on, a changed schema that accepts only some values stays an object.
TEST(WriterRoundTrip, BooleanSchemasOnlyForSchemasThatAcceptAllOrNothing) {
  const std::string head =
      R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{},"components":{"schemas":{)";
  // "A" still accepts one value, the empty array, since "items" set to false forbids any element.
  // "B" negates the schema that accepts everything and so accepts nothing.
  auto result =
      checkedReadFromString(head + R"("A":{"type":"array","items":false},"B":{"not":{}}}}})", FileFormat::JSON);
  for (const char* name : {"A", "B"}) {
    // Both schemas have to be marked as changed, because an unchanged one would be written as it
    // stood in the source and the option would have no effect on it.
    findNode(result->api->components()->schemas(), name)->resolveNodeAs<Schema>()->setDeprecated(false);
  }
  std::ostringstream text;
  // Written to a stream with explicit options because rewrite() passes only a format; the last
  // option, true, is the one that turns boolean schemas on.
  writeToStream(result.get(), text, StreamWriteOptions{FileFormat::JSON, false, true});
  // "B" shrinks to false, which means the same as its "not" of an empty schema. Writing "A" as
  // false would reject the empty array too, so it keeps its members.
  EXPECT_EQ(ordered(*jv::readString(text.str(), FileFormat::JSON)),
            head + R"("A":{"type":"array","items":false},"B":false}}})");
}

TEST(WriterRoundTrip, AReferenceWhoseTargetWasRemovedKeepsItsText) {
  // Two kinds of reference are left without a target below: a response used in an operation, and a
  // component schema, "Alias", that is nothing but a reference to "S".
  auto result = checkedReadFromString(
      R"({"openapi":"3.1.0","info":{"title":"t","version":"1"},"paths":{"/p":{"get":{"responses":{)"
      R"("200":{"$ref":"#/components/responses/R"}}}}},"components":{"responses":{"R":{"description":"ok"}},)"
      R"("schemas":{"Alias":{"$ref":"#/components/schemas/S"},"S":{}}}})",
      FileFormat::JSON);
  // Removing a component does not remove the references to it; each must still be written with the
  // pointer it was read with, although nothing stands there any more.
  result->api->components()->removeResponse("R");
  result->api->components()->removeSchema("S");
  const std::string written = rewrite(*result, FileFormat::JSON);
  // Searches the writer's own indented text, not a compact form, so the space after the colon is
  // part of what has to match.
  EXPECT_NE(written.find(R"("$ref": "#/components/responses/R")"), std::string::npos) << written;
  // The line break and the eight spaces in the raw string belong to the searched text: two for
  // each of the four levels down to "$ref". They tie the reference to "Alias", so indenting this
  // literal differently would break the match.
  EXPECT_NE(written.find(R"("Alias": {
        "$ref": "#/components/schemas/S")"), std::string::npos) << written;
}

}  // namespace
}  // namespace zarvane::openapi
