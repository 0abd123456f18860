# The tests of the Windows build, run under wine (CMAKE_CROSSCOMPILING_EMULATOR).
#
# Wine hands a program no Unix variable named QT_*; it passes WINEQT_* as QT_*. QtTest writes
# to the debugger rather than to a console unless told otherwise. The settings follow
# XDG_CONFIG_HOME into the test's own folder through tests/support/WindowsTestSettings.cpp
# (QSettings itself ignores it on Windows). The Qt, compiler and program libraries are found through WINEPATH, which
# scripts/windows.sh sets for the whole run.

# The tests name the build and source trees with wine's drive letter for the Unix root, so
# that a path means the same whatever the current drive.
set(TRINOR_TEST_DRIVE "Z:")

function(trinor_windows_test_environment name)
  get_test_property(${name} ENVIRONMENT environment)
  list(TRANSFORM environment REPLACE "^QT_" "WINEQT_")
  # Under the plain C locale wine cannot make Cyrillic file names; C.UTF-8 keeps the point.
  list(TRANSFORM environment REPLACE "^LC_ALL=C$" "LC_ALL=C.UTF-8")
  list(APPEND environment "WINEQT_FORCE_STDERR_LOGGING=1")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
