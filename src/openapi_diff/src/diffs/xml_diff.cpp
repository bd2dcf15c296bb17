/*
 * Compares two XML nodes property by property, reporting each under its own ConfigKey after the
 * node's own change.
 */
#include "openapi_diff/src/diffs/xml_diff.h"

#include <functional>

#include "openapi/src/xml.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/diff_steps.h"

namespace zarvane::openapi_diff {

void XMLDiff::process(const openapi::XML* source, const openapi::XML* destination, Context& context) {
  // Neither side having an XML node means no change, so even the base step is skipped.
  if (source == nullptr && destination == nullptr) return;
  context.emitSelf(source, destination);
  // Accessors are passed as member pointers, leaving the null handling to compareMember.
  compareMember(context, ConfigKey::XmlName, source, destination, &openapi::XML::name);
  compareMember(context, ConfigKey::XmlNamespace, source, destination, &openapi::XML::xmlNamespace);
  compareMember(context, ConfigKey::XmlPrefix, source, destination, &openapi::XML::prefix);
  compareMember(context, ConfigKey::XmlAttribute, source, destination, &openapi::XML::attribute);
  compareMember(context, ConfigKey::XmlWrapped, source, destination, &openapi::XML::wrapped);
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
