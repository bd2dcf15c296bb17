#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace zarvane::templating {

struct EnvironmentState;
struct TemplateTree;

// Renders a parsed template with the data, appending to `out`. Throws TemplateError.
void renderTemplate(const TemplateTree& tree, const EnvironmentState& environment,
                    const nlohmann::json& data, std::string& out);

}  // namespace zarvane::templating
