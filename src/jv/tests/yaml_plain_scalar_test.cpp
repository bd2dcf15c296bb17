/*
 * Checks which kind an unquoted scalar gets from its text alone: null, boolean, number or string.
 * One table goes through classifyPlainScalar and, in the same pass, through plainBoolean, so the
 * two functions cannot disagree about which texts are booleans.
 */
#include "jv/src/yaml_plain_scalar.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zarvane::jv::yaml {
namespace {

// The whole text has to fit a form, so "1e5 " and " 1" are strings. Words count in three spellings
// only: "True" is a boolean, "tRUE" is not. A number needs a digit beside its point and, once it
// has an "e", a digit in the exponent: "1.e5" and ".5" pass, "." and "2.5e+" do not.
TEST(PlainScalar, ClassifiesByTheReadersTypingRule) {
  struct Case {
    std::string_view text;
    PlainScalarKind kind;
  };
  using K = PlainScalarKind;
  for (auto [text, kind] : std::initializer_list<Case>{
           {"null", K::Null},      {"Null", K::Null},      {"NULL", K::Null},
           {"~", K::Null},         {"", K::Null},          {"nULL", K::String},
           {"~~", K::String},      {"none", K::String},    {"true", K::Boolean},
           {"True", K::Boolean},   {"TRUE", K::Boolean},   {"false", K::Boolean},
           {"False", K::Boolean},  {"FALSE", K::Boolean},  {"tRUE", K::String},
           {"yes", K::String},     {"on", K::String},      {"y", K::String},
           {"0", K::Number},       {"+1", K::Number},      {"-0", K::Number},
           {"007", K::Number},     {"1.5", K::Number},     {"1e3", K::Number},
           {"2.5E-3", K::Number},  {"1.", K::Number},      {"1E+5", K::Number},
           {"-01e-05", K::Number}, {"1.10", K::Number},    {"123456789012345678901234567890", K::Number},
           // An exponent's sign without digits after it: a string to every YAML 1.2 reader.
           {"1e+", K::String},     {"7E-", K::String},     {"2.5e+", K::String},
           {"-01e-", K::String},   {"+0E+", K::String},    {"-5.50E+", K::String},
           // Core floats beside a point without a digit.
           {"1.e5", K::Number},    {".5", K::Number},      {"-.5", K::Number},
           {"+.5", K::Number},     {".5e1", K::Number},    {"1.E-2", K::Number},
           {".", K::String},       {"-.", K::String},      {".e5", K::String},
           {"1.e", K::String},     {"1.e+", K::String},    {".5e", K::String},
           {"..5", K::String},     {"1e", K::String},
           {"-", K::String},       {"+", K::String},       {"1.5x", K::String},
           {"1ex", K::String},     {"1e5 ", K::String},    {" 1", K::String},
           {"0x1F", K::String},    {"0o17", K::String},    {"1_000", K::String},
           {".inf", K::String},    {"-.Inf", K::String},   {".nan", K::String},
           {".NaN", K::String},    {"1,5", K::String},     {"1.2.3", K::String},
           {"1e5e5", K::String},   {"--1", K::String},     {"1.5.", K::String}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(classifyPlainScalar(text), kind);
    // Tested in both directions: a boolean must yield a value, and anything else, such as "yes",
    // must yield none.
    EXPECT_EQ(plainBoolean(text).has_value(), kind == K::Boolean);
  }
  // The table only asks whether a value is present; these check which one it is. An empty optional
  // does not equal false, so "FALSE" must really hold false.
  EXPECT_EQ(plainBoolean("True"), true);
  EXPECT_EQ(plainBoolean("FALSE"), false);
}

}  // namespace
}  // namespace zarvane::jv::yaml
