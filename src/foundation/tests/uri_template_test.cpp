/*
 * Expands URI templates against a fixed set of variables, inspects the parsed expressions, and
 * checks that malformed templates are refused. A UriTemplate is parsed when it is constructed, so
 * bad text throws there; expand then works from the parsed expressions and a map of values. The
 * map holds three kinds of value, namely strings, lists and name-value pairs, and the expected
 * texts depend on both the kind and the operator.
 */
#include "foundation/src/uri_template.h"

#include <gtest/gtest.h>

namespace zarvane {
namespace {

using List = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The variables of the examples in RFC 6570, section 3.2.
const UriTemplateValues& rfcValues() {
  // The name "undef" is missing on purpose: the expansion table uses it as the undefined variable,
  // which differs from "empty", "empty_list" and "empty_keys".
  static const UriTemplateValues values{{"count", List{"one", "two", "three"}},
                                        {"dom", List{"example", "com"}},
                                        {"dub", std::string("me/too")},
                                        {"hello", std::string("Hello World!")},
                                        {"half", std::string("50%")},
                                        {"var", std::string("value")},
                                        {"who", std::string("fred")},
                                        {"base", std::string("http://example.com/home/")},
                                        {"path", std::string("/foo/bar")},
                                        {"list", List{"red", "green", "blue"}},
                                        {"keys", Pairs{{"semi", ";"}, {"dot", "."}, {"comma", ","}}},
                                        {"v", std::string("6")},
                                        {"x", std::string("1024")},
                                        {"y", std::string("768")},
                                        {"empty", std::string()},
                                        {"empty_keys", Pairs{}},
                                        {"empty_list", List{}}};
  return values;
}

TEST(UriTemplate, ExpandsEveryOperatorAsTheRfcShows) {
  struct Case { std::string_view text, expanded; };
  // An undefined variable takes its separator with it, while an empty string keeps it: {x,undef}
  // gives "1024" and {x,empty} gives "1024,". The same empty string is written "empty" after ";"
  // but "empty=" after "?". A prefix is cut before encoding, so {/list*,path:4} takes "/foo" and
  // writes "%2Ffoo". Without "*" a pair list is one flat comma list; with it each pair becomes
  // name=value.
  for (const auto& [text, expanded] : std::initializer_list<Case>{
           {"{var}", "value"},
           {"{hello}", "Hello%20World%21"},
           {"{half}", "50%25"},
           {"O{empty}X", "OX"},
           {"O{undef}X", "OX"},
           {"{x,y}", "1024,768"},
           {"{x,hello,y}", "1024,Hello%20World%21,768"},
           {"?{x,empty}", "?1024,"},
           {"?{x,undef}", "?1024"},
           {"{var:3}", "val"},
           {"{var:30}", "value"},
           {"{list}", "red,green,blue"},
           {"{list*}", "red,green,blue"},
           {"{keys}", "semi,%3B,dot,.,comma,%2C"},
           {"{keys*}", "semi=%3B,dot=.,comma=%2C"},
           {"{+path:6}/here", "/foo/b/here"},
           {"{+half}", "50%25"},
           {"{base}index", "http%3A%2F%2Fexample.com%2Fhome%2Findex"},
           {"{+base}index", "http://example.com/home/index"},
           {"{+path}/here", "/foo/bar/here"},
           {"{+keys*}", "semi=;,dot=.,comma=,"},
           {"{#hello}", "#Hello%20World!"},
           {"{#path,x}/here", "#/foo/bar,1024/here"},
           {"{#list*}", "#red,green,blue"},
           {"X{.var:3}", "X.val"},
           {"X{.list*}", "X.red.green.blue"},
           {"{/var,x}/here", "/value/1024/here"},
           {"{/list*,path:4}", "/red/green/blue/%2Ffoo"},
           {"{/keys*}", "/semi=%3B/dot=./comma=%2C"},
           {"{;x,y,empty}", ";x=1024;y=768;empty"},
           {"{;list*}", ";list=red;list=green;list=blue"},
           {"{;keys}", ";keys=semi,%3B,dot,.,comma,%2C"},
           {"{?x,y,empty}", "?x=1024&y=768&empty="},
           {"{?list}", "?list=red,green,blue"},
           {"{?list*}", "?list=red&list=green&list=blue"},
           {"{?keys*}", "?semi=%3B&dot=.&comma=%2C"},
           {"?fixed=yes{&x}", "?fixed=yes&x=1024"},
           {"{&var:3}", "&var=val"},
           {"{?empty_list,empty_keys}", ""},
           {"/caf\xC3\xA9/{var}", "/caf\xC3\xA9/value"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(UriTemplate(text).expand(rfcValues()), expanded);
  }
}

TEST(UriTemplate, ListsEachExpressionsVariables) {
  // Literal text such as "/pets/" makes no entry in expressions(), so three expressions are
  // counted here.
  const UriTemplate parsed("/pets/{pet-id}{?filter[name],limit:10,tags*}{#x%41.y}");
  ASSERT_EQ(parsed.expressions().size(), 3u);
  const auto& query = parsed.expressions()[1];
  EXPECT_EQ(parsed.expressions()[0].variables[0].name, "pet-id");
  EXPECT_EQ(query.operation, '?');
  ASSERT_EQ(query.variables.size(), 3u);
  EXPECT_EQ(query.variables[0].name, "filter[name]");
  EXPECT_EQ(query.variables[1].name, "limit");
  EXPECT_EQ(query.variables[1].maxLength, 10u);
  EXPECT_TRUE(query.variables[2].explode);
  // A percent triplet in a name belongs to the name and is not decoded to "A".
  EXPECT_EQ(parsed.expressions()[2].variables[0].name, "x%41.y");
  // With no values for their variables, the other two expressions vanish together with their "?"
  // and "#".
  EXPECT_EQ(parsed.expand({{"pet-id", std::string("7 a")}}), "/pets/7%20a");
}

TEST(UriTemplate, RejectsUnparsableTextNamingTheTemplate) {
  // A prefix length runs from 1 to 9999, hence 0 and 10000 fail, and it cannot be combined with
  // "*". Literal text may not hold a space, a quote or a percent sign without two hex digits. Dots
  // in a name must stand between other characters.
  for (const char* text : {"{", "{}", "}", "{a", "{a}}", "{a,}", "{,a}", "{a b}", "{=a}", "{|a}", "{a:0}", "{a:10000}",
                           "{a:}", "{a*:3}", "a b", "50%", "%4", "%zz", "<a>", "{{a}}", "{a..b}", "{..a}",
                           "{a.}", "it's/{a}"}) {
    SCOPED_TRACE(text);
    try {
      UriTemplate{text};
      // The braces matter: with parentheses this statement would declare a new variable called
      // text instead of parsing the template.
      ADD_FAILURE() << "accepted";
    } catch (const UriTemplateError& error) {
      // The message must quote the whole template, so that a caller with many templates can tell
      // which one failed.
      EXPECT_NE(std::string(error.what()).find(std::string("Invalid URI template \"") + text + "\""),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace zarvane
