#include "openapi_generator_doc_html/src/part.h"

#include <iterator>
#include <vector>

#include "foundation/src/interrupt_cleanup.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// How many values are freed between two looks at the signals.
constexpr unsigned kValuesFreedPerLook = 4096;

// Frees data's values last first, one at a time, and leaves it null. The data of a large page
// takes a while to free, as long as the page took to build: a signal is heeded meanwhile, and
// what is not freed yet stays in data, so the signal's unwinding does not free it after all.
void freeHeedingSignals(nlohmann::json& data) {
  std::vector<nlohmann::json*> path{&data};
  unsigned freed = 0;
  while (!path.empty()) {
    nlohmann::json& node = *path.back();
    if (!node.is_structured() || node.empty()) {
      path.pop_back();
      if (path.empty()) break;
    } else {
      nlohmann::json& last = node.is_array() ? node.back() : std::prev(node.end()).value();
      if (last.is_structured() && !last.empty()) {
        path.push_back(&last);
        continue;
      }
      if (node.is_array()) {
        node.erase(node.size() - 1);
      } else {
        node.erase(std::prev(node.end()));
      }
    }
    if (++freed % kValuesFreedPerLook == 0) throwIfInterrupted();
  }
  data = nullptr;
}

}  // namespace

void Part::generateCode() {
  context->renderTemplate(compiled, data, file);
  freeHeedingSignals(data);  // rendered and written: nothing of the file is kept
}

void Part::compile(std::string_view templateName) { compiled = context->resourceTemplate(templateName); }

}  // namespace zarvane::openapi_generator::doc_html
