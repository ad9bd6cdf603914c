# Every tests/<layer>/**/tst_<Name>.cpp is one QtTest executable registered with ctest.
# Tests run with the Brazilian locale a user of Orvi has, so that any number read or written
# through the process locale shows up as a failure.
set(ORVI_TEST_ENV "LANG=pt_BR.UTF-8" "LC_ALL=pt_BR.UTF-8" "QT_QPA_PLATFORM=offscreen"
    "QT_QUICK_BACKEND=software")

# PCH names the precompiled headers of the folder's tests: the first test builds them, the others
# reuse them. A test that includes a Linux adapter's header also links LINUX_LIBS.
function(orvi_add_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS;LINUX_LIBS;ENV;PCH" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/tst_*.cpp")
  set(pch_owner "")
  foreach(src IN LISTS sources)
    get_filename_component(name "${src}" NAME_WE)
    add_executable(${name} "${src}")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    file(STRINGS "${src}" linux_includes REGEX "#include \"platform/linux/")
    if(linux_includes AND ARG_LINUX_LIBS)
      target_link_libraries(${name} PRIVATE ${ARG_LINUX_LIBS})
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
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ORVI_TEST_ENV};${ARG_ENV}" TIMEOUT 120)
  endforeach()
endfunction()
