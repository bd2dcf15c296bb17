// What a detailed report lists for a change: a node that comes or goes is one entry, each
// entry names where it is and what it is in, and none is listed twice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/differ.h"

namespace zarvane::openapi_diff {
namespace {

// One operation whose parameters, request schema and responses the cases change; each
// part is written on a line of its own.
struct Parts {
  std::string parameters = "[{name: limit, in: query, schema: {type: integer}}]";
  std::string request = "{type: object, properties: {name: {type: string}}}";
  std::string response = "{type: object, properties: {name: {type: string}}}";
  // After the 200 response.
  std::string otherResponses;
};

std::string document(const Parts& parts) {
  return "openapi: 3.1.0\n"
         "info: {title: Pets, version: 1.0.0}\n"
         "paths:\n"
         "  /pets:\n"
         "    post:\n"
         "      parameters: " + parts.parameters + "\n"
         "      requestBody: {content: {application/json: {schema: " + parts.request + "}}}\n"
         "      responses:\n"
         "        '200': {description: ok, content: {application/json: {schema: " + parts.response + "}}}\n" +
         parts.otherResponses;
}

// The report of the pair in the format, and the verdict.
struct Printed {
  std::string text;
  ChangeSeverity verdict;
};

Printed diff(const std::string& source, const std::string& destination, const std::string& format,
             const std::string& report = "detailed") {
  std::ostringstream out;
  Differ differ(out);
  differ.setDefaultConfig();
  differ.setReport(report);
  differ.setFormatter(report, format);
  const auto before = openapi::checkedReadFromString(source, FileFormat::YAML);
  const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
  const auto verdict = static_cast<ChangeSeverity>(differ.process(before.get(), after.get()) & 0xFFFFFFFFU);
  return {out.str(), verdict};
}

// The entries of the detailed json report, read by a json reader.
nlohmann::json entries(const std::string& source, const std::string& destination,
                       ChangeSeverity* verdict = nullptr) {
  const Printed printed = diff(source, destination, "json");
  if (verdict != nullptr) *verdict = printed.verdict;
  return nlohmann::json::parse(printed.text);
}

std::string words(const nlohmann::json& entry) {
  std::string text = entry["type"].get<std::string>() + " " + entry["config_key"].get<std::string>();
  if (entry.contains("key")) text += " " + entry["key"].get<std::string>();
  if (entry.contains("index")) text += " " + std::to_string(entry["index"].get<std::size_t>());
  return text;
}

using Part = std::string Parts::*;

// A part holding a subtree and the same part without it; the words of the one entry its
// removal gives (its addition gives the same with "removed" made "added").
struct Subtree {
  const char* name;
  std::vector<Part> parts;
  std::string with;
  std::string without;
  std::string removal;
};

std::string added(std::string removal) { return removal.replace(removal.find("removed"), 7, "added"); }

// A removed or added subtree is one entry at its place, weighing what the whole change
// weighs; nothing inside it (its keywords, its properties, a parameter's style and explode
// the document does not write) is listed again.
TEST(DetailedEntries, ASubtreeThatComesOrGoesIsOneEntry) {
  const std::string nested =
      "{type: object, properties: {name: {type: string}, owner: {type: object, required: [id], "
      "properties: {id: {type: integer, format: int64, minimum: 1}, "
      "tags: {type: array, items: {type: string, maxLength: 5}}}}}}";
  const Subtree subtrees[] = {
      {"property with nested keywords and properties", {&Parts::request, &Parts::response}, nested,
       "{type: object, properties: {name: {type: string}}}", "key_removed properties owner"},
      {"item schema", {&Parts::request, &Parts::response},
       "{type: array, items: {type: object, required: [a], properties: {a: {type: string, enum: [x, y]}}}}",
       "{type: array}", "property_removed items"},
      {"oneOf alternative", {&Parts::request, &Parts::response},
       "{oneOf: [{type: string, maxLength: 3}, {type: object, properties: {a: {type: integer, minimum: 2}}}]}",
       "{oneOf: [{type: string, maxLength: 3}]}", "element_removed oneOf 1"},
      {"anyOf with its alternatives", {&Parts::request, &Parts::response},
       "{anyOf: [{type: string, maxLength: 3}, {type: object, properties: {a: {type: integer, minimum: 2}}}]}", "{}",
       "property_removed anyOf"},
      {"parameter", {&Parts::parameters},
       "[{name: limit, in: query, schema: {type: integer}}, "
       "{name: kind, in: query, description: a kind, schema: {type: string, enum: [a, b], default: a}}]",
       "[{name: limit, in: query, schema: {type: integer}}]", "element_removed parameters 1"},
      {"response", {&Parts::otherResponses},
       "        '404': {description: none, headers: {X-Why: {schema: {type: string}}}, content: "
       "{application/json: {schema: {type: object, properties: {code: {type: integer}}}}}}\n",
       "", "key_removed responses 404"},
  };
  for (const Subtree& subtree : subtrees) {
    for (const Part part : subtree.parts) {
      for (const bool removal : {true, false}) {
        SCOPED_TRACE(std::string(subtree.name) + (part == &Parts::request ? " in a request" : "") +
                     (part == &Parts::response ? " in a response" : "") + (removal ? " removed" : " added"));
        Parts with;
        Parts without;
        with.*part = subtree.with;
        without.*part = subtree.without;
        ChangeSeverity verdict = ChangeSeverity::None;
        const nlohmann::json listed = removal ? entries(document(with), document(without), &verdict)
                                              : entries(document(without), document(with), &verdict);
        // The levels that hold it are modified; the subtree is the one entry that came or went.
        std::vector<nlohmann::json> whole;
        for (const auto& entry : listed) {
          if (!entry["type"].get<std::string>().ends_with("_modified")) whole.push_back(entry);
        }
        ASSERT_EQ(whole.size(), 1u) << listed.dump(1);
        EXPECT_EQ(words(whole[0]), removal ? subtree.removal : added(subtree.removal));
        EXPECT_EQ(whole[0]["severity"], severityToString(verdict));
        EXPECT_EQ(whole[0]["operation"], "POST /pets");
      }
    }
  }
}


// The line and column, counted from 1, of the first occurrence of the text after the line
// holding the anchor.
std::pair<int, int> placeOf(const std::string& document, const std::string& anchor, const std::string& text) {
  const std::size_t at = document.find(text, document.find(anchor));
  const std::size_t lineStart = document.rfind('\n', at) + 1;
  const auto line = static_cast<int>(std::count(document.begin(), document.begin() + static_cast<long>(at), '\n'));
  return {line + 1, static_cast<int>(at - lineStart) + 1};
}

// A "required" entry is counted in the document's list, where the report places it, in the
// list it is in: the new one for an addition, the old one for a removal. A name the list
// repeats is one entry. Beside an allOf member requiring another name, the list is still the
// one the name is written in, not the names the members require together.
TEST(DetailedEntries, ARequiredEntryCarriesItsIndexInTheDocumentsList) {
  for (const bool composed : {false, true}) {
    const auto schema = [composed](const std::string& required) {
      const std::string own =
          "{type: object, required: " + required + ", properties: {zone: {type: string}, area: {type: string}}}";
      return composed ? "{allOf: [{required: [code], properties: {code: {type: string}}}, " + own + "]}" : own;
    };
    for (const Part part : {&Parts::request, &Parts::response}) {
      Parts shorter;
      Parts longer;
      shorter.*part = schema("[zone]");
      longer.*part = schema("[zone, area, area]");
      for (const bool addition : {true, false}) {
        SCOPED_TRACE(std::string(composed ? "allOf, " : "") + (part == &Parts::request ? "request" : "response") +
                     (addition ? " added" : " removed"));
        const std::string source = document(addition ? shorter : longer);
        const std::string destination = document(addition ? longer : shorter);
        std::vector<nlohmann::json> required;
        for (const auto& entry : entries(source, destination)) {
          if (entry["config_key"] == "required" && entry.contains("index")) required.push_back(entry);
        }
        ASSERT_EQ(required.size(), 1u);
        EXPECT_EQ(words(required[0]), addition ? "element_added required 1" : "element_removed required 1");
        const auto [line, column] = placeOf(addition ? destination : source,
                                            part == &Parts::request ? "requestBody" : "'200'", "area");
        EXPECT_EQ(required[0]["line"], line);
        EXPECT_EQ(required[0]["column"], column);
      }
    }
  }
}

// Each entry of the json report names the operation it was found in: a component two
// operations use changes in both, as two entries; no two entries are alike.
TEST(DetailedEntries, EveryJsonEntryNamesItsOperationOrComponentAndNoneRepeats) {
  const auto twoOperations = [](const std::string& pet) {
    const std::string content = "{content: {application/json: {schema: {$ref: '#/components/schemas/Pet'}}}}";
    const std::string responses = "      responses: {'200': {description: ok, " + content.substr(1) + "}\n";
    return "openapi: 3.1.0\n"
           "info: {title: Pets, version: 1.0.0}\n"
           "paths:\n"
           "  /pets:\n"
           "    get:\n" + responses +
           "    put:\n"
           "      requestBody: " + content + "\n" + responses +
           "  /cats:\n"
           "    get:\n" + responses +
           "components:\n"
           "  schemas:\n"
           "    Pet: " + pet + "\n";
  };
  const std::string before = "{type: object, properties: {name: {type: string}, age: {type: integer, minimum: 0}}}";
  const std::string after = "{type: object, properties: {name: {type: string}}}";
  for (const bool removal : {true, false}) {
    SCOPED_TRACE(removal ? "removed" : "added");
    const nlohmann::json listed = removal ? entries(twoOperations(before), twoOperations(after))
                                          : entries(twoOperations(after), twoOperations(before));
    std::multiset<std::string> operations;
    std::set<std::string> distinct;
    for (const auto& entry : listed) {
      EXPECT_TRUE(distinct.insert(entry.dump()).second) << entry.dump();
      if (words(entry) == (removal ? "key_removed properties age" : "key_added properties age")) {
        operations.insert(entry.value("operation", "") + " " + entry["side"].get<std::string>());
      }
    }
    // Under each operation, and under the component itself. The put reads it in its request
    // and its response: an entry for each side, whether the change weighs the same on both
    // (an addition) or not (a removal).
    EXPECT_EQ(operations, (std::multiset<std::string>{"components schemas Pet neither", "GET /cats response",
                                                      "GET /pets response", "PUT /pets request",
                                                      "PUT /pets response"}));
  }
}

// A change reached from two components (one refers into the other's property) or from two
// operations of one webhook is listed under each, named by it in every format, so that no
// two entries of a report are alike.
TEST(DetailedEntries, EntriesOutsideThePathsNameTheirComponentOrWebhookOperation) {
  const auto withBound = [](const std::string& maxLength) {
    const std::string body = "{requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/A'}}}}, "
                             "responses: {'200': {description: ok}}}";
    return "openapi: 3.1.0\n"
           "info: {title: Hooks, version: 1.0.0}\n"
           "paths: {}\n"
           "webhooks:\n"
           "  push:\n"
           "    post: " + body + "\n"
           "    put: " + body + "\n"
           "components:\n"
           "  schemas:\n"
           "    A: {type: object, properties: {x: {type: string, maxLength: " + maxLength + "}}}\n"
           "    B: {type: object, properties: {y: {$ref: '#/components/schemas/A/properties/x'}}}\n";
  };
  const std::string source = withBound("10");
  const std::string destination = withBound("20");
  std::multiset<std::string> places;
  std::set<std::string> distinct;
  for (const auto& entry : entries(source, destination)) {
    EXPECT_TRUE(distinct.insert(entry.dump()).second) << entry.dump();
    if (words(entry) == "property_modified maxLength") places.insert(entry.value("operation", ""));
  }
  EXPECT_EQ(places, (std::multiset<std::string>{"POST webhooks push", "PUT webhooks push", "components schemas A",
                                                "components schemas B"}));
  std::istringstream table(diff(source, destination, "markdown").text);
  std::set<std::string> rows;
  for (std::string row; std::getline(table, row);) EXPECT_TRUE(rows.insert(row).second) << row;
  EXPECT_TRUE(rows.contains("| NEW | 10 | 65 | non-breaking | neither | property_modified maxLength | components schemas B |"))
      << diff(source, destination, "markdown").text;
}

// Where an operation's two links (self and next) are: in its request body, in its response, or
// in a component Links its response refers to; and whether each link is written as a
// reference or as an allOf of one.
struct Links {
  const char* version;
  const char* holder;
  bool wrapped;
};

// The document whose links both refer to one schema Href (shared), or each to a schema of its
// own, HrefA and HrefB. Href bounds its href and has a title, which HrefA and HrefB lack.
std::string linksDocument(const Links& links, bool shared) {
  const auto link = [&](const char* name) {
    const std::string reference = std::string("{$ref: '#/components/schemas/") + (shared ? "Href" : name) + "'}";
    return links.wrapped ? "{allOf: [" + reference + "]}" : reference;
  };
  const std::string written = "{type: object, properties: {self: " + link("HrefA") + ", next: " + link("HrefB") + "}}";
  const std::string holder = links.holder;
  const std::string request = holder == "request" ? written : "{type: object}";
  const std::string response = holder == "request"    ? "{type: object}"
                               : holder == "response" ? written
                                                      : "{$ref: '#/components/schemas/Links'}";
  std::string text = std::string("openapi: ") + links.version + "\n" +
                     "info: {title: Links, version: 1.0.0}\n"
                     "paths:\n"
                     "  /links:\n"
                     "    post:\n"
                     "      requestBody: {content: {application/json: {schema: " + request + "}}}\n" +
                     "      responses:\n"
                     "        '200': {description: ok, content: {application/json: {schema: " + response + "}}}\n" +
                     "components:\n"
                     "  schemas:\n";
  if (holder == "component") text += "    Links: " + written + "\n";
  if (shared) {
    text += "    Href: {type: object, properties: {href: {type: string, maxLength: 10}, title: {type: string}}}\n";
  } else {
    for (const char* name : {"HrefA", "HrefB"}) {
      text += std::string("    ") + name + ": {type: object, properties: {href: {type: string}}}\n";
    }
  }
  return text;
}

// A change that several paths of references reach is listed once in each operation and
// component that holds it, in every format, also where NEW splits the one schema that OLD's
// paths share into one schema for each: its changes are placed at the old schema's lines.
// Every report gives the verdict the entries carry.
TEST(DetailedEntries, AChangeReachedThroughSchemasSplitInTwoIsListedOncePerOperation) {
  const std::vector<std::string> formats{"stylish", "unix", "visualstudio", "json", "markdown", "html"};
  for (const char* version : {"3.0.3", "3.1.0"}) {
    for (const char* holder : {"request", "response", "component"}) {
      for (const bool wrapped : {false, true}) {
        for (const bool splitting : {true, false}) {
          const Links links{version, holder, wrapped};
          SCOPED_TRACE(std::string(version) + ", links in the " + holder + (wrapped ? ", allOf" : ", $ref") +
                       (splitting ? ", split in NEW" : ", joined in NEW"));
          const std::string source = linksDocument(links, splitting);
          const std::string destination = linksDocument(links, !splitting);
          ChangeSeverity verdict = ChangeSeverity::None;
          const nlohmann::json listed = entries(source, destination, &verdict);
          std::set<std::string> distinct;
          ChangeSeverity highest = ChangeSeverity::None;
          for (const auto& entry : listed) {
            EXPECT_TRUE(distinct.insert(entry.dump()).second) << entry.dump();
            for (const auto severity :
                 {ChangeSeverity::NonFunctional, ChangeSeverity::NonBreaking, ChangeSeverity::Breaking}) {
              if (entry["severity"] == severityToString(severity)) highest = std::max(highest, severity);
            }
          }
          EXPECT_EQ(verdict, highest);
          std::multiset<std::string> expected{"POST /links"};
          if (std::string(holder) == "component") expected.insert("components schemas Links");
          // The json entries are counted by reading them; the other formats print the words.
          std::vector<std::pair<std::string, std::string>> printed;
          for (const std::string& format : formats) {
            if (format != "json") printed.emplace_back(format, diff(source, destination, format).text);
          }
          const std::string kind = splitting ? "removed" : "added";
          for (const std::string& change : {"property_" + kind + " maxLength", "key_" + kind + " properties title"}) {
            std::multiset<std::string> groups;
            for (const auto& entry : listed) {
              if (words(entry) == change) groups.insert(entry.value("operation", ""));
            }
            EXPECT_EQ(groups, expected) << change;
            for (const auto& [format, text] : printed) {
              std::size_t lines = 0;
              for (std::size_t at = text.find(change); at != std::string::npos; at = text.find(change, at + 1)) ++lines;
              EXPECT_EQ(lines, expected.size()) << format << "\n" << text;
            }
          }
          for (const char* report : {"status", "changelog", "detailed"}) {
            for (const std::string& format : formats) {
              EXPECT_EQ(diff(source, destination, format, report).verdict, verdict) << report << " " << format;
            }
          }
        }
      }
    }
  }
}

// One operation that reads a component in a header parameter and in its response: a value
// of the component's enum dropped or added.
std::string headerAndResponseDocument(const char* version, const char* values) {
  return std::string("openapi: ") + version + "\n" +
         "info: {title: Pets, version: 1.0.0}\n"
         "paths:\n"
         "  /pets:\n"
         "    get:\n"
         "      parameters:\n"
         "        - {name: X-Kind, in: header, schema: {$ref: '#/components/schemas/Kind'}}\n"
         "      responses:\n"
         "        '200':\n"
         "          description: ok\n"
         "          content: {application/json: {schema: {$ref: '#/components/schemas/Kind'}}}\n"
         "components:\n"
         "  schemas:\n"
         "    Kind: {type: string, enum: " + values + "}\n";
}

// The component's change is judged once for the request and once for the response, with
// different weights: each entry says its side, in every format, so that no two entries of
// the report are alike. The component's own entry is judged for neither.
TEST(DetailedEntries, AChangeReadInTheRequestAndTheResponseIsAnEntryForEachSide) {
  struct Format {
    std::string name;
    // The text of the request's entry and of the response's, in that format.
    std::string request;
    std::string response;
  };
  for (const char* version : {"3.0.3", "3.1.0"}) {
    for (const bool dropped : {true, false}) {
      SCOPED_TRACE(std::string(version) + (dropped ? ", value dropped" : ", value added"));
      const std::string longer = headerAndResponseDocument(version, "[cat, dog, bird]");
      const std::string shorter = headerAndResponseDocument(version, "[cat, dog]");
      const std::string source = dropped ? longer : shorter;
      const std::string destination = dropped ? shorter : longer;
      // A request accepts less (breaking) where a response sends less (not breaking), and
      // the other way round.
      const std::string narrowed = dropped ? "breaking" : "non-breaking";
      const std::string widened = dropped ? "non-breaking" : "breaking";
      const std::string change = dropped ? "element_removed enum 2" : "element_added enum 2";
      std::map<std::string, std::string> sides;
      std::set<std::string> distinct;
      for (const auto& entry : entries(source, destination)) {
        EXPECT_TRUE(distinct.insert(entry.dump()).second) << entry.dump();
        if (words(entry) == change) sides[entry.value("operation", "") + " " + entry["side"].get<std::string>()] =
            entry["severity"];
      }
      EXPECT_EQ(sides, (std::map<std::string, std::string>{{"GET /pets request", narrowed},
                                                           {"GET /pets response", widened},
                                                           {"components schemas Kind neither", "non-breaking"}}));
      const Format formats[] = {
          {"stylish", narrowed + "   request  " + change + " in GET /pets\n",
           widened + "  response  " + change + " in GET /pets\n"},
          {"unix", change + " in GET /pets (side: request). [" + narrowed + "]\n",
           change + " in GET /pets (side: response). [" + widened + "]\n"},
          {"visualstudio", narrowed + ": " + change + " in GET /pets (side: request).\n",
           widened + ": " + change + " in GET /pets (side: response).\n"},
          {"markdown", "| " + narrowed + " | request | " + change + " | GET /pets |\n",
           "| " + widened + " | response | " + change + " | GET /pets |\n"},
          {"html", "  " + narrowed + "  request  " + change + "\n", "  " + widened + "  response  " + change + "\n"},
      };
      for (const auto& [format, request, response] : formats) {
        const std::string text = diff(source, destination, format).text;
        EXPECT_NE(text.find(request), std::string::npos) << format << "\n" << text;
        EXPECT_NE(text.find(response), std::string::npos) << format << "\n" << text;
      }
    }
  }
}

// The side an entry gives is the part of the exchange whose rules judged it: a callback's or
// webhook's request is read by the client, as a response is, and the answer sent back to it
// by the API; under a "not" the other side's rules judge; an operation, the document's own
// members and a component on its own belong to neither.
TEST(DetailedEntries, TheSideIsThePartOfTheExchangeWhoseRulesJudged) {
  const auto operation = [](const std::string& request, const std::string& response, const std::string& more = "") {
    return "{requestBody: {content: {application/json: {schema: " + request + "}}}, responses: {'200': "
           "{description: ok, content: {application/json: {schema: " + response + "}}}}" + more + "}";
  };
  const std::string plain = "{type: string}";
  const std::string bounded = "{type: string, maxLength: LIMIT}";
  const std::string negated = "{not: {type: string, maxLength: LIMIT}}";
  struct Case {
    const char* name;
    std::string document;
    std::string side;
    std::string group;
  };
  for (const auto& [name, document, side, group] : std::initializer_list<Case>{
           {"request body", "paths: {/pets: {post: " + operation(bounded, plain) + "}}\n", "request", "POST /pets"},
           {"response", "paths: {/pets: {post: " + operation(plain, bounded) + "}}\n", "response", "POST /pets"},
           {"not in a request body", "paths: {/pets: {post: " + operation(negated, plain) + "}}\n", "response",
            "POST /pets"},
           {"not in a response", "paths: {/pets: {post: " + operation(plain, negated) + "}}\n", "request",
            "POST /pets"},
           {"webhook's request", "paths: {}\nwebhooks: {push: {post: " + operation(bounded, plain) + "}}\n", "response",
            "POST webhooks push"},
           {"answer to a webhook", "paths: {}\nwebhooks: {push: {post: " + operation(plain, bounded) + "}}\n",
            "request", "POST webhooks push"},
           {"callback's request",
            "paths: {/pets: {post: " +
                operation(plain, plain, ", callbacks: {done: {'{$request.body#/url}': {post: " +
                                            operation(bounded, plain) + "}}}") + "}}\n",
            "response", "POST /pets"},
           {"component on its own", "paths: {}\ncomponents: {schemas: {Name: " + bounded + "}}\n", "neither",
            "components schemas Name"},
       }) {
    SCOPED_TRACE(name);
    const auto version = [&](const char* limit) {
      std::string text = "openapi: 3.1.0\ninfo: {title: Sides, version: 1.0.0}\n" + document;
      for (std::size_t at; (at = text.find("LIMIT")) != std::string::npos;) text.replace(at, 5, limit);
      return text;
    };
    std::vector<std::pair<std::string, std::string>> judged;
    for (const auto& entry : entries(version("10"), version("20"))) {
      if (entry["config_key"] == "maxLength") judged.emplace_back(entry.value("operation", ""), entry["side"]);
      // The operation and the path as a whole are on neither side.
      if (entry["config_key"] == "paths" || entry["config_key"] == "operations") {
        EXPECT_EQ(entry["side"], "neither");
      }
    }
    EXPECT_EQ(judged, (std::vector<std::pair<std::string, std::string>>{{group, side}}));
  }
}

// A change in a callback names the operation holding the callback and the callbacks it is in,
// outermost first, however the callback is reached: nested in another callback's operation,
// through a reference to a callback component, or held by an operation of a path item
// component that a path refers to. A later change of the holding operation is in no callback.
// The changelog lists the outermost callback as changed under its operation.
TEST(DetailedEntries, AChangeInACallbackNamesTheOperationAndCallbacksHoldingIt) {
  const std::string bounded = "{'200': {description: ok, content: {application/json: {schema: "
                              "{type: string, maxLength: LIMIT}}}}}";
  struct Case {
    const char* name;
    std::string document;
    std::vector<std::string> entries;
    std::string changelog;
  };
  for (const auto& [name, document, expected, changelog] : std::initializer_list<Case>{
           {"nested",
            "paths:\n"
            "  /nested:\n"
            "    post:\n"
            "      responses: {'200': {description: ok}}\n"
            "      callbacks:\n"
            "        outer:\n"
            "          '{$url}':\n"
            "            post:\n"
            "              responses: {'200': {description: ok}}\n"
            "              callbacks: {inner: {'{$inner}': {get: {responses: " + bounded + "}}}}\n"
            "              x-note: NOTE\n"
            "      x-note: NOTE\n",
            {R"(maxLength in POST /nested [{"expression":"{$url}","method":"post","name":"outer"},)"
             R"({"expression":"{$inner}","method":"get","name":"inner"}])",
             R"(extensions in POST /nested [{"expression":"{$url}","method":"post","name":"outer"}])",
             "extensions in POST /nested []"},
            "Modified callback outer"},
           {"callback component",
            "paths:\n"
            "  /shared:\n"
            "    put:\n"
            "      responses: {'200': {description: ok}}\n"
            "      callbacks: {viaRef: {$ref: '#/components/callbacks/Hook'}}\n"
            "      x-note: NOTE\n"
            "components:\n"
            "  callbacks:\n"
            "    Hook: {'{$url}': {delete: {responses: " + bounded + ", x-note: NOTE}}}\n",
            {R"(maxLength in PUT /shared [{"expression":"{$url}","method":"delete","name":"viaRef"}])",
             R"(extensions in PUT /shared [{"expression":"{$url}","method":"delete","name":"viaRef"}])",
             "extensions in PUT /shared []",
             R"(maxLength in components callbacks Hook [{"expression":"{$url}","method":"delete","name":"Hook"}])",
             R"(extensions in components callbacks Hook [{"expression":"{$url}","method":"delete","name":"Hook"}])"},
            "Modified callback viaRef"},
           {"path item component",
            "paths:\n"
            "  /held: {$ref: '#/components/pathItems/Holder'}\n"
            "components:\n"
            "  pathItems:\n"
            "    Holder:\n"
            "      patch:\n"
            "        responses: {'200': {description: ok}}\n"
            "        callbacks: {local: {'{$url}': {head: {responses: " + bounded + "}}}}\n"
            "        x-note: NOTE\n",
            {R"(maxLength in PATCH /held [{"expression":"{$url}","method":"head","name":"local"}])",
             "extensions in PATCH /held []",
             R"(maxLength in PATCH components pathItems Holder [{"expression":"{$url}","method":"head","name":"local"}])",
             "extensions in PATCH components pathItems Holder []"},
            "Modified callback local"},
       }) {
    SCOPED_TRACE(name);
    const auto version = [&](const char* limit, const char* note) {
      std::string text = "openapi: 3.1.0\ninfo: {title: Hooks, version: 1.0.0}\n" + document;
      for (std::size_t at; (at = text.find("LIMIT")) != std::string::npos;) text.replace(at, 5, limit);
      for (std::size_t at; (at = text.find("NOTE")) != std::string::npos;) text.replace(at, 4, note);
      return text;
    };
    const std::string source = version("10", "a");
    const std::string destination = version("5", "b");
    std::vector<std::string> placed;
    for (const auto& entry : entries(source, destination)) {
      if (entry["config_key"] != "maxLength" && entry["config_key"] != "extensions") continue;
      placed.push_back(entry["config_key"].get<std::string>() + " in " + entry.value("operation", "") + " " +
                       entry.value("callbacks", nlohmann::json::array()).dump());
    }
    EXPECT_EQ(placed, expected);
    const std::string lines = diff(source, destination, "stylish", "changelog").text;
    EXPECT_NE(lines.find(changelog + "\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("response code"), std::string::npos) << lines;
  }
}

// An x- member comes after everything else its holder changed, and is named by that holder,
// not by the operation, component or callback the walk went through last: the members of
// the paths object, of the components object (after a component callback) and of a tag
// are the document's own; a schema's stays in its operation, a callback's path item's in
// the callback.
TEST(DetailedEntries, AnExtensionIsNamedByTheNodeHoldingItWhateverTheWalkMetBefore) {
  const auto version = [](const std::string& note) {
    return "openapi: 3.1.0\n"
           "info: {title: Pets, version: 1.0.0, x-i: " + note + "}\n"
           "tags: [{name: pets, x-t: " + note + "}]\n"
           "paths:\n"
           "  x-p: " + note + "\n"
           "  /pets:\n"
           "    post:\n"
           "      summary: " + note + "\n"
           "      requestBody: {content: {application/json: {schema: {allOf: [{type: object}], x-s: " + note + "}}}}\n"
           "      responses: {'200': {description: ok}}\n"
           "components:\n"
           "  x-c: " + note + "\n"
           "  callbacks:\n"
           "    Done:\n"
           "      '{$url}':\n"
           "        post: {summary: " + note + ", responses: {'200': {description: ok}}}\n"
           "        x-cp: " + note + "\n";
  };
  std::vector<std::string> placed;
  for (const auto& entry : entries(version("a"), version("b"))) {
    if (entry["config_key"] != "extensions") continue;
    placed.push_back(entry["key"].get<std::string>() + " in " + entry.value("operation", "the document") + " " +
                     entry.value("callbacks", nlohmann::json::array()).dump());
  }
  EXPECT_EQ(placed, (std::vector<std::string>{
                        "x-i in the document []",
                        "x-s in POST /pets []",
                        "x-p in the document []",
                        R"(x-cp in components callbacks Done [{"expression":"{$url}","name":"Done"}])",
                        "x-c in the document []",
                        "x-t in the document []",
                    }));
}

// Markdown and html say in which document a position is: a removal's in the old, anything
// else in the new.
TEST(DetailedEntries, MarkdownAndHtmlPositionsSayOldOrNew) {
  Parts before;
  Parts after;
  before.otherResponses = "        '404': {description: none}\n";
  after.otherResponses = "        '409': {description: conflict}\n";
  const std::string source = document(before);
  const std::string destination = document(after);
  // At the value of the response's code.
  const auto [oldLine, oldColumn] = placeOf(source, "'404'", "{");
  const auto [newLine, newColumn] = placeOf(destination, "'409'", "{");
  const std::string addedAt = std::to_string(newLine) + " | " + std::to_string(newColumn);
  const std::string removedAt = std::to_string(oldLine) + " | " + std::to_string(oldColumn);
  const std::pair<const char*, std::vector<std::string>> expected[] = {
      {"markdown",
       {"| Document | Line | Column | Severity | Side | Change | Operation |\n",
        "| NEW | " + addedAt + " | breaking | response | key_added responses 409 | POST /pets |\n",
        "| OLD | " + removedAt + " | breaking | response | key_removed responses 404 | POST /pets |\n"}},
      {"html",
       {"\nNEW " + std::to_string(newLine) + ":" + std::to_string(newColumn) +
            "  breaking  response  key_added responses 409\n",
        "\nOLD " + std::to_string(oldLine) + ":" + std::to_string(oldColumn) +
            "  breaking  response  key_removed responses 404\n"}},
  };
  for (const auto& [format, lines] : expected) {
    const std::string printed = diff(source, destination, format).text;
    for (const std::string& line : lines) EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
