#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "jv_generator/src/context.h"
#include "jv_generator/src/rng.h"

namespace zarvane::jv_generator {

// A string of one format, made by a function of the engine (the fake-data texts ignore it
// and draw from their own source).
template <std::string (*makeText)(RNG&)>
class FormatPart : public GenBase {
 public:
  void generate(Context& context, jv::JV& value) override;
};

std::string dateTimeText(RNG& random);
std::string dateText(RNG& random);
std::string timeText(RNG& random);
std::string durationText(RNG& random);
std::string emailText(RNG& random);
std::string hostnameText(RNG& random);
std::string ipv4Text(RNG& random);
std::string ipv6Text(RNG& random);
std::string uriText(RNG& random);
std::string uuidText(RNG& random);

using DateTimePart = FormatPart<&dateTimeText>;
using DatePart = FormatPart<&dateText>;
using TimePart = FormatPart<&timeText>;
using DurationPart = FormatPart<&durationText>;
using EmailPart = FormatPart<&emailText>;
using HostnamePart = FormatPart<&hostnameText>;
using IPv4Part = FormatPart<&ipv4Text>;
using IPv6Part = FormatPart<&ipv6Text>;
using URIPart = FormatPart<&uriText>;
using UUIDPart = FormatPart<&uuidText>;

// The part that builds texts of the format; null for a format it has none for.
std::unique_ptr<GenBase> formatPart(std::string_view format);
// Whether formatPart has a part for the format.
bool isBuiltFormat(std::string_view format);

}  // namespace zarvane::jv_generator
