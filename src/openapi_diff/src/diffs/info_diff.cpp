/*
 * Compares the document's metadata along with its contact and license. InfoDiff reads its own
 * properties directly from both versions, while the contact and the license go through
 * compareChild to their own diffs, which read properties by accessor. Each of the three emits the
 * node's own change first and ends with NodeDiff::process.
 */
#include "openapi_diff/src/diffs/info_diff.h"

#include "openapi/src/info.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/node_steps.h"

namespace zarvane::openapi_diff {

void InfoDiff::process(const openapi::Info* source, const openapi::Info* destination, Context& context) {
  context.emitSelf(source, destination);
  // Both pointers are dereferenced without a null test, so the caller must pass two info objects.
  context.maybeEmitPropertyModify(ConfigKey::InfoTitle, destination, source->title(), destination->title());
  context.maybeEmitPropertyModify(ConfigKey::InfoSummary, destination, source->summary(), destination->summary());
  context.maybeEmitPropertyModify(ConfigKey::InfoDescription, destination, source->description(),
                                  destination->description());
  context.maybeEmitPropertyModify(ConfigKey::InfoTermsOfService, destination, source->termsOfService(),
                                  destination->termsOfService());
  // The contact is optional in a document, so it is compared as a child node that either version
  // may lack.
  compareChild<ContactDiff>(this, context, ConfigKey::InfoContact, source, destination,
                            [](const openapi::Info& info) { return info.contact(); });
  compareChild<LicenseDiff>(this, context, ConfigKey::InfoLicense, source, destination,
                            [](const openapi::Info& info) { return info.license(); });
  context.maybeEmitPropertyModify(ConfigKey::InfoVersion, destination, source->version(), destination->version());
  NodeDiff::process(source, destination, context);
}

void ContactDiff::process(const openapi::Contact* source, const openapi::Contact* destination, Context& context) {
  context.emitSelf(source, destination);
  // A lambda returns by value unless told otherwise; const auto& passes on the accessor's
  // reference instead of a copy, so what it refers to must outlive the call.
  compareProperty(context, ConfigKey::ContactName, source, destination,
                  [](const openapi::Contact& contact) -> const auto& { return contact.name(); });
  compareProperty(context, ConfigKey::ContactUrl, source, destination,
                  [](const openapi::Contact& contact) -> const auto& { return contact.url(); });
  compareProperty(context, ConfigKey::ContactEmail, source, destination,
                  [](const openapi::Contact& contact) -> const auto& { return contact.email(); });
  NodeDiff::process(source, destination, context);
}

// The identifier and the URL have separate keys, so a license that swaps one for the other is
// compared as two properties, not one.
void LicenseDiff::process(const openapi::License* source, const openapi::License* destination, Context& context) {
  context.emitSelf(source, destination);
  compareProperty(context, ConfigKey::LicenseName, source, destination,
                  [](const openapi::License& license) -> const auto& { return license.name(); });
  compareProperty(context, ConfigKey::LicenseIdentifier, source, destination,
                  [](const openapi::License& license) -> const auto& { return license.identifier(); });
  compareProperty(context, ConfigKey::LicenseUrl, source, destination,
                  [](const openapi::License& license) -> const auto& { return license.url(); });
  NodeDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
