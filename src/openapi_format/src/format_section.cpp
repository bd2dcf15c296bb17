#include "openapi_format/src/format_section.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/known_keys.h"
#include "number/src/number.h"

namespace zarvane::openapi_format {

namespace {

constexpr std::uint32_t maxIndent = 10;
constexpr std::uint32_t minYamlIndent = 2;

// Every formatter reads the whole section, so each can tell a key none of them reads.
constexpr std::array<std::string_view, 4> sectionKeys{"extends", "openapi", "arazzo", "asyncapi"};
constexpr std::array<std::string_view, 3> languageKeys{"format", "indent", "property_order"};
constexpr std::array<std::string_view, 2> orderWords{"original", "sorted"};
constexpr std::array<std::string_view, 2> presetWords{"recommended", "original"};

PropertyOrder orderShortcut(const jv::JV& value) {
  const std::string& word = value.string();
  if (word == "original") return PropertyOrder::Original;
  if (word == "sorted") return PropertyOrder::Sorted;
  throw jv::JVError(jv::withKnownValues(fmt::format("Unsupported order shortcut: {}", word), orderWords), &value);
}

std::vector<std::string> nameList(const jv::JV& list) {
  for (const auto& element : list.array()) {
    if (element->type() != jv::JV::Type::String) throw jv::JVError("Element is not a string", element.get());
  }
  std::vector<std::string> names;
  names.reserve(list.size());
  for (const auto& element : list.array()) names.push_back(element->string());
  return names;
}

// Runs a conversion that knows nothing of where its text came from (a format word, a kind
// name), so that its error carries the value at fault like every other error of a section.
template <typename Convert>
auto carryingValue(const jv::JV& value, Convert convert) {
  try {
    return convert();
  } catch (const jv::JVError&) {
    throw;
  } catch (const std::runtime_error& error) {
    throw jv::JVError(error.what(), &value);
  }
}

// An unknown kind name has no value of its own to carry: its order value stands in.
void setEntry(const SectionTarget& target, const std::string& name, OrderEntry entry, const jv::JV& value) {
  carryingValue(value, [&] { target.setEntry(name, std::move(entry)); });
}

void applyPropertyOrder(const jv::JV& block, const SectionTarget& target) {
  for (const auto& [name, value] : block.object()) {
    if (name == "default") {
      if (value->type() != jv::JV::Type::String) throw jv::JVError("Default order must be a string", value.get());
      target.setDefaultOrder(orderShortcut(*value));
    } else if (value->type() == jv::JV::Type::Array) {
      setEntry(target, name, nameList(*value), *value);
    } else if (value->type() == jv::JV::Type::String) {
      setEntry(target, name, orderShortcut(*value), *value);
    } else {
      throw jv::JVError("Property order block must be a string or an array", value.get());
    }
  }
}

void applyPreset(const jv::JV& element, const SectionSyntax& syntax, const SectionTarget& target) {
  if (element.type() != jv::JV::Type::String) throw jv::JVError("Extends must be a string", &element);
  const std::string& name = element.string();
  if (name == "recommended") {
    const auto preset = syntax.recommendedPreset();
    applyFormatSection(*preset->root(), syntax, target);
  } else if (name != "original") {
    throw jv::JVError(jv::withKnownValues(fmt::format("Unknown extends value: {}", name), presetWords), &element);
  }
}

}  // namespace

std::unique_ptr<jv::JVDoc> readPreset(std::string_view text) { return jv::readString(text, FileFormat::YAML); }

void applyFormatSection(const jv::JV& section, const SectionSyntax& syntax, const SectionTarget& target) {
  jv::requireKnownKeys(section, sectionKeys, "the format section");
  if (const jv::JV* presets = section.optionalArrayProperty("extends")) {
    for (const auto& element : presets->array()) applyPreset(*element, syntax, target);
  }
  const jv::JV* settings = syntax.languageRequired ? section.objectProperty(syntax.language)
                                                   : section.optionalObjectProperty(syntax.language);
  if (settings == nullptr) return;
  jv::requireKnownKeys(*settings, languageKeys, fmt::format("the {} settings of the format section", syntax.language));
  std::optional<FileFormat> format;
  if (const jv::JV* word = settings->optionalStringProperty("format")) {
    format = carryingValue(*word, [&] { return fileFormatFromString(word->string()); });
    target.setTargetFormat(*format);
  }
  if (const jv::JV* width = settings->optionalIntegerProperty("indent")) {
    // Any integral number ("4", "4.0") will do; compared as written, so that one no double
    // holds (1e400) is refused as any other width out of range.
    const number::Number& indent = width->number();
    const long long least = format == FileFormat::YAML ? minYamlIndent : 0;
    if (indent.compare(least) < 0 || indent.compare(static_cast<long long>(maxIndent)) > 0) {
      throw jv::JVError(fmt::format("Invalid indent size; the values are {} to {}", least, maxIndent), width);
    }
    target.setIndent(static_cast<std::uint32_t>(indent.toDouble()));
  }
  if (const jv::JV* block = settings->optionalObjectProperty("property_order")) applyPropertyOrder(*block, target);
}

}  // namespace zarvane::openapi_format
