/*
 * Turns findings about a pattern into finished report text and keeps them in one shared object. A
 * run starts with init, which sets the pattern and output mode that add_alert reads; after that,
 * alerts are formatted as they arrive and stored as strings in that order.
 */
#include "regex_test_strings/src/alerts.h"

Alert::Alert(std::string kind, std::string message, Location loc1, Location loc2)
    : kind(std::move(kind)), message(std::move(message)), loc1(loc1), loc2(loc2) {}

// Passing a fix is what sets has_fix; warnings and examples are marked by the caller afterwards.
Alert::Alert(std::string kind, std::string message, std::string fix, Location loc1,
             Location loc2)
    : kind(std::move(kind)),
      message(std::move(message)),
      has_fix(true),
      fix(std::move(fix)),
      loc1(loc1),
      loc2(loc2) {}

Util& Util::get() {
  // Never destroyed: alerts may be raised while other statics are torn down.
  static Util* instance = new Util();
  return *instance;
}

void Util::init(std::string regex_text, bool check, bool web, std::string base) {
  regex = std::move(regex_text);
  check_mode = check;
  web_mode = web;
  base_substring = std::move(base);
  alerts.clear();
  // Keys left from an earlier run would suppress the same finding in the next one.
  alert_keys.clear();
}

void Util::add_alert(Alert alert) {
  // The key is taken before the check-mode filter, so has_alert is also true for a warning that is
  // then dropped. Alerts without a location share index -1, which leaves room for one per kind.
  if (!alert_keys.insert({alert.kind, alert.loc1.first}).second) return;
  if (alert.is_warning && check_mode) return;
  const std::string newline = web_mode ? "<br>" : "\n";
  const std::string highlight_start = web_mode ? "<mark>" : "\x1b[33;44;1m";
  const std::string highlight_end = web_mode ? "</mark>" : "\x1b[0m";

  std::string text = alert.is_warning ? "WARNING (" : "VIOLATION (";
  text += alert.kind + "): " + alert.message + newline;
  if (alert.loc1.first != -1) {
    text += "...Regex: ";
    for (int i = 0; i < static_cast<int>(regex.size()); ++i) {
      // Both ends of a span are inclusive. A missing second span is -1 and cannot equal i, which
      // starts at 0.
      if (i == alert.loc1.first || i == alert.loc2.first) text += highlight_start;
      text += regex[i];
      if (i == alert.loc1.second || i == alert.loc2.second) text += highlight_end;
    }
    text += newline;
  }
  if (alert.has_fix) text += "...Suggested fix: " + alert.fix + newline;
  if (alert.has_example) text += "...Example accepted string: " + alert.example + newline;
  alerts.push_back(std::move(text));
}
