/*
 * Compares the parameters that two versions of an operation see. The list diff gathers both sides'
 * effective parameters, gives each one an identity text, pairs the two lists by that text and
 * opens a scope for each pair. The location then selects the kind diff, which records the pair's
 * own change, stops if the pair is already settled, compares what its kind adds and ends in the
 * comparison shared by the kinds. A null source stands for an added parameter and a null
 * destination for a removed one.
 */
#include "openapi_diff/src/diffs/parameter_diff.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/assertions.h"
#include "foundation/src/strings.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_template.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/examples_diff.h"
#include "openapi_diff/src/diffs/node_steps.h"
#include "openapi_diff/src/diffs/pairing.h"
#include "openapi_diff/src/diffs/schema_or_media_type_diff.h"

namespace zarvane::openapi_diff {

namespace {

using openapi::Parameter;

// A parameter an operation sees, where it is held, and the identity it is paired under.
struct SeenParameter {
  // Must not be null: the identity and the required flag are read through it unchecked.
  const Parameter* parameter;
  // Its node type later tells whether the path item's list or the operation's is meant.
  const openapi::Node* holder;
  // Counts within the holder's own list, since it becomes the entry's index in a scope opened on
  // that holder.
  std::size_t index;
  // Stored rather than built when asked for, because the pairing reads it by reference.
  std::string identity;
};

// Location and name, one text. A path parameter written in the path template goes by its
// place there instead: a client fills the template by place and never sends the name.
std::string identityOf(const Parameter& parameter, const std::vector<std::string_view>& templateNames) {
  // The leading character keeps locations apart, so a query "id" and a header "id" never pair.
  std::string identity(1, static_cast<char>('0' + static_cast<int>(parameter.location())));
  // Other locations skip the search and go by name, as does a path parameter that the template
  // does not mention.
  const auto written = parameter.location() == Parameter::Location::Path
                           ? std::find(templateNames.begin(), templateNames.end(), parameter.name())
                           : templateNames.end();
  // In "/users/{id}/posts/{post}", "post" has place 1, so its identity ends in "{1". Written as
  // "{postId}" in the other version it still ends in "{1", and the two pair.
  if (written != templateNames.end()) return identity + '{' + std::to_string(written - templateNames.begin());
  // Stands where a placed parameter has its brace. Without it, a path parameter named "{0" that is
  // not in the template would read as the one in first place.
  identity += '\0';
  // HTTP header names are the same in any letter case.
  identity += parameter.location() == Parameter::Location::Header ? asciiToLower(parameter.name()) : parameter.name();
  return identity;
}

// The entries own their identity text but only point at the parameters and holders, so the
// operation must outlive them.
std::vector<SeenParameter> parametersSeenBy(const openapi::Operation* operation, std::string_view pathTemplate) {
  std::vector<SeenParameter> seen;
  // An absent operation sees nothing, which leaves the other side's parameters all without a
  // partner.
  if (operation == nullptr) return seen;
  const std::vector<std::string_view> templateNames = openapi::pathTemplateParameterNames(pathTemplate);
  for (const openapi::Operation::HeldParameter& held : operation->heldEffectiveParameters()) {
    seen.push_back({held.parameter, held.holder, held.index, identityOf(*held.parameter, templateNames)});
  }
  return seen;
}

// A kind diff on a pair of parameters known to be of its kind.
template <typename KindDiff, typename Kind>
void runKindDiff(NodeDiff* parent, const Parameter* source, const Parameter* destination, Context& context) {
  // The casts are unchecked. They hold because the caller chose the kind by location, and a pair
  // shares its location through the first character of the identity. A null side stays null.
  KindDiff(parent).process(static_cast<const Kind*>(source), static_cast<const Kind*>(destination), context);
}

// The own change of a parameter of any kind, an added required one weighing as a new
// demand; settled when the pair was compared before (a shared parameter reached through
// many references).
PairMemoGuard emitParameterSelf(const Parameter* source, const Parameter* destination, Context& context) {
  // Comes before the memo is asked, so it runs each time the pair is reached, even where the rest
  // is already settled.
  context.emitSelf(source, destination);
  // Only an addition gets here with a null source. Path parameters are left out, since OpenAPI
  // requires every one of them and the flag tells nothing new.
  if (source == nullptr && destination != nullptr && destination->location() != Parameter::Location::Path) {
    context.raiseAddedSelf(ConfigKey::ParameterRequired, destination->required());
  }
  // The caller keeps this guard in a local until its own comparison ends, and asks it whether to
  // go on.
  return context.comparePairOnce(source, destination);
}

// Serves query, header and cookie parameters; the path kind does not call it.
void compareRequired(const Parameter* source, const Parameter* destination, Context& context) {
  compareProperty(context, ConfigKey::ParameterRequired, source, destination,
                  [](const Parameter& parameter) { return parameter.required(); });
}

}  // namespace

void ParameterListDiff::process(const openapi::Operation* source, const openapi::Operation* destination,
                                Context& context) {
  // Each side is read against its own template, so a parameter renamed together with its path
  // still finds the same place.
  const std::vector<SeenParameter> before = parametersSeenBy(source, templates_.source);
  const std::vector<SeenParameter> after = parametersSeenBy(destination, templates_.destination);
  pairMatchedLists<SeenParameter>(
      &before, &after, [](const SeenParameter& seen) -> const std::string& { return seen.identity; },
      [](const SeenParameter& seen) { return seen.parameter->required(); },
      [&](const SeenParameter* first, const SeenParameter* second, std::size_t) {
        // One of the two is present for any entry. The destination's place wins, and the source's
        // serves only for a removed parameter.
        const SeenParameter& placed = second ? *second : *first;
        const bool ofPathItem = placed.holder->nodeType() == openapi::NodeType::PathItem;
        // A parameter at index 2 of the source operation and index 0 of the destination's path
        // item is entered under the path item's key at 0, with each side's own holder. Where a
        // side has no such parameter, its operation stands in as the holder.
        return context.enterScope(first ? first->holder : source, second ? second->holder : destination,
                                  ofPathItem ? ConfigKey::PathItemParameters : ConfigKey::OperationParameters,
                                  placed.index);
      },
      [&](const SeenParameter* first, const SeenParameter* second) {
        compareParameterKinds(this, first ? first->parameter : nullptr, second ? second->parameter : nullptr,
                              context);
      });
}

void compareParameterKinds(NodeDiff* parent, const Parameter* source, const Parameter* destination,
                           Context& context) {
  // Either side would do for a pair; this only finds one that is not null.
  const Parameter* present = destination != nullptr ? destination : source;
  if (present == nullptr) return;
  // Without a default case, a compiler that checks enum switches can point out a location added
  // later.
  switch (present->location()) {
    case Parameter::Location::Path:
      return runKindDiff<PathParameterDiff, openapi::PathParameter>(parent, source, destination, context);
    case Parameter::Location::Query:
      return runKindDiff<QueryParameterDiff, openapi::QueryParameter>(parent, source, destination, context);
    case Parameter::Location::Header:
      return runKindDiff<HeaderParameterDiff, openapi::HeaderParameter>(parent, source, destination, context);
    case Parameter::Location::Cookie:
      return runKindDiff<CookieParameterDiff, openapi::CookieParameter>(parent, source, destination, context);
  }
  // Each case returns, so only a value outside the four locations comes here.
  ZARVANE_UNREACHABLE();
}

void ParameterDiff::process(const Parameter* source, const Parameter* destination, Context& context) {
  // A header parameter paired with one spelled in other letter case has the same name in HTTP.
  const bool sameHeader = source != nullptr && destination != nullptr &&
                          source->location() == Parameter::Location::Header &&
                          asciiCompareNoCase(source->name(), destination->name()) == 0;
  // "X-Trace" against "x-trace" records no name change, while a header added or removed still goes
  // through the comparison.
  if (!sameHeader) {
    compareProperty(context, ConfigKey::ParameterName, source, destination,
                    [](const Parameter& parameter) -> const auto& { return parameter.name(); });
  }
  // Path parameters are paired by their place in the template, which a client fills without
  // ever sending the name: a new name breaks none.
  if (source != nullptr && destination != nullptr && source->location() == Parameter::Location::Path &&
      source->name() != destination->name()) {
    // Stands directly after the name comparison and before the next property, so that it concerns
    // the rename, such as "{id}" to "{userId}".
    context.weighAsHarmless();
  }
  // Paired parameters share their location, so this has something to tell only when one side is
  // absent.
  compareProperty(context, ConfigKey::ParameterLocation, source, destination,
                  [](const Parameter& parameter) { return openapi::parameterLocationToString(parameter.location()); });
  compareProperty(context, ConfigKey::ParameterDescription, source, destination,
                  [](const Parameter& parameter) -> const auto& { return parameter.description(); });
  compareProperty(context, ConfigKey::ParameterDeprecated, source, destination,
                  [](const Parameter& parameter) { return parameter.deprecated(); });
  compareProperty(context, ConfigKey::ParameterExplode, source, destination,
                  [](const Parameter& parameter) { return parameter.explode(); });
  // One diff takes both keys, the single example and the named examples, so the two forms are
  // handled together.
  ExamplesDiff(this, ConfigKey::ParameterExample, ConfigKey::ParameterExamples).process(source, destination, context);
  SchemaOrMediaTypeDiff(this, ConfigKey::ParameterSchema, ConfigKey::ParameterContent)
      .process(source, destination, context);
  // Comes last, after the properties; this step covers the extensions.
  NodeDiff::process(source, destination, context);
}

void PathParameterDiff::process(const openapi::PathParameter* source, const openapi::PathParameter* destination,
                                Context& context) {
  // Needs a name: an unnamed guard would be destroyed at the end of this statement, before the
  // comparison it stands for.
  const PairMemoGuard comparison = emitParameterSelf(source, destination, context);
  if (comparison.settled()) return;
  // Compared here and not in the shared part, because the path and query kinds each turn their
  // style into text with a function of their own. The required flag is not compared for this kind.
  compareProperty(context, ConfigKey::ParameterStyle, source, destination, [](const openapi::PathParameter& parameter) {
    return openapi::pathParameterStyleToString(parameter.style());
  });
  ParameterDiff::process(source, destination, context);
}

void QueryParameterDiff::process(const openapi::QueryParameter* source, const openapi::QueryParameter* destination,
                                 Context& context) {
  const PairMemoGuard comparison = emitParameterSelf(source, destination, context);
  // A shared parameter referenced by many operations gets past this point once per pair.
  if (comparison.settled()) return;
  compareRequired(source, destination, context);
  compareProperty(context, ConfigKey::ParameterAllowEmptyValue, source, destination,
                  [](const openapi::QueryParameter& parameter) { return parameter.allowEmptyValue(); });
  compareProperty(context, ConfigKey::ParameterStyle, source, destination, [](const openapi::QueryParameter& parameter) {
    return openapi::queryParameterStyleToString(parameter.style());
  });
  compareProperty(context, ConfigKey::ParameterAllowReserved, source, destination,
                  [](const openapi::QueryParameter& parameter) { return parameter.allowReserved(); });
  // Called with the class name to run the shared part; the types of the arguments alone would
  // select this method again.
  ParameterDiff::process(source, destination, context);
}

void HeaderParameterDiff::process(const openapi::HeaderParameter* source,
                                  const openapi::HeaderParameter* destination, Context& context) {
  const PairMemoGuard comparison = emitParameterSelf(source, destination, context);
  if (comparison.settled()) return;
  // The required flag is all that this kind compares beyond the shared part.
  compareRequired(source, destination, context);
  ParameterDiff::process(source, destination, context);
}

void CookieParameterDiff::process(const openapi::CookieParameter* source,
                                  const openapi::CookieParameter* destination, Context& context) {
  const PairMemoGuard comparison = emitParameterSelf(source, destination, context);
  if (comparison.settled()) return;
  // As for headers, only the required flag comes before the shared part.
  compareRequired(source, destination, context);
  ParameterDiff::process(source, destination, context);
}

}  // namespace zarvane::openapi_diff
