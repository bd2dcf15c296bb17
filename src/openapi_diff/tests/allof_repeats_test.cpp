// allOf members that say again what another member says: repeats that agree are one, a
// repeat that narrows is that narrowing, and a keyword removed through a member is placed
// where that member writes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "foundation/src/file_format.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/differ.h"

namespace zarvane::openapi_diff {
namespace {

const std::string components =
    "components:\n"
    "  schemas:\n"
    "    Base: {type: object, required: [code], properties: {code: {type: string, maxLength: 3}, message: {type: "
    "string}}}\n"
    "    Open: {type: object, additionalProperties: true, properties: {code: {type: string}}}\n";

// One operation reading the schema in its request or in its response, with the components given
// (those above unless said).
std::string document(const std::string& schema, bool inRequest, const std::string& version = "3.1.0",
                     const std::string& schemas = components) {
  const std::string content = "{content: {application/json: {schema: " + schema + "}}}";
  const std::string other = "{content: {application/json: {schema: {type: string}}}}";
  return "openapi: " + version + "\n"
         "info: {title: Repeats, version: 1.0.0}\n"
         "paths:\n"
         "  /x:\n"
         "    post:\n"
         "      requestBody: " + (inRequest ? content : other) + "\n"
         "      responses:\n"
         "        '200': {description: ok, " + (inRequest ? other : content).substr(1) + "\n" +
         schemas;
}

struct Printed {
  std::string text;
  ChangeSeverity verdict;
};

Printed diff(const std::string& source, const std::string& destination, const std::string& report = "status",
             const std::string& formatter = "stylish") {
  std::ostringstream out;
  Differ differ(out);
  differ.setDefaultConfig();
  differ.setReport(report);
  differ.setFormatter(report, formatter);
  const auto before = openapi::checkedReadFromString(source, FileFormat::YAML);
  const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
  const auto verdict = static_cast<ChangeSeverity>(differ.process(before.get(), after.get()) & 0xFFFFFFFFU);
  return {out.str(), verdict};
}

// Two versions of a schema and what comparing them gives.
struct Repeat {
  const char* name;
  std::string before, after;
  // Before to after and back, in a request and in a response.
  ChangeSeverity request, requestBack, response, responseBack;
  // A line the detailed report of before to after holds.
  std::string detail{};
};

// The pair compared both ways, read in a request and in a response.
void expectVerdicts(const Repeat& repeat, const std::string& version = "3.1.0") {
  for (const bool inRequest : {true, false}) {
    SCOPED_TRACE(version + " " + repeat.name + (inRequest ? " in a request" : " in a response"));
    const std::string before = document(repeat.before, inRequest, version);
    const std::string after = document(repeat.after, inRequest, version);
    EXPECT_EQ(diff(before, after).verdict, inRequest ? repeat.request : repeat.response);
    EXPECT_EQ(diff(after, before).verdict, inRequest ? repeat.requestBack : repeat.responseBack);
    if (repeat.detail.empty()) continue;
    const std::string detailed = diff(before, after, "detailed").text;
    EXPECT_NE(detailed.find(repeat.detail), std::string::npos) << detailed;
  }
}

TEST(AllOfRepeats, RepeatsThatAgreeAreOneAndARepeatThatNarrowsIsThatNarrowing) {
  using enum ChangeSeverity;
  const std::string base = "{$ref: '#/components/schemas/Base'}";
  const std::string open = "{$ref: '#/components/schemas/Open'}";
  const Repeat repeats[] = {
      {"a member allowing the undescribed properties the base allows in words", open,
       "{allOf: [" + open + ", {additionalProperties: true}]}", None, None, None, None},
      {"a member allowing the undescribed properties the base allows by saying nothing", base,
       "{allOf: [" + base + ", {additionalProperties: true}]}", None, None, None, None},
      {"a member repeating a property", base,
       "{allOf: [" + base + ", {properties: {code: {type: string, maxLength: 3}}}]}", None, None, None, None},
      {"a member repeating a property and its required name", base,
       "{allOf: [" + base + ", {type: object, required: [code], properties: {code: {type: string}}}]}", None, None,
       None, None},
      {"a member repeating a property with a description", base,
       "{allOf: [" + base + ", {properties: {code: {type: string, description: The code}}}]}", NonFunctional,
       NonFunctional, NonFunctional, NonFunctional, "property_added description"},
      {"a member narrowing a property", base, "{allOf: [" + base + ", {properties: {code: {maxLength: 2}}}]}",
       Breaking, NonBreaking, NonBreaking, Breaking, "property_modified maxLength"},
      {"a member narrowing the items", "{type: array, items: {type: string, maxLength: 3}}",
       "{allOf: [{type: array, items: {type: string, maxLength: 3}}, {items: {maxLength: 2}}]}", Breaking, NonBreaking,
       NonBreaking, Breaking, "property_modified maxLength"},
      // What cannot be merged exactly is compared member by member, as written.
      {"a member repeating a property with a type no value has beside the base's", base,
       "{allOf: [" + base + ", {properties: {code: {type: integer}}}]}", Breaking, Breaking, Breaking, Breaking,
       "element_added allOf"},
  };
  for (const Repeat& repeat : repeats) expectVerdicts(repeat);
}

// Both versions compose the same members in the same places: they are judged by their merges,
// as a version that becomes or stops being a composition is, and member against member only
// where the members cannot be merged.
TEST(AllOfRepeats, MembersInTheSamePlacesAreJudgedByTheirMerge) {
  using enum ChangeSeverity;
  const std::string base = "{$ref: '#/components/schemas/Base'}";
  const auto composed = [&](const std::string& member) { return "{allOf: [" + base + ", " + member + "]}"; };
  const Repeat changes[] = {
      {"a member that stops repeating a property the base still defines",
       composed("{type: object, properties: {code: {type: string, maxLength: 3}}}"), composed("{type: object}"), None,
       None, None, None},
      {"a member widening its repeat of a property the base keeps bounded",
       composed("{type: object, properties: {code: {type: string, maxLength: 3}}}"),
       composed("{type: object, properties: {code: {type: string, maxLength: 64}}}"), None, None, None, None},
      {"a member newly bounding a property below the base", composed("{type: object}"),
       composed("{type: object, properties: {code: {maxLength: 2}}}"), Breaking, NonBreaking, NonBreaking, Breaking,
       "property_modified maxLength"},
      {"a member narrowing its repeat of a property below the base",
       composed("{properties: {code: {maxLength: 3}}}"), composed("{properties: {code: {maxLength: 2}}}"), Breaking,
       NonBreaking, NonBreaking, Breaking, "property_modified maxLength"},
      // A type no value has beside the base's: the members are compared one against the other.
      {"a member that cannot be merged, described", composed("{properties: {code: {type: integer}}}"),
       composed("{properties: {code: {type: integer, description: A number}}}"), NonFunctional, NonFunctional,
       NonFunctional, NonFunctional, "property_added description"},
  };
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    for (const Repeat& change : changes) expectVerdicts(change, version);
  }
}

// The shape of a payments provider's error in two of its releases: a flat object, then the
// allOf of a base and a member repeating some of its properties, one of them with another
// description (the base's, given first, stands). Every operation answers with it.
TEST(AllOfRepeats, AnErrorRewrittenAsABaseAndAMemberRepeatingItsPropertiesBreaksNothing) {
  const std::string properties =
      "code: {type: string, maxLength: 5000, description: For some errors that could be handled programmatically.}\n"
      "        doc_url: {type: string, maxLength: 5000}\n"
      "        message: {type: string, maxLength: 40000}\n"
      "        param: {type: string, maxLength: 5000}\n"
      "        type: {type: string, enum: [api_error, card_error, idempotency_error, invalid_request_error]}\n";
  const auto described = [&](const std::string& errors) {
    std::string paths;
    for (const char* resource : {"charges", "customers", "invoices", "refunds", "payouts"}) {
      paths += "  /v1/" + std::string(resource) + ":\n";
      for (const char* method : {"get", "post"}) {
        paths += "    " + std::string(method) +
                 ":\n"
                 "      responses:\n"
                 "        '200': {description: ok, content: {application/json: {schema: {type: object}}}}\n"
                 "        default:\n"
                 "          description: Error response.\n"
                 "          content: {application/json: {schema: {$ref: '#/components/schemas/error'}}}\n";
      }
    }
    return "openapi: 3.0.0\ninfo: {title: Payments, version: '2024-06-20'}\npaths:\n" + paths +
           "components:\n  schemas:\n"
           "    error:\n"
           "      type: object\n"
           "      required: [error]\n"
           "      properties:\n"
           "        error: {$ref: '#/components/schemas/api_errors'}\n" +
           errors;
  };
  const std::string flat = "    api_errors:\n      type: object\n      required: [type]\n      properties:\n        " +
                           properties;
  const std::string composed =
      "    api_errors_base:\n      type: object\n      required: [type]\n      properties:\n        " + properties +
      "    api_errors:\n"
      "      allOf:\n"
      "        - $ref: '#/components/schemas/api_errors_base'\n"
      "        - type: object\n"
      "          properties:\n"
      "            code:\n"
      "              type: string\n"
      "              maxLength: 5000\n"
      "              description: For some errors that could be handled programmatically, a short string indicating "
      "the error code reported.\n"
      "            type: {type: string, enum: [api_error, card_error, idempotency_error, invalid_request_error]}\n";
  for (const bool forth : {true, false}) {
    SCOPED_TRACE(forth ? "flat to composed" : "composed to flat");
    const std::string before = described(forth ? flat : composed);
    const std::string after = described(forth ? composed : flat);
    // The base comes or goes as a component of its own, which no operation reads: the entry
    // names the component.
    const Printed detailed = diff(before, after, "detailed", "json");
    const nlohmann::json entries = nlohmann::json::parse(detailed.text);
    ASSERT_EQ(entries.size(), 1U) << detailed.text;
    EXPECT_EQ(entries[0]["key"], "api_errors_base");
    EXPECT_EQ(entries[0]["operation"], "components schemas api_errors_base");
  }
}

// A tree whose nodes are the allOf of a base and a member repeating the base's properties,
// its children nodes again: the joint schema of the children's items leads back to itself,
// and the walk ends there.
TEST(AllOfRepeats, AJointSchemaLeadingBackToItselfIsComparedOnce) {
  const auto described = [](const std::string& tree) {
    return "openapi: 3.1.0\n"
           "info: {title: Trees, version: 1.0.0}\n"
           "paths:\n"
           "  /tree:\n"
           "    get:\n"
           "      responses:\n"
           "        '200': {description: ok, content: {application/json: {schema: {$ref: '#/components/schemas/Tree'}}}}\n"
           "components:\n"
           "  schemas:\n"
           "    Base:\n"
           "      type: object\n"
           "      properties:\n"
           "        name: {type: string}\n"
           "        children: {type: array, items: {$ref: '#/components/schemas/Base'}}\n"
           "    Tree:\n" + tree;
  };
  const auto flat = [](const std::string& maxLength) {
    return "      type: object\n"
           "      properties:\n"
           "        name: {type: string, maxLength: " + maxLength + "}\n"
           "        children: {type: array, items: {$ref: '#/components/schemas/Tree'}}\n";
  };
  const std::string composed =
      "      allOf:\n"
      "        - $ref: '#/components/schemas/Base'\n"
      "        - properties:\n"
      "            name: {maxLength: 5}\n"
      "            children: {type: array, items: {$ref: '#/components/schemas/Tree'}}\n";
  EXPECT_EQ(diff(described(flat("5")), described(composed)).verdict, ChangeSeverity::None);
  EXPECT_EQ(diff(described(composed), described(flat("5"))).verdict, ChangeSeverity::None);
  // A longer name allowed at every level: a widening of the response.
  EXPECT_EQ(diff(described(composed), described(flat("6"))).verdict, ChangeSeverity::Breaking);
  EXPECT_EQ(diff(described(flat("6")), described(composed)).verdict, ChangeSeverity::NonBreaking);
}

// A schema that a discriminator selects, extending the schema holding the discriminator
// through allOf, is judged as the merge of itself and that schema wherever it is reached:
// through the discriminator's mapping or its schema's alternatives, where the parent is
// compared further up, as when an operation reads it directly. A name it comes to repeat
// from the parent's required list, or stops repeating, changes nothing; what the parent
// itself changes is listed once, where the parent is compared; what the subtype adds is its
// own.
TEST(AllOfRepeats, ASubtypeADiscriminatorSelectsIsJudgedAsItsMergeWhereverItIsReached) {
  using enum ChangeSeverity;
  const std::string ref = "{$ref: '#/components/schemas/";
  // The parent, with the discriminator's selection, requiring the names given (and its
  // property p bounded as given): written plain, or composing a base that holds them.
  struct Parent {
    const char* name;
    std::string (*schemas)(const std::string& selection, const std::string& required, const std::string& p);
  };
  const Parent parents[] = {
      {"plain parent",
       [](const std::string& selection, const std::string& required, const std::string& p) {
         return "    Req: {type: object, " + selection + ", required: " + required +
                ", properties: {type: {type: string}, p: " + p + "}}\n";
       }},
      {"parent composing its base",
       [](const std::string& selection, const std::string& required, const std::string& p) {
         return "    Req: {allOf: [{$ref: '#/components/schemas/Base'}], " + selection + "}\n" +
                "    Base: {type: object, required: " + required + ", properties: {type: {type: string}, p: " + p +
                "}}\n";
       }},
  };
  // The subtype requiring the names given and describing the properties given, and the
  // OpenAPI version it is written for.
  struct Subtype {
    const char* name;
    const char* version;
    std::string (*schema)(const std::string& required, const std::string& properties);
  };
  const Subtype subtypes[] = {
      {"names beside its allOf", "3.0.3",
       [](const std::string& required, const std::string& properties) {
         return "{allOf: [{$ref: '#/components/schemas/Req'}], required: " + required +
                ", properties: " + properties + "}";
       }},
      {"names in an allOf member", "3.1.0",
       [](const std::string& required, const std::string& properties) {
         return "{allOf: [{$ref: '#/components/schemas/Req'}, {required: " + required +
                ", properties: " + properties + "}]}";
       }},
      {"names in the last of several allOf members", "3.0.3",
       [](const std::string& required, const std::string& properties) {
         return "{allOf: [{type: object}, {$ref: '#/components/schemas/Req'}, {required: " + required +
                ", properties: " + properties + "}]}";
       }},
      {"names beside a $ref", "3.1.0",
       [](const std::string& required, const std::string& properties) {
         return "{$ref: '#/components/schemas/Req', required: " + required + ", properties: " + properties + "}";
       }},
  };
  // How the operation reaches the subtype: the schema it reads, and the parent's selection.
  struct Reach {
    const char* name;
    const char* body;
    const char* selection;
  };
  const Reach reaches[] = {
      {"through the mapping", "Req", "discriminator: {propertyName: type, mapping: {a: '#/components/schemas/A'}}"},
      {"through the parent's oneOf", "Req",
       "oneOf: [{$ref: '#/components/schemas/A'}], discriminator: {propertyName: type}"},
      {"through the parent's anyOf", "Req",
       "anyOf: [{$ref: '#/components/schemas/A'}], discriminator: {propertyName: type}"},
      {"directly", "A", "discriminator: {propertyName: type, mapping: {a: '#/components/schemas/A'}}"},
  };
  // One version: the parent's required names and p, the subtype's required names and
  // properties.
  struct Version {
    std::string parentRequired = "[type]", p = "{type: string}", subtypeRequired = "[x]",
                subtypeProperties = "{x: {type: string}}";
  };
  // The edits, before and after, with the verdicts in a request and in a response (forth and
  // back) where the parent is read and where only the subtype is, and the entry the detailed
  // report lists once under the operation (none when empty) when the parent is read.
  struct Edit {
    const char* name;
    Version before, after;
    ChangeSeverity request, requestBack, response, responseBack;
    ChangeSeverity subtypeRequest, subtypeRequestBack, subtypeResponse, subtypeResponseBack;
    std::string entry{};
    bool listedForSubtype = false;
  };
  const Edit edits[] = {
      {"a name the subtype comes to repeat", {}, {.subtypeRequired = "[type, x]"}, None, None, None, None, None, None,
       None, None},
      {"a name the subtype's parent comes to require as the subtype does", {}, {.parentRequired = "[type, x]"},
       Breaking, NonBreaking, NonBreaking, Breaking, NonBreaking, NonBreaking, NonBreaking, NonBreaking,
       "element_added required 1"},
      {"a name the subtype comes to require", {}, {.subtypeRequired = "[x, y]"}, Breaking, NonBreaking, NonBreaking,
       Breaking, Breaking, NonBreaking, NonBreaking, Breaking, "element_added required 1", true},
      {"the parent's property bounded", {}, {.p = "{type: string, maxLength: 3}"}, Breaking, NonBreaking,
       NonBreaking, Breaking, Breaking, NonBreaking, NonBreaking, Breaking, "property_added maxLength", true},
      // What the subtype says of a property the parent describes is its own, wherever it
      // writes it.
      {"the parent's property described again by the subtype", {},
       {.subtypeProperties = "{x: {type: string}, p: {type: string}}"}, None, None, None, None, None, None, None,
       None},
      {"the parent's property bounded by the subtype", {},
       {.subtypeProperties = "{x: {type: string}, p: {maxLength: 3}}"}, Breaking, NonBreaking, NonBreaking, Breaking,
       Breaking, NonBreaking, NonBreaking, Breaking, "property_added maxLength", true},
  };
  for (const Parent& parent : parents) {
    for (const Subtype& subtype : subtypes) {
      for (const Reach& reach : reaches) {
        const auto written = [&](const Version& version) {
          return "components:\n  schemas:\n" + parent.schemas(reach.selection, version.parentRequired, version.p) +
                 "    A: " + subtype.schema(version.subtypeRequired, version.subtypeProperties) + "\n";
        };
        const bool parentRead = std::string(reach.body) == "Req";
        for (const Edit& edit : edits) {
          for (const bool inRequest : {true, false}) {
            SCOPED_TRACE(std::string(parent.name) + ", subtype with " + subtype.name + " reached " + reach.name +
                         ": " + edit.name + (inRequest ? " in a request" : " in a response"));
            const std::string body = ref + reach.body + "'}";
            const std::string before = document(body, inRequest, subtype.version, written(edit.before));
            const std::string after = document(body, inRequest, subtype.version, written(edit.after));
            const ChangeSeverity forth = parentRead ? (inRequest ? edit.request : edit.response)
                                                    : (inRequest ? edit.subtypeRequest : edit.subtypeResponse);
            const ChangeSeverity back = parentRead ? (inRequest ? edit.requestBack : edit.responseBack)
                                                   : (inRequest ? edit.subtypeRequestBack : edit.subtypeResponseBack);
            const Printed detailed = diff(before, after, "detailed", "json");
            EXPECT_EQ(detailed.verdict, forth) << detailed.text;
            EXPECT_EQ(diff(after, before).verdict, back);
            std::size_t listed = 0;
            for (const auto& entry : nlohmann::json::parse(detailed.text)) {
              std::string line = entry.value("type", "") + " " + entry.value("config_key", "");
              if (entry.contains("key")) line += " " + entry["key"].get<std::string>();
              if (entry.contains("index")) line += " " + std::to_string(entry["index"].get<int>());
              if (entry["operation"] == "POST /x" && !edit.entry.empty() && line == edit.entry) ++listed;
            }
            EXPECT_EQ(listed, edit.entry.empty() || (!parentRead && !edit.listedForSubtype) ? 0U : 1U)
                << detailed.text;
          }
        }
      }
    }
  }
}

// A keyword that the old version's allOf member gives and the new version drops is placed at
// that keyword in the old document, and listed once however many schemas of an operation
// reach it; one the new version's member gives is placed there in the new document.
TEST(AllOfRepeats, AKeywordRemovedThroughAMemberIsPlacedWhereTheMemberWritesIt) {
  // The flat version's Day has a line more, so that its keywords are a line lower.
  const auto described = [](const std::string& first, const std::string& second, const std::string& dayNote) {
    return "openapi: 3.1.0\n"
           "info: {title: Days, version: 1.0.0}\n"
           "paths:\n"
           "  /days:\n"
           "    get:\n"
           "      responses:\n"
           "        '200':\n"
           "          description: ok\n"
           "          content:\n"
           "            application/json:\n"
           "              schema:\n"
           "                type: object\n"
           "                properties:\n"
           "                  first: " + first + "\n"
           "                  second: " + second + "\n"
           "components:\n"
           "  schemas:\n"
           "    Day:\n" + dayNote +
           "      type: string\n"
           "      format: date\n"
           "      maxLength: 10\n"
           "      pattern: '^[0-9-]+$'\n";
  };
  const std::string composed = described("{allOf: [{$ref: '#/components/schemas/Day'}, {description: First}]}",
                                         "{allOf: [{$ref: '#/components/schemas/Day'}, {description: Second}]}", "");
  const std::string flat =
      described("{type: string, description: First}", "{type: string, description: Second}", "      title: Day\n");
  // Where the composed version's Day writes them.
  const std::multiset<std::pair<std::string, int>> placed{{"format", 20}, {"maxLength", 21}, {"pattern", 22}};
  for (const bool removal : {true, false}) {
    SCOPED_TRACE(removal ? "removed" : "added");
    const Printed printed =
        removal ? diff(composed, flat, "detailed", "json") : diff(flat, composed, "detailed", "json");
    std::multiset<std::pair<std::string, int>> keywords;
    for (const auto& entry : nlohmann::json::parse(printed.text)) {
      if (entry["type"] == (removal ? "property_removed" : "property_added") && entry["config_key"] != "title") {
        keywords.emplace(entry["config_key"], entry["line"]);
      }
    }
    EXPECT_EQ(keywords, placed) << printed.text;
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
