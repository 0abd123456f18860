# The program folder (BaseDir) in the build tree looks exactly like the installed one:
#   Trinor, DLL/, Picture/, info/, Trinor_Help.hlp, ResultDir/
set(TRINOR_STAGE_DIR "${CMAKE_BINARY_DIR}/stage" CACHE INTERNAL "Program folder in the build tree")
set(TRINOR_INSTALL_DIR "opt/trinor" CACHE STRING "Program folder below the install prefix")
file(MAKE_DIRECTORY "${TRINOR_STAGE_DIR}/ResultDir")

# A shared library that the program binds at load time, placed in DLL/.
function(trinor_add_program_library target)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${TRINOR_STAGE_DIR}/DLL"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS ${target} LIBRARY DESTINATION "${TRINOR_INSTALL_DIR}/DLL" NAMELINK_SKIP)
endfunction()

# A data file produced into the program folder, installed beside the program.
function(trinor_install_data relpath)
  get_filename_component(dir "${relpath}" DIRECTORY)
  install(FILES "${TRINOR_STAGE_DIR}/${relpath}" DESTINATION "${TRINOR_INSTALL_DIR}/${dir}")
endfunction()
