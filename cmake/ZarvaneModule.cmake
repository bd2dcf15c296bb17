# zarvane_module(NAME DEPS dep... [LIBS lib...] [RESOURCES file...])
# A static library zarvane_NAME from src/NAME/src/*.cpp. Headers are included from the
# src root ("number/src/number.h"), so no module header can shadow a system one.
# Tests in src/NAME/tests/*_test.cpp become one executable NAME_tests run by ctest.
# RESOURCES are embedded as byte arrays; the generated header "NAME_resources.h"
# declares zarvane::resources::NAME(fileName), returning the text or an empty view.
function(zarvane_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS;RESOURCES;TEST_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  set(target zarvane_${name})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    list(APPEND deps zarvane_${dep})
  endforeach()
  target_link_libraries(${target} PUBLIC ${deps} ${ARG_LIBS})
  if(ARG_RESOURCES)
    zarvane_embed_resources(${target} ${name} ${ARG_RESOURCES})
  endif()

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  if(ZARVANE_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${target} ${ARG_TEST_LIBS} GTest::gmock GTest::gtest_main)
    zarvane_test_paths(${name}_tests zarvaneTestData "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    zarvane_test_code(${name}_tests)
    add_test(NAME ${name} COMMAND ${name}_tests)
  endif()
endfunction()

function(zarvane_embed_resources target name)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(header ${out_dir}/${name}_resources.h)
  set(source ${out_dir}/${name}_resources.cpp)
  set(files)
  foreach(file IN LISTS ARGN)
    list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_custom_command(
    OUTPUT ${header} ${source}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DHEADER=${header} -DSOURCE=${source}
            "-DFILES=${files}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding resources of ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()

# zarvane_test_paths(TARGET NAME VALUE [NAME VALUE ...])
# Gives a test executable the paths it needs (see cmake/test_paths.h) as constants in a source of
# its own; VALUE may hold generator expressions.
function(zarvane_test_paths target)
  set(content "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs constant value)
    string(APPEND content "extern \"C\" const char ${constant}[] = \"${value}\";\n")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${content}")
  target_sources(${target} PRIVATE ${source})
  target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/cmake/test_paths.h)
endfunction()

# zarvane_test_code(TARGET)
# A test's own code does little work at run time: it is compiled unoptimised, which takes about
# half the time under the sanitizers, while the modules it tests keep the build's optimisation.
function(zarvane_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()
