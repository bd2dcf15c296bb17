#include "code_morph_java/src/java_names.h"

#include <gtest/gtest.h>

#include "code_morph/tests/recording_file_system.h"

namespace zarvane::code_morph::java {
namespace {

TEST(JavaNames, DocumentNamesBecomeVariableAndClassNames) {
  struct Case {
    std::string_view name, variable, className;
  };
  for (const auto& [name, variable, className] : std::initializer_list<Case>{
           {"id", "id", "Id"},
           {"first-name", "firstName", "FirstName"},
           {"first_name", "firstName", "FirstName"},
           {"pet store", "petStore", "PetStore"},
           {"class", "class1", "Class"},
           {"Boolean", "isBoolean", "Boolean"},
           {"default", "default1", "Default"},
           {"Default", "default1", "Default"},
           {"const", "const1", "Const"},
           {"goto", "goto1", "Goto"},
           {"non-sealed", "nonSealed", "NonSealed"},
           {"pet.id", "petId", "PetId"},
           {"a\"b", "aB", "AB"},
           {"$ref", "ref", "Ref"},
           {"2fa", "_2fa", "_2fa"},
           {"404", "_404", "_404"},
           {"caf\xc3\xa9", "caf", "Caf"},
           {"", "", ""},
           {"_", "", ""},
           {"--", "", ""},
       }) {
    SCOPED_TRACE(name);
    EXPECT_EQ(toVariableName(name), variable);
    EXPECT_EQ(toClassName(name), className);
    EXPECT_EQ(isValidVariableName(variable), !variable.empty());
    EXPECT_EQ(isValidClassName(className), !className.empty());
  }
}

TEST(JavaNames, ChecksIdentifiersPackagesAndClasses) {
  struct Case {
    std::string_view name;
    bool variable, package, className;
  };
  for (const auto& [name, variable, package, className] : std::initializer_list<Case>{
           {"com", true, true, false},
           {"com.example.web", false, true, false},
           {"com._x", false, true, false},
           {"com.ex1.a_B", false, true, false},
           {"com.Example", false, false, false},
           {"com.default", false, false, false},
           {"com..x", false, false, false},
           {"com.", false, false, false},
           {".com", false, false, false},
           {"com.1x", false, false, false},
           {"com.x-y", false, false, false},
           {"Pets", true, false, true},
           {"_Pets", true, true, true},
           {"_", false, false, false},
           {"class", false, false, false},
           {"record", false, false, false},
           {"1a", false, false, false},
           {"A-b", false, false, false},
           {"", false, false, false},
       }) {
    SCOPED_TRACE(name);
    EXPECT_EQ(isValidVariableName(name), variable);
    EXPECT_EQ(isValidPackageName(name), package);
    EXPECT_EQ(isValidClassName(name), className);
  }
  EXPECT_EQ(errorOf([] { validatePackageName("com.Example"); }), "Invalid package name: 'com.Example'");
  EXPECT_EQ(errorOf([] { validateClassName("pets"); }), "Invalid class name: 'pets'");
  EXPECT_NO_THROW(validatePackageName("com.example"));
  EXPECT_NO_THROW(validateClassName("Pets"));
}

TEST(JavaNames, SplitsQualifiedNames) {
  struct Case {
    std::string_view qualifiedName, package, className;
  };
  for (const auto& [qualifiedName, package, className] : std::initializer_list<Case>{
           {"com.example.Pets", "com.example", "Pets"},
           {"Pets", "", "Pets"},
           {"com.", "com", ""},
           {"", "", ""},
       }) {
    SCOPED_TRACE(qualifiedName);
    EXPECT_EQ(packageNameFromQName(qualifiedName), package);
    EXPECT_EQ(classNameFromQName(qualifiedName), className);
  }
}

}  // namespace
}  // namespace zarvane::code_morph::java
