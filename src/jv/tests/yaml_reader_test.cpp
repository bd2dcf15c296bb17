#include "jv/src/yaml_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::jv::yaml {
namespace {

std::unique_ptr<JVDoc> readYamlText(std::string_view text) {
  std::istringstream input{std::string(text)};
  return readYamlStream(input);
}

// The document as compact JSON in its source key order.
std::string jsonOf(const JVDoc& doc) {
  std::string text;
  writeString(doc, text, StreamWriteOptions{FileFormat::JSON, 0, {}});
  return text;
}

std::string normalisedJson(std::string_view json) { return jsonOf(*readString(json, FileFormat::JSON)); }

void expectReadsAs(std::string_view yaml, std::string_view json) {
  SCOPED_TRACE(yaml);
  auto doc = readYamlText(yaml);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(jsonOf(*doc), normalisedJson(json));
}

void expectRefusedAs(std::string_view yaml, std::string_view reason, int line, int column) {
  SCOPED_TRACE(yaml);
  try {
    readYamlText(yaml);
    ADD_FAILURE() << "no error";
  } catch (const YAMLReaderError& error) {
    EXPECT_EQ(error.reason(), reason);
    EXPECT_EQ(error.pos, (Pos{line, column}));
  }
}

TEST(YamlReader, ReadsTheSameTreeAsTheEquivalentJson) {
  struct Case {
    std::string_view yaml, json;
  };
  for (auto [yaml, json] : std::initializer_list<Case>{
           {"a: 1\nb: [x, 'y', 2.5e3]", R"({"a": 1, "b": ["x", "y", 2.5e3]})"},
           {"b: 1\na: 2\nc: 3", R"({"b": 1, "a": 2, "c": 3})"},
           // The null and boolean forms of the YAML 1.2 core schema; YAML 1.1's words stay strings.
           {"t: true\nf: false\nn: null\nT: True\nF: FALSE\nN: Null\nU: NULL\ntilde: ~\ny: yes\nno: no\nTr: TRUE\nFa: False",
            R"({"t": true, "f": false, "n": null, "T": true, "F": false, "N": null, "U": null, "tilde": null,
                "y": "yes", "no": "no", "Tr": true, "Fa": false})"},
           {"empty:\nnext: 1\nlast:", R"({"empty": null, "next": 1, "last": null})"},
           {"[~, '~', \"\", '', Null, \"Null\", !!str true, nULL, tRUE]",
            R"([null, "~", "", "", null, "Null", "true", "nULL", "tRUE"])"},
           {"- &n ~\n- *n\n- &t True\n- *t\n- !!str\n- |\n", R"([null, null, true, true, "", ""])"},
           {"- +1\n- -0\n- 1.5\n- 1e3\n- 0x1F\n- 1_000\n- .inf\n- .NaN\n- 1,5\n- 007\n- 12345678901234567890123",
            R"([1, -0, 1.5, 1e3, "0x1F", "1_000", ".inf", ".NaN", "1,5", 7, 12345678901234567890123])"},
           {"q1: '1'\nq2: \"true\"\nlit: |\n  null\nfold: >-\n  null", R"({"q1": "1", "q2": "true", "lit": "null\n",
              "fold": "null"})"},
           {"s: !!str 1.10\nn: ! 12\ni: !!int '1'\nx: !custom 5", R"({"s": "1.10", "n": "12", "i": 1, "x": 5})"},
           // An exponent's sign needs digits after it: without them the text is a string,
           // as a value and as a key, in block and flow collections alike.
           {"title: 7E-\nx-code: 9e+\nlist:\n- 2.5e+\n- -01e-\n- 1e5\n- 1E+5\n- 12\n1e+: key\n"
            "flow: [+0E+, 1e-, 1e+5, {3e-: 4E+, 5e+5: 6}]",
            R"({"title": "7E-", "x-code": "9e+", "list": ["2.5e+", "-01e-", 1e5, 1E+5, 12], "1e+": "key",
                "flow": ["+0E+", "1e-", 1e+5, {"3e-": "4E+", "5e+5": 6}]})"},
           {"'': x\nb: y", R"({"": "x", "b": "y"})"},
           {"1: a\n2.0: b\ntrue: c", R"({"1": "a", "2.0": "b", "true": "c"})"},
           {"--- 42", "42"},
           {"---", "null"},
           {"plain: a b\n  c\n\n  d\nsingle: 'it''s\n  here'\ndouble: \"tab\\tquote\\\"\\u00e9\\\n  end\"",
            R"({"plain": "a b c\nd", "single": "it's here", "double": "tab\tquote\"\u00e9end"})"},
           {"keep: |+\n  a\n\nstrip: |-\n  a\n\nclip: >\n  a\n  b\n\n  c\n\n",
            R"({"keep": "a\n\n", "strip": "a", "clip": "a b\nc\n"})"},
           {"indented: |2\n   lead\nmore: >\n  a\n    b\n  c\n", R"({"indented": " lead\n", "more": "a\n  b\nc\n"})"},
           {"# head\na: 1 # tail\n# between\nb: \"#not\" # c\n", R"({"a": 1, "b": "#not"})"},
           {"seq:\n- a\n- - b\n  - c\n-\n  k: v\n- ", R"({"seq": ["a", ["b", "c"], {"k": "v"}, null]})"},
           {"{a: [1, {b: c}], d: , e}", R"({"a": [1, {"b": "c"}], "d": null, "e": null})"},
           {"[a: 1, b, ? : x]", R"([{"a": 1}, "b", {"": "x"}])"},
           {"? a\n: b\n? c\n", R"({"a": "b", "c": null})"},
           {"%YAML 1.2\n%TAG !e! tag:example.com,2000:\n--- !e!map\na: !e!x 1\n...\n", R"({"a": 1})"},
           {"a: 1\r\nb:\r\n  - x\r\n", R"({"a": 1, "b": ["x"]})"},
           {"\xEF\xBB\xBF" "a: \xC3\xA9", R"({"a": "\u00e9"})"},
       }) {
    expectReadsAs(yaml, json);
  }
}

TEST(YamlReader, ReadsEveryFormTheLanguageAllows) {
  struct Case {
    std::string_view yaml, json;
  };
  for (auto [yaml, json] : std::initializer_list<Case>{
           // Tabs separate tokens inside a line and may follow the spaces that indent it.
           {"-\ta\n- \tb\n-\t-1", R"(["a", "b", -1])"},
           {"a:\tb\nc: d\t# tail\n? e\n:\tf", R"({"a": "b", "c": "d", "e": "f"})"},
           {"k:\t|\n  x\nm:\n  \tv\nq: \"a\n \tb\"", R"({"k": "x\n", "m": "v", "q": "a b"})"},
           {"\t{a: 1}", R"({"a": 1})"},
           {"a: 1\n\t\n \t\nb: 2", R"({"a": 1, "b": 2})"},
           {"k: |\n \t\nn: 1", R"({"k": "\t\n", "n": 1})"},
           // Flow mappings: "?" keys over several lines, adjacent values after JSON-like keys.
           {"{? a\n  : b, \"c\":d, \"e\":f}", R"({"a": "b", "c": "d", "e": "f"})"},
           {"{? a: b, ?c: d}", R"({"a": "b", "?c": "d"})"},
           {"[? a : b, ?c, -d, :e]", R"([{"a": "b"}, "?c", "-d", ":e"])"},
           // Anchor and alias names run to a blank or a flow indicator.
           {"&a: k: &\xC3\xA9 v\nx: *\xC3\xA9\ny: [*\xC3\xA9]", R"({"k": "v", "x": "v", "y": ["v"]})"},
           // A block scalar at the stream level needs no indentation.
           {"--- |\nfoo\n  bar\n", R"("foo\n  bar\n")"},
           {">\nfolded\ntext\n", R"("folded text\n")"},
           // A later minor version and reserved directives are read.
           {"%YAML 1.3\n--- a", R"("a")"},
           {"%FUTURE some parameters # comment\n--- a", R"("a")"},
           // A last line that the stream ends without a break reads as one with its break.
           {"foo: |\n  x\n   ", R"({"foo": "x\n \n"})"},
           {"- |+\n   ", R"(["\n"])"},
           {"--- |1\n  ", R"(" \n")"},
           {"--- |1-\n  ", R"(" ")"},
           {"a: |\n  x", R"({"a": "x\n"})"},
           {"--- |1+", R"("")"},
           // An empty last line is a line only when a break ends it.
           {"x: |+\n  a\n", R"({"x": "a\n"})"},
           {"x: |+\n  a\n\n", R"({"x": "a\n\n"})"},
           {"x: |\n  a\n...", R"({"x": "a\n"})"},
           // Leading empty lines no deeper than the first content line, or before a document end.
           {"- >\n \n  \n  # detected\n", R"(["\n\n# detected\n"])"},
           {"--- |\n   \n...\n", R"("")"},
           // Empty keys.
           {": a\nb: c", R"({"": "a", "b": "c"})"},
           {"- : x\n- {: y}\n- [: z]", R"([{"": "x"}, {"": "y"}, [{"": "z"}]])"},
       }) {
    expectReadsAs(yaml, json);
  }
}

// The end of the input ends a block scalar's last line as a line break would: the line keeps
// its line feed under clip and keep chomping, and a file reads as it does with a final break.
TEST(YamlReader, ReadsABlockScalarThatEndsTheInputAsIfALineBreakEndedIt) {
  struct Case {
    std::string_view lines;  // after the header, without their final line break
    std::string_view clip, strip, keep, folded;
  };
  for (auto [lines, clip, strip, keep, folded] : std::initializer_list<Case>{
           {"\n  a\n  b", "a\nb\n", "a\nb", "a\nb\n", "a b\n"},
           // Spaces past the indentation are a line of content.
           {"\n  a\n    ", "a\n  \n", "a\n  ", "a\n  \n", "a\n  \n"},
           // Spaces short of it, or at it, are an empty line, which only keep chomping keeps.
           {"\n  a\n ", "a\n", "a", "a\n\n", "a\n"},
           {"\n  a\n  ", "a\n", "a", "a\n\n", "a\n"},
           {"", "", "", "", ""},
           {"\n  a\n\n  b", "a\n\nb\n", "a\n\nb", "a\n\nb\n", "a\nb\n"},
       }) {
    for (std::string_view end : {"", "\n"}) {
      for (auto [header, value] : {std::pair{"|", clip}, std::pair{"|-", strip}, std::pair{"|+", keep},
                                   std::pair{">", folded}}) {
        const std::string yaml = "x: " + std::string(header) + std::string(lines) + std::string(end);
        SCOPED_TRACE(yaml);
        auto doc = readYamlText(yaml);
        ASSERT_NE(doc, nullptr);
        const JV* read = doc->root()->property("x");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->string(), value);
      }
    }
  }
}

// LS and PS are text to YAML 1.2 readers (js-yaml reads these cases so): in keys, plain,
// quoted and block scalars and comments, where a line break would end, fold or indent.
TEST(YamlReader, ReadsLineAndParagraphSeparatorsAsText) {
  struct Case {
    std::string_view yaml, json;
  };
  for (auto [yaml, json] : std::initializer_list<Case>{
           {"k: one\xE2\x80\xA8two", R"({"k": "one\u2028two"})"},
           {"k: a \xE2\x80\xA9 b\n", R"({"k": "a \u2029 b"})"},
           {"one\xE2\x80\xA8two: v", R"({"one\u2028two": "v"})"},
           {"k: 'a\xE2\x80\xA8    b'", R"({"k": "a\u2028    b"})"},
           {"k: \"a \xE2\x80\xA9 b\"", R"({"k": "a \u2029 b"})"},
           {"'\xE2\x80\xA8': \"\xE2\x80\xA9\"", R"({"\u2028": "\u2029"})"},
           {"[a\xE2\x80\xA8" "b, {c\xE2\x80\xA9: d}]", R"(["a\u2028b", {"c\u2029": "d"}])"},
           {"k: |\n  a\xE2\x80\xA8\n  b\n", R"({"k": "a\u2028\nb\n"})"},
           {"k: v # a\xE2\x80\xA8m: n\n", R"({"k": "v"})"},
           {"k: \"\\L\\P\"", R"({"k": "\u2028\u2029"})"},
       }) {
    expectReadsAs(yaml, json);
  }
}

// Input is decoded 16 KiB at a time: the same text reads the same wherever a block ends, as
// inside the indentation of a nested flow collection's continuation line.
TEST(YamlReader, ReadsTheSameWhereverTheInputBlocksEnd) {
  struct Case {
    std::string_view flow, json;
  };
  constexpr std::size_t block = 16384;
  for (const std::size_t boundary : {block, 4 * block}) {
    for (const std::string_view lineEnd : {"\n", "\r\n"}) {
      for (auto [flow, json] : std::initializer_list<Case>{
               {"[1,@      2,@      3]", "[1, 2, 3]"},
               {"{a: 1,@      b: 2,@      c: 3}", R"({"a": 1, "b": 2, "c": 3})"},
           }) {
        std::string written;
        for (const char c : flow) written += c == '@' ? std::string(lineEnd) : std::string(1, c);
        // The boundary falls on every byte from just before the collection to just after it.
        const std::string head = "a: \"";
        const std::string tail = std::string("\"") + std::string(lineEnd) + "b:" + std::string(lineEnd) + "  k: ";
        for (std::size_t shift = 0; shift <= written.size() + 2; ++shift) {
          const std::size_t padding = boundary - head.size() - tail.size() - shift + 1;
          const std::string padded(padding, 'x');
          SCOPED_TRACE(std::to_string(boundary) + " " + std::to_string(lineEnd.size()) + " " + written + " shifted " +
                       std::to_string(shift));
          auto doc = readYamlText(head + padded + tail + written + std::string(lineEnd));
          ASSERT_NE(doc, nullptr);
          const std::string expected = R"({"a": ")" + padded + R"(", "b": {"k": )" + std::string(json) + "}}";
          EXPECT_EQ(jsonOf(*doc), normalisedJson(expected));
        }
      }
    }
  }
}

// A key without "?" may be 1024 characters long, as the strict readers count them: a text
// with a longer one would not read there.
TEST(YamlReader, ReadsKeysWithoutAQuestionMarkUpTo1024Characters) {
  for (const std::size_t length : {std::size_t{1024}, std::size_t{1025}}) {
    const std::string key(length, 'k');
    for (const std::string& yaml : {"{" + key + ": v}", key + ": v", "{\"" + key.substr(2) + "\": v}"}) {
      SCOPED_TRACE(yaml.substr(0, 3) + " " + std::to_string(length));
      if (length == 1024) {
        expectReadsAs(yaml, "{\"" + key.substr(yaml.starts_with("{\"") ? 2 : 0) + "\": \"v\"}");
      } else {
        EXPECT_THROW(readYamlText(yaml), YAMLReaderError);
      }
    }
  }
}

TEST(YamlReader, RefusesInvalidFormsAtTheirPosition) {
  struct Case {
    std::string_view yaml, problem;
    int line, column;
  };
  constexpr std::string_view tab = "found a tab character that violates indentation";
  constexpr std::string_view shallow = "found too little indentation";
  constexpr std::string_view comment = "found a comment without a blank before '#'";
  for (auto [yaml, problem, line, column] : std::initializer_list<Case>{
           // Continuation lines of a mapping value indented no further than its key.
           {"k: \"a\nb\"", shallow, 2, 1},
           {"k: [a,\nb]", shallow, 2, 1},
           {"k:\n  a: 1\n b: 2", "did not find expected key", 3, 2},
           {"k: {a\nb: c}", shallow, 2, 1},
           // A comment needs a blank before "#".
           {"k: 'v'#c", comment, 1, 7},
           {"[a]#c", comment, 1, 4},
           {"k: |#c\n  x", "did not find expected comment or line break", 1, 5},
           // A "-" entry inside a flow sequence.
           {"[-]", "found character that cannot start any token", 1, 2},
           {"[a, - b]", "did not find expected node content", 1, 5},
           // Directives of a next document need "..." after the one before.
           {"---\nk: v\n%YAML 1.2\n--- b", "did not find expected '...' before a directive", 3, 1},
           {"a # c\n%TAG ! x:\n--- b", "did not find expected '...' before a directive", 2, 1},
           // Tabs as indentation, or before a block collection.
           {"a:\n\tb: 1", tab, 2, 1},
           {"k:\n  x: 1\n  \ty: 2", tab, 3, 3},
           {"-\t- a", tab, 1, 2},
           {"?\t- a", tab, 1, 2},
           {"- \tk: v", tab, 1, 3},
           {"k: a\n\tb", tab, 2, 1},
           {"k: \"a\n\tb\"", tab, 2, 1},
           {"- [\n\tfoo]", shallow, 2, 2},
           {"k: |\n\t\nn: 1", "found a tab character where an indentation space is expected", 2, 1},
           // A key without "?" is one line of at most 1024 characters, in a flow mapping too.
           {"{a\n: b}", "did not find expected ',' or '}'", 2, 1},
           {"{\"c\"\n:d}", "did not find expected ',' or '}'", 2, 1},
           {"- {multi\n   line: v}", "did not find expected ',' or '}'", 2, 8},
           {"{/b: {}, /a\n  : {}}", "did not find expected ',' or '}'", 2, 3},
           // A flow mapping left open ends with the stream.
           {"[{a", "did not find expected ',' or '}'", 2, 1},
           // The first content line of a block scalar sets its indentation, which no empty
           // line before it may exceed (a comment line there is content).
           {"k: >\n \n  \n   \n # comment\n", "found an empty line with more spaces than the first content line", 5, 2},
           {"- |\n   \n x", "found an empty line with more spaces than the first content line", 3, 2},
       }) {
    SCOPED_TRACE(yaml);
    try {
      readYamlText(yaml);
      ADD_FAILURE() << "no error";
    } catch (const YAMLReaderError& error) {
      EXPECT_TRUE(error.reason().starts_with(problem)) << error.reason();
      EXPECT_EQ(error.pos, (Pos{line, column}));
    }
  }
}

// The bracket that closes a flow collection may stand at the column of its key (or of its
// entry's "-"), as the `yaml` package reads it; its content, a bracket further left, and the
// bracket of a collection nested in it may not. A line too far left is the collection's
// fault, named with the place where the collection starts.
TEST(YamlReader, AFlowCollectionClosesAtItsKeysColumn) {
  for (auto [yaml, json] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"k: {\n  a: 1\n}\n", R"({"k": {"a": 1}})"},
           {"k: [\n  a\n]\nn: 2\n", R"({"k": ["a"], "n": 2})"},
           {"m:\n  k: {\n    a: b\n  }\n  n: 2\n", R"({"m": {"k": {"a": "b"}, "n": 2}})"},
           {"m:\n  k: [\n    [1,\n     2],\n    {a: b}\n  ] # done\n", R"({"m": {"k": [[1, 2], {"a": "b"}]}})"},
           {"- [\n  1\n]\n", "[[1]]"},
           {"- k: {\n    a: 1\n  }\n", R"([{"k": {"a": 1}}])"},
           // Tabs may separate the bracket from the key's column, after a plain scalar or not.
           {"m:\n  k: {\n    a: 1\n  \t}\n  n: 2\n", R"({"m": {"k": {"a": 1}, "n": 2}})"},
           {"k: [\n  \"a\",\n\t\t]\n", R"({"k": ["a"]})"},
       }) {
    SCOPED_TRACE(yaml);
    expectReadsAs(yaml, json);
  }
  struct Case {
    std::string_view yaml, collectionStart;
    int line, column;
  };
  constexpr std::string_view shallow = "found too little indentation (while scanning a flow collection at ";
  for (auto [yaml, collectionStart, line, column] : std::initializer_list<Case>{
           // Content at the key's column.
           {"m:\n  k: {\n  a: 1\n  }\n", "line 2, column 6)", 3, 3},
           {"m:\n  k: {\n    a: b\n  c: d}\n", "line 2, column 6)", 4, 3},
           // A closing bracket left of its key, or of a collection inside another.
           {"m:\n  k: [\n    1\n ]\n", "line 2, column 6)", 4, 2},
           {"- k: {\n    a: 1\n}\n", "line 1, column 6)", 3, 1},
           {"k: {a: [\n  1\n]}\n", "line 1, column 8)", 3, 1},
       }) {
    expectRefusedAs(yaml, std::string(shallow) + std::string(collectionStart), line, column);
  }
  // A tab may not stand left of the key's column, nor inside a quoted scalar where its
  // line would be too far left.
  constexpr std::string_view tab = "found a tab character that violates indentation (while scanning a ";
  expectRefusedAs("m:\n  k: {\n    a: 1\n \t}\n", std::string(tab) + "plain scalar at line 3, column 8)", 4, 2);
  expectRefusedAs("m:\n  k: {\n    a: \"b\n  \t}\"\n  }\n", std::string(tab) + "quoted scalar at line 3, column 8)",
                  4, 3);
  // Anything after the bracket but a comment.
  expectRefusedAs("k: [\n  1\n], 2\n", "did not find expected key (while parsing a block mapping at line 1, column 1)", 3,
                  2);
}

TEST(YamlReader, ReadsUtf16WithAByteOrderMark) {
  const std::u16string text = u"\uFEFFa: [1, \u00e9]\n";
  std::string little;
  std::string big;
  for (char16_t unit : text) {
    little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    big += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  }
  EXPECT_EQ(jsonOf(*readYamlText(little)), normalisedJson(R"({"a": [1, "\u00e9"]})"));
  EXPECT_EQ(jsonOf(*readYamlText(big)), normalisedJson(R"({"a": [1, "\u00e9"]})"));
}

TEST(YamlReader, StreamsWithoutADocumentGiveNone) {
  for (std::string_view text : {"", "# only comments\n\n", "  \n", "...\n", "# c\n...\n...\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readYamlText(text), nullptr);
  }
}

TEST(YamlReader, GivesEveryValueItsOneBasedPosition) {
  auto doc = readYamlText("a: 1\nb: [x, 'y']\nc:\n  - &k {d: e}\n  - *k\n");
  const JV& root = *doc->root();
  auto at = [](const JV* node) { return std::to_string(node->pos.line) + ":" + std::to_string(node->pos.column); };
  EXPECT_EQ(at(&root), "1:1");
  EXPECT_EQ(at(root.property("a")), "1:4");
  EXPECT_EQ(at(root.property("b")), "2:4");
  EXPECT_EQ(at(root.property("b")->at(0)), "2:5");
  EXPECT_EQ(at(root.property("b")->at(1)), "2:8");
  EXPECT_EQ(at(root.property("c")), "4:3");
  EXPECT_EQ(at(root.property("c")->at(0)), "4:5");
  EXPECT_EQ(at(root.property("c")->at(0)->property("d")), "4:12");
  // A copy stands where its alias is written; what it holds points at the anchored source.
  EXPECT_EQ(at(root.property("c")->at(1)), "5:5");
  EXPECT_EQ(at(root.property("c")->at(1)->property("d")), "4:12");
  // Columns count characters, not bytes.
  auto wide = readYamlText("\xC3\xA9\xE2\x82\xAC: [\"\xF0\x9F\x98\x80\", {k: v}]");
  EXPECT_EQ(at(wide->root()->property("\xC3\xA9\xE2\x82\xAC")->at(1)), "1:11");
  // LS and PS are characters of their line.
  auto separated = readYamlText("a\xE2\x80\xA8" "b: [x, y\xE2\x80\xA9]\nn: z");
  EXPECT_EQ(at(separated->root()->property("a\xE2\x80\xA8" "b")->at(1)), "1:10");
  EXPECT_EQ(at(separated->root()->property("n")), "2:4");
}

TEST(YamlReader, CopiesTheAnchoredNodeForEachAlias) {
  struct Case {
    std::string_view yaml, json;
  };
  for (auto [yaml, json] : std::initializer_list<Case>{
           {"x: &x 1\na: *x\nb: 2", R"({"x": 1, "a": 1, "b": 2})"},
           {"- &s 'str'\n- *s\n- &n 1.5\n- *n", R"(["str", "str", 1.5, 1.5])"},
           {"base: &b {z: 1, y: [1, 2]}\ncopy: *b\nlist: [*b]", R"({"base": {"z": 1, "y": [1, 2]},
              "copy": {"z": 1, "y": [1, 2]}, "list": [{"z": 1, "y": [1, 2]}]})"},
           {"a: &x 1\nb: &x 2\nc: *x", R"({"a": 1, "b": 2, "c": 2})"},
           {"a: &x [1]\nz: 2\nb: *x", R"({"a": [1], "z": 2, "b": [1]})"},
           {"empty: &e\nuse: *e", R"({"empty": null, "use": null})"},
       }) {
    SCOPED_TRACE(yaml);
    EXPECT_EQ(jsonOf(*readYamlText(yaml)), normalisedJson(json));
  }
}

TEST(YamlReader, AppliesMergeKeys) {
  struct Case {
    std::string_view yaml, json;
  };
  for (auto [yaml, json] : std::initializer_list<Case>{
           {"base: &b {x: 1, y: 2}\nm:\n  <<: *b\n  z: 3", R"({"base": {"x": 1, "y": 2}, "m": {"x": 1, "y": 2, "z": 3}})"},
           {"b: &b {x: 1, y: 2}\nm:\n  y: 9\n  <<: *b", R"({"b": {"x": 1, "y": 2}, "m": {"y": 9, "x": 1}})"},
           {"b: &b {x: 1, y: 2}\nm:\n  <<: *b\n  y: 9", R"({"b": {"x": 1, "y": 2}, "m": {"x": 1, "y": 9}})"},
           {"a: &a {x: 1}\nb: &b {x: 2, y: 2}\nm:\n  <<: [*a, *b]",
            R"({"a": {"x": 1}, "b": {"x": 2, "y": 2}, "m": {"x": 1, "y": 2}})"},
           {"m:\n  <<: {x: 1}\n  w: 0", R"({"m": {"x": 1, "w": 0}})"},
           {"m:\n  '<<': 1", R"({"m": {"<<": 1}})"},
           // A key written after the merge replaces the merged value once, nested mappings between.
           {"b: &b {x: 1, y: 2}\nm:\n  <<: *b\n  n: {x: 0}\n  x: 9", R"({"b": {"x": 1, "y": 2}, "m": {"x": 9, "y": 2, "n": {"x": 0}}})"},
       }) {
    SCOPED_TRACE(yaml);
    EXPECT_EQ(jsonOf(*readYamlText(yaml)), normalisedJson(json));
  }
}

TEST(YamlReader, RefusesWhatItCannotRepresent) {
  struct Case {
    std::string_view yaml, reason;
    int line, column;
  };
  for (auto [yaml, reason, line, column] : std::initializer_list<Case>{
           {"a: *nowhere", "found undefined alias 'nowhere'", 1, 4},
           {"a: &x [1, *x]", "the alias 'x' stands inside the collection it names", 1, 11},
           {"m:\n  <<: 1", "the merge key '<<' takes a mapping or a sequence of mappings", 2, 7},
           {"m:\n  <<: [{a: 1}, 2]", "the merge key '<<' takes a mapping or a sequence of mappings", 2, 7},
           {"? [a, b]\n: c", "a collection as a mapping key is not supported", 1, 3},
           {"a: 1\n{x: y}: 2", "a collection as a mapping key is not supported", 2, 1},
           {"k: &k [1]\n*k : 2", "a collection as a mapping key is not supported", 2, 1},
           // A key once per mapping, written, quoted, aliased or after a merge that gave it.
           {"a: 1\na: 2", "duplicate key 'a'", 2, 1},
           {"x-a: {b: 1, b: 2}", "duplicate key 'b'", 1, 13},
           {"a: 1\nm:\n  a: 1\n\"a\": 3", "duplicate key 'a'", 4, 1},
           {"- {k: &k x, 'x': 1, *k : 2}", "duplicate key 'x'", 1, 21},
           {"&k key: 1\n*k : 2", "duplicate key 'key'", 2, 1},
           {"b: &b {x: 1}\nm:\n  <<: *b\n  x: 2\n  x: 3", "duplicate key 'x'", 5, 3},
           {"\xC3\xA9: 1\n? \xC3\xA9\n: 2", "duplicate key '\xC3\xA9'", 2, 3},
           {"{\xC3\xA9\xE2\x82\xAC: 1, \xC3\xA9\xE2\x82\xAC: 2}", "duplicate key '\xC3\xA9\xE2\x82\xAC'", 1, 9},
           // One document per stream: keeping one of several would lose the others.
           {"---\na: 1\n---\nb: 2", "the stream holds more than one YAML document", 3, 1},
           {"a\n...\n--- b", "the stream holds more than one YAML document", 3, 1},
           {"--- 1\n--- 2\n--- [3", "the stream holds more than one YAML document", 2, 1},
       }) {
    expectRefusedAs(yaml, reason, line, column);
  }
}

TEST(YamlReader, ReportsSyntaxErrorsWithTheirPosition) {
  struct Case {
    std::string_view yaml, message;
  };
  for (auto [yaml, message] : std::initializer_list<Case>{
           {"a: 1\n- b", "Failed to parse YAML at line 2, column 1: did not find expected key (while parsing a block "
                         "mapping at line 1, column 1)"},
           {"a:\n\tb: 1", "Failed to parse YAML at line 2, column 1: found a tab character that violates indentation "
                          "(while scanning for the next token at line 2, column 1)"},
           {"a: 'open", "Failed to parse YAML at line 1, column 9: found unexpected end of stream (while scanning a "
                        "quoted scalar at line 1, column 4)"},
           {"%YAML 1.2 x\n--- a", "Failed to parse YAML at line 1, column 11: did not find expected comment or line "
                                 "break (while scanning a directive at line 1, column 1)"},
           {"a: b\nc: \xC3(", "Failed to parse YAML at line 2, column 4: invalid trailing UTF-8 octet"},
           {"a: 1\nb: \x1B", "Failed to parse YAML at line 2, column 4: control characters are not allowed"},
           {"a: [b\n", "Failed to parse YAML at line 2, column 1: did not find expected ',' or ']' (while "
                        "parsing a flow sequence at line 1, column 4)"},
       }) {
    SCOPED_TRACE(yaml);
    try {
      readYamlText(yaml);
      ADD_FAILURE() << "no error";
    } catch (const YAMLReaderError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST(YamlReader, StopsAliasExpansionBombs) {
  std::string bomb = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
  for (char level = 'b'; level <= 'j'; ++level) {
    const std::string previous(1, static_cast<char>(level - 1));
    bomb += std::string(1, level) + ": &" + level + " [*" + previous;
    for (int copy = 1; copy < 10; ++copy) bomb += ", *" + previous;
    bomb += "]\n";
  }
  try {
    readYamlText(bomb);
    ADD_FAILURE() << "no error";
  } catch (const YAMLReaderError& error) {
    EXPECT_NE(error.reason().find("aliases expand to more than"), std::string::npos) << error.what();
  }
}

TEST(YamlReader, LimitsNestingDepth) {
  auto nestedMappings = [](int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += std::string(level, ' ') + "k:\n";
    return text + std::string(depth, ' ') + "v\n";
  };
  EXPECT_NE(readYamlText(nestedMappings(1000)), nullptr);
  EXPECT_THROW(readYamlText(nestedMappings(1001)), YAMLReaderError);
  EXPECT_NE(readYamlText(std::string(1000, '[') + std::string(1000, ']')), nullptr);
  EXPECT_THROW(readYamlText(std::string(1001, '[') + std::string(1001, ']')), YAMLReaderError);
  EXPECT_THROW(readYamlText(std::string(200000, '{')), YAMLReaderError);
  // Copies count too: an alias of a 600-deep sequence inside another 600-deep one.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  EXPECT_THROW(readYamlText("a: &d " + deep + "\nb: " + std::string(600, '[') + "*d" + std::string(600, ']')),
               YAMLReaderError);
}

TEST(YamlReader, AStreamFailsAsAWhole) {
  EXPECT_THROW(readYamlText("--- a: 1\n--- [b"), YAMLReaderError);
  std::istringstream failed("a: 1");
  failed.setstate(std::ios::failbit);
  EXPECT_THROW(readYamlStream(failed), YAMLReaderError);
}

TEST(YamlReader, ReadsBackWhatTheYamlWriterWrites) {
  // Strings that would read as another kind, or need quotes, and values of every kind.
  const std::string json = R"({"strings": ["1.10", "true", "false", "null", "~", "", "a: b", "- x", "#c", "c #d",
      " lead", "trail ", "two\nlines", "\u00e9", "<<", "0x1F", "1e3", "+1", "-0", "1.", "!tag", "&a", "*a", "'q'",
      "\"dq\"", "%x", "@x", "`x", "? x", "[a]", "{a}", "---", "...", "tab\there", "key:", ":", "-", "?"],
      "<<": {"1.10": 1.10, "true": true, "null": null, "": [], "{}": {}},
      "numbers": [0, -1, 18446744073709551616, 1.5e300, 0.1, -0.0, 1e400, 100000000000000000000000]})";
  const auto original = readString(json, FileFormat::JSON);
  std::string yaml;
  writeString(*original, yaml, FileFormat::YAML);
  SCOPED_TRACE(yaml);
  // Equal values, and written again as the same text: the same kinds and key order. (Its
  // JSON text may differ: a number read from YAML keeps YAML's spelling, "1.0e+23".)
  const auto readBack = readYamlText(yaml);
  EXPECT_TRUE(readBack->root()->equal(*original->root()));
  std::string again;
  writeString(*readBack, again, FileFormat::YAML);
  EXPECT_EQ(again, yaml);
}

TEST(YamlReaderFiles, AnOpenApiDocumentReadsAsItsJsonTwin) {
  const std::filesystem::path fixtures = std::filesystem::path(ZARVANE_TEST_DATA) / "yaml";
  auto yaml = readFile(fixtures / "petstore.yaml");
  auto json = readFile(fixtures / "petstore.json");
  EXPECT_TRUE(yaml->root()->equal(*json->root()));
  EXPECT_EQ(jsonOf(*yaml), jsonOf(*json));
}

TEST(YamlReaderFiles, JsonTextReadAsYamlGivesTheSameTree) {
  const std::filesystem::path file = std::filesystem::path(ZARVANE_TEST_DATA) / "yaml" / "petstore.json";
  auto asYaml = readFile(file, FileReadOptions{FileFormat::YAML});
  auto asJson = readFile(file);
  EXPECT_EQ(jsonOf(*asYaml), jsonOf(*asJson));
}

TEST(YamlReaderFiles, AnErrorNamesTheFile) {
  const std::filesystem::path broken = std::filesystem::path(ZARVANE_TEST_DATA) / "yaml" / "broken.yaml";
  try {
    readFile(broken);
    ADD_FAILURE() << "no error";
  } catch (const YAMLReaderError& error) {
    EXPECT_EQ(std::string(error.what()), "Failed to parse YAML in " + broken.string() +
                                             " at line 4, column 1: did not find expected ',' or ']' (while parsing "
                                             "a flow sequence at line 3, column 10)");
    EXPECT_EQ(error.pos, (Pos{4, 1}));
  }
}

}  // namespace
}  // namespace zarvane::jv::yaml
