#pragma once

#include <memory>

namespace zarvane::templating {

struct TemplateTree;

// A parsed template: cheap to copy, rendered by the Environment that parsed it (its function
// calls are bound to that environment's callbacks). A default-constructed one renders nothing.
class Template {
 public:
  Template() = default;

 private:
  friend class Environment;
  explicit Template(std::shared_ptr<const TemplateTree> tree) : tree_(std::move(tree)) {}

  std::shared_ptr<const TemplateTree> tree_;
};

}  // namespace zarvane::templating
