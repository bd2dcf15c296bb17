/*
 * Rewrites path templates into a comparable form and lists their parameter names, both in one pass
 * from left to right. With all flags but keepRoot set, "/Users//{Id}/" becomes "/users/{}".
 */
#include "openapi/src/path_template.h"

namespace zarvane::openapi {

std::string pathTemplateInForm(std::string_view path, PathTemplateForm form) {
  std::string out = form.foldSlashes ? "/" : "";
  out.reserve(path.size() + 1);
  for (std::size_t index = 0; index < path.size(); ++index) {
    const char character = path[index];
    const std::size_t close = character == '{' ? path.find('}', index) : std::string_view::npos;
    // A parameter is taken whole, so slashes and capitals inside it are not folded. A "{" without
    // a later "}" is copied like any other character.
    if (close != std::string_view::npos) {
      out += form.shortenParameters ? std::string_view("{}") : path.substr(index, close - index + 1);
      index = close;
    } else if (character == '/' && form.foldSlashes) {
      if (out.back() != '/') out += '/';
    } else {
      out += form.lowerCase && character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                                    : character;
    }
  }
  // The root is "/" alone here, as is an empty path; it becomes empty unless keepRoot is set.
  if (form.foldSlashes && out.back() == '/' && (out.size() > 1 || !form.keepRoot)) out.pop_back();
  return out;
}

std::vector<std::string_view> pathTemplateParameterNames(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t open = path.find('{'); open != std::string_view::npos; open = path.find('{', open)) {
    const std::size_t close = path.find('}', open + 1);
    if (close == std::string_view::npos) break;
    // The views point into the caller's text, which must outlive them.
    names.push_back(path.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

}  // namespace zarvane::openapi
