/*
 * Checks how the operations of an OpenAPI document are filed into named groups or left ungrouped.
 * Documents are parsed from YAML in the test, the grouper is given criteria and skip flags and run
 * over the parsed API, and its result is flattened to text for comparison. Criteria are tried in
 * their order until one yields a name, and the flags leave operations out before that matters.
 * Results stay in the grouper between runs until it is reset.
 */
#include "openapi_generator/src/operation_grouper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "openapi/src/extension_accessors.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"

namespace zarvane::openapi_generator {
namespace {

using enum GroupingCriterium;

// Tagged, untagged, deprecated and disabled operations, with controller names on an
// operation and on a path item.
const char* const document = R"(
openapi: 3.1.0
info: {title: t, version: '1'}
tags: [{name: Zoo}, {name: apple}]
paths:
  /pets:
    get: {tags: [apple, Zoo], responses: {'200': {description: ok}}}
    post: {deprecated: true, tags: [Zoo], responses: {'200': {description: ok}}}
  /pets/{petId}:
    x-zarvane: {codegen: {controller-name: Pets, disabled: true}}
    get:
      x-zarvane: {codegen: {controller-name: Pet, disabled: false}}
      responses: {'200': {description: ok}}
    delete: {responses: {'200': {description: ok}}}
  /toys:
    get: {tags: [Zoo], x-zarvane: {codegen: {disabled: true}}, responses: {'200': {description: ok}}}
)";

// "group: method path, ..." per group, then "-: ..." for the ungrouped.
std::string filing(const OperationGrouper& grouper) {
  // Groups are listed in the grouper's own order, which is not that of first use: Zoo comes before
  // apple although the first operation of the document is filed under apple. The "-" line appears
  // only when something is ungrouped, so a text without it also proves that nothing was left over.
  std::string text;
  const auto list = [&text](const std::string& name, const std::vector<openapi::OperationInfo>& infos) {
    text += name + ":";
    for (const auto& info : infos) text += " " + openapi::operationMethodToString(info.method) + " " + info.path;
    text += "\n";
  };
  for (const auto& [name, infos] : grouper.groups) list(name, infos);
  if (!grouper.ungrouped.empty()) list("-", grouper.ungrouped);
  return text;
}

// With {Tag, Url}, get /pets goes to apple, the first tag it lists, while the untagged
// /pets/{petId} operations fall through to Url and become petsPetId. With Extension, the
// operation's own controller name Pet wins over the path item's Pets, which delete inherits. What
// no criterion names ends up ungrouped.
TEST(OperationGrouper, FilesEachOperationUnderItsFirstNamingCriterion) {
  const auto read = openapi::checkedReadFromString(document, FileFormat::YAML);
  struct Case {
    std::vector<GroupingCriterium> criteria;
    bool skipDeprecated, skipDisabled;
    std::string filed;
  };
  // In the last row the flags take out the deprecated post, both operations of the disabled path
  // item and the disabled /toys, which leaves get /pets. It is listed once although Url is given
  // twice, because the search stops at the first criterion that names a group.
  for (const auto& [criteria, skipDeprecated, skipDisabled, filed] : std::vector<Case>{
           {{Tag, Url},
            false,
            false,
            "Zoo: post /pets get /toys\napple: get /pets\npetsPetId: get /pets/{petId} delete /pets/{petId}\n"},
           {{Extension}, false, false, "Pet: get /pets/{petId}\nPets: delete /pets/{petId}\n-: get /pets post /pets get /toys\n"},
           {{Extension, Tag}, true, false, "Pet: get /pets/{petId}\nPets: delete /pets/{petId}\nZoo: get /toys\napple: get /pets\n"},
           // Either flag leaves an operation out: the path item's wins over the operation's false.
           {{Tag}, false, true, "Zoo: post /pets\napple: get /pets\n"},
           {{}, false, false, "-: get /pets post /pets get /pets/{petId} delete /pets/{petId} get /toys\n"},
           {{Url, Url}, true, true, "pets: get /pets\n"},
       }) {
    SCOPED_TRACE(filed);
    OperationGrouper grouper;
    grouper.criteria = criteria;
    grouper.skipDeprecated = skipDeprecated;
    grouper.skipDisabled = skipDisabled;
    grouper.run(read->api.get());
    EXPECT_EQ(filing(grouper), filed);
  }
}

// OpenAPI does not ask operations to list only declared tags: an undeclared first tag names
// the group all the same, and the operations that share it share the group.
TEST(OperationGrouper, AnUndeclaredTagGroupsLikeADeclaredOne) {
  const auto read = openapi::checkedReadFromString(R"(
openapi: 3.1.0
info: {title: t, version: '1'}
tags: [{name: known}]
paths:
  /a:
    get: {tags: [birds, known], responses: {'200': {description: ok}}}
    put: {tags: [known, birds], responses: {'200': {description: ok}}}
  /b:
    get: {tags: [birds], responses: {'200': {description: ok}}}
)",
                                                   FileFormat::YAML);
  // Guards the premise of the test: reading the document must not add "birds" to the declared
  // tags, or the case would no longer cover an undeclared one.
  EXPECT_EQ(read->api->tags().size(), 1U);
  OperationGrouper grouper;
  grouper.addCriterium(Tag);
  grouper.run(read->api.get());
  EXPECT_EQ(filing(grouper), "birds: get /a get /b\nknown: put /a\n");
}

// A run appends to the groups already there, so each operation shows twice after two runs.
// Resetting clears the groups, the criteria and the flags together: the third run therefore files
// all five operations as ungrouped, the disabled ones included.
TEST(OperationGrouper, ASecondRunFilesAgainUntilReset) {
  const auto read = openapi::checkedReadFromString(document, FileFormat::YAML);
  OperationGrouper grouper;
  grouper.addCriterium(Tag);
  grouper.skipDisabled = true;
  grouper.run(read->api.get());
  grouper.run(read->api.get());
  EXPECT_EQ(filing(grouper), "Zoo: post /pets post /pets\napple: get /pets get /pets\n");
  grouper.reset();
  EXPECT_TRUE(grouper.criteria.empty());
  EXPECT_FALSE(grouper.skipDisabled);
  grouper.run(read->api.get());
  EXPECT_EQ(filing(grouper), "-: get /pets post /pets get /pets/{petId} delete /pets/{petId} get /toys\n");
}

// Both bad values sit on the path item and reach its get operation from there. Each row turns on
// the one setting that needs one of them: grouping by Extension reports the number given as
// controller name, though 'yes' is wrong as well, and skipping disabled operations reports the
// 'yes'.
TEST(OperationGrouper, ExtensionValuesOfTheWrongKindStopTheRun) {
  const auto read = openapi::checkedReadFromString(R"(
openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /a:
    x-zarvane: {codegen: {controller-name: 7, disabled: 'yes'}}
    get: {responses: {'200': {description: ok}}}
)",
                                                   FileFormat::YAML);
  struct Case {
    GroupingCriterium criterium;
    bool skipDisabled;
    std::string message;
  };
  for (const auto& [criterium, skipDisabled, message] : std::vector<Case>{
           {Extension, false, "Extension '/codegen/controller-name' does not represent a string"},
           {Url, true, "Extension '/codegen/disabled' does not represent a boolean"}}) {
    OperationGrouper grouper;
    grouper.addCriterium(criterium);
    grouper.skipDisabled = skipDisabled;
    try {
      grouper.run(read->api.get());
      // Reached only when the run did not throw. ADD_FAILURE records the failure without throwing,
      // so the catch below cannot swallow it.
      ADD_FAILURE() << "no error";
    } catch (const openapi::extensions::ExtensionError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

// Each word must convert back to the criterion it came from. Matching is case-sensitive, so "Tag"
// is refused, and the message lists the accepted words, which ties this text to the set of
// criteria.
TEST(GroupingCriterium, WordsAreExact) {
  for (GroupingCriterium criterium : {Tag, Extension, Url}) {
    EXPECT_EQ(groupCriteriumFromString(groupCriteriumToString(criterium)), criterium);
  }
  EXPECT_EQ(groupCriteriumToString(Extension), "extension");
  try {
    groupCriteriumFromString("Tag");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Unknown grouping criterium: Tag; the values are tag, extension, url");
  }
}

// Removal by value takes out both Tags, not just the first, and keeps the order of the rest.
// Removal by place counts from zero, so 0 drops Url.
TEST(OperationGrouper, RemovesCriteriaByValueAndByPlace) {
  OperationGrouper grouper;
  grouper.criteria = {Tag, Url, Tag, Extension};
  grouper.removeCriterium(Tag);
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(grouper.criteria, (std::vector{Url, Extension}));
  grouper.removeCriteriumAt(0);
  EXPECT_EQ(grouper.criteria, (std::vector{Extension}));
}

}  // namespace
}  // namespace zarvane::openapi_generator
