/*
 * Feeds hand-built event sequences to the YAML emitter and compares the exact text that comes out,
 * or the error it reports. Most tests go through emitDocument, which wraps node events in one
 * implicit document. Those that need several documents, directives, another encoding or the error
 * fields drive a YAMLWriter::Impl themselves, and must then supply the stream and document events
 * too.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "jv/tests/yaml_event_feed.h"

namespace zarvane::jv::yaml {
namespace {

using namespace testing;

// A sequence that is a mapping's value gets no indentation of its own: its dash stands in the
// column of the key b.
TEST(YAMLEmitter, WritesBlockMappingsAndSequences) {
  EXPECT_EQ(emitDocument({mappingStart(), scalar("a"), scalar("1", {.style = ScalarStyle::Plain}), scalar("b"),
                          sequenceStart(), scalar("x"), sequenceEnd(), mappingEnd()}),
            "a: 1\nb:\n- x\n");
}

// The events ask for block style, but block style has no way to write a collection without
// entries, so {} and [] are expected, at the root as well as in a member.
TEST(YAMLEmitter, WritesEmptyCollectionsInFlowStyle) {
  EXPECT_EQ(emitDocument({mappingStart(), scalar("m"), mappingStart(), mappingEnd(), scalar("s"), sequenceStart(),
                          sequenceEnd(), mappingEnd()}),
            "m: {}\ns: []\n");
  EXPECT_EQ(emitDocument({mappingStart(), mappingEnd()}), "{}\n");
  EXPECT_EQ(emitDocument({sequenceStart(), sequenceEnd()}), "[]\n");
}

// The first entry of a nested collection shares the line of its parent's dash, and later entries
// align with it: 2 and l both start in column 3, past the two characters of "- ".
TEST(YAMLEmitter, ContinuesNestedCollectionsOnTheDashLine) {
  EXPECT_EQ(emitDocument({sequenceStart(), sequenceStart(), scalar("1"), scalar("2"), sequenceEnd(), scalar("3"),
                          mappingStart(), scalar("k"), scalar("v"), scalar("l"), scalar("w"), mappingEnd(),
                          sequenceEnd()}),
            "- - 1\n  - 2\n- 3\n- k: v\n  l: w\n");
}

TEST(YAMLEmitter, StepsNestedMappingsByTheIndentation) {
  // Gives the events of {a: {b: [x]}}. The loop opens the second mapping as the value of a, which
  // is why two mapping ends close it.
  auto nested = [] {
    std::vector<Event> events;
    for (auto* name : {"a", "b"}) {
      events.push_back(mappingStart());
      events.push_back(scalar(name));
    }
    events.push_back(sequenceStart());
    events.push_back(scalar("x"));
    events.push_back(sequenceEnd());
    events.push_back(mappingEnd());
    events.push_back(mappingEnd());
    return events;
  };
  EXPECT_EQ(emitDocument(nested()), "a:\n  b:\n  - x\n");
  EXPECT_EQ(emitDocument(nested(), 4), "a:\n    b:\n    - x\n");
  // Only the mapping moves in by the step of 10; the dash stays under b, as it does at the smaller
  // steps.
  EXPECT_EQ(emitDocument(nested(), 10), "a:\n          b:\n          - x\n");
}

// A key of up to 128 characters without a line break is written as a simple key; 129 characters,
// or a single line break, bring in the "? " form with the value on a line of its own.
TEST(YAMLEmitter, WritesLongAndMultiLineKeysAsComplexKeys) {
  std::string longKey(129, 'k');
  EXPECT_EQ(emitDocument({mappingStart(), scalar(longKey), scalar("v"), mappingEnd()}), "? " + longKey + "\n: v\n");
  std::string limitKey(128, 'k');
  EXPECT_EQ(emitDocument({mappingStart(), scalar(limitKey), scalar("v"), mappingEnd()}), limitKey + ": v\n");
  // In a single-quoted scalar a lone line break reads as a space, so the break in the key is
  // written as two.
  EXPECT_EQ(emitDocument({mappingStart(), scalar("a\nb"), scalar("v"), mappingEnd()}), "? 'a\n\n  b'\n: v\n");
}

TEST(YAMLEmitter, WritesFlowCollections) {
  EXPECT_EQ(emitDocument({sequenceStart(SequenceStyle::Flow), scalar("a"), mappingStart(MappingStyle::Flow),
                          scalar("k"), scalar("v"), scalar("l"), sequenceStart(), sequenceEnd(), mappingEnd(),
                          sequenceEnd()}),
            "[a, {k: v, l: []}]\n");
  // Plain in block context but not in flow context.
  EXPECT_EQ(emitDocument({sequenceStart(SequenceStyle::Flow), scalar("a,b"), scalar(""), sequenceEnd()}),
            "['a,b', '']\n");
}

// Tags are written only where the implicit flags do not allow leaving them out, so the third
// scalar below loses the tag that the first one shows.
TEST(YAMLEmitter, WritesAnchorsAliasesAndTags) {
  EXPECT_EQ(emitDocument({sequenceStart(), scalar("a", {.anchor = "x1"}), alias("x1"),
                          mappingStart(MappingStyle::Block, "m"), scalar("k"), scalar("v"), mappingEnd(),
                          sequenceEnd()}),
            "- &x1 a\n- *x1\n- &m\n  k: v\n");
  // The space before the colon matters: a colon may be part of an alias name in YAML 1.2, so "*k:"
  // could be read as an alias to "k:".
  EXPECT_EQ(emitDocument({mappingStart(), alias("k"), scalar("v"), mappingEnd()}), "*k : v\n");
  std::string coreString = std::string(coreTagPrefix) + "str";
  // The core prefix shortens to !!, while a tag without a known handle is written verbatim in
  // !<...>, its space escaped as %20.
  EXPECT_EQ(emitDocument({sequenceStart(),
                          scalar("a", {.tag = coreString, .plainImplicit = false, .quotedImplicit = false}),
                          scalar("b", {.tag = "local tag", .plainImplicit = false, .quotedImplicit = false}),
                          scalar("c", {.tag = coreString}), sequenceEnd()}),
            "- !!str a\n- !<local%20tag> b\n- c\n");
  // A quoted scalar that may not drop its tag is marked with the non-specific tag.
  EXPECT_EQ(emitDocument({scalar("d", {.style = ScalarStyle::DoubleQuoted, .plainImplicit = true,
                                       .quotedImplicit = false})}),
            "! \"d\"\n");
}

TEST(YAMLEmitter, WritesDirectivesAndDocumentMarkers) {
  YAMLWriter::Impl emitter;
  // The declared prefix turns the tag tag:example.com,2000:x into !e!x. The explicit document end
  // writes the "..." line, and the second document gets its "---" although it is implicit.
  emitAll(emitter, {streamStart(), documentStart(false, VersionDirective{1, 1}, {{"!e!", "tag:example.com,2000:"}}),
                    scalar("a", {.tag = "tag:example.com,2000:x", .plainImplicit = false, .quotedImplicit = false}),
                    documentEnd(false), documentStart(), scalar("b"), documentEnd(), streamEnd()});
  EXPECT_EQ(emitter.output, "%YAML 1.1\n%TAG !e! tag:example.com,2000:\n--- !e!x a\n...\n--- b\n");
}

// An implicit start leaves out the marker only for the first document; without "---" before b, the
// two scalars would read as one document.
TEST(YAMLEmitter, WritesSecondImplicitDocumentAfterAMarker) {
  YAMLWriter::Impl emitter;
  emitAll(emitter, {streamStart(), documentStart(), scalar("a"), documentEnd(), documentStart(), scalar("b"),
                    documentEnd(), streamEnd()});
  EXPECT_EQ(emitter.output, "a\n--- b\n");
}

TEST(YAMLEmitter, EncodesUtf16WithAByteOrderMark) {
  for (Encoding encoding : {Encoding::UTF16LE, Encoding::UTF16BE}) {
    YAMLWriter::Impl emitter;
    emitAll(emitter, {streamStart(encoding), documentStart(), scalar("a\xC3\xA9"), documentEnd(), streamEnd()});
    // The explicit length of 8 is needed because the text holds NUL bytes: two bytes each for the
    // mark, a, U+00E9 and the line break. The first literal is split because the letter a is a hex
    // digit and would otherwise join the escape \xFE.
    std::string expected = encoding == Encoding::UTF16LE ? std::string("\xFF\xFE" "a\0\xE9\0\n\0", 8)
                                                         : std::string("\xFE\xFF\0a\0\xE9\0\n", 8);
    EXPECT_EQ(emitter.output, expected);
  }
}

TEST(YAMLEmitter, WritesLiteralAndFoldedBlockScalars) {
  auto block = [](std::string value, ScalarStyle style) {
    return emitDocument({mappingStart(), scalar("k"), scalar(std::move(value), {.style = style}), mappingEnd()});
  };
  // The indicator after the bar records the final line breaks: none for exactly one, "-" for no
  // break, "+" for more than one.
  EXPECT_EQ(block("a\nb\n", ScalarStyle::Literal), "k: |\n  a\n  b\n");
  EXPECT_EQ(block("a\nb", ScalarStyle::Literal), "k: |-\n  a\n  b\n");
  // A leading space in the value would be taken for indentation, so the digit 2 states the
  // indentation, and the line shows three spaces: two of indentation and one of the value.
  EXPECT_EQ(block(" a\n\n", ScalarStyle::Literal), "k: |2+\n   a\n\n...\n");
  // Folding turns a single break into a space, so the break between a and b is written with an
  // empty line.
  EXPECT_EQ(block("a\nb\n", ScalarStyle::Folded), "k: >\n  a\n\n  b\n");
  // A value that folded style cannot keep falls back to double quotes.
  EXPECT_EQ(block("a \n", ScalarStyle::Folded), "k: \"a \\n\"\n");
  // The indentation indicator is a single digit, so a step of 10 cannot introduce a leading space.
  EXPECT_EQ(emitDocument({mappingStart(), scalar("k"), scalar(" a\n", {.style = ScalarStyle::Literal}),
                          scalar("l"), scalar("a\n", {.style = ScalarStyle::Literal}), mappingEnd()},
                         10),
            "k: \" a\\n\"\nl: |\n          a\n");
}

TEST(YAMLEmitter, EndsAStreamAfterKeptLineBreaksWithADocumentEndMarker) {
  EXPECT_EQ(emitDocument({scalar("a\n\n", {.style = ScalarStyle::Literal})}), "|+\n  a\n\n...\n");
}

// A stream that breaks one rule, with the error text the emitter must leave behind for it.
struct BrokenStream {
  const char* errorText;
  std::vector<Event> events;
};

TEST(YAMLEmitter, RefusesEventsThatBreakTheRules) {
  // Wraps one faulty node in an otherwise valid document, so that the node alone can be the cause
  // of the failure.
  auto document = [](Event node) {
    std::vector<Event> events;
    events.push_back(streamStart());
    events.push_back(documentStart());
    events.push_back(std::move(node));
    events.push_back(documentEnd());
    return events;
  };
  auto directive = [](std::string handle, std::string prefix) {
    std::vector<Event> events;
    events.push_back(streamStart());
    events.push_back(documentStart(false, std::nullopt, {{std::move(handle), std::move(prefix)}}));
    events.push_back(scalar("a"));
    return events;
  };
  std::vector<BrokenStream> cases;
  cases.push_back({"expected STREAM-START", {documentStart(), scalar("a")}});
  cases.push_back({"expected DOCUMENT-START or STREAM-END", {streamStart(), scalar("a")}});
  cases.push_back({"expected nothing after STREAM-END", {streamStart(), streamEnd(), streamStart()}});
  cases.push_back({"expected SCALAR, SEQUENCE-START, MAPPING-START, or ALIAS",
                   {streamStart(), documentStart(), documentEnd()}});
  cases.push_back({"expected DOCUMENT-END", {streamStart(), documentStart(), scalar("a"), scalar("b")}});
  cases.push_back({"anchor value must contain alphanumerical characters only",
                   document(scalar("a", {.anchor = "a b"}))});
  cases.push_back({"alias value must not be empty", document(alias(""))});
  cases.push_back({"alias value must contain alphanumerical characters only", document(alias("*"))});
  cases.push_back({"neither tag nor implicit flags are specified",
                   document(scalar("a", {.plainImplicit = false, .quotedImplicit = false}))});
  // Version 1.3 is refused, while the directives test above has 1.1 accepted.
  cases.push_back({"incompatible %YAML directive",
                   {streamStart(), documentStart(false, VersionDirective{1, 3}), scalar("a")}});
  cases.push_back({"tag handle must not be empty", directive("", "p")});
  cases.push_back({"tag handle must start with '!'", directive("e!", "p")});
  cases.push_back({"tag handle must end with '!'", directive("!e", "p")});
  cases.push_back({"tag handle must contain alphanumerical characters only", directive("!e.x!", "p")});
  cases.push_back({"tag prefix must not be empty", directive("!e!", "")});
  {
    // The handle alone makes a duplicate: the two prefixes differ, and the pair is still refused.
    // The directive helper takes one pair, so this stream is built by hand.
    std::vector<Event> duplicate;
    duplicate.push_back(streamStart());
    duplicate.push_back(documentStart(false, std::nullopt, {{"!e!", "a"}, {"!e!", "b"}}));
    duplicate.push_back(scalar("a"));
    cases.push_back({"duplicate %TAG directive", std::move(duplicate)});
  }
  // Not const, because the events are moved out of each case. Each case gets a new emitter, so no
  // error state carries over.
  for (BrokenStream& broken : cases) {
    SCOPED_TRACE(broken.errorText);
    YAMLWriter::Impl emitter;
    try {
      emitAll(emitter, std::move(broken.events));
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
      // The exception carries the same text in every case; which rule was broken shows only in
      // errorText, checked after the catch.
      EXPECT_STREQ(error.what(), "Failed to emit sequence end event");
    }
    EXPECT_EQ(emitter.errorKind, ErrorKind::Emitter);
    EXPECT_STREQ(emitter.errorText, broken.errorText);
  }
}

}  // namespace
}  // namespace zarvane::jv::yaml
