#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "openapi/src/http_method.h"

namespace zarvane::openapi {
class OpenAPI;
struct OperationInfo;
}  // namespace zarvane::openapi

namespace zarvane::openapi_generator {

// An identifier made from text: its runs of ASCII letters, digits and "_" joined, every run
// after the first starting upper-case; "_" goes before a leading digit, and a text without
// such runs gives "_". An identifier comes back unchanged.
std::string toIdentifier(std::string_view text);

// Names every operation under a document's paths for generated code, each name a distinct
// identifier: the operationId (made an identifier when it is not one), or else the method
// and path template (GET /pets/{petId} gives getPetsPetId). A name that is taken or reserved
// by the target language gets the smallest free number suffix from 2 on. Operation ids that
// are identifiers are placed first, so a derived name never takes an author's name. A path
// item shared by several paths gives each path its own names: its operations' ids name them
// at the first of those paths, their methods and paths at the others.
class OperationNames {
 public:
  explicit OperationNames(const openapi::OpenAPI* document, const std::set<std::string, std::less<>>& reserved = {});

  // std::out_of_range for an operation that is not under the document's paths.
  const std::string& operator()(const openapi::OperationInfo& info) const;
  // Whether the operation is one an earlier path reached too, through the path item they
  // share: its id names it at that path only.
  bool reachedEarlier(const openapi::OperationInfo& info) const;

 private:
  // The path template and method of an operation.
  using Key = std::pair<std::string, HttpMethod>;
  std::map<Key, std::string> names_;
  std::set<Key> reachedEarlier_;
};

}  // namespace zarvane::openapi_generator
