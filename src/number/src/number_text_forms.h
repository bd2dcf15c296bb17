#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which readers take a number text as a number, for writers that print a number as its
// author spelled it and must fall back to the canonical print where a reader would not.
namespace number {

// The JSON number grammar: no '+', no leading zeros, digits on both sides of a point.
bool isJsonNumberText(std::string_view text);
// A plain YAML scalar that YAML 1.2 core schema readers and YAML 1.1 readers all read as
// this number: a decimal integer without leading zeros, or a form with a point whose
// exponent, if any, is signed ("1.0e+16"; YAML 1.1 takes "1e16" and "1.0e16" for strings).
bool isPortableYamlNumberText(std::string_view text);
// A decimal number of YAML 1.2's core schema ("12", "-007", "1.", ".5", "1.e2", "2.5E-3"):
// digits on at least one side of an optional point, and an exponent with digits after its
// optional sign ("1e+" is a string to every reader).
bool isCoreSchemaNumberText(std::string_view text);
// A float of YAML 1.2's core schema without a digit before its point (".5", "-.5e1") or after
// it ahead of its exponent ("1.e2"), with the zero it leaves out put in, so that the number
// parser reads it; empty for every other text.
std::optional<std::string> completedFloatText(std::string_view text);
// A number text without point or exponent ("-12", "+007").
bool isIntegerText(std::string_view text);

}  // namespace number
