#include "openapi_generator/src/operation_names.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/src/ascii.h"
#include "foundation/src/strings.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"

namespace zarvane::openapi_generator {
namespace {

bool isWordByte(char c) { return ascii::isLetterOrDigit(c) || c == '_'; }

// The first name from base on (base, base2, base3, ...) that is neither taken nor reserved.
// Names are only ever added to taken, so the search for a base goes on from the suffix it
// stopped at last time: many operations sharing a base stay linear.
class FreeNames {
 public:
  FreeNames(std::set<std::string, std::less<>>& taken, const std::set<std::string, std::less<>>& reserved)
      : taken_(taken), reserved_(reserved) {}

  std::string take(const std::string& base) {
    int& suffix = nextSuffix_.try_emplace(base, 1).first->second;
    std::string name = suffix == 1 ? base : base + std::to_string(suffix);
    while (taken_.contains(name) || reserved_.contains(name)) name = base + std::to_string(++suffix);
    taken_.insert(name);
    return name;
  }

 private:
  std::set<std::string, std::less<>>& taken_;
  const std::set<std::string, std::less<>>& reserved_;
  std::unordered_map<std::string, int> nextSuffix_;
};

}  // namespace

std::string toIdentifier(std::string_view text) {
  if (isIdentifier(text)) return std::string(text);
  std::string identifier;
  bool wordStart = false;
  for (const char c : text) {
    if (!isWordByte(c)) {
      wordStart = true;
    } else {
      identifier += wordStart && !identifier.empty() ? ascii::toUpper(c) : c;
      wordStart = false;
    }
  }
  if (identifier.empty() || ascii::isDigit(identifier.front())) identifier.insert(0, "_");
  return identifier;
}

OperationNames::OperationNames(const openapi::OpenAPI* document, const std::set<std::string, std::less<>>& reserved) {
  std::set<std::string, std::less<>> taken;
  // Those not named by their id, with the text their name is made from.
  std::vector<std::pair<Key, std::string>> derived;
  // A path item referenced from several paths yields its operations once per path; the id
  // names an operation at the first path only.
  std::unordered_set<const openapi::Operation*> reached;
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) {
    const bool firstPath = reached.insert(info.operation).second;
    if (!firstPath) reachedEarlier_.emplace(info.path, info.method);
    const std::optional<std::string> id = firstPath ? info.operation->operationId() : std::nullopt;
    if (id && isIdentifier(*id) && !reserved.contains(*id) && !taken.contains(*id)) {
      taken.insert(*id);
      names_.emplace(Key(info.path, info.method), *id);
    } else {
      derived.emplace_back(Key(info.path, info.method),
                           id ? *id : openapi::operationMethodToString(info.method) + " " + info.path);
    }
  }
  FreeNames freeNames(taken, reserved);
  for (auto& [key, text] : derived) names_.emplace(std::move(key), freeNames.take(toIdentifier(text)));
}

const std::string& OperationNames::operator()(const openapi::OperationInfo& info) const {
  return names_.at(Key(info.path, info.method));
}

bool OperationNames::reachedEarlier(const openapi::OperationInfo& info) const {
  return reachedEarlier_.contains(Key(info.path, info.method));
}

}  // namespace zarvane::openapi_generator
