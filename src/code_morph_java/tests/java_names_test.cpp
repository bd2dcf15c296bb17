/*
 * Tests how document names become Java variable, class, method and record component names, how
 * names are checked, and how qualified names are split. The table tests fix exact results, and the
 * last test puts reserved words, chosen names and their conversions before Java's own
 * SourceVersion. Conversion and checking have to agree: a converted name that isn't empty must
 * pass the matching check, and an empty result means that no name could be made.
 */
#include "code_morph_java/src/java_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "code_morph/tests/recording_file_system.h"
#include "code_morph_java/src/java_literal.h"
#include "code_morph_java/tests/run_java.h"
#include "foundation/tests/temporary_directory.h"

namespace zarvane::code_morph::java {
namespace {

// Characters other than ASCII letters and digits separate words, and each later word starts with a
// capital: "first-name" gives firstName and FirstName. A leading digit gets an underscore. The
// reserved-word test follows the change of case, so "Default" as a variable is first default and
// then default1, while the class name Default is free to stand.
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
    // Ties conversion to checking: every nonempty result is valid and the empty one is not.
    EXPECT_EQ(isValidVariableName(variable), !variable.empty());
    EXPECT_EQ(isValidClassName(className), !className.empty());
  }
}

// The clash is looked for in the converted name: "get-class" becomes getClass and so getClass1,
// whereas "get class name" becomes getClassName and needs no suffix. Reserved words get the same
// suffix, and a name without letters stays empty.
TEST(JavaNames, MethodAndComponentNamesStayClearOfObjectsMethods) {
  struct Case {
    std::string_view name, method, component;
  };
  for (const auto& [name, method, component] : std::initializer_list<Case>{
           {"get-class", "getClass1", "getClass1"},
           {"hash_code", "hashCode1", "hashCode1"},
           {"toString", "toString1", "toString1"},
           {"wait", "wait1", "wait1"},
           {"notify", "notify1", "notify1"},
           {"notify_all", "notifyAll1", "notifyAll1"},
           {"clone", "clone1", "clone1"},
           {"finalize", "finalize1", "finalize1"},
           // A component may be named equals: its accessor takes no argument.
           {"equals", "equals1", "equals"},
           {"get class name", "getClassName", "getClassName"},
           {"class", "class1", "class1"},
           {"--", "", ""},
       }) {
    SCOPED_TRACE(name);
    EXPECT_EQ(toMethodName(name), method);
    EXPECT_EQ(toComponentName(name), component);
  }
}

// A package segment may hold capitals but not start with one, so com.ex1.a_B passes and
// com.Example fails. A class name may not start with a lower-case letter. "_Pets" satisfies all
// three checks, while "_" alone satisfies none.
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
  // The validate functions report a bad name by an error that quotes it, where the isValid
  // functions return false.
  EXPECT_EQ(errorOf([] { validatePackageName("com.Example"); }), "Invalid package name: 'com.Example'");
  EXPECT_EQ(errorOf([] { validateClassName("pets"); }), "Invalid class name: 'pets'");
  EXPECT_NO_THROW(validatePackageName("com.example"));
  EXPECT_NO_THROW(validateClassName("Pets"));
}

// The split is at the last dot and checks nothing: "com." gives the package "com" and an empty
// class name. Without a dot the whole text is the class name and the package is empty.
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

// Provides directory_, where the Java source and class files are written.
class JavaNamesInJavac : public TemporaryDirectoryTest {};

// The compiler's own name rules judge ours: javax.lang.model.SourceVersion says for each name
// whether it is a name (dot-separated identifiers, no keyword) and whether it is a keyword of
// Java 17; a variable name must be a name without dots, and so must every name made from a
// document name.
TEST_F(JavaNamesInJavac, OursAreNamesForTheCompilerToo) {
  std::vector<std::string> names;
  // Taken from the mapping table itself, so a word added there is tested without a change here.
  for (const auto& row : reservedWordsMapping) names.emplace_back(row.word);
  for (const char* name : {"goto", "const", "_", "true", "var", "strictfp", "id", "_x", "$x", "Pets", "com.example",
                           "com.example.Pets", "x1", "1x", "a-b", "", "first_name", "X-Request-ID", "pet.id",
                           "a\"b", "404", "caf\xc3\xa9"}) {
    names.emplace_back(name);
  }
  // Marks where the given names end and the converted ones begin. It must be read before the loop
  // below, which appends to the same vector; with names.size() as its bound the loop would go on
  // to convert its own results.
  const auto made = names.size();
  for (std::size_t i = 0; i < made; ++i) {
    // Both conversions are finished before the first push_back, so growth of the vector can't
    // disturb the reading of names[i].
    for (const auto& converted : {toVariableName(names[i]), toClassName(names[i])}) {
      // An empty result means that no name could be made, so there is nothing for Java to judge.
      if (!converted.empty()) names.push_back(converted);
    }
  }
  std::ostringstream source;
  source << "import javax.lang.model.SourceVersion;\n"
            "public class Names {\n"
            "  public static void main(String[] args) {\n"
            "    String[] names = {\n";
  // Written as literals, since some names contain quotes or bytes that the ASCII-only compile
  // would refuse.
  for (const auto& name : names) source << "      " << toJavaLiteral(name) << ",\n";
  source << "    };\n"
            "    for (String name : names) {\n"
            "      System.out.println((SourceVersion.isName(name, SourceVersion.RELEASE_17) ? \"1 \" : \"0 \") +\n"
            "          (SourceVersion.isKeyword(name, SourceVersion.RELEASE_17) ? \"1\" : \"0\"));\n"
            "    }\n"
            "  }\n"
            "}\n";
  const auto result = compileAndRunJava(directory_, "Names", source.str());
  ASSERT_EQ(result.status, 0) << result.text;
  std::istringstream lines(result.text);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& name = names[i];
    SCOPED_TRACE(name);
    std::string line;
    // One line of output belongs to each name, in the order of the vector.
    ASSERT_TRUE(std::getline(lines, line));
    // The first digit is isName and the second isKeyword, so "1 0" means a usable name.
    const bool javaName = line == "1 0";
    // isName accepts com.example, but a variable can't contain a dot.
    const bool dotted = name.find('.') != std::string::npos;
    // Stricter than the compiler on purpose: the contextual words are refused as well, and
    // names are ASCII letters, digits and "_" alone.
    const bool stricter = name == "record" || name == "sealed" || name == "permits" || name == "yield" ||
                          std::any_of(name.begin(), name.end(), [](char c) { return c == '$' || c & 0x80; });
    // For all other names the two judgements must be equal in both directions. Names such as "$x"
    // are left out because Java accepts them and our check doesn't.
    if (!stricter) { EXPECT_EQ(isValidVariableName(name), javaName && !dotted); }
    // Checked in one direction only: com.example.Pets is a name to Java but neither a package nor
    // a class name here.
    if (isValidPackageName(name) || isValidClassName(name)) { EXPECT_TRUE(javaName); }
    // Names from index made onward are our own conversions and must be valid without exception.
    if (i >= made) { EXPECT_TRUE(javaName && !dotted); }
  }
}

}  // namespace
}  // namespace zarvane::code_morph::java
