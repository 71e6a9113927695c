# Each folder's sources are picked up by glob so that a new file needs no CMake edit.
function(orv_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A Qt-free core library of one area: src/core/<area>.
function(orv_core_library area)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  orv_glob_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR}/${area})
  if(srcs)
    add_library(orv_${area} STATIC ${srcs})
    target_include_directories(orv_${area} PUBLIC ${PROJECT_SOURCE_DIR}/src/core ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orv_${area} PUBLIC ${ARG_DEPENDS} orv_warnings orv_sanitizers)
  else()
    add_library(orv_${area} INTERFACE)
    target_include_directories(orv_${area} INTERFACE ${PROJECT_SOURCE_DIR}/src/core ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orv_${area} INTERFACE ${ARG_DEPENDS} orv_warnings orv_sanitizers)
  endif()
endfunction()

# One GoogleTest executable per test folder: tests/<dir> -> test_<name>.
function(orv_test_folder name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  orv_glob_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} orv_test_support GTest::gtest_main GTest::gmock)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()
