/*
 * Turns a dialect name into a newly built dialect object. A "$schema" member, or the default id in
 * its absence, leads to a lookup by id in a fixed table, whose factory receives the current
 * strict-format flag. The default is held as a full id, so that lookup never has to understand
 * short names.
 */
#include "jv_schema/src/jv_dialect_registry.h"

#include <stdexcept>
#include <string_view>

#include "jv/src/jv.h"
#include "jv_schema/src/draft2019_09_dialect.h"
#include "jv_schema/src/draft2020_12_dialect.h"
#include "jv_schema/src/draft4_dialect.h"
#include "jv_schema/src/draft6_dialect.h"
#include "jv_schema/src/draft7_dialect.h"
#include "jv_schema/src/value_access.h"

namespace zarvane::jv::schema {
namespace {

struct DialectEntry {
  std::string_view id;
  std::string_view shortName;
  std::unique_ptr<JVSchemaDialect> (*create)(bool strictFormat);
};

template <class Dialect>
std::unique_ptr<JVSchemaDialect> createDialect(bool strictFormat) {
  return std::make_unique<Dialect>(strictFormat);
}

const DialectEntry dialects[] = {
    {draft4DialectId, "draft-04", &createDialect<draft4::Draft4Dialect>},
    {draft6DialectId, "draft-06", &createDialect<draft6::Draft6Dialect>},
    {draft7DialectId, "draft-07", &createDialect<draft7::Draft7Dialect>},
    {draft2019_09DialectId, "2019-09", &createDialect<draft2019_09::Draft201909Dialect>},
    {draft2020_12DialectId, "2020-12", &createDialect<draft2020_12::Draft202012Dialect>},
};

// Accepts ids and short names, but serves only setDefaultDialect; a "$schema" of "draft-07" is not
// matched by findDialect.
const DialectEntry* findEntry(std::string_view name) {
  for (const DialectEntry& entry : dialects)
    if (entry.id == name || entry.shortName == name) return &entry;
  return nullptr;
}

}  // namespace

// Built on the first call and shared by the whole process, so changed settings affect every later
// lookup.
JVDialectRegistry& JVDialectRegistry::instance() {
  static JVDialectRegistry registry;
  return registry;
}

std::unique_ptr<JVSchemaDialect> JVDialectRegistry::findDialect(const std::string& id) const {
  // The flag is passed by value at creation, so a later setStrictFormat does not reach dialects
  // already handed out.
  for (const DialectEntry& entry : dialects)
    if (entry.id == id) return entry.create(strictFormat);
  throw JVError("Unknown schema dialect: " + id, nullptr);
}

std::unique_ptr<JVSchemaDialect> JVDialectRegistry::findDialect(const JV* schemaMember) const {
  if (!schemaMember) return findDialect(defaultDialectId);
  if (kindOf(schemaMember) != JV::Type::String) throw JVError("Schema dialect must be a string", schemaMember);
  return findDialect(textOf(schemaMember));
}

void JVDialectRegistry::setDefaultDialect(const std::string& name) {
  const DialectEntry* entry = findEntry(name);
  if (!entry) throw std::runtime_error("Unknown schema dialect: " + name);
  // Reached only for a known name, so a failed call leaves the earlier default in place.
  // "draft-07" is stored as draft7DialectId.
  defaultDialectId = entry->id;
}

}  // namespace zarvane::jv::schema
