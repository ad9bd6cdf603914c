# Every tests/<layer>/**/tst_<Name>.cpp is one QtTest executable registered with ctest.
# Tests run with the Brazilian locale a user of Orvi has, so that any number read or written
# through the process locale shows up as a failure.
set(ORVI_TEST_ENV "LANG=pt_BR.UTF-8" "LC_ALL=pt_BR.UTF-8" "QT_QPA_PLATFORM=offscreen"
    "QT_QUICK_BACKEND=software")

# Every test runs in a home of its own (tests/support/own-home.sh): HOME and the XDG folders are set
# before it starts anything, so nothing it starts reads or writes the home of whoever runs it.
#   orvi_add_test(NAME name COMMAND command args... [WORKING_DIRECTORY dir])
function(orvi_add_test)
  cmake_parse_arguments(ARG "" "NAME;WORKING_DIRECTORY" "COMMAND" ${ARGN})
  set(where "")
  if(ARG_WORKING_DIRECTORY)
    set(where WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}")
  endif()
  add_test(NAME ${ARG_NAME} COMMAND bash "${CMAKE_SOURCE_DIR}/tests/support/own-home.sh" ${ARG_COMMAND} ${where})
endfunction()

# A test build has some 270 test programs: each linking the static libraries carries its own copy of
# them (a clean dev and sanitize build then fills ~8 GB of disk). The tests link one shared copy of each
# library instead, made of the same objects; the program keeps its static link.
option(ORVI_SHARED_TEST_LIBS "Tests link shared copies of the libraries" ON)

# The shared copy <from>_shared of a static library: its objects, its usage requirements, and LINK,
# what its objects need. OBJECTS are object libraries its users link, as with the static library: a
# test that reads only the QML module's resources still has them.
function(orvi_shared_copy from)
  cmake_parse_arguments(ARG "" "" "OBJECTS;LINK" ${ARGN})
  set(name ${from}_shared)
  add_library(${name} SHARED "$<TARGET_OBJECTS:${from}>")
  add_dependencies(${name} ${from} ${ARG_OBJECTS})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                        UNITY_BUILD OFF LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
  target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${from},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name} PUBLIC $<TARGET_PROPERTY:${from},INTERFACE_COMPILE_DEFINITIONS>)
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  foreach(lib IN LISTS ARG_OBJECTS)
    target_link_libraries(${name} INTERFACE "$<TARGET_OBJECTS:${lib}>")
  endforeach()
endfunction()

# A library as the tests link it; with STATIC, as the program does.
function(orvi_test_libraries out static)
  set(libs "")
  foreach(lib IN LISTS ARGN)
    if(ORVI_SHARED_TEST_LIBS AND NOT static AND TARGET ${lib}_shared)
      list(APPEND libs ${lib}_shared)
    else()
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# PCH names the precompiled headers of the folder's tests: the first test builds them, the others
# reuse them. A test that includes a Linux adapter's header also links LINUX_LIBS. The STATIC tests
# link the static libraries: they check which libraries their own process loads.
function(orvi_add_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS;LINUX_LIBS;ENV;PCH;STATIC" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/tst_*.cpp")
  set(pch_owner "")
  foreach(src IN LISTS sources)
    get_filename_component(name "${src}" NAME_WE)
    add_executable(${name} "${src}")
    set(static OFF)
    if(name IN_LIST ARG_STATIC)
      set(static ON)
    endif()
    orvi_test_libraries(libs ${static} ${ARG_LIBS})
    target_link_libraries(${name} PRIVATE ${libs} Qt6::Test)
    file(STRINGS "${src}" linux_includes REGEX "#include \"platform/linux/")
    if(linux_includes AND ARG_LINUX_LIBS)
      orvi_test_libraries(libs ${static} ${ARG_LINUX_LIBS})
      target_link_libraries(${name} PRIVATE ${libs})
    endif()
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_compile_definitions(${name} PRIVATE ORVI_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                                 ORVI_TEST_ARTIFACTS="${CMAKE_BINARY_DIR}/artifacts")
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE ${ARG_PCH} ${ORVI_PCH_TEST})
      set(pch_owner ${name})
    endif()
    # A test's classes are all in its own file, which includes its moc output. moc runs on that file
    # alone: given the include paths it would parse every Qt header the test includes (~0.8 s a test
    # instead of ~15 ms) for the same output.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    set(moc_dir "${CMAKE_CURRENT_BINARY_DIR}/moc/${name}")
    qt_generate_moc("${src}" "${moc_dir}/${name}.moc")
    target_sources(${name} PRIVATE "${moc_dir}/${name}.moc")
    target_include_directories(${name} PRIVATE "${moc_dir}")
    orvi_add_test(NAME ${name} COMMAND $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ORVI_TEST_ENV};${ARG_ENV}" TIMEOUT 120)
  endforeach()
endfunction()
