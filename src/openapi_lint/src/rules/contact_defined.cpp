/*
 * Reports a missing contact object on the info node, or else each empty field on the contact node.
 */
#include "openapi_lint/src/rules/contact_defined.h"

#include "openapi/src/info.h"
#include "openapi/src/open_api.h"

namespace zarvane::openapi_lint {

void ContactDefined::run(Context& context) {
  const openapi::Info* info = context.model().info();
  const openapi::Contact* contact = info->contact();
  if (contact == nullptr) {
    // Without a contact there is no node to ask or report on, so the info node stands in.
    if (!isDisabled(info)) addIssue(context, "Contact object is missing", info);
    return;
  }
  if (isDisabled(contact)) return;
  // An absent field and an empty one count alike, and one contact can give three issues.
  if (contact->name().value_or("").empty()) addIssue(context, "Contact name is missing or empty", contact);
  if (contact->email().value_or("").empty()) addIssue(context, "Contact email is missing", contact);
  if (contact->url().value_or("").empty()) addIssue(context, "Contact URL is missing", contact);
}

}  // namespace zarvane::openapi_lint
