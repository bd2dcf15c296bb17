/*
 * Pins down what the template engine prints and which errors it reports, seen from its public
 * class alone. Most tests pass a table of template, JSON data and expected text to one helper,
 * which renders the rows with the same environment; the error tests loop over tables of their own,
 * catch TemplateError and compare its whole message. Callbacks, globals, named templates and
 * escaping are set on the environment before the render that needs them. The last test raises a
 * signal in a child process.
 */
#include "template/src/environment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <signal.h>

#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>

#include "foundation/src/interrupt_cleanup.h"
#include "template/src/template_error.h"

namespace zarvane::templating {
namespace {

using nlohmann::json;

struct Case {
  std::string_view text;
  std::string_view data;  // JSON
  std::string_view expected;
};

// A mismatch is recorded with the template's text, from the trace, and the loop goes on; an
// exception from parsing or rendering leaves the loop at that row.
void expectRenders(const Environment& environment, std::initializer_list<Case> cases) {
  for (const auto& [text, data, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(environment.render(text, json::parse(data)), expected);
  }
}

// 18446744073709551615 is 2^64 - 1, beyond any signed 64-bit integer, so it comes out whole only
// if it is kept unsigned on the way. A string prints bare on its own but quoted inside a list or
// an object, which print as JSON.
TEST(Environment, PrintsExpressions) {
  expectRenders(Environment(), {
      {"Hello {{ name }}!", R"({"name": "World"})", "Hello World!"},
      {"{{a.b.class}}", R"({"a": {"b": {"class": "breaking"}}})", "breaking"},
      {"={ {{x}} } ${port} { status: 'ok' }", R"({"x": 1})", "={ 1 } ${port} { status: 'ok' }"},
      {"{{ n }} {{ f }} {{ big }} {{ yes }} {{ nothing }}",
       R"({"n": -3, "f": 1.5, "big": 18446744073709551615, "yes": false, "nothing": null})",
       "-3 1.5 18446744073709551615 false null"},
      {"{{ list }} {{ object }}", R"({"list": [1, "a"], "object": {"k": [true]}})", R"([1,"a"] {"k":[true]})"},
      {R"({{ "say \"hi\"" }} {{ 'single' }} {{ 42 }} {{ -2.5 }})", "{}", R"(say "hi" single 42 -2.5)"},
      {"{# a comment #}text", "{}", "text"},
  });
}

// The two else-if rows share one template: with s = "c" the test s != "b" holds, and with s = "b"
// both tests fail and the else branch prints. The integer 1 and the float 1.0 are equal by value.
TEST(Environment, EvaluatesConditions) {
  expectRenders(Environment(), {
      {"{% if n >0 %}positive{% endif %}", R"({"n": 2})", "positive"},
      {"{% if n<=2 and n>=2 and not (n<2 or n>2) %}two{% endif %}", R"({"n": 2})", "two"},
      {R"({% if s == "a" %}A{% else if s != "b" %}not B{% else %}B{% endif %})", R"({"s": "c"})", "not B"},
      {R"({% if s == "a" %}A{% else if s != "b" %}not B{% else %}B{% endif %})", R"({"s": "b"})", "B"},
      {"{% if n == 1.0 %}equal{% endif %}", R"({"n": 1})", "equal"},
  });
}

// Zero, null, false and whatever is empty count as false. What a non-empty value holds does not
// matter: the string "0" and the array [0] are true.
TEST(Environment, JudgesTruthLikeJinja) {
  const Environment environment;
  for (std::string_view falsy : {"false", "null", "0", "0.0", R"("")", "[]", "{}"}) {
    SCOPED_TRACE(falsy);
    const json data{{"v", json::parse(falsy)}};
    EXPECT_EQ(environment.render("{% if v %}T{% else %}F{% endif %}", data), "F");
  }
  for (std::string_view truthy : {"true", "1", "-1", "0.5", R"("0")", "[0]", R"({"a": 0})"}) {
    SCOPED_TRACE(truthy);
    const json data{{"v", json::parse(truthy)}};
    EXPECT_EQ(environment.render("{% if v %}T{% else %}F{% endif %}", data), "T");
  }
}

// "héllo" takes six bytes in UTF-8 and counts as 5, so length does not go by bytes, while upper
// and lower leave "é" alone. exists takes a path in quotes and sees loop variables too. existsIn
// gives false, not an error, when its first argument is no object, as with a.b = 1.
TEST(Environment, CallsBuiltinFunctions) {
  expectRenders(Environment(), {
      {"{{ length(a) }} {{ length(s) }} {{ length(o) }}", R"({"a": [1, 2], "s": "héllo", "o": {"k": 1}})",
       "2 5 1"},
      {R"({{ exists("a") }} {{ exists("a.b") }} {{ exists("a.c") }} {{ exists("z") }})", R"({"a": {"b": 1}})",
       "true true false false"},
      {R"({{ existsIn(a, "b") }} {{ existsIn(a, "c") }} {{ existsIn(a.b, "c") }})", R"({"a": {"b": 1}})",
       "true false false"},
      {"{{ upper(m) }} {{ lower(m) }}", R"({"m": "Get é"})", "GET é get é"},
      {R"({{ join(words, ", ") }}|{{ join(empty, ", ") }})", R"({"words": ["a", 2, "c"], "empty": []})",
       "a, 2, c|"},
      {R"({% for x in xs %}{{ exists("x") }}{% endfor %})", R"({"xs": [1]})", "true"},
  });
}

// Each loop has its own "loop" object, and the outer one is back once the inner loop ends. In the
// rows case the inner is_last places the comma in "1.1,1.2", and the test after the inner endfor
// asks about the row, so "!" follows the second row only.
TEST(Environment, LoopsOverArrays) {
  expectRenders(Environment(), {
      {"{% for x in xs %}{{loop.index}}{{loop.index1}}{% if loop.is_first %}F{% endif %}"
       "{% if loop.is_last %}L{% endif %}={{x}};{% endfor %}",
       R"({"xs": ["a", "b", "c"]})", "01F=a;12=b;23L=c;"},
      {"{% for op in ops %}{{op.method}} {{op.url}}\n{% endfor %}",
       R"({"ops": [{"method": "get", "url": "/a"}, {"method": "put", "url": "/b"}]})", "get /a\nput /b\n"},
      {"{% for row in rows %}[{% for cell in row.cells %}{{row.id}}.{{cell}}{% if not loop.is_last %},"
       "{% endif %}{% endfor %}]{% if loop.is_last %}!{% endif %}{% endfor %}",
       R"({"rows": [{"id": 1, "cells": [1, 2]}, {"id": 2, "cells": [3]}]})", "[1.1,1.2][2.3]!"},
      {"a{% for x in xs %}{{x}}{% endfor %}b", R"({"xs": []})", "ab"},
      {"{% for x in xs %}{{ loop }}{% endfor %}", R"({"xs": [7]})",
       R"({"index":0,"index1":1,"is_first":true,"is_last":true})"},
  });
}

// A tag without a dash takes away only itself. The newlines on both sides of the loop's value
// belong to the body and come again on each pass; the one after endfor comes once.
TEST(Environment, KeepsEveryNewlineByDefault) {
  expectRenders(Environment(), {
      {"{% if x %}\nyes\n{% endif %}\n", R"({"x": 1})", "\nyes\n\n"},
      {"{% for x in xs %}\n  {{x}}\n{% endfor %}\n", R"({"xs": [1, 2]})", "\n  1\n\n  2\n\n"},
  });
}

// A dash strips whitespace, newlines included, on its own side of the tag only. In the last row
// that keeps the blank of ", ": the endif after it has its dash on the right. The endfor of the
// import row strips the two newlines before "class" but not the newline that ends each pass.
TEST(Environment, StripsWhitespaceWhereAsked) {
  expectRenders(Environment(), {
      {"a \n {{- x -}} \n b", R"({"x": 1})", "a1b"},
      {"a \n {%- if x -%} \n b \n {%- endif -%} \n c", R"({"x": 1})", "abc"},
      {"a \n {#- note -#} \n b", "{}", "ab"},
      {"{% for x in xs -%}\n  {{x}}\n{%- endfor %}", R"({"xs": [1, 2]})", "12"},
      {"{% for import in imports %}import {{import}};\n{% endfor -%}\n\nclass", R"({"imports": ["a.B", "c.D"]})",
       "import a.B;\nimport c.D;\nclass"},
      // A section guard whose closing tag eats the blank lines before the next section.
      {"{% if length(added) > 0 -%}\n## Added\n\n{% for op in added %}- {{upper(op)}}\n{% endfor %}\n"
       "{% endif -%}\n{% if length(removed) > 0 %}\n## Removed\n\n{% for op in removed %}- {{upper(op)}}\n"
       "{% endfor %}\n{% endif -%}\n",
       R"({"added": ["get"], "removed": ["put"]})", "## Added\n\n- GET\n\n\n## Removed\n\n- PUT\n\n"},
      {"this({% for f in fields -%}\n    {%- if not loop.is_first %}, {% endif -%}\n"
       "    {%- if f == \"Boolean\" -%}\n        true\n    {%- else -%}\n        new {{f}}()\n"
       "    {%- endif -%}\n{%- endfor %});",
       R"({"fields": ["Boolean", "Double"]})", "this(true, new Double());"},
  });
}

// One buffer serves many renders: each replaces what the last left, shorter or longer,
// and an empty template leaves it empty.
TEST(Environment, RendersIntoAReusedBufferReplacingItsText) {
  Environment environment;
  const Template page = environment.parse("<p>{{ x }}</p>");
  std::string buffer = "a much longer text left by an earlier page";
  environment.renderInto(page, json{{"x", "one"}}, buffer);
  EXPECT_EQ(buffer, "<p>one</p>");
  environment.renderInto(page, json{{"x", "a longer value than before"}}, buffer);
  EXPECT_EQ(buffer, "<p>a longer value than before</p>");
  environment.renderInto(Template(), json::object(), buffer);
  EXPECT_EQ(buffer, "");
}

TEST(Environment, ReadsLineStatementsOnlyWithAPrefix) {
  const json data{{"x", 1}, {"xs", {1, 2}}};
  EXPECT_EQ(Environment().render("## Heading\n{{x}}\n", data), "## Heading\n1\n");

  Environment markdown;
  // A prefix must match in full: "## Heading" begins like this one but is not a statement.
  markdown.setLineStatement("##-##-##");
  EXPECT_EQ(markdown.render("## Heading\n{{x}}\n", data), "## Heading\n1\n");

  Environment withStatements;
  withStatements.setLineStatement("##");
  // Statement lines vanish with their indentation and newline. The first pass prints nothing,
  // because is_last is false; the second prints "last 2" and its newline; "end" follows.
  EXPECT_EQ(withStatements.render("## for x in xs\n  ## if loop.is_last\nlast {{x}}\n  ## endif\n## endfor\nend",
                                  data),
            "last 2\nend");
}

// One parse serves renders with values of different types, so nothing of the first data may stay
// in the parsed template.
TEST(Environment, RendersAParsedTemplateManyTimes) {
  const Environment environment;
  const Template parsed = environment.parse("{{ a }}");
  EXPECT_EQ(environment.render(parsed, json{{"a", 1}}), "1");
  EXPECT_EQ(environment.render(parsed, json{{"a", "two"}}), "two");
  EXPECT_EQ(environment.render(Template(), json::object()), "");
}

TEST(Environment, CallsCallbacksWithAnyNumberOfArguments) {
  Environment environment;
  // No number of arguments is declared, so a call is not refused by its count as one of join is.
  // In count(1, 2, count(3, 4, 5)) the inner call is one argument of the outer, which gives 3.
  environment.addCallback("count", [](Arguments arguments) { return json(arguments.size()); });
  environment.addCallback("startsWith", [](Arguments arguments) {
    return json(arguments[0]->get<std::string>().starts_with(arguments[1]->get<std::string>()));
  });
  environment.addCallback("quote", [](Arguments arguments) { return json("'" + arguments[0]->get<std::string>() + "'"); });
  expectRenders(environment, {
      {"{{ count() }} {{ count(1) }} {{ count(1, 2, count(3, 4, 5)) }}", "{}", "0 1 3"},
      {R"({% if startsWith(t, "List") %}List.of(){% endif %})", R"({"t": "List<String>"})", "List.of()"},
      {"{{ quote(upper(quote(s))) }}", R"({"s": "a"})", "''A''"},
  });

  environment.addCallback("count", [](Arguments) { return json("replaced"); });
  EXPECT_EQ(environment.render("{{ count(1) }}", json::object()), "replaced");
}

// A text callback appends to the output it is given and returns nothing. Where a value is needed,
// inside another call or a comparison, the appended text serves as a string: length(bracket("é"))
// is 3.
TEST(Environment, TextCallbacksWriteIntoTheOutputOrGiveAString) {
  Environment environment;
  environment.addTextCallback("bracket", [](std::string& out, std::string_view text) {
    out += '[';
    out += text;
    out += ']';
  });
  expectRenders(environment, {
      {"<{{ bracket(s) }}>", R"({"s": "a&b"})", "<[a&b]>"},
      {"{{ bracket(bracket(s)) }} {{ length(bracket(s)) }}", R"({"s": "é"})", "[[é]] 3"},
      {R"({% if bracket(s) == "[x]" %}equal{% endif %}{% for c in cs %}{{ bracket(c.n) }}{% endfor %})",
       R"({"s": "x", "cs": [{"n": "1"}, {"n": "2"}]})", "equal[1][2]"},
  });
  environment.setHtmlEscape(true);
  EXPECT_EQ(environment.render("{{ bracket(s) }}", json{{"s", "<"}}), "[&lt;]");
  environment.setHtmlEscape(false);

  // The callback checks nothing, so these refusals come from the engine. The position is that of
  // the call at fault, not of the outermost one: bracket stands at column 10 in the last row,
  // after the nine characters "{{ upper(".
  for (const auto& [text, message] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"{{ bracket(n) }}", "Template error at line 1, column 4: 'bracket' needs a string, not number"},
           {"x{{ bracket(s, s) }}", "Template error at line 1, column 5: 'bracket' needs one argument, not 2"},
           {"{{ upper(bracket()) }}", "Template error at line 1, column 10: 'bracket' needs one argument, not 0"}}) {
    SCOPED_TRACE(text);
    try {
      environment.render(text, json{{"n", 1}, {"s", "a"}});
      // Reached only when nothing was thrown; without it such a case would pass unnoticed.
      ADD_FAILURE() << "rendered without error";
    } catch (const TemplateError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }

  // Either kind replaces the other under the same name.
  environment.addCallback("bracket", [](Arguments) { return json("value"); });
  // The text callback would refuse two numbers, so its argument checks must have gone with it.
  EXPECT_EQ(environment.render("{{ bracket(1, 2) }}", json::object()), "value");
  environment.addTextCallback("bracket", [](std::string& out, std::string_view text) { out += text; });
  EXPECT_EQ(environment.render("{{ bracket(s) }}", json{{"s", "text"}}), "text");
}

// Globals come last: data and loop variables hide a global of the same name. They are found by
// exists and in included templates, and even when the data is no object, as in the last row, where
// it is an empty array.
TEST(Environment, FindsGlobalsAfterDataAndLoopVariables) {
  Environment environment;
  environment.setGlobal("site", json{{"name", "Pets"}, {"pages", {"a", "b"}}});
  environment.setGlobal("shadowed", "global");
  environment.addTemplate("footer.jinja", "({{ site.name }})");
  expectRenders(environment, {
      {R"({{ site.name }} {{ shadowed }} {{ exists("site.pages") }} {{ exists("site.none") }})", "{}",
       "Pets global true false"},
      {"{{ shadowed }}", R"({"shadowed": "data"})", "data"},
      {"{% for shadowed in site.pages %}{{ shadowed }}{% endfor %}{% include \"footer.jinja\" %}", "[]", "ab(Pets)"},
  });
  // Setting a global again replaces the whole value and merges nothing, so the old pages are gone.
  environment.setGlobal("site", json{{"name", "Shop"}});
  EXPECT_EQ(environment.render("{{ site.name }}", json::object()), "Shop");
  EXPECT_THROW(environment.render("{{ site.pages }}", json::object()), TemplateError);
}

// An included template sees the variables of the place that includes it: param.jinja reads the arg
// of the loop in params.jinja.
TEST(Environment, IncludesRegisteredTemplates) {
  Environment environment;
  environment.addTemplate("param.jinja", "{% if length(arg.annotation) > 0 %}{{arg.annotation}} {% endif %}"
                                         "{{arg.type}} {{arg.name}}");
  environment.addTemplate("params.jinja", R"({% for arg in args %}{% include "param.jinja" %})"
                                          "{% if not loop.is_last %}, {% endif %}{% endfor %}");
  // Names a template that is added only on the next line: adding does not look the include up, so
  // the order is free.
  environment.addTemplate("later.jinja", R"(<{% include "defined-afterwards.jinja" %}>)");
  environment.addTemplate("defined-afterwards.jinja", "{{ title }}");
  expectRenders(environment, {
      {R"(f({% include "params.jinja" %});)",
       R"({"args": [{"annotation": "@Id", "type": "int", "name": "id"}, {"annotation": "", "type": "String", "name": "q"}]})",
       "f(@Id int id, String q);"},
      {R"({% for i in items %}{% include "later.jinja" %}{% include "later.jinja" %}{% endfor %})",
       R"({"title": "t", "items": [1, 2]})", "<t><t><t><t>"},
  });
}

// A template that extends another contributes only its blocks; its text outside them is dropped. A
// block that is not redefined prints the frame's own body, "default".
TEST(Environment, ExtendsAFrameWithBlocks) {
  Environment environment;
  environment.addTemplate("styles.jinja", "<style></style>");
  environment.addTemplate("frame.jinja",
                          "<head>{% include \"styles.jinja\" %}<title>{{title}}</title></head>\n"
                          "<body>\n  {% block body %}default{% endblock %}\n</body>");
  // The middle of a chain of three: it fills the frame's body and opens a block "inner" there,
  // which a child can fill without repeating the section tags.
  environment.addTemplate("section.jinja", "{% extends \"frame.jinja\" %}"
                                           "{% block body %}<section>{% block inner %}{% endblock %}</section>{% endblock %}");
  expectRenders(environment, {
      {R"({% extends "frame.jinja" %}ignored{% block body %}<h1>{{title}}</h1>{% endblock %} ignored too)",
       R"({"title": "T"})", "<head><style></style><title>T</title></head>\n<body>\n  <h1>T</h1>\n</body>"},
      {R"({% extends "frame.jinja" %})", R"({"title": "T"})",
       "<head><style></style><title>T</title></head>\n<body>\n  default\n</body>"},
      {R"({% extends "section.jinja" %}{% block inner %}{% for x in xs %}{{x}}{% endfor %}{% endblock %})",
       R"({"title": "T", "xs": [1, 2]})",
       "<head><style></style><title>T</title></head>\n<body>\n  <section>12</section>\n</body>"},
  });
}

// Escaping is off until asked for, and then touches values, not the template's own "<p>". The
// quotes that JSON puts around the list's string are escaped too, as "&quot;".
TEST(Environment, EscapesOutputForHtmlWhenAsked) {
  Environment environment;
  const json data{{"s", R"(<a href="x">Tom & 'Jerry'</a>)"}, {"n", 5}, {"list", {"<"}}};
  const std::string_view text = "<p>{{ s }} {{ n }} {{ list }}</p>";
  EXPECT_EQ(environment.render(text, data), R"(<p><a href="x">Tom & 'Jerry'</a> 5 ["<"]</p>)");
  environment.setHtmlEscape(true);
  EXPECT_EQ(environment.render(text, data),
            "<p>&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/a&gt; 5 [&quot;&lt;&quot;]</p>");
}

struct ErrorCase {
  std::string_view text;
  std::string_view data;
  std::string_view message;
};

TEST(Environment, ReportsErrorsWithTheirPosition) {
  Environment environment;
  environment.addTemplate("needs-a.jinja", "first line\n  {{ a }}");
  // The two include each other. The cycle is reported at the include that would enter a template a
  // second time: the one in loop-b, at column 5, after "x{% ".
  environment.addTemplate("loop-a.jinja", R"({% include "loop-b.jinja" %})");
  environment.addTemplate("loop-b.jinja", R"(x{% include "loop-a.jinja" %})");
  environment.addTemplate("self.jinja", R"({% include "self.jinja" %})");
  environment.addTemplate("up.jinja", R"({% extends "down.jinja" %})");
  environment.addTemplate("down.jinja", R"({% extends "up.jinja" %})");
  // A template rendered from text has no name, so its message gives the position alone.
  for (const auto& [text, data, message] : std::initializer_list<ErrorCase>{
           {"{{ missing }}", "{}", "Template error at line 1, column 4: undefined variable 'missing'"},
           {"a\n  {{ user.name }}", R"({"user": {}})",
            "Template error at line 2, column 6: undefined variable 'user.name'"},
           {"{% for x in xs %}{{ x.name }}{% endfor %}", R"({"xs": ["s"]})",
            "Template error at line 1, column 21: undefined variable 'x.name'"},
           {R"({% include "needs-a.jinja" %})", "{}",
            R"(Template error in "needs-a.jinja" at line 2, column 6: undefined variable 'a')"},
           {"\n{% include \"none.jinja\" %}", "{}",
            R"(Template error at line 2, column 4: unknown template "none.jinja")"},
           {R"({% include "loop-a.jinja" %})", "{}",
            R"(Template error in "loop-b.jinja" at line 1, column 5: include cycle through "loop-a.jinja")"},
           {R"({% include "self.jinja" %})", "{}",
            R"(Template error in "self.jinja" at line 1, column 4: include cycle through "self.jinja")"},
           {R"({% extends "up.jinja" %})", "{}",
            R"(Template error in "down.jinja" at line 1, column 4: extends cycle through "up.jinja")"},
           {"{% for x in n %}{% endfor %}", R"({"n": 3})", "Template error at line 1, column 13: a loop needs an array, not number"},
           {"{{ upper(n) }}", R"({"n": 3})", "Template error at line 1, column 4: 'upper' needs a string, not number"},
           {"{{ length(n) }}", R"({"n": 3})",
            "Template error at line 1, column 4: 'length' needs an array, a string or an object, not number"},
       }) {
    SCOPED_TRACE(text);
    try {
      environment.render(text, json::parse(data));
      ADD_FAILURE() << "rendered without error";
    } catch (const TemplateError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(Environment, ReportsSyntaxErrorsWithTheirPosition) {
  const Environment environment;
  // The table leaves out the common start of the messages, which the comparison adds. An unclosed
  // statement is reported where it opens, not at the end of the text, and a block defined twice at
  // its second name, column 37.
  for (const auto& [text, message] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"ok\n{% if x %}no end", "line 2, column 4: 'if' without 'endif'"},
           {"{% for x in xs %}{% endif %}", "line 1, column 21: unexpected 'endif'"},
           {"{% if x %}{% else %}{% else %}{% endif %}", "line 1, column 24: unexpected 'else'"},
           {"{% endfor %}", "line 1, column 4: unexpected 'endfor'"},
           {"{% loop x %}", "line 1, column 4: unknown statement 'loop'"},
           {"{{ x }", "line 1, column 6: unexpected character '}'"},
           {"{{ x y }}", "line 1, column 6: expected '}}'"},
           {"{% if x }}", "line 1, column 9: expected '%}'"},
           {"{{ }}", "line 1, column 4: expected an expression"},
           {"{{ 'open }}", "line 1, column 4: unterminated string"},
           {"{# open", "line 1, column 1: unterminated comment"},
           {"{{ nope(1) }}", "line 1, column 4: unknown function 'nope'"},
           {"{{ join(a) }}", "line 1, column 4: 'join' takes 2 arguments"},
           {"{% for in xs %}{% endfor %}", "line 1, column 8: expected a loop variable"},
           {"{% include name %}", "line 1, column 12: expected a template name in quotes"},
           {"{% if 1 %}{% extends \"a\" %}{% endif %}", "line 1, column 14: 'extends' must appear once, outside other statements"},
           {"{% block a %}{% endblock %}{% block a %}{% endblock %}", "line 1, column 37: block 'a' is defined twice"},
           {"{{ a. }}", "line 1, column 7: expected a member name after '.'"},
       }) {
    SCOPED_TRACE(text);
    try {
      // Parsing alone must throw: unknown functions and wrong argument counts are found without
      // any data.
      environment.parse(text);
      ADD_FAILURE() << "parsed without error";
    } catch (const TemplateError& error) {
      EXPECT_EQ(error.what(), "Template error at " + std::string(message));
    }
  }
}

TEST(Environment, RefusesNestingBeyondItsLimit) {
  const Environment environment;
  // The parentheses balance and the expression is otherwise valid, so its depth is the only ground
  // for refusal.
  const std::string deepExpression = "{{ " + std::string(500, '(') + "1" + std::string(500, ')') + " }}";
  EXPECT_THROW(environment.parse(deepExpression), TemplateError);
  std::string deepStatements;
  for (int i = 0; i < 500; ++i) deepStatements += "{% if 1 %}";
  EXPECT_THROW(environment.parse(deepStatements), TemplateError);
}

// A page of many items renders for a while: a signal that came meanwhile stops it at the next
// item, before any of the loop is rendered. The child ends by the signal when its deferral
// ends, as a run does.
TEST(Environment, StopsALoopAtASignal) {
  const Environment environment;
  const Template parsed = environment.parse("head{% for x in xs %}{{x}}{% endfor %}");
  // The block runs in a child process, so the signal ends the child and not the test program. What
  // the child wrote to standard error must match the text given last.
  EXPECT_EXIT(
      {
        std::string out;
        const InterruptsDeferred deferred;
        ::raise(SIGTERM);
        try {
          environment.renderInto(parsed, json::parse(R"({"xs": ["a", "b"]})"), out);
        } catch (const Interrupted& interrupted) {
          // Written while the signal is still held back, since the child is gone once the deferral
          // ends. An item already rendered would show after "head".
          std::cerr << "stopped by " << interrupted.signal << " after '" << out << "'" << std::endl;
        }
      },
      testing::KilledBySignal(SIGTERM), "stopped by " + std::to_string(SIGTERM) + " after 'head'");
}

}  // namespace
}  // namespace zarvane::templating
