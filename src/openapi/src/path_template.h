#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvane::openapi {

// How pathTemplateInForm writes a template out. A parameter is "{" up to the next "}".
struct PathTemplateForm {
  // Every parameter written as "{}", so that templates differing only in their names meet.
  bool shortenParameters;
  // Letters outside parameters in lower case.
  bool lowerCase;
  // With foldSlashes, the root path stays "/" rather than the empty text.
  bool keepRoot;
  // A leading "/", no doubled or trailing ones; else every slash as written.
  bool foldSlashes = true;
};

// The path template written in the form.
std::string pathTemplateInForm(std::string_view path, PathTemplateForm form);

// The parameter names of a path template, in the order they are written: the text between
// each "{" and the next "}" (empty for "{}"; a "{" without a later "}" names nothing).
std::vector<std::string_view> pathTemplateParameterNames(std::string_view path);

}  // namespace zarvane::openapi
