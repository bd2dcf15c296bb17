#include "openapi/src/known_members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/json_reader.h"
#include "openapi/src/reader_members.h"

namespace zarvane::openapi {
namespace {

// What an accessor gave: the value it returned, or the error it raised.
struct Outcome {
  const void* result = nullptr;
  std::string error;
  const jv::JV* errorNode = nullptr;

  bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(const std::function<const void*()>& ask) {
  Outcome outcome;
  try {
    outcome.result = ask();
  } catch (const jv::JVError& error) {
    outcome.error = error.what();
    outcome.errorNode = error.node;
  } catch (const std::exception& error) {
    outcome.error = error.what();
  }
  return outcome;
}

template <typename Members, const auto& keys>
constexpr auto everyKey() {
  return []<std::size_t... Index>(std::index_sequence<Index...>) {
    return std::array{typename Members::Key(keys[Index])...};
  }(std::make_index_sequence<keys.size()>());
}

// The readers swap the value's accessors for these, so each must answer as the accessor of
// the same name does (found member, error message and node), except that a member of another
// kind is reported at the member and a value that is no object at the value ("Expected an
// object"), for every key listed, whatever the object holds: members under keys not listed, keys differing only
// in case or length, a value of another kind, a value that is no object. What the pass
// tells of the keys (present, extensions, others) decides which keywords a schema reader
// asks for and whether extensions are read.
template <typename Members, const auto& keys>
void expectAnswersOfTheValue(std::string_view text) {
  SCOPED_TRACE(text);
  auto doc = jv::readJsonText(text);
  const jv::JV& value = *doc->root();
  const Members members(value);
  bool extensions = false;
  bool others = false;
  std::uint64_t present = 0;
  if (value.type() == jv::JV::Type::Object) {
    for (const auto& [key, member] : value.object()) {
      const auto listed = std::find(keys.begin(), keys.end(), key);
      if (listed != keys.end()) {
        const auto place = listed - keys.begin();
        present |= place < 64 ? std::uint64_t{1} << place : 0;
      } else {
        (key.starts_with("x-") ? extensions : others) = true;
      }
    }
  }
  EXPECT_EQ(members.holdsExtensions(), extensions);
  EXPECT_EQ(members.holdsOthers(), others);
  if constexpr (keys.size() <= 64) {
    EXPECT_EQ(members.presentKeys(), present);
  }
  for (const auto& key : everyKey<Members, keys>()) {
    SCOPED_TRACE(key.text());
    const std::string_view name = key.text();
    EXPECT_EQ(members.hasProperty(key), value.hasProperty(name));
    EXPECT_EQ(members.lacks(key), value.type() == jv::JV::Type::Object && !value.hasProperty(name));
    using Ask = std::pair<std::function<const void*()>, std::function<const void*()>>;
    for (const auto& [ours, theirs] : std::array<Ask, 9>{{
             {[&] { return members.property(key); }, [&] { return value.property(name); }},
             {[&] { return members.optionalBooleanProperty(key); }, [&] { return value.optionalBooleanProperty(name); }},
             {[&] { return members.optionalIntegerProperty(key); }, [&] { return value.optionalIntegerProperty(name); }},
             {[&] { return members.optionalNumericProperty(key); }, [&] { return value.optionalNumericProperty(name); }},
             {[&] { return members.optionalStringProperty(key); }, [&] { return value.optionalStringProperty(name); }},
             {[&] { return members.optionalArrayProperty(key); }, [&] { return value.optionalArrayProperty(name); }},
             {[&] { return members.optionalObjectProperty(key); }, [&] { return value.optionalObjectProperty(name); }},
             {[&] { return members.objectProperty(key); }, [&] { return value.objectProperty(name); }},
             {[&] { return &members.stringPropertyValue(key); }, [&] { return &value.stringPropertyValue(name); }},
         }}) {
      Outcome expected = outcomeOf(theirs);
      if (value.type() != jv::JV::Type::Object) {
        expected = Outcome{nullptr, "Expected an object", &value};
      } else if (!expected.error.empty() && value.hasProperty(name)) {
        expected.errorNode = value.property(name);
      }
      EXPECT_EQ(outcomeOf(ours), expected);
    }
  }
}

// Every listed key as a member, each holding a value of another kind in turn.
template <const auto& keys>
std::string objectOfEveryKey() {
  constexpr std::array<std::string_view, 6> values = {"1", "1.5", "\"s\"", "true", "[]", "{}"};
  std::string text = "{";
  for (std::size_t index = 0; index < keys.size(); ++index) {
    text += (index == 0 ? "\"" : ", \"") + std::string(keys[index]) + "\": " + std::string(values[index % 6]);
  }
  return text + "}";
}

TEST(KnownMembers, AnswerAsTheAccessorsOfTheValue) {
  for (const std::string& text : {
           std::string(R"({})"),
           std::string(R"({"x-only": 1})"),
           std::string(R"({"summary": "s", "tags": [], "deprecated": true, "in": 3, "schema": {}, "default": 1.5,
                           "x-a": 1, "Summary": 2, "summaryx": 3, "sUmmary": 4, "rEquired": 5, "tYpe": 6, "iN": 7,
                           "descriptIon": 8, "additionalPropErties": 9, "operationid": 10, "unknown": null, "": 0,
                           "$": 1, "x": 2})"),
           std::string(R"("text")"),
           std::string(R"([1])"),
           objectOfEveryKey<objectKeys>(),
           objectOfEveryKey<schemaKeys>(),
       }) {
    expectAnswersOfTheValue<ObjectMembers, objectKeys>(text);
    expectAnswersOfTheValue<SchemaMembers, schemaKeys>(text);
  }
}

}  // namespace
}  // namespace zarvane::openapi
