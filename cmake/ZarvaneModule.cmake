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
  zarvane_unity(${target} ${ZARVANE_UNITY_BATCH_SIZE})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  if(ZARVANE_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${target} ${ARG_TEST_LIBS} GTest::gmock GTest::gtest_main)
    zarvane_test_paths(${name}_tests zarvaneTestData "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    zarvane_test_code(${name}_tests)
    zarvane_unity(${name}_tests)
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

# zarvane_unity(TARGET [SIZE])
# With ZARVANE_UNITY, the target's sources are compiled SIZE to a unit (default eight; 0: all in
# one), so that each batch reads the headers they share once and compiles the inline and
# template code they share once. A module's library is batched by ZARVANE_UNITY_BATCH_SIZE:
# in one unit, its optimised code took 27-42 % less compiler time than in batches of eight,
# where the unoptimised test executables took about the same. The batches are written when
# the calling folder is done, so that the sources it adds later count, and name their sources
# by paths relative to themselves, as CMake's own unity build does not: a clone in another
# folder finds them in the shared compiler cache.
function(zarvane_unity target)
  set(size 8)
  if(ARGC GREATER 1)
    set(size ${ARGV1})
  endif()
  if(ZARVANE_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL zarvane_write_unity_batches [[${target}]] ${size})")
  endif()
endfunction()

function(zarvane_write_unity_batches target size)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/unity)
  set(batched)
  foreach(source IN LISTS sources)
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(size EQUAL 0)
      get_source_file_property(apart ${source} ZARVANE_OUTSIDE_WHOLE_UNITY)
      if(apart)
        set(alone ON)
      endif()
    endif()
    if(source MATCHES "\\.cpp$" AND NOT alone)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      list(APPEND batched ${path})
      set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
  endforeach()
  list(LENGTH batched count)
  if(size EQUAL 0)
    set(size ${count})
  endif()
  set(start 0)
  while(start LESS count)
    list(SUBLIST batched ${start} ${size} batch)
    set(content "")
    foreach(path IN LISTS batch)
      file(RELATIVE_PATH relative ${batch_dir} ${path})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    math(EXPR index "${start} / ${size}")
    set(unit ${batch_dir}/batch_${index}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "${content}" @ONLY)
    target_sources(${target} PRIVATE ${unit})
    math(EXPR start "${start} + ${size}")
  endwhile()
endfunction()

# zarvane_outside_unity(SOURCE...)
# Sources compiled on their own rather than in their target's unity batches, paths relative to
# the calling folder: their file-local names (anonymous namespace, static) would meet another
# source's of the same target in one batch.
function(zarvane_outside_unity)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# zarvane_outside_whole_unity(SOURCE...)
# Sources compiled on their own where a library's sources are all compiled in one unit
# (ZARVANE_UNITY_BATCH_SIZE 0, the test build), paths relative to the calling folder: a
# file-local name of theirs meets another source's of the library there, though in no batch of
# eight.
function(zarvane_outside_whole_unity)
  set_source_files_properties(${ARGN} PROPERTIES ZARVANE_OUTSIDE_WHOLE_UNITY ON)
endfunction()
