# The program folder (BaseDir) in the build tree looks exactly like the installed one:
#   Trinor, DLL/, Picture/, info/, Trinor_Help.hlp, ResultDir/
set(TRINOR_STAGE_DIR "${CMAKE_BINARY_DIR}/stage" CACHE INTERNAL "Program folder in the build tree")
set(TRINOR_INSTALL_DIR "opt/trinor" CACHE STRING "Program folder below the install prefix")
file(MAKE_DIRECTORY "${TRINOR_STAGE_DIR}/ResultDir")

# A shared library that the program binds at load time, placed in DLL/.
function(trinor_add_program_library target)
  if(WIN32)
    trinor_windows_program_library(${target} ${ARGN})
    return()
  endif()
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${TRINOR_STAGE_DIR}/DLL"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS ${target} LIBRARY DESTINATION "${TRINOR_INSTALL_DIR}/DLL" NAMELINK_SKIP)
endfunction()

# A tool that runs at build time. Cross-compiled, it could not run here: it is taken from a build
# for this machine (TRINOR_HOST_BUILD, made by scripts/windows.sh), from the same folder there.
# Returns TRUE in `<target>_BUILD` when it is to be built here.
function(trinor_build_tool target)
  if(NOT CMAKE_CROSSCOMPILING)
    set(${target}_BUILD TRUE PARENT_SCOPE)
    return()
  endif()
  if(NOT TRINOR_HOST_BUILD)
    message(FATAL_ERROR "Cross-compiling needs TRINOR_HOST_BUILD: a build of the tools for this machine")
  endif()
  file(RELATIVE_PATH folder "${PROJECT_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}")
  add_executable(${target} IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${TRINOR_HOST_BUILD}/${folder}/${target}")
  set(${target}_BUILD FALSE PARENT_SCOPE)
endfunction()

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/TrinorWindows.cmake)
endif()

# A data file produced into the program folder, installed beside the program.
function(trinor_install_data relpath)
  get_filename_component(dir "${relpath}" DIRECTORY)
  install(FILES "${TRINOR_STAGE_DIR}/${relpath}" DESTINATION "${TRINOR_INSTALL_DIR}/${dir}")
endfunction()
