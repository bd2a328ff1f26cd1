# Files come from globs, and moc's own dependency file only knows the headers
# it saw last time: when the list of files changes (a new file, a merge), its
# stamp is removed so that moc looks at every header again.
function(rerun_moc_when_files_change target files)
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt)
  string(JOIN "\n" _content ${files})
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL _content)
    file(WRITE ${_list} "${_content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# The source files of the current folder and of its sub-folders, leaving out
# every sub-folder that has a CMakeLists.txt of its own (and all below it):
# such a folder is a target of its own.
function(collect_folder_sources out)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(_dirs "")
  foreach(_list ${_lists})
    get_filename_component(_dir ${_list} DIRECTORY)
    list(APPEND _dirs "${_dir}/")
  endforeach()
  set(_kept "")
  foreach(_file ${_all})
    set(_own TRUE)
    foreach(_dir ${_dirs})
      string(FIND "${_file}" "${_dir}" _at)
      if(_at EQUAL 0)
        set(_own FALSE)
        break()
      endif()
    endforeach()
    if(_own)
      list(APPEND _kept ${_file})
    endif()
  endforeach()
  set(${out} ${_kept} PARENT_SCOPE)
endfunction()

# Whether LINKS name Qt Widgets (or Qt Print Support, which brings them) or
# a GUI subsystem: OUT is TRUE or FALSE.
function(links_gui out)
  set(_gui FALSE)
  foreach(_link ${ARGN})
    if(_link MATCHES "^Qt6::(Widgets|PrintSupport)$")
      set(_gui TRUE)
    elseif(TARGET ${_link})
      get_target_property(_link_gui ${_link} CONFIGURATOR_GUI)
      if(_link_gui)
        set(_gui TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${_gui} PARENT_SCOPE)
endfunction()

# TARGET takes the GUI set of compiled headers when LINKS are GUI (links_gui),
# the core set otherwise.
function(take_precompiled_headers_for_links target)
  links_gui(_gui ${ARGN})
  if(_gui)
    take_precompiled_headers(${target} gui)
  else()
    take_precompiled_headers(${target} core)
  endif()
endfunction()

# One library target per subsystem folder. Sources are picked up from the
# folder itself, so adding a file needs no edit here. DEPS are the targets the
# folder's headers include (its dependants see them too); PRIVATE_DEPS those
# only its sources include. NO_UNITY keeps a folder out of batched builds: a
# folder of dialogs names each window's layout plainly (ClientSize, RowPitch
# ...), file by file.
# A subsystem whose links are GUI (links_gui; they are made before their
# users, folder by folder) is a GUI one and takes the GUI set of compiled
# headers, any other the core set (cmake/PrecompiledHeaders.cmake).
function(add_subsystem name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  links_gui(_gui ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  collect_folder_sources(_all)
  set(_src ${_all})
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(_src)
    set(_scope PUBLIC)
    add_library(${name} STATIC ${_all})
    take_precompiled_headers_for_links(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    if(CONFIGURATOR_UNITY AND NOT ARG_NO_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    rerun_moc_when_files_change(${name} "${_all}")
    # Benchmarks and fuzz targets link every library there is.
    set_property(GLOBAL APPEND PROPERTY CONFIGURATOR_LIBRARIES ${name})
    if(ARG_PRIVATE_DEPS)
      target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
  else()
    # A folder that has no code yet still gives its dependants a target.
    set(_scope INTERFACE)
    add_library(${name} INTERFACE)
  endif()
  set_target_properties(${name} PROPERTIES CONFIGURATOR_GUI ${_gui})
  target_include_directories(${name} ${_scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${_scope} ${ARG_DEPS})
endfunction()

# One GoogleTest executable per test folder, registered with CTest as one test
# that runs the whole executable: a process per test would spend most of the
# run starting the sanitizers' runtime and Qt again (about 0.4 s each, over
# three thousand times), and a failure still names its test in the output.
# A suite takes the .cpp files of its folder and, as a library does, of its
# sub-folders: one with a CMakeLists.txt of its own is a suite of its own, one
# without is a concern folder of this suite. CORE runs the suite on a
# QCoreApplication (no display); TSAN also builds and runs it under
# ThreadSanitizer in the test command's second build. With CONFIGURATOR_UNITY a suite's files are
# compiled eight to a unit, as a library's are: most of a test file's compile
# is Qt's headers and ours; NO_UNITY keeps a suite out (say why beside it).
function(add_test_suite name)
  cmake_parse_arguments(ARG "CORE;TSAN;NO_UNITY" "" "DEPS;PROPERTIES" ${ARGN})
  collect_folder_sources(_src)
  list(FILTER _src INCLUDE REGEX "\\.(cpp|h)$")
  if(CONFIGURATOR_TSAN AND NOT ARG_TSAN)
    return()
  endif()
  add_executable(${name} ${_src})
  if(CONFIGURATOR_UNITY AND NOT ARG_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A test's class derives from its file's fixture in an unnamed namespace.
    # g++ takes a class of an unnamed namespace outside the main file for one
    # that a header would define again in every file, and warns; in a unit
    # every test file is outside the main file, and none is a header.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  rerun_moc_when_files_change(${name} "${_src}")
  if(ARG_CORE)
    target_link_libraries(${name} PRIVATE test_main_core)
    take_precompiled_headers(${name} test_core)
  else()
    target_link_libraries(${name} PRIVATE test_main_gui test_support_ui)
    take_precompiled_headers(${name} test_gui)
  endif()
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS})
  set(_labels "")
  if(ARG_TSAN)
    set(_labels tsan)
    set_property(GLOBAL APPEND PROPERTY CONFIGURATOR_TSAN_SUITES ${name})
  endif()
  # --gtest_brief prints the failures only, so that a failed suite's output
  # shows what failed without the thousand lines that passed.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    # Every suite has a limit: a hang fails the run instead of stalling it.
    TIMEOUT 900 LABELS "${_labels}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    # The data folders come at run time, not compiled in: an absolute path in
    # a compile would keep every clone's compile out of the compiler cache.
    # SHARED_DATA_DIR is the folder whose mbus-frames/ the suites read.
    ENVIRONMENT_MODIFICATION "SHARED_DATA_DIR=set:${MBUS_FRAMES_DATA_DIR};TEST_DATA_DIR=set:${PROJECT_SOURCE_DIR}/tests/data"
    ${ARG_PROPERTIES})
endfunction()
