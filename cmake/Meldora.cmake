# Shared build helpers: one static library per layer, tests, benchmarks, fuzzers.
find_package(PkgConfig REQUIRED)

add_library(meldora_warnings INTERFACE)
target_compile_options(meldora_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(MELDORA_WERROR)
  target_compile_options(meldora_warnings INTERFACE -Werror)
endif()

if(MELDORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# meldora_layer(name [DEPS lib...] [PKGS pkgconfig-target...])
# Builds src/<name>/*.cpp into the static library meldora_<name>.
function(meldora_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  if(srcs)
    add_library(meldora_${name} STATIC ${srcs})
    target_include_directories(meldora_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(meldora_${name} PUBLIC ${L_DEPS} PRIVATE meldora_warnings)
  else()
    add_library(meldora_${name} INTERFACE)
    target_include_directories(meldora_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(meldora_${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# meldora_add_test(name LABEL label SOURCES src... LIBS lib...)
# One GoogleTest executable registered with CTest under the given label.
function(meldora_add_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock meldora_warnings)
  target_compile_definitions(${name} PRIVATE MELDORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" MELDORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  # Each test case is a CTest entry of its own (`ctest -R Suite.Case` runs one), listed when
  # CTest runs, so a build never runs the tests. Every case runs in its own process: temporary
  # folders are named by process or made with mkdtemp, so parallel cases never share one.
  include(GoogleTest)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT ${T_TIMEOUT})
  # The environment holds several variables and LABEL may name several labels ("e2e;install"):
  # lists that gtest_discover_tests' PROPERTIES cannot carry, so a CTest script of its own sets
  # them on the discovered cases.
  set(env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
  set(env_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${env_script}" "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\" LABELS \"${T_LABEL}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${env_script}")
endfunction()

# meldora_add_bench(name SOURCES src... LIBS lib...)
# A Google Benchmark executable; CTest runs it once, briefly, as a smoke test (label bench).
function(meldora_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main meldora_warnings)
  target_compile_definitions(${name} PRIVATE MELDORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" MELDORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(MELDORA_TESTS)
    add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 300
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
endfunction()

# meldora_add_fuzzer(name SOURCE harness.cpp LIBS lib...)
# The harness defines LLVMFuzzerTestOneInput. With MELDORA_FUZZ (clang) it is a libFuzzer
# binary; otherwise it links a small driver that replays tests/fuzz/corpus/<name>/, and
# CTest runs that replay (label fuzz).
function(meldora_add_fuzzer name)
  cmake_parse_arguments(F "" "SOURCE" "LIBS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(MELDORA_FUZZ)
    add_executable(${name} ${F_SOURCE})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${F_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${F_LIBS} meldora_warnings)
  if(MELDORA_TESTS AND NOT MELDORA_FUZZ)
    add_test(NAME ${name}_replay COMMAND ${name} ${corpus})
    set_tests_properties(${name}_replay PROPERTIES LABELS fuzz TIMEOUT 300
      ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
endfunction()

# Adds -fsanitize=fuzzer-no-link to every static library declared in <dir> and below it.
function(meldora_instrument_libraries_for_fuzzing dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_compile_options(${t} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-fsanitize=fuzzer-no-link>)
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    meldora_instrument_libraries_for_fuzzing(${child})
  endforeach()
endfunction()

# Adds every immediate subdirectory of the current folder that has a CMakeLists.txt, so that
# each component keeps its tests, benchmarks or tools in a folder of its own.
macro(meldora_add_subdirs)
  file(GLOB _children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
