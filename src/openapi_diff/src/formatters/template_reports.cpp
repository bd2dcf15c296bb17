/*
 * Holds what the template-based formatters share: escaping for Markdown, parsing and rendering of
 * embedded templates, and the JSON that the templates read. Changelog data comes from small
 * builders that return whole objects or arrays, whereas the rows of a detailed report are built
 * and rendered batch by batch. The builders are given the escape to use, so the same data can
 * serve different output formats. They apply it to texts from the documents, not to numbers and
 * fixed words.
 */
#include "openapi_diff/src/formatters/template_reports.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <random>

#include "foundation/src/assertions.h"
#include "foundation/src/literals.h"
#include "foundation/src/utf8.h"
#include "openapi_diff_resources.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/formatters/change_words.h"
#include "openapi_diff/src/formatters/changelog_lines.h"
#include "openapi_diff/src/reports/report.h"
#include "template/src/environment.h"

namespace zarvane::openapi_diff {

std::string escapeMarkdown(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // A line break would end a table row; the other control characters would reach the
    // terminal the report is shown in. A bidirectional control is kept for the page, as a
    // reference that does not reorder the text in a terminal.
    const std::optional<DecodedCodePoint> control = multiByteControlAt(text, at);
    // The reference goes straight into the result, so its ampersand gets no backslash, as one from
    // the text would. For the three bytes of U+202E, at moves on by two here and by one in the
    // loop.
    if (control && control->value >= 0x100) {
      appendCharacterReference(escaped, control->value);
      at += control->length - 1;
      continue;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative, and every
    // multi-byte character would turn into spaces. A control that reaches this line with a decoded
    // value is below 0x100 and takes two bytes, so the second is skipped and the pair gives one
    // space.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f' || control) {
      escaped += ' ';
      if (control) ++at;
      continue;
    }
    // The backslash is in the set too, so that one in the text cannot undo the escape that follows
    // it. For example, a|b becomes a\|b.
    if (std::string_view("\\`*_[]<>|&~").find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

EmbeddedTemplate::EmbeddedTemplate(std::string_view name, std::initializer_list<std::string_view> named,
                                   bool html) {
  environment_.setHtmlEscape(html);
  // Each template is registered under its resource name, which is the name the page has to use for
  // it.
  for (std::string_view included : named) {
    environment_.addTemplate(std::string(included), resources::openapi_diff(included));
  }
  parsed_ = environment_.parse(resources::openapi_diff(name));
}

void EmbeddedTemplate::render(std::ostream& out, const nlohmann::json& data) const {
  out << environment_.render(parsed_, data);
}

void EmbeddedTemplate::renderAround(std::ostream& out, nlohmann::json data, std::string_view slotKey,
                                    const std::function<void()>& writeSlot) const {
  // A word drawn for this page marks the slot's place: the fixed texts around it never hold
  // it, the escaping leaves it as it is, and no document can know it in advance.
  std::random_device random;
  const std::string mark = fmt::format("slot-{:08x}{:08x}", random(), random());
  // data is a copy, so the mark does not show up in the caller's object.
  data[std::string(slotKey)] = mark;
  const std::string text = environment_.render(parsed_, data);
  // Only the first mark is replaced, so the template must insert the slot once; a second mark
  // would be printed as it is. The whole page is rendered before anything is written, so a missing
  // mark fails with the stream untouched.
  const std::size_t at = text.find(mark);
  ZARVANE_PRECONDITION(at != std::string::npos);
  out.write(text.data(), static_cast<std::streamsize>(at));
  writeSlot();
  // With a text of 100 characters and the 21-character mark at 40, characters 0 to 39 go out
  // first, then the slot, then the 39 characters from 61 on.
  out.write(text.data() + at + mark.size(), static_cast<std::streamsize>(text.size() - at - mark.size()));
}

void renderTemplate(std::ostream& out, std::string_view page, const nlohmann::json& data,
                    std::initializer_list<std::string_view> named, bool html) {
  EmbeddedTemplate(page, named, html).render(out, data);
}

nlohmann::json setFlagWords(std::initializer_list<std::pair<bool, std::string_view>> flags) {
  nlohmann::json words = nlohmann::json::array();
  for (auto [set, word] : flags) {
    if (set) words.push_back(word);
  }
  return words;
}

nlohmann::json metadataData(const ChangelogReport::Metadata& metadata) {
  return {{"fields", setFlagWords({{metadata.title, "title"},
                                   {metadata.summary, "summary"},
                                   {metadata.description, "description"},
                                   {metadata.termsOfService, "terms of service"},
                                   {metadata.contact, "contact"},
                                   {metadata.license, "license"}})},
          {"severity", severityToString(metadata.severity)}};
}

// nlohmann::json makes an object of a braced list whose elements are all pairs starting with a
// string; one element of another shape would turn the result into an array.
nlohmann::json operationData(const ChangelogReport::Operation& operation, TextEscape escape) {
  return {{"method", escape(operation.method)},
          {"url", escape(operation.url)},
          {"severity", severityToString(operation.severity)},
          {"line", operation.position.line},
          {"column", operation.position.column},
          {"document", versionName(operation.inSource)}};
}

nlohmann::json operationSections(const ChangelogReport& report, TextEscape escape) {
  nlohmann::json sections = nlohmann::json::array();
  const auto section = [&](std::string_view id, std::string_view title,
                           const std::vector<ChangelogReport::Operation>& operations) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& operation : operations) list.push_back(operationData(operation, escape));
    sections.push_back({{"id", id}, {"title", title}, {"operations", std::move(list)}});
  };
  // All three sections are present even when their lists are empty, and this order is the order in
  // the array.
  section("added", "Added", report.addedOperations);
  section("removed", "Removed", report.removedOperations);
  section("deprecated", "Deprecated", report.deprecatedOperations);
  return sections;
}

nlohmann::json otherChangeSections(const ChangelogReport& report, TextEscape escape) {
  nlohmann::json sections = nlohmann::json::array();
  // One pass for each value of component puts the components first, however the two are mixed in
  // the report. Within a section the report's order is kept, and a section without changes has an
  // empty list.
  for (const bool components : {true, false}) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& change : report.otherChanges) {
      if (change.component != components) continue;
      list.push_back({{"action", changeActionWord(change.type)},
                      {"what", escape(change.what)},
                      {"severity", severityToString(change.severity)},
                      {"line", change.position.line},
                      {"column", change.position.column},
                      {"document", versionName(change.inSource)}});
    }
    sections.push_back({{"id", components ? "components" : "document"},
                        {"title", components ? "Components" : "Document"},
                        {"changes", std::move(list)}});
  }
  return sections;
}

void renderChangeRows(std::ostream& out, const EmbeddedTemplate& rowsTemplate, const DetailedReport& report,
                      TextEscape escape) {
  // Large enough that a rendering's set-up is spread over many rows.
  constexpr std::size_t batchSize = 1024;
  nlohmann::json data{{"first", true}, {"changes", nlohmann::json::array()}};
  // The reference stays valid across renderings: "first" is overwritten in place, and clear()
  // empties the array without changing its type.
  nlohmann::json& batch = data["changes"];
  const std::vector<Change>& changes = report.changes;
  OperationTracker tracker;
  std::size_t groupEnd = 0;
  for (std::size_t index = 0; index < changes.size(); ++index) {
    const Change& change = changes[index];
    // The tracker must see the change before its group is asked for, or the row would get the
    // previous change's group.
    tracker.see(change);
    // A change outside the operations is named by its component or webhook, as they are.
    const std::string group = tracker.group();
    nlohmann::json row{{"document", versionName(change.inSource)},
                       {"line", change.position.line},
                       {"column", change.position.column},
                       {"severity", severityToString(change.severity)},
                       {"side", sideToString(change.side)},
                       {"change", changeText(change, escape) + tracker.callbackWords(escape)},
                       {"operation", escape(group)}};
    // True at index 0 and again wherever the last group ended. For groups A, A, B, index 0 sets
    // groupEnd to 2 with a count of 2, index 1 closes A, and index 2 both opens and closes B. The
    // look-ahead works on a copy, so the main tracker stays at the current row.
    if (index == groupEnd) {
      // The group runs on while the walk stays in the same operation or component.
      OperationTracker ahead = tracker;
      ChangeSeverity highest = change.severity;
      for (groupEnd = index + 1; groupEnd < changes.size(); ++groupEnd) {
        ahead.see(changes[groupEnd]);
        if (ahead.group() != group) break;
        // Works only while ChangeSeverity's values rise with the severity.
        highest = std::max(highest, changes[groupEnd].severity);
      }
      row["group"] = {{"title", escape(group)},
                      {"severity", severityToString(highest)},
                      {"count", groupEnd - index}};
    }
    if (index + 1 == groupEnd) row["closes"] = true;
    batch.push_back(std::move(row));
    // The second condition sends out the last, partly filled batch: 2500 changes give batches of
    // 1024, 1024 and 452. A group may run across two batches, with "group" in one rendering and
    // "closes" in a later one.
    if (batch.size() == batchSize || index + 1 == changes.size()) {
      rowsTemplate.render(out, data);
      data["first"] = false;
      batch.clear();
    }
  }
}

}  // namespace zarvane::openapi_diff
