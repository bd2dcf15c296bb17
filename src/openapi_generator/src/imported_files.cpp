#include "openapi_generator/src/imported_files.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

#include "foundation/src/ascii.h"

namespace zarvane::openapi_generator {
namespace {

constexpr std::size_t none = std::string_view::npos;

std::string_view nameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == none ? path : path.substr(slash + 1);
}

std::string_view folderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == none ? std::string_view() : path.substr(0, slash);
}

// The extension of the path's name, without its dot; none for a name whose only dot leads it.
std::string_view extensionOf(std::string_view path) {
  const std::string_view name = nameOf(path);
  const std::size_t dot = name.rfind('.');
  return dot == none || dot == 0 ? std::string_view() : name.substr(dot + 1);
}

std::string_view withoutExtension(std::string_view path) {
  const std::string_view extension = extensionOf(path);
  return extension.empty() ? path : path.substr(0, path.size() - extension.size() - 1);
}

bool isScript(std::string_view path) {
  constexpr std::array<std::string_view, 11> extensions{"ts",  "tsx",   "mts", "cts",    "js", "jsx",
                                                        "mjs", "cjs", "astro", "vue", "svelte"};
  return std::find(extensions.begin(), extensions.end(), extensionOf(path)) != extensions.end();
}

bool isJava(std::string_view path) { return extensionOf(path) == "java"; }

bool isWordByte(char c) { return ascii::isLetterOrDigit(c) || c == '_' || c == '$'; }

// Calls found with the place after each occurrence of word in text that stands as a word.
template <class Found>
void forEachWord(std::string_view text, std::string_view word, const Found& found) {
  for (std::size_t at = text.find(word); at != none; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !isWordByte(text[at - 1])) && (end == text.size() || !isWordByte(text[end]))) found(end);
  }
}

// Every word of text: read once, however many names are looked up in it.
std::unordered_set<std::string_view> wordsOf(std::string_view text) {
  std::unordered_set<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    if (!isWordByte(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && isWordByte(text[at])) ++at;
    words.insert(text.substr(start, at - start));
  }
  return words;
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && ascii::isSpace(text[at])) ++at;
  return at;
}

// The quoted texts of one line after `from`, `import` and `require`, an opening parenthesis
// between them allowed (`import('./a')`, `require("./b")`).
std::vector<std::string_view> moduleSpecifiers(std::string_view text) {
  std::vector<std::string_view> specifiers;
  for (const std::string_view keyword : {"from", "import", "require"}) {
    forEachWord(text, keyword, [&](std::size_t at) {
      at = skipSpace(text, at);
      if (at < text.size() && text[at] == '(') at = skipSpace(text, at + 1);
      if (at >= text.size() || (text[at] != '\'' && text[at] != '"')) return;
      const std::size_t end = text.find(text[at], at + 1);
      if (end == none) return;
      const std::string_view specifier = text.substr(at + 1, end - at - 1);
      if (specifier.find('\n') == none) specifiers.push_back(specifier);
    });
  }
  return specifiers;
}

// Whether path is target or, when suffix is set, ends with it after a slash.
bool namesPath(std::string_view path, std::string_view target, bool suffix) {
  if (path == target) return true;
  return suffix && path.size() > target.size() && path.ends_with(target) && path[path.size() - target.size() - 1] == '/';
}

// Whether candidate is the module target names: the file, the file less its extension, or the
// index file of the folder.
bool isModule(std::string_view candidate, std::string_view target, bool suffix) {
  return namesPath(candidate, target, suffix) || namesPath(withoutExtension(candidate), target, suffix) ||
         (withoutExtension(nameOf(candidate)) == "index" && namesPath(folderOf(candidate), target, suffix));
}

// The path a relative specifier names from folder; none when it leaves the output folder.
std::optional<std::string> besideFile(std::string_view folder, std::string_view specifier) {
  std::vector<std::string_view> segments;
  for (std::string_view rest : {folder, specifier}) {
    while (!rest.empty()) {
      const std::size_t slash = rest.find('/');
      const std::string_view segment = rest.substr(0, slash);
      rest = slash == none ? std::string_view() : rest.substr(slash + 1);
      if (segment == "..") {
        if (segments.empty()) return std::nullopt;
        segments.pop_back();
      } else if (!segment.empty() && segment != ".") {
        segments.push_back(segment);
      }
    }
  }
  std::string path;
  for (const std::string_view segment : segments) {
    if (!path.empty()) path += '/';
    path += segment;
  }
  return path;
}

// Marks the candidates that are the module target names; whether any is.
bool markModule(std::string_view target, bool suffix, const std::vector<std::string>& candidates,
                std::vector<bool>& imported) {
  bool found = false;
  for (std::size_t index = 0; index < candidates.size(); ++index) {
    if (isModule(candidates[index], target, suffix)) imported[index] = found = true;
  }
  return found;
}

void markScriptImports(std::string_view path, std::string_view text, const std::vector<std::string>& candidates,
                       std::vector<bool>& imported) {
  for (std::string_view specifier : moduleSpecifiers(text)) {
    if (specifier == "." || specifier == ".." || specifier.starts_with("./") || specifier.starts_with("../")) {
      if (const std::optional<std::string> target = besideFile(folderOf(path), specifier)) {
        markModule(*target, false, candidates, imported);
      }
      continue;
    }
    if (specifier.starts_with('@') || specifier.starts_with('~') || specifier.starts_with('#')) {
      const std::size_t slash = specifier.find('/');
      if (slash == none) continue;
      // An alias mostly names its folder (@components/x for components/x): so read first, it
      // tells src/components/x from src/components/de/x.
      const std::string_view named = specifier.substr(1);
      if (slash > 1 && markModule(named, true, candidates, imported)) continue;
      specifier.remove_prefix(slash + 1);
    } else if (specifier.find('/') == none) {
      continue;  // a package's name
    }
    if (!specifier.empty() && !specifier.starts_with('/')) markModule(specifier, true, candidates, imported);
  }
}

// The name of an import declaration starting at `at` (after `import`) with its dots made slashes
// (`static` left out), or none when what follows is no declaration.
std::optional<std::string> javaImportedName(std::string_view text, std::size_t at) {
  const std::size_t end = text.find(';', at);
  if (end == none) return std::nullopt;
  std::string_view declaration = text.substr(at, end - at);
  declaration.remove_prefix(skipSpace(declaration, 0));
  if (declaration.starts_with("static") && declaration.size() > 6 && ascii::isSpace(declaration[6])) {
    declaration.remove_prefix(6);
  }
  std::string name;
  for (const char c : declaration) {
    if (ascii::isSpace(c)) continue;
    if (!isWordByte(c) && c != '.' && c != '*') return std::nullopt;
    name += c == '.' ? '/' : c;
  }
  if (name.empty()) return std::nullopt;
  return name;
}

void markJavaImports(std::string_view path, std::string_view text, const std::vector<std::string>& candidates,
                     std::vector<bool>& imported) {
  const auto mark = [&](const auto& names) {
    for (std::size_t index = 0; index < candidates.size(); ++index) {
      if (isJava(candidates[index]) && names(candidates[index])) imported[index] = true;
    }
  };
  forEachWord(text, "import", [&](std::size_t at) {
    const std::optional<std::string> name = javaImportedName(text, at);
    if (!name) return;
    if (name->ends_with("/*")) {
      // A package imported whole, or a class's static members.
      const std::string_view scope = std::string_view(*name).substr(0, name->size() - 2);
      mark([&](std::string_view candidate) {
        return namesPath(folderOf(candidate), scope, true) || namesPath(withoutExtension(candidate), scope, true);
      });
      return;
    }
    // A class, or a static member of one.
    mark([&](std::string_view candidate) {
      return namesPath(withoutExtension(candidate), *name, true) ||
             namesPath(withoutExtension(candidate), folderOf(*name), true);
    });
  });
  // The classes of the file's own package need no import.
  std::optional<std::unordered_set<std::string_view>> words;
  mark([&](std::string_view candidate) {
    if (folderOf(candidate) != folderOf(path)) return false;
    if (!words) words = wordsOf(text);
    return words->contains(withoutExtension(nameOf(candidate)));
  });
}

}  // namespace

std::vector<std::string> importedFiles(std::string_view path, std::string_view text,
                                       const std::vector<std::string>& candidates) {
  std::vector<bool> imported(candidates.size(), false);
  if (isScript(path)) markScriptImports(path, text, candidates, imported);
  if (isJava(path)) markJavaImports(path, text, candidates, imported);
  std::vector<std::string> files;
  for (std::size_t index = 0; index < candidates.size(); ++index) {
    if (imported[index]) files.push_back(candidates[index]);
  }
  return files;
}

}  // namespace zarvane::openapi_generator
