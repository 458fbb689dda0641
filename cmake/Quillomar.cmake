# One static library per folder: every .cpp/.h in it, found again when files are added.
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# Every tst_*.cpp in the calling folder becomes one test program registered with CTest.
# Each test gets a private QUILLOMAR_HOME so no test touches the user's files.
function(qm_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB _helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/helper_*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/helper_*.h)
  foreach(_test ${_tests})
    get_filename_component(_name ${_test} NAME_WE)
    add_executable(${_name} ${_test} ${_helpers})
    target_link_libraries(${_name} PRIVATE qm_testsupport ${ARG_LIBS} Qt6::Test)
    target_compile_definitions(${_name} PRIVATE QM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                QM_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${_name} COMMAND ${_name})
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLOMAR_HOME=${PROJECT_BINARY_DIR}/testhome/${_name}"
      TIMEOUT 600)
  endforeach()
endfunction()
