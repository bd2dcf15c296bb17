/*
 * Checks how an ActionNamer picks a name for an operation from an ordered list of sources, and how
 * that list is filled and changed. One test reads a two-operation document and tries several
 * source lists on both operations. Another parses small JSON values into a namer, then compares
 * the list it holds and the error raised. The rest cover editing the list and turning sources into
 * words and back.
 */
#include "openapi_generator/src/action_namer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi_generator/src/config_error.h"

namespace zarvane::openapi_generator {
namespace {

using enum ActionNameSource;

// The two operations differ on purpose: get has an operationId and no action-name, post the
// reverse, so a source that serves one yields nothing for the other.
const char* const document = R"(
openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /pets:
    get: {operationId: listPets, responses: {'200': {description: ok}}}
    post:
      x-zarvane: {codegen: {action-name: Add-Pet}}
      responses: {'200': {description: ok}}
)";

TEST(ActionNamer, TheFirstSourceThatYieldsANameDecides) {
  const auto read = openapi::checkedReadFromString(document, FileFormat::YAML);
  std::vector<openapi::OperationInfo> operations;
  for (const auto& info : openapi::OperationIterator(read->api.get())) operations.push_back(info);
  // The rows below index the operations, get first and post second, so a missing one must stop the
  // test here.
  ASSERT_EQ(operations.size(), 2u);
  struct Case {
    std::vector<ActionNameSource> sources;
    std::optional<std::string> get, post;
  };
  // With {Extension, Id}, get carries no action-name and falls through to listPets, while post
  // stops at Add-Pet. When no source yields a name, the result is nullopt rather than an empty
  // string.
  for (const auto& [sources, get, post] : std::vector<Case>{
           {{Id, Url}, "listPets", "post_/pets"},
           {{Extension}, std::nullopt, "Add-Pet"},
           {{Extension, Id}, "listPets", "Add-Pet"},
           {{Url, Id}, "get_/pets", "post_/pets"},
           {{}, std::nullopt, std::nullopt},
       }) {
    ActionNamer namer;
    for (ActionNameSource source : sources) namer.addSource(source);
    EXPECT_EQ(namer(operations[0]), get);
    EXPECT_EQ(namer(operations[1]), post);
  }
}

TEST(ActionNamer, ReadsItsSourcesFromConfigurationValuesAndNamesTheBadOne) {
  const std::string kindError = "Name sources must be a string or an array thereof; the values are id, extension, url";
  struct Case {
    std::string value;
    std::vector<ActionNameSource> added;
    std::string error;  // empty when there is none
    std::string errorAt;  // pointer of the value the error is about
  };
  for (const auto& [value, added, error, errorAt] : std::vector<Case>{
           {R"("url")", {Url}, "", ""},
           {R"(["extension", "id"])", {Extension, Id}, "", ""},
           {R"(["id", "id"])", {Id}, "Element already exists", "/1"},
           {R"(3)", {}, kindError, ""},
           {R"(["id", 3])", {Id}, kindError, "/1"},
           {R"("ID")", {}, "Invalid name source: 'ID'; the values are id, extension, url", ""},
           {R"({"a": "id"})", {}, kindError, ""},
       }) {
    SCOPED_TRACE(value);
    const auto doc = jv::readString(value, FileFormat::JSON);
    ActionNamer namer;
    try {
      namer.fromJV(doc->root());
      // Reached when nothing was raised, so a row that expects an error fails here instead of
      // passing unnoticed.
      EXPECT_EQ(error, "");
    } catch (const ConfigError& raised) {
      EXPECT_EQ(std::string(raised.what()), error);
      EXPECT_EQ(raised.value, doc->findNode(errorAt));
    }
    // Checked after a failure too: elements before the bad one stay added, so ["id", 3] leaves
    // {Id}.
    EXPECT_EQ(namer.sources(), added);
  }
}

TEST(ActionNamer, EditsItsSourceList) {
  ActionNamer namer;
  namer.addSource(Id);
  namer.addSource(Extension);
  namer.addSource(Url);
  EXPECT_THROW(namer.addSource(Id), std::runtime_error);
  namer.removeSourceAt(1);
  EXPECT_EQ(namer.sources(), (std::vector{Id, Url}));
  namer.removeSource(Id);
  // Extension went with removeSourceAt(1) above, so this removes a source that is absent, which
  // must neither throw nor disturb Url.
  namer.removeSource(Extension);
  EXPECT_EQ(namer.sources(), (std::vector{Url}));
  namer.setSource(Extension);
  EXPECT_EQ(namer.sources(), (std::vector{Extension}));
}

TEST(ActionNameSource, WordsAreExact) {
  for (ActionNameSource source : {Id, Extension, Url}) {
    EXPECT_EQ(actionNameSourceFromString(actionNameSourceToString(source)), source);
  }
  EXPECT_THROW(actionNameSourceFromString("Url"), std::runtime_error);
}

}  // namespace
}  // namespace zarvane::openapi_generator
