#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

using Location = std::pair<int, int>;
inline constexpr Location kNoLocation{-1, -1};

// One finding about a pattern: a warning or a violation, with up to two highlighted spans.
struct Alert {
  Alert(std::string kind, std::string message, Location loc1, Location loc2 = kNoLocation);
  Alert(std::string kind, std::string message, std::string fix, Location loc1 = kNoLocation,
        Location loc2 = kNoLocation);

  bool is_warning = false;
  std::string kind;
  std::string message;
  bool has_fix = false;
  std::string fix;
  bool has_example = false;
  std::string example;
  Location loc1 = kNoLocation;
  Location loc2 = kNoLocation;
};

// The state of one engine run, shared by all stages; every run re-initialises it.
class Util {
 public:
  static Util& get();

  void init(std::string regex, bool check_mode, bool web_mode, std::string base_substring);
  // Formats and records the alert unless one of the same kind at the same index came first.
  void add_alert(Alert alert);
  // Whether an alert with this key was taken: a check skips building what would be dropped.
  bool has_alert(const std::string& kind, Location loc1) const { return alert_keys.count({kind, loc1.first}) > 0; }

  bool check_mode = false;
  bool web_mode = false;
  std::string base_substring;
  std::string regex;
  std::vector<std::string> alerts;
  std::set<std::pair<std::string, int>> alert_keys;

 private:
  Util() = default;
};
