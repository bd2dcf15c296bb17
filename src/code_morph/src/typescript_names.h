#pragma once

#include <string>
#include <string_view>

// Names and keys from a document as they may appear in generated TypeScript.
namespace zarvane::code_morph::typescript {

// An ASCII identifier ("$" included) that strict-mode module code can bind: not a reserved
// word, nor arguments or eval.
bool isIdentifier(std::string_view name);
// The name itself when it is an identifier; otherwise its letters and digits joined in
// camel case (X-Request-ID gives xRequestID), "_" before a leading digit, "_" after a
// reserved word, and "_" alone for a name without letters or digits.
std::string toIdentifier(std::string_view name);
// object['key'] with the key as a JavaScript string literal, for names that are no
// identifiers (params['X-Request-ID']).
std::string propertyAccess(std::string_view object, std::string_view key);

}  // namespace zarvane::code_morph::typescript
