#include "jv_generator/src/format_parts.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "fake_data/src/fake_data.h"
#include "jv/src/jv.h"

namespace zarvane::jv_generator {

template <std::string (*makeText)(RNG&)>
void FormatPart<makeText>::generate(Context& context, jv::JV& value) {
  value.setString(makeText(context.random()));
}

std::string dateTimeText(RNG& random) {
  return random() % 2 == 1 ? fake_data::pastDateTime() : fake_data::futureDateTime();
}

std::string dateText(RNG& random) {
  std::string text = dateTimeText(random);
  return text.substr(0, text.find('T'));
}

std::string timeText(RNG& random) {
  std::string text = dateTimeText(random);
  const auto separator = text.find('T');
  return separator == std::string::npos ? text : text.substr(separator + 1);
}

// A positive span of days or of hours, both valid ISO 8601 durations.
std::string durationText(RNG& random) {
  const auto draw = random();
  return draw % 2 == 1 ? fmt::format("P{}D", draw % 30 + 1) : fmt::format("PT{}H", draw % 24 + 1);
}

std::string emailText(RNG&) { return fake_data::email(); }
std::string hostnameText(RNG&) { return fake_data::domainName(); }
std::string ipv4Text(RNG&) { return fake_data::ipv4(); }
std::string ipv6Text(RNG&) { return fake_data::ipv6(); }
std::string uriText(RNG&) { return fake_data::httpsUrl(); }

// A random (version 4) UUID from the engine, so that a seed repeats it.
std::string uuidText(RNG& random) {
  static constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string text;
  for (int digit = 0; digit < 32; ++digit) {
    if (digit == 8 || digit == 12 || digit == 16 || digit == 20) text.push_back('-');
    unsigned value = random() % 16;
    if (digit == 12) value = 4;
    if (digit == 16) value = 8 + value % 4;
    text.push_back(kHexDigits[value]);
  }
  return text;
}

template class FormatPart<&dateTimeText>;
template class FormatPart<&dateText>;
template class FormatPart<&timeText>;
template class FormatPart<&durationText>;
template class FormatPart<&emailText>;
template class FormatPart<&hostnameText>;
template class FormatPart<&ipv4Text>;
template class FormatPart<&ipv6Text>;
template class FormatPart<&uriText>;
template class FormatPart<&uuidText>;

namespace {

template <typename Part>
std::unique_ptr<GenBase> make() {
  return std::make_unique<Part>();
}

using MakePart = std::unique_ptr<GenBase> (*)();

MakePart formatMaker(std::string_view format) {
  static constexpr std::pair<std::string_view, MakePart> kFormats[] = {
      {"date", &make<DatePart>},   {"date-time", &make<DateTimePart>}, {"time", &make<TimePart>},
      {"duration", &make<DurationPart>}, {"email", &make<EmailPart>}, {"hostname", &make<HostnamePart>},
      {"ipv4", &make<IPv4Part>},   {"ipv6", &make<IPv6Part>},         {"uri", &make<URIPart>},
      {"uuid", &make<UUIDPart>},
  };
  for (const auto& [name, build] : kFormats) {
    if (name == format) return build;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<GenBase> formatPart(std::string_view format) {
  const MakePart build = formatMaker(format);
  return build ? build() : nullptr;
}

bool isBuiltFormat(std::string_view format) { return formatMaker(format) != nullptr; }

}  // namespace zarvane::jv_generator
