/*
 * Turns directive lines, anchor and alias names, and node tags into tokens for the parser, reading
 * characters at the reader's shared mark. A directive goes through its name, then the value
 * scanner for that name, then the rest of its line; tags and %TAG lines share the handle and URI
 * scanners. A false return means failure and is passed straight up, so a caller must not use the
 * results after one. Lookahead has to be requested with cache() before characters are tested,
 * which is why the loops call it again after each step.
 */
#include <cstdint>
#include <string>
#include <utility>

#include "jv/src/yaml_reader_impl.h"

// The scanner's directives, anchors, aliases and tags.
namespace zarvane::jv::yaml {
namespace {

constexpr const char* directiveContext = "while scanning a directive";

}  // namespace

// The character at the mark is skipped unchecked, so the caller must already have recognized a
// directive there. The token is built before skipToLineEnd(), so its end mark leaves out a
// trailing comment and the line break.
bool YAMLReader::Impl::scanDirective(Token& token) {
  const YMark start = mark;
  skip();
  std::string name;
  if (!scanDirectiveName(start, name)) return false;
  if (name == "YAML") {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!scanVersionDirectiveValue(start, major, minor)) return false;
    token = Token(TokenType::VersionDirective, start, mark);
    token.major = major;
    token.minor = minor;
  } else if (name == "TAG") {
    std::string handle;
    std::string prefix;
    if (!scanTagDirectiveValue(start, handle, prefix)) return false;
    token = Token(TokenType::TagDirective, start, mark);
    token.handle = std::move(handle);
    token.value = std::move(prefix);
  } else {
    if (!skipDirectiveParameters()) return false;
    token = Token(TokenType::ReservedDirective, start, mark);
  }
  return skipToLineEnd(directiveContext, start);
}

// Accepts blanks, an optional comment and then a line break or the end of input; anything else is
// an error reported with the caller's context and start.
bool YAMLReader::Impl::skipToLineEnd(const char* contextText, YMark start) {
  if (!cache(1)) return false;
  while (isBlank()) {
    skip();
    if (!cache(1)) return false;
  }
  if (is('#') && afterSeparation()) {
    while (!isBreakz()) {
      skip();
      if (!cache(1)) return false;
    }
  }
  if (!isBreakz()) return setScannerError(contextText, start, "did not find expected comment or line break");
  if (isBreak()) {
    // A break may be two characters (CR LF), so both must be available before skipLine() takes it
    // as one.
    if (!cache(2)) return false;
    skipLine();
  }
  return true;
}

bool YAMLReader::Impl::scanDirectiveName(YMark start, std::string& name) {
  if (!cache(1)) return false;
  while (!isBlankz()) {
    read(name);
    if (!cache(1)) return false;
  }
  if (name.empty()) return setScannerError(directiveContext, start, "could not find expected directive name");
  return true;
}

// Passes over the parameters of an unknown directive but leaves a comment or break for
// skipToLineEnd(). A '#' is looked for only after blanks, so in "a#b" it belongs to the parameter.
bool YAMLReader::Impl::skipDirectiveParameters() {
  while (true) {
    if (!cache(1)) return false;
    while (isBlank()) {
      skip();
      if (!cache(1)) return false;
    }
    if (is('#') || isBreakz()) return true;
    while (!isBlankz()) {
      skip();
      if (!cache(1)) return false;
    }
  }
}

// For "1.2" the first number scan stops at the point with major 1, and the second reads minor 2.
// No blanks are allowed around the point.
bool YAMLReader::Impl::scanVersionDirectiveValue(YMark start, std::int32_t& major, std::int32_t& minor) {
  if (!cache(1)) return false;
  while (isBlank()) {
    skip();
    if (!cache(1)) return false;
  }
  if (!scanVersionDirectiveNumber(start, major)) return false;
  if (!is('.')) {
    return setScannerError("while scanning a %YAML directive", start, "did not find expected digit or '.' character");
  }
  skip();
  return scanVersionDirectiveNumber(start, minor);
}

bool YAMLReader::Impl::scanVersionDirectiveNumber(YMark start, std::int32_t& number) {
  std::int32_t value = 0;
  int length = 0;
  if (!cache(1)) return false;
  while (isDigit()) {
    // Nine digits give at most 999999999, which fits std::int32_t; a tenth is refused before it
    // could overflow the value.
    if (++length > 9) {
      return setScannerError("while scanning a %YAML directive", start, "found extremely long version number");
    }
    value = value * 10 + (at() - '0');
    skip();
    if (!cache(1)) return false;
  }
  if (length == 0) {
    return setScannerError("while scanning a %YAML directive", start, "did not find expected version number");
  }
  number = value;
  return true;
}

// From "!e! !my/" this gets handle "!e!" and prefix "!my/". The blank between them is required,
// and the prefix may contain ',', '[' and ']'.
bool YAMLReader::Impl::scanTagDirectiveValue(YMark start, std::string& handle, std::string& prefix) {
  if (!cache(1)) return false;
  while (isBlank()) {
    skip();
    if (!cache(1)) return false;
  }
  if (!scanTagHandle(true, start, handle) || !cache(1)) return false;
  if (!isBlank()) return setScannerError("while scanning a %TAG directive", start, "did not find expected whitespace");
  while (isBlank()) {
    skip();
    if (!cache(1)) return false;
  }
  if (!scanTagUri(true, true, std::string(), start, prefix) || !cache(1)) return false;
  if (!isBlankz()) {
    return setScannerError("while scanning a %TAG directive", start, "did not find expected whitespace or line break");
  }
  return true;
}

bool YAMLReader::Impl::scanAnchor(Token& token, TokenType type) {
  const YMark start = mark;
  skip();
  std::string name;
  if (!cache(1)) return false;
  // A name runs to the next blank or flow indicator, so it may hold ":" or any non-ASCII letter.
  while (!isBlankz() && !isFlowIndicator()) {
    read(name);
    if (!cache(1)) return false;
  }
  const YMark end = mark;
  if (name.empty()) {
    return setScannerError(type == TokenType::Anchor ? "while scanning an anchor" : "while scanning an alias", start,
                           "did not find expected alphabetic or numeric character");
  }
  token = Token(type, start, end);
  token.value = std::move(name);
  return true;
}

// Three forms are told apart. "!<uri>" leaves the handle empty and puts the URI in the suffix;
// "!!str" gives handle "!!" and suffix "str"; "!a/b" gives handle "!" and suffix "a/b".
bool YAMLReader::Impl::scanTag(Token& token) {
  const YMark start = mark;
  std::string handle;
  std::string suffix;
  if (!cache(2)) return false;
  if (is('<', 1)) {
    skip();
    skip();
    if (!scanTagUri(true, false, std::string(), start, suffix)) return false;
    if (!is('>')) return setScannerError("while scanning a tag", start, "did not find the expected '>'");
    skip();
  } else {
    if (!scanTagHandle(false, start, handle)) return false;
    if (handle.size() > 1 && handle.front() == '!' && handle.back() == '!') {
      if (!scanTagUri(false, false, std::string(), start, suffix)) return false;
    } else {
      // What looked like a handle was the start of a local tag's suffix.
      if (!scanTagUri(false, false, handle, start, suffix)) return false;
      handle = "!";
      // A lone "!" has no suffix; the swap leaves the handle empty and makes "!" the suffix.
      if (suffix.empty()) std::swap(handle, suffix);
    }
  }
  if (!cache(1)) return false;
  // Inside a flow collection a comma may follow directly, as in "[!!str, x]"; the suffix scan
  // stopped there because it was called without uriCharacters.
  if (!isBlankz() && !(flowLevel > 0 && is(','))) {
    return setScannerError("while scanning a tag", start, "did not find expected whitespace or line break");
  }
  token = Token(TokenType::Tag, start, mark);
  token.handle = std::move(handle);
  token.value = std::move(suffix);
  return true;
}

// Appends to the handle, which must come in empty. A %TAG handle has to be "!" or end in '!',
// while for a node tag an unclosed "!a" is returned as it is, for scanTag() to sort out.
bool YAMLReader::Impl::scanTagHandle(bool directive, YMark start, std::string& handle) {
  if (!cache(1)) return false;
  if (!is('!')) {
    return setScannerError(directive ? "while scanning a tag directive" : "while scanning a tag", start,
                           "did not find expected '!'");
  }
  read(handle);
  if (!cache(1)) return false;
  while (isAlpha()) {
    read(handle);
    if (!cache(1)) return false;
  }
  if (is('!')) {
    read(handle);
  } else if (directive && handle != "!") {
    return setScannerError("while parsing a tag directive", start, "did not find expected '!'");
  }
  return true;
}

bool YAMLReader::Impl::scanTagUri(bool uriCharacters, bool directive, const std::string& head, YMark start,
                                  std::string& uri) {
  uri.clear();
  // The head is text already consumed as a supposed handle; its leading '!' is dropped, so "!a"
  // followed by "/b" yields "a/b".
  if (head.size() > 1) uri.append(head, 1);
  const std::size_t headLength = uri.size();
  if (!cache(1)) return false;
  while (isAlpha() || is(';') || is('/') || is('?') || is(':') || is('@') || is('&') || is('=') || is('+') ||
         is('$') || is('.') || is('%') || is('!') || is('~') || is('*') || is('\'') || is('(') || is(')') ||
         (uriCharacters && (is(',') || is('[') || is(']')))) {
    if (is('%')) {
      if (!scanUriEscapes(directive, start, uri)) return false;
    } else {
      read(uri);
    }
    if (!cache(1)) return false;
  }
  // With a head, reading nothing more is valid, since "!a" or "!" may be the whole tag.
  if (head.empty() && uri.size() == headLength) {
    return setScannerError(directive ? "while parsing a %TAG directive" : "while parsing a tag", start,
                           "did not find expected tag URI");
  }
  return true;
}

// Decodes one escaped UTF-8 character per call. In "%C3%A9" the first octet 0xC3 sets the width to
// 2, so a second escape must follow, and 0xA9 passes as its trailing octet.
bool YAMLReader::Impl::scanUriEscapes(bool directive, YMark start, std::string& string) {
  const char* contextText = directive ? "while parsing a %TAG directive" : "while parsing a tag";
  std::size_t width = 0;
  do {
    if (!cache(3)) return false;
    if (!(is('%') && isHex(1) && isHex(2))) return setScannerError(contextText, start, "did not find URI escaped octet");
    const auto octet = static_cast<unsigned char>((hexValue(1) << 4) + hexValue(2));
    if (width == 0) {
      width = widthOf(octet);
      if (width == 0) return setScannerError(contextText, start, "found an incorrect leading UTF-8 octet");
    } else if ((octet & 0xC0) != 0x80) {
      return setScannerError(contextText, start, "found an incorrect trailing UTF-8 octet");
    }
    string.push_back(static_cast<char>(octet));
    skip();
    skip();
    skip();
  } while (--width > 0);
  return true;
}

}  // namespace zarvane::jv::yaml
