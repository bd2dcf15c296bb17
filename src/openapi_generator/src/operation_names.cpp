#include "openapi_generator/src/operation_names.h"

#include <vector>

#include "foundation/src/strings.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"

namespace zarvane::openapi_generator {
namespace {

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first name from base on (base, base2, base3, ...) that is neither taken nor reserved.
std::string freeName(const std::string& base, const std::set<std::string, std::less<>>& taken,
                     const std::set<std::string, std::less<>>& reserved) {
  std::string name = base;
  for (int suffix = 2; taken.contains(name) || reserved.contains(name); ++suffix) name = base + std::to_string(suffix);
  return name;
}

}  // namespace

std::string toIdentifier(std::string_view text) {
  if (isIdentifier(text)) return std::string(text);
  std::string identifier;
  bool wordStart = false;
  for (const char c : text) {
    if (!isWordByte(c)) {
      wordStart = true;
    } else {
      identifier += wordStart && !identifier.empty() ? upper(c) : c;
      wordStart = false;
    }
  }
  if (identifier.empty() || (identifier.front() >= '0' && identifier.front() <= '9')) identifier.insert(0, "_");
  return identifier;
}

OperationNames::OperationNames(const openapi::OpenAPI* document, const std::set<std::string, std::less<>>& reserved) {
  std::set<std::string, std::less<>> taken;
  std::vector<const openapi::OperationInfo*> derived;
  std::vector<openapi::OperationInfo> operations;
  for (const openapi::OperationInfo& info : openapi::OperationIterator(document)) operations.push_back(info);
  for (const openapi::OperationInfo& info : operations) {
    const auto& id = info.operation->operationId();
    if (id && isIdentifier(*id) && !reserved.contains(*id) && !taken.contains(*id)) {
      taken.insert(*id);
      names_.emplace(info.operation, *id);
    } else {
      derived.push_back(&info);
    }
  }
  for (const openapi::OperationInfo* info : derived) {
    // A path item referenced from two paths yields its operations twice.
    if (names_.contains(info->operation)) continue;
    const auto& id = info->operation->operationId();
    const std::string base = toIdentifier(id ? *id : openapi::operationMethodToString(info->method) + " " + info->path);
    const std::string name = freeName(base, taken, reserved);
    taken.insert(name);
    names_.emplace(info->operation, name);
  }
}

}  // namespace zarvane::openapi_generator
