#pragma once

namespace zarvane::templating {

struct EnvironmentState;
struct TemplateTree;

// Parses `tree.source` into the tree's nodes; function names are bound to the
// environment's callbacks and the built-in functions. Throws TemplateError.
void parseTemplate(TemplateTree& tree, const EnvironmentState& environment);

}  // namespace zarvane::templating
