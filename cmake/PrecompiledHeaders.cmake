# Most of a file's compile is spent reading the same Qt, standard and
# GoogleTest headers. Each set below is compiled once per build tree, and
# every target takes the smallest set that its links allow: a GUI-free core
# takes only Qt Core's headers (so that its widget guard still stops a
# widget include), a target linking Qt Widgets the GUI set, a test suite the
# same with GoogleTest. Every build has them, the default build too, so that
# what compiles in one build compiles in all. A file whose own options change
# what the headers declare (an optimised benchmark file) opts out with
# SKIP_PRECOMPILE_HEADERS, a target with DISABLE_PRECOMPILE_HEADERS.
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

# A target names the set it takes where it is made: add_subsystem and
# add_test_suite choose for theirs (cmake/Subsystem.cmake), any other target
# says so beside its add_library or add_executable. SET is core (Qt Core's
# headers), gui (with Qt Widgets'), test_core or test_gui (the same with
# GoogleTest's); a target may always take a smaller set than its links allow.
function(take_precompiled_headers target set)
  if(NOT set MATCHES "^(core|gui|test_core|test_gui)$")
    message(FATAL_ERROR "take_precompiled_headers(${target} ${set}): the sets are core, gui, test_core, test_gui")
  endif()
  set_property(TARGET ${target} PROPERTY CONFIGURATOR_PCH_SET ${set})
  set_property(GLOBAL APPEND PROPERTY CONFIGURATOR_PCH_TARGETS ${target})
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

  get_property(_targets GLOBAL PROPERTY CONFIGURATOR_PCH_TARGETS)
  foreach(_t ${_targets})
    get_target_property(_disabled ${_t} DISABLE_PRECOMPILE_HEADERS)
    get_target_property(_set ${_t} CONFIGURATOR_PCH_SET)
    if(NOT _disabled AND TARGET pch_${_set})
      target_precompile_headers(${_t} REUSE_FROM pch_${_set})
    endif()
  endforeach()
endfunction()
