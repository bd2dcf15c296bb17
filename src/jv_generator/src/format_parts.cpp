#include "jv_generator/src/format_parts.h"

#include <fmt/format.h>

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

template class FormatPart<&dateTimeText>;
template class FormatPart<&dateText>;
template class FormatPart<&timeText>;
template class FormatPart<&durationText>;
template class FormatPart<&emailText>;
template class FormatPart<&hostnameText>;
template class FormatPart<&ipv4Text>;
template class FormatPart<&ipv6Text>;
template class FormatPart<&uriText>;

}  // namespace zarvane::jv_generator
