/*
 * Checks name conversions against tables of exact expected spellings. One test runs each input
 * through six converters, and another treats a name as conforming when toConvention returns it
 * unchanged. The last expects a value outside the known conventions to end the process.
 */
#include "foundation/src/naming_convention.h"

#include <gtest/gtest.h>

namespace zarvane {
namespace {

TEST(NamingConvention, ConvertsEachConvention) {
  // Rows are filled by position and the members share one type, so swapping two columns still
  // compiles and only shows up as failed expectations.
  struct Case { std::string_view text, camel, pascal, kebab, snake, header, constant; };
  for (const auto& c : std::initializer_list<Case>{
           {"user_name", "userName", "UserName", "user-name", "user_name", "User-Name", "USER_NAME"},
           {"getUserID", "getUserID", "GetUserID", "get-user-i-d", "get_user_i_d", "Get-User-I-D", "GET_USER_ID"},
           {"APIServer", "aPIServer", "APIServer", "a-p-i-server", "a_p_i_server", "A-P-I-Server", "APISERVER"},
           {"myAPIServer", "myAPIServer", "MyAPIServer", "my-a-p-i-server", "my_a_p_i_server", "My-A-P-I-Server",
            "MY_APISERVER"},
           {"/pets/{petId}", "petsPetId", "PetsPetId", "pets-pet-id", "pets_pet_id", "Pets-Pet-Id", "PETS_PET_ID"},
           {"v2Api", "v2Api", "V2Api", "v2-api", "v2_api", "V2-Api", "V2_API"},
           {"user.name", "user.name", "User.name", "user-name", "user_name", "User-Name", "USER.NAME"},
           {"pet-store id", "petStoreId", "PetStoreId", "pet-store-id", "pet_store_id", "Pet-Store-Id", "PET_STORE_ID"},
           {"--x--", "x", "X", "x", "x", "X", "X"},
           {"a\xC3\xA9", "a\xC3\xA9", "A\xC3\xA9", "a", "a", "A", "A\xC3\xA9"},
           {".abc", ".abc", ".abc", "abc", "abc", "Abc", "ABC"},
           {"a_.b", "a.b", "A.b", "a-b", "a_b", "A-B", "A_B"},
           {"", "", "", "", "", "", ""},
           {"{}", "", "", "", "", "", ""}}) {
    SCOPED_TRACE(c.text);
    // Only the first letter's case is lowered, so APIServer gives aPIServer; dots stay, as in
    // user.name.
    EXPECT_EQ(toCamelCase(c.text), c.camel);
    EXPECT_EQ(toPascalCase(c.text), c.pascal);
    // Each capital inside a word starts a new part, so getUserID gives get-user-i-d; bytes outside
    // ASCII are dropped.
    EXPECT_EQ(toKebabCase(c.text), c.kebab);
    EXPECT_EQ(toSnakeCase(c.text), c.snake);
    EXPECT_EQ(toHeaderCase(c.text), c.header);
    // Unlike kebab and snake case, adjacent capitals stay together: getUserID gives GET_USER_ID.
    EXPECT_EQ(toConstCase(c.text), c.constant);
  }
}

TEST(NamingConvention, NameConformsWhenConversionChangesNothing) {
  struct Case { std::string_view name; NamingConvention convention; bool conforms; const char* display; };
  for (const auto& [name, convention, conforms, display] : std::initializer_list<Case>{
           {"userName", NamingConvention::CamelCase, true, "camelCase"},
           {"USER_NAME", NamingConvention::ConstCase, true, "CONST_CASE"},
           {"getUserID", NamingConvention::KebabCase, false, "kebab-case"},
           {"UserName", NamingConvention::PascalCase, true, "PascalCase"},
           {"Content-Type", NamingConvention::HeaderCase, true, "Header-Case"},
           {"user_name", NamingConvention::SnakeCase, true, "snake_case"},
           {"getUserID", NamingConvention::SnakeCase, false, "snake_case"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(toConvention(name, convention) == name, conforms);
    // Compares the characters, as EXPECT_EQ on two C strings would compare pointers.
    EXPECT_STREQ(conventionName(convention), display);
  }
}

TEST(NamingConventionDeathTest, UnknownConventionStops) {
  // The call runs in a child process, so its abort does not end the test run.
  EXPECT_DEATH(conventionName(NamingConvention{0}), "Unreachable code");
}

}  // namespace
}  // namespace zarvane
