#pragma once

#include <cstdint>
#include <string>

#include "jv/src/yaml_event.h"
#include "jv/src/yaml_mark.h"

// The tokens the YAML scanner hands to the parser.
namespace zarvane::jv::yaml {

enum class TokenType : std::int32_t {
  None = 0,
  StreamStart = 1,
  StreamEnd = 2,
  VersionDirective = 3,
  TagDirective = 4,
  DocumentStart = 5,
  DocumentEnd = 6,
  BlockSequenceStart = 7,
  BlockMappingStart = 8,
  BlockEnd = 9,
  FlowSequenceStart = 10,
  FlowSequenceEnd = 11,
  FlowMappingStart = 12,
  FlowMappingEnd = 13,
  BlockEntry = 14,
  FlowEntry = 15,
  Key = 16,
  Value = 17,
  Alias = 18,
  Anchor = 19,
  Tag = 20,
  Scalar = 21,
  ReservedDirective = 22,  // a directive other than %YAML and %TAG, ignored
};

inline bool isDirective(TokenType type) {
  return type == TokenType::VersionDirective || type == TokenType::TagDirective ||
         type == TokenType::ReservedDirective;
}

// One token. Which fields carry data depends on `type`; the parser moves the texts out.
struct Token {
  TokenType type = TokenType::None;
  Encoding encoding = Encoding::Any;  // stream start
  std::int32_t major = 0;             // version directive
  std::int32_t minor = 0;
  std::string handle;  // tag directive, tag
  // Alias and anchor name, scalar text, a tag's suffix, a tag directive's prefix: one text
  // serves all, since tokens are moved around often.
  std::string value;
  ScalarStyle style = ScalarStyle::Any;
  YMark startMark;
  YMark endMark;

  Token() = default;
  Token(TokenType kind, YMark start, YMark end) : type(kind), startMark(start), endMark(end) {}

  void initStreamStart(Encoding streamEncoding) {
    type = TokenType::StreamStart;
    encoding = streamEncoding;
  }
};

// A place where a simple key (a mapping key written without "?") may start.
struct SimpleKey {
  bool possible = false;
  bool required = false;        // block context, at the indentation column
  bool afterTab = false;        // a tab separates it from what precedes it on its line
  std::uint64_t tokenNumber = 0;  // counted over the whole stream
  YMark mark;
};

}  // namespace zarvane::jv::yaml
