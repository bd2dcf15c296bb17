/*
 * Reports each top-level server whose URL has capitals or does not start in an accepted way; it
 * needs no walk, as the list is read straight from the model.
 */
#include "openapi_lint/src/rules/server_urls.h"

#include <string_view>

#include "foundation/src/strings.h"
#include "openapi/src/open_api.h"
#include "openapi/src/server.h"

namespace zarvane::openapi_lint {

void ServerURLs::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return;
  for (const auto& server : model.servers()) {
    const std::string_view url = server->url();
    const bool secure = url.starts_with("https://") || url.starts_with("http://localhost");
    // Both conditions share one finding, so a URL that fails the two is reported once.
    if (!secure || asciiToLower(url) != url) {
      addIssue(context, "Server URL is not lower case or uses http protocol", server.get());
    }
  }
}

}  // namespace zarvane::openapi_lint
