# Most of a file's compile is spent reading the same Qt, standard and
# GoogleTest headers. Each set below is compiled once per build tree, and
# every target takes the smallest set that its links allow: a GUI-free core
# takes only Qt Core's headers (so that its widget guard still stops a
# widget include), a target linking Qt Widgets the GUI set, a test suite the
# same with GoogleTest. Every build has them, the default build too, so that
# what compiles in one build compiles in all. A file whose own options change
# what the headers declare (an optimised benchmark file) opts out with
# SKIP_PRECOMPILE_HEADERS.
option(CONFIGURATOR_PCH "Precompile the headers most files include" ON)

# clang stamps a compiled header with its file time and refuses it when the
# time differs, which makes every ccache lookup of a file that uses one miss;
# without the stamp (and with ccache's pch sloppiness, scripts/build-env.sh)
# a second compile of the same file is a cache hit.
if(CONFIGURATOR_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

set(_pch_standard <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional> <map>
                  <memory> <optional> <span> <string> <utility> <vector>)
set(_pch_core_qt <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
                 <QObject> <QPointer> <QString> <QStringList> <QTimer>)
set(_pch_gui_qt <QApplication> <QComboBox> <QFontMetrics> <QImage> <QKeyEvent> <QLineEdit>
                <QMouseEvent> <QPainter> <QPixmap> <QScrollBar> <QStyle> <QWidget>)
set(_pch_test <gtest/gtest.h>)

# One small library per set owns its compiled headers; the others reuse them.
function(_add_pch_owner name)
  set(_source ${PROJECT_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${_source})
    file(WRITE ${_source} "// The compiled headers of ${name} are made with this unit.\n")
  endif()
  add_library(${name} STATIC ${_source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# Whether a target reaches LIBRARY through its links, at any depth.
function(_links_to target library out)
  set(_seen "")
  set(_todo ${target})
  set(_found FALSE)
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t STREQUAL library)
      set(_found TRUE)
      break()
    endif()
    if(_t IN_LIST _seen OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _seen ${_t})
    get_target_property(_aliased ${_t} ALIASED_TARGET)
    if(_aliased)
      list(APPEND _todo ${_aliased})
    endif()
    get_target_property(_type ${_t} TYPE)
    set(_props INTERFACE_LINK_LIBRARIES)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND _props LINK_LIBRARIES)
    endif()
    foreach(_p ${_props})
      get_target_property(_links ${_t} ${_p})
      if(_links)
        foreach(_l ${_links})
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
          if(NOT _l MATCHES "^\\$<")
            list(APPEND _todo ${_l})
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

function(_targets_below dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_sub ${_subdirs})
    _targets_below(${_sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Called once every target is defined.
function(assign_precompiled_headers)
  if(NOT CONFIGURATOR_PCH OR CONFIGURATOR_FUZZ)
    return()
  endif()
  _add_pch_owner(pch_core Qt6::Core)
  target_precompile_headers(pch_core PRIVATE ${_pch_standard} ${_pch_core_qt})
  _add_pch_owner(pch_gui Qt6::Widgets)
  target_precompile_headers(pch_gui PRIVATE ${_pch_standard} ${_pch_core_qt} ${_pch_gui_qt})
  if(CONFIGURATOR_TESTS)
    # The suites' folder found GoogleTest; its targets are seen from there only.
    find_package(GTest REQUIRED)
    _add_pch_owner(pch_test_core Qt6::Core GTest::gtest)
    target_precompile_headers(pch_test_core PRIVATE ${_pch_standard} ${_pch_core_qt} ${_pch_test})
    _add_pch_owner(pch_test_gui Qt6::Widgets GTest::gtest)
    target_precompile_headers(pch_test_gui PRIVATE ${_pch_standard} ${_pch_core_qt} ${_pch_gui_qt}
                              ${_pch_test})
  endif()

  _targets_below(${PROJECT_SOURCE_DIR} _all)
  foreach(_t ${_all})
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|MODULE_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$"
       OR _t MATCHES "^pch_")
      continue()
    endif()
    get_target_property(_disabled ${_t} DISABLE_PRECOMPILE_HEADERS)
    if(_disabled)
      continue()
    endif()
    _links_to(${_t} Qt6::Core _qt)
    if(NOT _qt)
      continue()
    endif()
    _links_to(${_t} Qt6::Widgets _widgets)
    set(_test FALSE)
    if(CONFIGURATOR_TESTS)
      _links_to(${_t} GTest::gtest _test)
    endif()
    set(_owner pch_core)
    if(_test AND _widgets)
      set(_owner pch_test_gui)
    elseif(_test)
      set(_owner pch_test_core)
    elseif(_widgets)
      set(_owner pch_gui)
    endif()
    target_precompile_headers(${_t} REUSE_FROM ${_owner})
  endforeach()
endfunction()
