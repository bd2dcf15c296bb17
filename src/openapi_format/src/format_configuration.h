#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/sorted_properties.h"
#include "openapi_format/src/format_section.h"
#include "openapi_format/src/object_walk.h"

// The settings the three document formatters share: target format, indentation, a default
// member order and a member order per kind of object, keyed as each formatter names its kinds.
namespace zarvane::openapi_format {

// The kind a configuration word names; "Unknown configuration key: {word}" otherwise.
template <typename Key, std::size_t count>
Key keyOfWord(const std::array<std::pair<std::string_view, Key>, count>& words, const std::string& word) {
  for (const auto& [candidate, key] : words) {
    if (candidate == word) return key;
  }
  throw std::runtime_error("Unknown configuration key: " + word);
}

template <typename KeyType, typename EntryMap>
class FormatConfiguration {
 public:
  using Key = KeyType;
  using PropertyOrder = openapi_format::PropertyOrder;

  // Not set: the caller decides (the format command keeps each file's own format).
  std::optional<FileFormat> targetFormat;
  std::uint32_t indent = 2;
  PropertyOrder defaultOrder = PropertyOrder::Original;
  EntryMap entries;

  void setIndentSize(std::uint32_t size) {
    if (size < 2) throw std::runtime_error("Invalid indent size");
    indent = size;
  }

  void setDefaultPropertyOrder(PropertyOrder order) {
    if (order == PropertyOrder::Fixed) throw std::runtime_error("Invalid default property order");
    defaultOrder = order;
  }

  PropertyOrder propertyOrder(const Key& key) const {
    const auto found = entries.find(key);
    if (found == entries.end()) return defaultOrder;
    if (const auto* order = std::get_if<PropertyOrder>(&found->second)) return *order;
    return PropertyOrder::Fixed;
  }

  const std::vector<std::string>& fixedPropertyOrder(const Key& key) const {
    const auto found = entries.find(key);
    if (found == entries.end()) throw std::logic_error("Property order is not set");
    if (const auto* names = std::get_if<std::vector<std::string>>(&found->second)) return *names;
    throw std::logic_error("Property order is not fixed");
  }

  void setFixedPropertyOrder(const Key& key, std::vector<std::string> names) {
    entries.insert_or_assign(key, OrderEntry(std::move(names)));
  }
  void setSortedPropertyOrder(const Key& key) { entries.insert_or_assign(key, OrderEntry(PropertyOrder::Sorted)); }
  void setOriginalPropertyOrder(const Key& key) {
    entries.insert_or_assign(key, OrderEntry(PropertyOrder::Original));
  }

  // The built-in defaults: YAML, indent 2, source order everywhere.
  void reset() {
    targetFormat = FileFormat::YAML;
    indent = 2;
    defaultOrder = PropertyOrder::Original;
    entries.clear();
  }

  // The member names of object in the order its kind asks for; a node of no kind keeps
  // its recorded order.
  jv::SortedProperties memberOrder(const jv::JV& object, const std::optional<Key>& kind) const {
    if (kind) {
      const auto found = entries.find(*kind);
      if (found != entries.end()) {
        if (const auto* names = std::get_if<std::vector<std::string>>(&found->second)) {
          return jv::SortedProperties(object, *names);
        }
      }
      if (propertyOrder(*kind) == PropertyOrder::Sorted) return jv::SortedProperties(object);
    }
    return jv::sourceOrderFactory(object);
  }

 protected:
  // The writer's member order for doc: each object in the order of its kind, kindOf
  // giving the kind of an object's pointer text (noKind for none). The kinds are found
  // once, before writing; the factory holds the objects' addresses, so doc must not change.
  jv::PropertyFactory kindOrderFactory(const jv::JVDoc& doc, Key (*kindOf)(const std::string&), Key noKind) const {
    // Without any order of its own every kind keeps the recorded order.
    if (entries.empty() && defaultOrder == PropertyOrder::Original) return jv::sourceOrderFactory;
    struct State {
      FormatConfiguration settings;
      std::unordered_map<const jv::JV*, Key> kinds;
    };
    auto state = std::make_shared<State>(State{*this, {}});
    if (doc.root() != nullptr) {
      forEachObject(*doc.root(), [&state, kindOf, noKind](const jv::JV& object, const std::string& pointer) {
        const Key kind = kindOf(pointer);
        if (kind != noKind) state->kinds.emplace(&object, kind);
      });
    }
    return [state](const jv::JV& object) {
      const auto found = state->kinds.find(&object);
      const std::optional<Key> kind =
          found == state->kinds.end() ? std::nullopt : std::optional<Key>(found->second);
      return state->settings.memberOrder(object, kind);
    };
  }

  // Sends a section's settings here; keyOf turns a "property_order" name into a Key.
  template <typename KeyOf>
  SectionTarget sectionTarget(KeyOf keyOf) {
    return SectionTarget{
        [this](FileFormat format) { targetFormat = format; },
        [this](std::uint32_t size) { indent = size; },
        [this](PropertyOrder order) { defaultOrder = order; },
        [this, keyOf](const std::string& name, OrderEntry entry) {
          entries.insert_or_assign(keyOf(name), std::move(entry));
        },
    };
  }
};

}  // namespace zarvane::openapi_format
