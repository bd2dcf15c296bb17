/*
 * Checks how operations get names that can serve as identifiers in generated code. One part turns
 * arbitrary text into an identifier; the other names every operation of a document, from its
 * operationId or else from its method and path, and numbers the names that would clash. The naming
 * tests build a small document from a YAML fragment of paths and compare a listing of all the
 * names, because a name depends on the other operations and on the reserved words.
 */
#include "openapi_generator/src/operation_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "openapi/src/openapi_reader.h"
#include "openapi/src/operation_iterator.h"

namespace zarvane::openapi_generator {
namespace {

// A character that cannot stand in an identifier is dropped and the letter after it is
// capitalised, so "get /pets/{petId}" becomes getPetsPetId, while an underscore stays. A leading
// digit gets an underscore before it, and text with nothing usable becomes "_". The two bytes of
// the accented letter are dropped like any separator.
TEST(ToIdentifier, MakesAnIdentifierOfAnyText) {
  struct Case {
    std::string text, identifier;
  };
  for (const auto& [text, identifier] : std::vector<Case>{{"listPets", "listPets"},
                                                         {"list_pets", "list_pets"},
                                                         {"list-pets", "listPets"},
                                                         {"get /pets/{petId}", "getPetsPetId"},
                                                         {"pets.v2:list", "petsV2List"},
                                                         {"2fa", "_2fa"},
                                                         {"", "_"},
                                                         {"--", "_"},
                                                         {"caf\xc3\xa9 au lait", "cafAuLait"}}) {
    EXPECT_EQ(toIdentifier(text), identifier) << text;
  }
}

// "method path=name" for every operation, in the document's order.
std::string names(const std::string& paths, const std::set<std::string, std::less<>>& reserved = {}) {
  const auto read = openapi::checkedReadFromString(
      "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths:\n" + paths, FileFormat::YAML);
  // The names take the whole document at construction, since an early operation may have to give
  // way to an operationId that stands further down.
  const OperationNames name(read->api.get(), reserved);
  std::string text;
  for (const auto& info : openapi::OperationIterator(read->api.get())) {
    text += openapi::operationMethodToString(info.method) + " " + info.path + "=" + name(info) + "\n";
  }
  return text;
}

// Paths /a-b and /a/b both reduce to getAB, so the second becomes getAB2, while /a_b keeps its
// underscore and does not clash. An id that already is an identifier goes before one that must be
// changed: listPets stays as it is, and list-pets, though earlier in the document, becomes
// listPets2.
TEST(OperationNames, EveryOperationGetsADistinctIdentifier) {
  const std::string ok = "{responses: {'200': {description: ok}}}";
  struct Case {
    std::string paths;
    std::string named;
  };
  for (const auto& [paths, named] : std::vector<Case>{
           {"  /pets: {get: " + ok + ", post: " + ok + "}\n  /pets/{petId}: {get: " + ok + "}\n",
            "get /pets=getPets\npost /pets=postPets\nget /pets/{petId}=getPetsPetId\n"},
           // The author's id keeps its name; the derived one moves aside.
           {"  /pets: {get: " + ok + "}\n  /z: {get: {operationId: getPets, responses: {'200': {description: ok}}}}\n",
            "get /pets=getPets2\nget /z=getPets\n"},
           {"  /a-b: {get: " + ok + "}\n  /a/b: {get: " + ok + "}\n  /a_b: {get: " + ok + "}\n",
            "get /a-b=getAB\nget /a/b=getAB2\nget /a_b=getA_b\n"},
           {"  /x: {get: {operationId: list-pets, responses: {'200': {description: ok}}}}\n"
            "  /y: {get: {operationId: listPets, responses: {'200': {description: ok}}}}\n",
            "get /x=listPets2\nget /y=listPets\n"},
           // Numbering goes on past a number that an author's id holds.
           {"  /a-b: {get: " + ok + "}\n  /a.b: {get: " + ok + "}\n  /a/b: {get: " + ok +
                "}\n  /z: {get: {operationId: getAB2, responses: {'200': {description: ok}}}}\n",
            "get /a-b=getAB\nget /a.b=getAB3\nget /a/b=getAB4\nget /z=getAB2\n"},
       }) {
    EXPECT_EQ(names(paths), named) << paths;
  }
}

// Two paths can refer to one path item, so its single operationId turns up once per path. Only one
// operation may bear it; numbering the rest would give names that say nothing of their path.
TEST(OperationNames, EachPathSharingAPathItemNamesItsOwnOperations) {
  const std::string ok = "responses: {'200': {description: ok}}";
  // A shared path item whose delete has the id given.
  const auto shared = [&ok](const std::string& id) {
    return "components:\n  pathItems:\n    P:\n      parameters: [{name: id, in: path, required: true}]\n"
           "      get: {" + ok + "}\n      delete: {operationId: " + id + ", " + ok + "}\n";
  };
  struct Case {
    std::string paths;
    std::string named;
  };
  // In the second row the reference is a JSON pointer within a URI fragment: ~1 stands for a slash
  // and %7B and %7D for the braces, so it leads to /a/{id} and through that to the shared item.
  for (const auto& [paths, named] : std::vector<Case>{
           // The id names the first path's operation; the others are named by method and path.
           {"  /a/{id}: {$ref: '#/components/pathItems/P'}\n  /b/{id}: {$ref: '#/components/pathItems/P'}\n" +
                shared("removeItem"),
            "get /a/{id}=getAId\ndelete /a/{id}=removeItem\nget /b/{id}=getBId\ndelete /b/{id}=deleteBId\n"},
           // Reached through another path's reference, with an id that is no identifier.
           {"  /a/{id}: {$ref: '#/components/pathItems/P'}\n  /c/{id}: {$ref: '#/paths/~1a~1%7Bid%7D'}\n" +
                shared("remove-item"),
            "get /a/{id}=getAId\ndelete /a/{id}=removeItem\nget /c/{id}=getCId\ndelete /c/{id}=deleteCId\n"},
       }) {
    EXPECT_EQ(names(paths), named) << paths;
  }
}

// Numbered names are checked against the reserved words too: delete and delete2 are both taken,
// which leaves delete3. The id '1' clashes with nothing and only gets its underscore.
TEST(OperationNames, ReservedWordsAreNeverGiven) {
  const std::string paths =
      "  /pets: {delete: {operationId: delete, responses: {'200': {description: ok}}}}\n"
      "  /x: {get: {operationId: '1', responses: {'200': {description: ok}}}}\n";
  EXPECT_EQ(names(paths, {"delete", "delete2"}), "delete /pets=delete3\nget /x=_1\n");
}

}  // namespace
}  // namespace zarvane::openapi_generator
