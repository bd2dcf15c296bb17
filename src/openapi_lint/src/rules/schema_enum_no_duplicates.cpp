#include "openapi_lint/src/rules/schema_enum_no_duplicates.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/schema.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

struct ValueHash {
  std::size_t operator()(const jv::JV* value) const { return static_cast<std::size_t>(value->hash()); }
};

struct SameValue {
  bool operator()(const jv::JV* first, const jv::JV* second) const { return first->equal(*second); }
};

class SchemaEnumNoDuplicatesHandler : public SchemaHandler {
 public:
  SchemaEnumNoDuplicatesHandler(const SchemaEnumNoDuplicates& rule, Context& context, bool fix)
      : SchemaHandler(rule, context), fix(fix) {}

  bool changed = false;

 protected:
  void check(const openapi::Schema& schema) override {
    // The "enum" as written: beside a "const", the list kept apart from it.
    const bool besideConst = schema.hasEnumBesideConst();
    const auto& values = besideConst ? schema.enumBesideConst() : schema.enumValues();
    if (values.size() < 2) return;
    // Values are compared through their hashes, so that a long enum costs one pass.
    seen.clear();
    seen.reserve(values.size());
    repeated.clear();
    for (std::size_t index = 0; index < values.size(); ++index) {
      if (seen.insert(values[index].get()).second) continue;
      if (fix) {
        repeated.push_back(index);
      } else {
        addIssue("Duplicate enum value", &schema);
      }
    }
    if (repeated.empty() || !removeFromSource(schema)) return;
    // The walk hands out the nodes of the model the fix was given to change.
    auto& fixed = const_cast<openapi::Schema&>(schema);
    besideConst ? fixed.removeEnumsBesideConst(repeated) : fixed.removeEnums(repeated);
    changed = true;
  }

 private:
  // The array the enum was read from loses its repeats, so that the file changes there and
  // nowhere else; false when there is no such array in the file, or none repeated there. A
  // value the model reads twice (a parameter referred to inside the paths) has lost them on
  // the first visit, and its second node goes without them too.
  bool removeFromSource(const openapi::Schema& schema) {
    const jv::JV* source = context.fixableSource(&schema);
    const jv::JV* values = source != nullptr && source->type() == jv::JV::Type::Object ? source->property("enum")
                                                                                      : nullptr;
    if (values == nullptr || values->type() != jv::JV::Type::Array) return false;
    std::vector<jv::SourceEdits::Entry> kept = context.edits->entries(*values);
    seen.clear();
    const std::size_t removed =
        std::erase_if(kept, [this](const jv::SourceEdits::Entry& entry) { return !seen.insert(entry.value).second; });
    const bool shortened = kept.size() < values->size();
    if (removed != 0) context.edits->arrange(*values, std::move(kept));
    return shortened;
  }

  const bool fix;
  std::unordered_set<const jv::JV*, ValueHash, SameValue> seen;
  std::vector<std::size_t> repeated;
};

}  // namespace

void SchemaEnumNoDuplicates::run(Context& context) { SchemaEnumNoDuplicatesHandler(*this, context, false).walk(); }

bool SchemaEnumNoDuplicates::autoFix(Context& context) {
  SchemaEnumNoDuplicatesHandler handler(*this, context, true);
  handler.walk();
  return handler.changed;
}

}  // namespace zarvane::openapi_lint
