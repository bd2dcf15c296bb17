// Property test of the YAML writer against the YAML reader: random documents with awkward
// strings, numbers of every kind, unicode, long and multi-line texts and deep nesting are
// written, read back and written again.
#include <gtest/gtest.h>
#include <utf8.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/sorted_properties.h"
#include "number/src/number.h"

namespace zarvane::jv {
namespace {

// Builds a random document in make(), with all draws taken from one generator. A value depends on
// the draws before it, so adding, dropping or moving one changes what the seeds produce. A seed
// repeats its document within one build, but not across toolchains: the standard leaves the
// distributions' algorithms to the library and the order in which the two sides of a + are
// evaluated to the compiler.
class RandomDocument {
 public:
  explicit RandomDocument(std::uint64_t seed) : random_(seed) {}

  // Ownership goes to the caller, while doc_ keeps a plain pointer that place() needs during
  // filling; it has to be set before fill() runs. On average one root in eight is an array and one
  // document in twenty gets a deep chain on top.
  std::unique_ptr<JVDoc> make() {
    auto doc = std::make_unique<JVDoc>();
    doc_ = doc.get();
    JV* root = doc->setRoot(chance(8) ? JV::Type::Array : JV::Type::Object);
    fill(*root, 0);
    if (chance(20)) deepChain(*root);
    return doc;
  }

 private:
  // Texts that YAML treats specially somewhere: indicators, document markers, words and
  // numbers of other kinds, breaks and blanks in every position, escapes.
  static constexpr std::string_view pieces[] = {
      "",      " ",     "  ",     "a",      "word",   "true",  "False", "null",  "~",     "yes",   "off",
      "1",     "-2.5",  "1e5",    "0x1F",   ".inf",   ".NaN",  "1.",    ".5",    "+7",    "3.1.0", ":",
      ": ",    "- ",    "-",      "?",      "? ",     "#",     " #",    ",",     "[",     "]",     "{",
      "}",     "&a",    "*a",     "!",      "!!str",  "|",     ">",     "'",     "''",    "\"",    "\\",
      "%",     "@",     "`",      "---",    "...",    "\n",    "\n\n",  "\r",    "\r\n",  "\t",    " \n",
      "\n ",   "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xBB\xBF", "\xC3\xA9", "\xE6\x97\xA5",
      "\xF0\x9F\x98\x80", "\xC2\xA0", "200", "<<", "=", "key: value", "- item", "a #b", "{x: y}", "[1, 2]"};

  // Both bounds of the distribution are inclusive, hence the - 1: chance(8) draws 0 to 7 and is
  // true on 0. oneIn must be at least 1, as must the limit of below().
  bool chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random_) == 0; }
  int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }

  // The ranges leave out the surrogates, which utf8::append rejects with an exception: case 2 ends
  // at 0xA0 + 0xD75F = 0xD7FF and case 3 starts at 0xE000. Case 4 ends at 0x10FFFF, the last code
  // point.
  char32_t randomCodePoint() {
    switch (below(6)) {
      case 0: return static_cast<char32_t>(below(0x20));  // control characters, NUL included
      case 1: return static_cast<char32_t>(0x7F + below(0x21));
      case 2: return static_cast<char32_t>(0xA0 + below(0xD800 - 0xA0));
      case 3: return static_cast<char32_t>(0xE000 + below(0x2000));
      case 4: return static_cast<char32_t>(0x10000 + below(0x100000));
      default: return static_cast<char32_t>(0x20 + below(0x5F));
    }
  }

  // Serves for keys as well as values. Seven draws in ten reach the default case, which joins one
  // to four pieces, so that harmless parts can meet in an awkward whole, such as "a" + ": " + "#".
  std::string text() {
    std::string result;
    switch (below(10)) {
      case 0:  // a long line
        for (int i = below(400) + 100; i > 0; --i) result += chance(6) ? ' ' : static_cast<char>('a' + below(26));
        return result;
      case 1:  // a multi-line text, as descriptions are
        for (int lines = below(6) + 1; lines > 0; --lines) {
          // Zero to three leading blanks, which the writer must not confuse with the indentation
          // of the block.
          if (chance(3)) result += std::string(static_cast<std::size_t>(below(4)), ' ');
          result += "Line of text: with *some* markup.";
          if (chance(2)) result += '\n';
          result += '\n';
        }
        return result;
      case 2:
        // The count may be zero, which gives an empty text.
        for (int i = below(8); i > 0; --i) utf8::append(randomCodePoint(), std::back_inserter(result));
        return result;
      default:
        for (int i = below(4) + 1; i > 0; --i) result += pieces[below(std::size(pieces))];
        return result;
    }
  }

  // The first digit may be 0, so longer results can carry leading zeros, as in "0042".
  std::string digits(int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result += static_cast<char>('0' + below(10));
    return result;
  }

  // Any finite double: its shortest text reads back equal, as a double or, below the normal
  // range ("5e-324"), as a big value of that decimal. JSON has no NaN or infinity.
  static number::Number finite(double value) { return number::Number(std::isfinite(value) ? value : 0.25); }

  number::Number numberValue() {
    switch (below(8)) {
      case 0: return number::Number(static_cast<long long>(random_()));
      case 1: return number::Number(static_cast<unsigned long long>(random_()));
      // Any 64 random bits make a double, so all exponents turn up, subnormal values included;
      // finite() replaces the NaNs and infinities among them.
      case 2: return finite(std::bit_cast<double>(random_()));
      case 3: return finite(std::uniform_real_distribution<double>(-1000, 1000)(random_));
      // 21 to 50 digits, while the largest unsigned 64-bit integer has 20.
      case 4: return number::Number((chance(2) ? "-" : "") + digits(below(30) + 21));
      // Big integers that print with an exponent, and decimals written with more digits
      // than their value has.
      case 5: return number::Number(digits(below(20) + 1) + std::string(below(30) + 1, '0') + "e" + std::to_string(below(400)));
      case 6: return number::Number((chance(2) ? "-0." : "0.") + digits(below(17) + 1) + std::string(below(20) + 1, '0'));
      // Exponents run from -400 to 399 and so pass the range of a double, about 1e308, at both
      // ends.
      default: return number::Number(digits(below(10) + 1) + "." + digits(below(30) + 20) + "e" + std::to_string(below(800) - 400));
    }
  }

  // Half of the scalars are texts, a quarter numbers, and the rest nulls and booleans. If the
  // object already has the key, place() refuses and the new value is dropped.
  void addScalar(JV& container, const std::string& key) {
    std::unique_ptr<JV> value;
    switch (below(8)) {
      case 0: value = std::make_unique<JV>(nullptr); break;
      case 1: value = std::make_unique<JV>(chance(2)); break;
      case 2:
      case 3: value = std::make_unique<JV>(numberValue()); break;
      default: value = std::make_unique<JV>(text()); break;
    }
    place(container, key, std::move(value));
  }

  // The placed node, or null when the object already has the key.
  JV* place(JV& container, const std::string& key, std::unique_ptr<JV> value) {
    // Arrays ignore the key, so callers may draw one without looking at the container's type.
    if (container.type() == JV::Type::Array) return container.add(std::move(value));
    // Checked before either call below, so a repeated key leaves both the object and the document
    // as they were.
    if (container.hasProperty(key)) return nullptr;
    doc_->addProp(container, key);
    return container.setProperty(key, std::move(value));
  }

  std::unique_ptr<JV> newContainer() {
    return chance(2) ? std::make_unique<JV>(JV::Array) : std::make_unique<JV>(JV::Object);
  }

  // count is the number of attempts, since repeated keys add nothing; it may be zero, which gives
  // empty containers. The depth test ends the recursion: containers are added at depths 0 to 5, so
  // the deepest call has depth 6 and adds scalars only.
  void fill(JV& container, int depth) {
    for (int count = below(depth < 2 ? 12 : 5); count > 0; --count) {
      std::string key = text();
      if (depth < 6 && chance(4)) {
        // The container is moved into the tree first and then filled through the pointer that
        // place() returns.
        if (JV* placed = place(container, key, newContainer())) fill(*placed, depth + 1);
      } else {
        addScalar(container, key);
      }
    }
  }

  // Goes 100 to 599 levels down with a loop, mixing arrays and objects. Only the first step can
  // meet an existing "deep" key, because each later container is new and empty.
  void deepChain(JV& container) {
    JV* node = &container;
    for (int level = below(500) + 100; level > 0; --level) {
      node = place(*node, "deep", newContainer());
      if (node == nullptr) return;
    }
    addScalar(*node, "leaf");
  }

  std::mt19937_64 random_;
  JVDoc* doc_ = nullptr;
};

// Makes a string readable in a failure message: bytes outside printable ASCII become hex, so a
// line feed shows as \x0A. Other kinds yield just the number of their type.
std::string describe(const JV& node) {
  std::string text;
  if (node.type() != JV::Type::String) return std::to_string(static_cast<int>(node.type()));
  for (unsigned char c : node.string()) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      text += "\\x" + std::string(1, "0123456789ABCDEF"[c >> 4]) + "0123456789ABCDEF"[c & 0x0F];
    }
  }
  return "\"" + text + "\"";
}

// Same values and kinds, and every object's keys in the same written order.
void expectSameTree(const JV& expected, const JV& actual) {
  // An explicit stack replaces recursion, as the trees may be hundreds of levels deep. A failed
  // ASSERT leaves this function only, so a caller that wants to stop has to ask HasFatalFailure().
  std::vector<std::pair<const JV*, const JV*>> pending{{&expected, &actual}};
  while (!pending.empty()) {
    auto [left, right] = pending.back();
    pending.pop_back();
    ASSERT_EQ(left->type(), right->type()) << left->pointer();
    if (left->type() == JV::Type::Array) {
      // Equal sizes have to be established before both arrays are indexed with the same i.
      ASSERT_EQ(left->array().size(), right->array().size()) << left->pointer();
      for (std::size_t i = 0; i < left->array().size(); ++i) pending.emplace_back(left->at(i), right->at(i));
    } else if (left->type() == JV::Type::Object) {
      SortedProperties leftKeys = sourceOrderFactory(*left);
      SortedProperties rightKeys = sourceOrderFactory(*right);
      // Once the key lists match in order, index i names the same property on both sides.
      ASSERT_EQ(leftKeys.keys(), rightKeys.keys()) << left->pointer();
      for (std::size_t i = 0; i < leftKeys.size(); ++i) pending.emplace_back(leftKeys[i].second, rightKeys[i].second);
    } else {
      ASSERT_TRUE(left->equal(*right)) << left->pointer() << ": " << describe(*left) << " read back as "
                                       << describe(*right);
    }
  }
}

std::string written(const JVDoc& doc, FileFormat format) {
  std::string text;
  writeString(doc, text, format);
  return text;
}

// Two routes per seed: through YAML and through JSON. Both must give the original tree and then
// the very same YAML text, which also shows that the output does not depend on the format the tree
// was read from.
TEST(YAMLRoundTrip, RandomDocumentsReadBackEqualAndWriteStably) {
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto original = RandomDocument(seed).make();

    std::string yaml = written(*original, FileFormat::YAML);
    auto fromYaml = readString(yaml, FileFormat::YAML);
    ASSERT_NE(fromYaml, nullptr) << yaml;
    expectSameTree(*original->root(), *fromYaml->root());
    // Ends the run at the first seed whose tree differs and prints its YAML.
    if (HasFatalFailure()) {
      ADD_FAILURE() << yaml;
      return;
    }
    ASSERT_EQ(written(*fromYaml, FileFormat::YAML), yaml);

    auto fromJson = readString(written(*original, FileFormat::JSON), FileFormat::JSON);
    expectSameTree(*original->root(), *fromJson->root());
    ASSERT_EQ(written(*fromJson, FileFormat::YAML), yaml);
  }
}

// The fixture's own text is not compared, since its layout may differ from the writer's. What must
// hold is that the tree survives and that a second writing repeats the first.
TEST(YAMLRoundTrip, OpenApiDocumentReadsBackEqualAndWritesStably) {
  std::ifstream file(std::string(ZARVANE_TEST_DATA) + "/fixtures/yaml_writer/petstore.yaml", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream source;
  source << file.rdbuf();
  auto original = readString(source.str(), FileFormat::YAML);
  ASSERT_NE(original, nullptr);
  std::string yaml = written(*original, FileFormat::YAML);
  auto reread = readString(yaml, FileFormat::YAML);
  expectSameTree(*original->root(), *reread->root());
  EXPECT_EQ(written(*reread, FileFormat::YAML), yaml);
}

}  // namespace
}  // namespace zarvane::jv
