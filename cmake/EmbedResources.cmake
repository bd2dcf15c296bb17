# Writes HEADER and SOURCE: every file of FILES as a byte array, looked up by file name.
file(WRITE ${HEADER} "#pragma once\n#include <string_view>\n\nnamespace zarvane::resources {\n"
  "// The embedded file of that name (without directory), or an empty view.\n"
  "std::string_view ${NAME}(std::string_view fileName);\n}\n")
set(body "#include \"${NAME}_resources.h\"\n\nnamespace zarvane::resources {\nnamespace {\n")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(base ${file} NAME)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "const char data${index}[] = {${bytes}'\\0'};\n")
  string(APPEND table "    {\"${base}\", std::string_view(data${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "struct Entry { std::string_view name, text; };\nconst Entry entries[] = {\n${table}};\n}  // namespace\n\n"
  "std::string_view ${NAME}(std::string_view fileName) {\n"
  "  for (const Entry& entry : entries)\n    if (entry.name == fileName) return entry.text;\n  return {};\n}\n}\n")
file(WRITE ${SOURCE} "${body}")
