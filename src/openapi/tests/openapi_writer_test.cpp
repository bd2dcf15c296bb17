/*
 * Builds OpenAPI models, writes them with Writer or the writeTo functions, and compares what comes
 * out. Key order is checked on the whole compact text, while member() cuts out one part by JSON
 * pointer for tests where order does not matter. writeBare writes a model that has no source;
 * WriterWithSource supplies key orders and source objects by node, which shows what a rewrite
 * keeps. The later tests cover schema keywords by spec version, output to files, YAML and the
 * limits on depth and copying.
 */
#include "openapi/src/openapi_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/encoding.h"
#include "openapi/src/examples.h"
#include "openapi/src/header.h"
#include "openapi/src/http_method.h"
#include "openapi/src/info.h"
#include "openapi/src/media_type.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {
namespace {

std::unique_ptr<jv::JVDoc> parse(std::string_view json) { return jv::readString(json, FileFormat::JSON); }

std::string compact(const jv::JVDoc& doc) {
  std::string text;
  jv::writeString(doc, text, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
  return text;
}

// A writer that sees given source objects and key orders, as one installed from a read
// result does.
class WriterWithSource {
 public:
  // The lambdas capture this and look into the maps at each call, so a test may fill orders,
  // subMapOrders and sources after construction, but the object must stay in place while writer is
  // used. A node with no entry gets an empty KeyOrder or a null source.
  WriterWithSource() {
    writer.propOrder = [this](const Node* node) {
      auto found = orders.find(node);
      return found == orders.end() ? jv::KeyOrder() : jv::KeyOrder(found->second);
    };
    writer.subMapPropOrder = [this](const Node* node, const std::string& name) {
      auto found = subMapOrders.find({node, name});
      return found == subMapOrders.end() ? jv::KeyOrder() : jv::KeyOrder(found->second);
    };
    writer.sourceValue = [this](const Node* node) -> const jv::JV* {
      auto found = sources.find(node);
      return found == sources.end() ? nullptr : found->second->root();
    };
  }
  // The parsed document is kept in sources, because writer receives a bare pointer to its root. A
  // second call for the same node destroys the earlier document.
  void setSource(const Node* node, std::string_view json) { sources[node] = parse(json); }
  std::string write(const OpenAPI& api) { return compact(*writer.toJV(&api)); }

  Writer writer;
  std::map<const Node*, std::vector<std::string>> orders;
  std::map<std::pair<const Node*, std::string>, std::vector<std::string>> subMapOrders;
  std::map<const Node*, std::unique_ptr<jv::JVDoc>> sources;
};

std::string writeBare(const OpenAPI& api, bool writeConst = false, bool writeBooleanSchemas = false) {
  Writer writer;
  writer.writeConst = writeConst;
  writer.writeBooleanSchemas = writeBooleanSchemas;
  return compact(*writer.toJV(&api));
}

// Whether the compact text holds the fragment (for key order, which a re-read copy loses).
::testing::AssertionResult holds(const std::string& text, std::string_view fragment) {
  if (text.find(fragment) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text << " lacks " << fragment;
}

// The member of the written root at a pointer, as compact JSON text (keys in byte order).
std::string member(const std::string& written, const std::string& pointer) {
  auto doc = parse(written);
  // In a JSON pointer ~1 stands for a slash inside a key: /paths/~1p/get goes to paths, then the
  // key /p, then get.
  const jv::JV* node = doc->root()->find(std::string_view(pointer));
  // The word absent cannot be mistaken for a value, since a JSON string would come with its
  // quotes.
  if (node == nullptr) return "absent";
  jv::JVDoc part;
  part.setRoot(node->clone());
  return compact(part);
}

TEST(Writer, EmptyModelHasVersionInfoAndPathsInByteOrder) {
  OpenAPI api;
  EXPECT_EQ(writeBare(api), R"({"info":{"title":"New API","version":"0.1.0"},"openapi":"3.1.0","paths":{}})");
}

TEST(Writer, SourceKeyOrderFirstThenNewKeysInByteOrder) {
  OpenAPI api;
  api.paths()->addItem("/b");
  api.paths()->addItem("/a");
  api.paths()->addItem("/c");
  api.addExternalDocs("https://docs");
  api.addWebhook("hook");
  WriterWithSource written;
  // Both lists leave keys out: externalDocs and webhooks follow the three listed root keys, and /a
  // follows /c and /b. The info object has no list, so title comes before version.
  written.orders[&api] = {"paths", "openapi", "info"};
  written.orders[api.paths()] = {"/c", "/b"};
  EXPECT_EQ(written.write(api),
            R"({"paths":{"/c":{},"/b":{},"/a":{}},"openapi":"3.1.0","info":{"title":"New API","version":"0.1.0"},)"
            R"("externalDocs":{"url":"https://docs"},"webhooks":{"hook":{}}})");
}

// The read result's orders are taken straight from its document only while its own
// functions are installed; one replaced afterwards is the one asked.
TEST(Writer, KeyOrderFunctionsReplacedAfterAReadResultAreAsked) {
  // The source has its keys against byte order in all three objects, so that keeping the order and
  // sorting give different text.
  auto result =
      readFromString(R"({"paths": {"/b": {}, "/a": {}}, "openapi": "3.1.0", "info": {"version": "1", "title": "t"}})",
                     FileFormat::JSON);
  Writer writer;
  writer.useReadResult(result.get());
  EXPECT_EQ(compact(*writer.toJV(result->api.get())),
            R"({"paths":{"/b":{},"/a":{}},"openapi":"3.1.0","info":{"version":"1","title":"t"}})");
  // An empty KeyOrder lists nothing, so root, info and paths all fall back to byte order.
  writer.propOrder = [](const Node*) { return jv::KeyOrder(); };
  EXPECT_EQ(compact(*writer.toJV(result->api.get())),
            R"({"info":{"title":"t","version":"1"},"openapi":"3.1.0","paths":{"/a":{},"/b":{}}})");
}

TEST(Writer, ExtensionValuesComeOutInByteOrder) {
  OpenAPI api;
  auto value = parse(R"({"z":1,"a":{"y":2,"b":3}})");
  api.info()->setExtension("x-meta", value->root());
  EXPECT_EQ(member(writeBare(api), "/info/x-meta"), R"({"a":{"b":3,"y":2},"z":1})");
}

TEST(Writer, ComponentsWithOnlyExtensionsAreKept) {
  OpenAPI api;
  auto value = parse("true");
  // Components without members would be left out; a single extension is enough to keep the object.
  api.components()->setExtension("x-kept", value->root());
  EXPECT_EQ(member(writeBare(api), "/components"), R"({"x-kept":true})");
}

TEST(Writer, QueryParameterStyleAndExplodeOfABuiltModel) {
  struct Case {
    QueryParameter::Style style;
    bool explode;
    const char* expected;
  };
  // Explode is written only where it differs from the style's default, which is true for form and
  // false for pipeDelimited: form with false gives "explode":false, form with true gives nothing.
  // The style itself is left out when it is form.
  for (const auto& [style, explode, expected] : std::initializer_list<Case>{
           {QueryParameter::Style::Form, true, R"({"in":"query","name":"q"})"},
           {QueryParameter::Style::Form, false, R"({"explode":false,"in":"query","name":"q"})"},
           {QueryParameter::Style::PipeDelimited, true,
            R"({"explode":true,"in":"query","name":"q","style":"pipeDelimited"})"},
           {QueryParameter::Style::PipeDelimited, false, R"({"in":"query","name":"q","style":"pipeDelimited"})"},
       }) {
    SCOPED_TRACE(expected);
    OpenAPI api;
    QueryParameter* parameter = api.paths()->addItem("/p")->addQueryParameter("q");
    parameter->setStyle(style);
    parameter->setExplode(explode);
    EXPECT_EQ(member(writeBare(api), "/paths/~1p/parameters/0"), expected);
  }
}

TEST(Writer, PathParameterIsAlwaysRequiredAndOtherFalseFlagsAreLeftOut) {
  OpenAPI api;
  PathItem* item = api.paths()->addItem("/p/{id}");
  item->addPathParameter("id");
  item->addHeaderParameter("h");
  item->addCookieParameter("c")->setExplode(true);
  const std::string written = writeBare(api);
  // Nothing here sets required on the path parameter; the writer adds it, as OpenAPI demands it
  // there. The indexes 0 to 2 follow the order of the add calls.
  EXPECT_EQ(member(written, "/paths/~1p~1{id}/parameters/0"), R"({"in":"path","name":"id","required":true})");
  EXPECT_EQ(member(written, "/paths/~1p~1{id}/parameters/1"), R"({"in":"header","name":"h"})");
  EXPECT_EQ(member(written, "/paths/~1p~1{id}/parameters/2"), R"({"explode":true,"in":"cookie","name":"c"})");
}

// A rewrite keeps what the author wrote, also where it equals the default.
TEST(Writer, MembersTheSourceGaveAreWrittenAsGiven) {
  OpenAPI api;
  PathItem* item = api.paths()->addItem("/p");
  QueryParameter* piped = item->addQueryParameter("piped");
  piped->setStyle(QueryParameter::Style::PipeDelimited);  // read without "explode": the model's initial true
  QueryParameter* form = item->addQueryParameter("form");
  HeaderParameter* header = item->addHeaderParameter("h");
  Operation* operation = item->addOperation(HttpMethod::Post);
  Encoding* encoding = operation->setRequestBody()->addMediaType("multipart/form-data")->addEncoding("file");
  operation->responses()->addResponse("200")->setDescription("ok");
  WriterWithSource written;
  // The source lacks explode, so the model's true is not written, whereas the same parameter
  // without a source would get "explode":true.
  written.setSource(piped, R"({"name":"piped","in":"query","style":"pipeDelimited"})");
  // Style form, explode true and required false are defaults that a built model leaves out; they
  // are written here since the source names them.
  written.setSource(form, R"({"name":"form","in":"query","style":"form","explode":true,"required":false})");
  written.setSource(header, R"({"name":"h","in":"header","required":false,"deprecated":false})");
  written.setSource(encoding, R"({"style":"form","explode":false})");
  // Empty lists and a false flag that the source spelled out must survive too, as [] and false.
  written.setSource(operation, R"({"parameters":[],"deprecated":false,"servers":[]})");
  const std::string text = written.write(api);
  EXPECT_EQ(member(text, "/paths/~1p/parameters/0"), R"({"in":"query","name":"piped","style":"pipeDelimited"})");
  EXPECT_EQ(member(text, "/paths/~1p/parameters/1"),
            R"({"explode":true,"in":"query","name":"form","required":false,"style":"form"})");
  EXPECT_EQ(member(text, "/paths/~1p/parameters/2"), R"({"deprecated":false,"in":"header","name":"h","required":false})");
  EXPECT_EQ(member(text, "/paths/~1p/post/requestBody/content/multipart~1form-data/encoding/file"),
            R"({"explode":false,"style":"form"})");
  EXPECT_EQ(member(text, "/paths/~1p/post/parameters"), "[]");
  EXPECT_EQ(member(text, "/paths/~1p/post/deprecated"), "false");
  EXPECT_EQ(member(text, "/paths/~1p/post/servers"), "[]");
}

TEST(Writer, OperationTagsKeepTheirPlaceInTheSource) {
  OpenAPI api;
  api.addTag("a");
  api.addTag("b");
  api.addTag("c");
  Operation* operation = api.paths()->addItem("/p")->addOperation(HttpMethod::Get);
  operation->addTag("b");
  operation->addTag("undeclared");
  operation->addTag("a");
  operation->addTag("c");  // added after reading
  WriterWithSource written;
  // The source settles the places of a, undeclared and b. The 7 is not a tag name and
  // removed-later is not on the operation, so both drop out; c is missing from the source and goes
  // last.
  written.setSource(operation, R"({"tags":["a","undeclared",7,"b","removed-later"]})");
  api.addTag("removed-later");  // declared, but the operation no longer lists it
  EXPECT_EQ(member(written.write(api), "/paths/~1p/get/tags"), R"(["a","undeclared","b","c"])");
  EXPECT_EQ(member(writeBare(api), "/paths/~1p/get/tags"), R"(["b","undeclared","a","c"])");
  // Undeclared, the tag is not written among the document's.
  EXPECT_EQ(member(writeBare(api), "/tags"), R"([{"name":"a"},{"name":"b"},{"name":"c"},{"name":"removed-later"}])");
}

TEST(Writer, OperationMembers) {
  OpenAPI api;
  Operation* operation = api.paths()->addItem("/p")->addOperation(HttpMethod::Get);
  // In OpenAPI an empty security list on an operation overrides the document's requirements, so it
  // has to be written although it is empty. The request body's content is written empty as well.
  operation->setInheritsSecurity(false);
  operation->setRequestBody();
  const std::string written = writeBare(api);
  EXPECT_EQ(member(written, "/paths/~1p/get"), R"({"requestBody":{"content":{}},"security":[]})");
}

TEST(Writer, ReferencesNameTheirComponentUnescaped) {
  OpenAPI api;
  // The name contains a slash and ~1 so that raw and escaped text differ: escaped it would read
  // Pet~1s~01.
  Schema* pet = api.components()->addSchema("Pet/s~1");
  Reference* reference = api.components()->addSchema("Holder")->addPropertyRef("pet", pet);
  reference->setReferenceDescription("the pet");
  EXPECT_EQ(member(writeBare(api), "/components/schemas/Holder/properties/pet"),
            R"({"$ref":"#/components/schemas/Pet/s~1","description":"the pet"})");
  EXPECT_EQ(Writer().pointerForSharedNode(reference), "#/components/schemas/Pet/s~1");
  // This schema has no parent and is no component, so there is no pointer to name it by.
  Schema inline_(nullptr);
  Reference toInline(nullptr, &inline_);
  EXPECT_EQ(Writer().pointerForSharedNode(&toInline), std::nullopt);
}

TEST(Writer, AReferenceWithoutTargetIsWrittenAsItsSourceText) {
  OpenAPI api;
  Schema* holder = api.components()->addSchema("Holder");
  Reference* reference = holder->addPropertyRef("gone", api.components()->addSchema("Gone"));
  api.components()->removeSchema("Gone");
  ASSERT_EQ(reference->node(), nullptr);
  // With neither a target nor a source text there is nothing to write, so the writer throws
  // instead of dropping the property.
  EXPECT_THROW(writeBare(api), NodeError);
  WriterWithSource written;
  written.setSource(reference, R"({"$ref":"#/components/schemas/Gone"})");
  EXPECT_EQ(member(written.write(api), "/components/schemas/Holder/properties/gone"),
            R"({"$ref":"#/components/schemas/Gone"})");
}

TEST(Writer, NamedMapsGetTheirSourceOrder) {
  OpenAPI api;
  Components* components = api.components();
  components->addSchema("b");
  components->addSchema("a");
  Schema* schema = components->addSchema("c");
  schema->addProperty("y");
  schema->addProperty("x");
  Response* response = components->addResponse("r");
  response->addMediaType("text/plain");
  response->addMediaType("application/json");
  WriterWithSource written;
  // The key is the owning node together with the name of its map. Each order runs against byte
  // order, so a map that ignored its list would fail the test.
  written.subMapOrders[{components, "schemas"}] = {"c", "b", "a"};
  written.subMapOrders[{schema, "properties"}] = {"y", "x"};
  written.subMapOrders[{response, "content"}] = {"text/plain", "application/json"};
  const std::string text = written.write(api);
  EXPECT_TRUE(holds(text, R"("schemas":{"c":{"properties":{"y":{},"x":{}}},"b":{},"a":{}})"));
  EXPECT_TRUE(holds(text, R"("content":{"text/plain":{},"application/json":{}})"));
}

TEST(WriterSchema, TypesByVersion) {
  struct Case {
    const char* version;
    std::vector<SchemaType> types;
    const char* expected;
  };
  // Version 3.0 has no null type: null turns into nullable, and alone it leaves no type at all.
  // Two real types are still written as a list under 3.0. Under 3.1 null stays in the list, and a
  // single type is a plain string.
  for (const auto& [version, types, expected] : std::initializer_list<Case>{
           {"3.0.3", {SchemaType::String, SchemaType::Null}, R"({"nullable":true,"type":"string"})"},
           {"3.0.3", {SchemaType::Null}, R"({"nullable":true})"},
           {"3.0.3", {SchemaType::String, SchemaType::Integer}, R"({"type":["string","integer"]})"},
           {"3.1.0", {SchemaType::String, SchemaType::Null}, R"({"type":["string","null"]})"},
           {"3.1.0", {SchemaType::Integer}, R"({"type":"integer"})"},
       }) {
    SCOPED_TRACE(expected);
    OpenAPI api;
    api.setSpecVersion(version);
    Schema* schema = api.components()->addSchema("s");
    for (SchemaType type : types) schema->addType(type);
    EXPECT_EQ(member(writeBare(api), "/components/schemas/s"), expected);
  }
}

TEST(WriterSchema, Keywords) {
  OpenAPI api;
  Schema* schema = api.components()->addSchema("s");
  schema->addRequired("b");
  schema->addRequired("a");
  // The repeated b is kept and the order of calls stands in required, while the names under
  // dependentRequired come out sorted, z and a as a and z.
  schema->addRequired("b");
  schema->addEnum(5);
  schema->setMaximum(number::Number(10));
  schema->setExclusiveMaximum(number::Number(10));
  schema->setFormat(&SchemaFormat::Int32);
  schema->addDependentRequired("q", "z");
  schema->addDependentRequired("q", "a");
  schema->setReadOnly(true);
  EXPECT_EQ(member(writeBare(api), "/components/schemas/s"),
            R"({"dependentRequired":{"q":["a","z"]},"enum":[5],"exclusiveMaximum":10,"format":"int32",)"
            R"("maximum":10,"readOnly":true,"required":["b","a","b"]})");
  // With writeConst on, an enum of one value is written as const and the enum key goes away.
  EXPECT_EQ(member(writeBare(api, true), "/components/schemas/s/const"), "5");
  EXPECT_EQ(member(writeBare(api, true), "/components/schemas/s/enum"), "absent");
}

TEST(WriterSchema, ExclusiveFlagOf30KeepsFalse) {
  OpenAPI api;
  api.setSpecVersion("3.0.3");
  Schema* schema = api.components()->addSchema("s");
  // In 3.0 this keyword is a flag. A false that was set differs from one never set, so it is
  // written, even with no minimum beside it.
  schema->setExclusiveMinimum(false);
  EXPECT_EQ(member(writeBare(api), "/components/schemas/s"), R"({"exclusiveMinimum":false})");
}

TEST(WriterSchema, BooleanSchemas) {
  OpenAPI api;
  Schema* schema = api.components()->addSchema("s");
  // A schema with an empty not accepts nothing, which is what false says. One with only a
  // description accepts everything, so with writeBooleanSchemas on it shrinks to true and its
  // description is lost.
  schema->setAdditionalProperties()->setNot();
  schema->addProperty("any")->setDescription("anything");
  EXPECT_EQ(member(writeBare(api), "/components/schemas/s"),
            R"({"additionalProperties":{"not":{}},"properties":{"any":{"description":"anything"}}})");
  EXPECT_EQ(member(writeBare(api, false, true), "/components/schemas/s"),
            R"({"additionalProperties":false,"properties":{"any":true}})");
}

TEST(WriterSchema, DefinitionsAreWrittenAsDefsInSourceOrderKeepingReferences) {
  OpenAPI api;
  Schema* shared = api.components()->addSchema("Shared");
  Schema* schema = api.components()->addSchema("s");
  schema->addDefinition("z")->addType(SchemaType::String);
  schema->addDefinitionRef("a", shared);
  WriterWithSource written;
  // The order is looked up under definitions, though the key written is $defs.
  written.subMapOrders[{schema, "definitions"}] = {"z", "a"};
  EXPECT_TRUE(holds(written.write(api), R"("s":{"$defs":{"z":{"type":"string"},"a":{"$ref":"#/components/schemas/Shared"}}})"));
}

TEST(WriterSchema, InlinedSlotsCopyTheirTargetAndStopAtACycle) {
  OpenAPI api;
  Schema* closed = api.components()->addSchema("Closed");
  closed->setMaxProperties(3);
  Schema* self = api.components()->addSchema("Self");
  // These two slots are written as a copy of the target, so contentSchema shows the maxProperties
  // of Closed instead of a $ref. Copying Self into itself would never end, hence the $ref there.
  self->setUnevaluatedPropertiesRef(self);
  self->setContentSchemaRef(closed);
  const std::string written = writeBare(api);
  EXPECT_EQ(member(written, "/components/schemas/Self"),
            R"({"contentSchema":{"maxProperties":3},"unevaluatedProperties":{"$ref":"#/components/schemas/Self"}})");
}

TEST(WriterSchema, SharedInlinedSlotsAreBounded) {
  OpenAPI api;
  // Each level copies the next one twice: without a bound the output doubles per level.
  Schema* next = api.components()->addSchema("level40");
  // Runs from the deepest level up so that next exists before it is referred to. Forty doublings
  // would give about 10^12 copies of level40.
  for (int level = 39; level >= 0; --level) {
    Schema* schema = api.components()->addSchema("level" + std::to_string(level));
    schema->setUnevaluatedPropertiesRef(next);
    schema->addProperty("p")->setUnevaluatedPropertiesRef(next);
    next = schema;
  }
  std::string text;
  writeToString(api, text, FileFormat::JSON);
  EXPECT_LT(text.size(), 200'000'000u);
  // Once the bound is reached the writer puts a $ref to the component in place of a further copy.
  EXPECT_NE(text.find(R"("$ref": "#/components/schemas/level)"), std::string::npos);
}

// Gives each test a directory named after it under the system's temporary one, so that the tests
// of this fixture do not share files, and removes it with its contents afterwards.
class WriterFile : public ::testing::Test {
 protected:
  void SetUp() override {
    directory = std::filesystem::temp_directory_path() /
                ("openapi_writer_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(directory);
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path directory;
};

TEST_F(WriterFile, FormatComesFromTheExtension) {
  OpenAPI api;
  const auto path = directory / "api.json";
  // The options ask for YAML, but the .json extension decides, so the text equals that of
  // writeToString with JSON.
  writeToFile(api, path, FileWriteOptions{FileFormat::YAML, false, false});
  std::string expected;
  writeToString(api, expected, FileFormat::JSON);
  EXPECT_EQ(contents(path), expected);
  EXPECT_EQ(contents(path).front(), '{');
  // An upper-case extension counts too, for writing and for reading.
  writeToFile(api, directory / "api.YML");
  auto read = jv::readFile(directory / "api.YML");
  EXPECT_EQ(read->root()->stringPropertyValue("openapi"), "3.1.0");
}

TEST_F(WriterFile, AFailureLeavesTheFileAsItWas) {
  const auto path = directory / "api.yaml";
  std::ofstream(path) << "old: text\n";
  OpenAPI api;
  api.components()->addSchema("Holder")->addPropertyRef("gone", api.components()->addSchema("Gone"));
  api.components()->removeSchema("Gone");
  EXPECT_THROW(writeToFile(api, path), NodeError);
  EXPECT_EQ(contents(path), "old: text\n");
  // An extension that names no known format is refused instead of falling back to a default one.
  EXPECT_THROW(writeToFile(OpenAPI(), directory / "api.txt"), std::runtime_error);
}

TEST(WriterStream, YamlReadsBackAsTheJsonValues) {
  OpenAPI api;
  // A line break and a colon followed by a space would break an unquoted YAML scalar, so this text
  // tests the quoting.
  api.info()->setDescription("line one\nline two: with colon");
  api.paths()->addItem("/p")->addOperation(HttpMethod::Get)->responses()->addResponse("200")->setDescription("ok");
  std::stringstream yaml;
  writeToStream(api, yaml, FileFormat::YAML);
  std::string json;
  writeToString(api, json, FileFormat::JSON);
  EXPECT_TRUE(jv::readString(yaml.str(), FileFormat::YAML)->root()->equal(*parse(json)->root()));
}

TEST(Writer, SchemasNestedBeyondTheBoundAreRefusedNotOverflowed) {
  OpenAPI api;
  Schema* schema = api.components()->addSchema("Deep");
  // setItems returns the new inner schema, so each round goes one level deeper.
  for (int level = 0; level < 5000; ++level) schema = schema->setItems();
  Writer writer;
  EXPECT_THROW(
      {
        try {
          writer.toJV(&api);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "Schema nesting is too deep to write");
          // Rethrown so that EXPECT_THROW still sees it; the inner catch is there only to check
          // the message.
          throw;
        }
      },
      std::runtime_error);
  // Text has a tighter bound of its own, refused before anything is written.
  std::string text = "untouched";
  EXPECT_ANY_THROW(writeToString(api, text, FileFormat::JSON));
  // The text was filled beforehand so that a partial write would show.
  EXPECT_EQ(text, "untouched");
}

}  // namespace
}  // namespace zarvane::openapi
