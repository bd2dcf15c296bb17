#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zarvane::templating {

// Appends a value as an expression prints it: a string as it is, anything else as compact JSON.
void appendValueText(std::string& out, const nlohmann::json& value);
// The same, with & < > " ' replaced by their HTML/XML character references.
void appendEscapedValueText(std::string& out, const nlohmann::json& value);

}  // namespace zarvane::templating
