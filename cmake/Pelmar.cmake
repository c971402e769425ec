# Shared compile settings and the rule that keeps the core free of Qt.

add_library(pelmar_options INTERFACE)
target_compile_options(pelmar_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wno-sign-conversion)
if(PELMAR_WERROR)
  target_compile_options(pelmar_options INTERFACE -Werror)
endif()
# Hardening of optimized builds as Debian builds its packages: fortified C library calls, a
# stack protector, and relocations read-only once resolved at start (RELRO, -z now). Not under
# the sanitizers, which bring their own checks; _FORTIFY_SOURCE needs optimization.
if(NOT PELMAR_SANITIZE)
  set(optimized "$<NOT:$<CONFIG:Debug>>")
  target_compile_options(pelmar_options INTERFACE -fstack-protector-strong
    "$<${optimized}:-U_FORTIFY_SOURCE>" "$<${optimized}:-D_FORTIFY_SOURCE=2>")
  target_link_options(pelmar_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
if(PELMAR_SANITIZE)
  target_compile_options(pelmar_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(pelmar_options INTERFACE -fsanitize=address,undefined)
endif()

set_property(GLOBAL PROPERTY PELMAR_CORE_TARGETS "")
# Plain C libraries a core target may link besides the core targets (never Qt).
set_property(GLOBAL PROPERTY PELMAR_CORE_SYSTEM_LIBS "")

# An install() without a COMPONENT belongs to the programs' package (cmake/PelmarInstall.cmake).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)

# pelmar_core_library(NAME [SOURCES...] [DEPENDS core targets...])
# A core library may link only other core libraries and the standard library; one without
# sources is header-only.
function(pelmar_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE pelmar_options)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PELMAR_CORE_TARGETS ${name})
endfunction()

# Fails the configure step when a core target links anything but core targets.
function(pelmar_check_core_targets)
  get_property(core GLOBAL PROPERTY PELMAR_CORE_TARGETS)
  get_property(system GLOBAL PROPERTY PELMAR_CORE_SYSTEM_LIBS)
  foreach(target IN LISTS core)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${target} ${property})
      if(NOT libs)
        continue()
      endif()
      foreach(lib IN LISTS libs)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(lib STREQUAL "pelmar_options" OR lib IN_LIST core OR lib IN_LIST system)
          continue()
        endif()
        message(FATAL_ERROR "Core target ${target} links ${lib}; core targets link only each other")
      endforeach()
    endforeach()
  endforeach()
endfunction()

# pelmar_test(NAME SOURCES... DEPENDS ...): one GoogleTest executable registered with CTest.
find_package(GTest QUIET)
include(GoogleTest)
function(pelmar_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest_main GTest::gmock pelmar_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Where the sources and the built data are, for tests that read fixtures or bundled data.
  target_compile_definitions(${name} PRIVATE PELMAR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PELMAR_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# pelmar_gui_test(NAME SOURCES... DEPENDS ...): a Qt Test executable that drives real widgets.
# It runs on the xcb platform in an X server of its own when Xvfb is installed (tests side by
# side share no pointer or focus), else on ctest's display; QT_QPA_PLATFORM=offscreen in the environment at configure time is kept for a quick loop.
function(pelmar_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} Qt6::Test Qt6::Widgets pelmar_options)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    AUTOMOC ON)
  target_compile_definitions(${name} PRIVATE PELMAR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PELMAR_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  find_program(PELMAR_XVFB Xvfb)
  set(platform xcb)
  if(DEFINED ENV{QT_QPA_PLATFORM})
    set(platform $ENV{QT_QPA_PLATFORM})
  endif()
  if(PELMAR_XVFB AND platform STREQUAL "xcb")
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/own_display.sh
      $<TARGET_FILE:${name}> WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS gui ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
endfunction()
