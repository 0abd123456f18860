# The Windows layout of the program folder:
#   Trinor.exe, DLL\OhmLadder.dll, DLL\WattLadder.dll, Picture\, info\, Trinor_Help.hlp, ResultDir\
# Windows looks for a program's libraries beside it, not in DLL\, so the program loads its own
# two from there at start (mainwindow/WindowsLibraries.cpp), stopping with the name of one that
# is missing. What the other targets link as OhmLadder or WattLadder is then not the DLL's import
# library but a small static one (<name>Import.cpp beside the sources) whose entry points bind
# to the loaded DLL at their first call: a delay-load written in C++, as binutils' delay-load
# thunks lose the floating-point arguments of that first call.

# <target>: the static binding the others link; <target>Library: OhmLadder.dll itself.
function(trinor_windows_program_library target)
  set(library ${target}Library)
  add_library(${library} SHARED ${ARGN})
  set_target_properties(${library} PROPERTIES
    OUTPUT_NAME ${target}
    PREFIX ""
    DEFINE_SYMBOL ${target}_EXPORTS
    RUNTIME_OUTPUT_DIRECTORY "${TRINOR_STAGE_DIR}/DLL"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    AUTOMOC OFF)
  install(TARGETS ${library} RUNTIME DESTINATION "${TRINOR_INSTALL_DIR}/DLL")

  add_library(${target} STATIC ${target}Import.cpp)
  add_dependencies(${target} ${library})
endfunction()

enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The executable: a windowed program (no console) with its icon and version resource.
function(trinor_windows_program target)
  set(icon_dir "${CMAKE_BINARY_DIR}/icons")
  set(TRINOR_ICON_FILE "${CMAKE_CURRENT_BINARY_DIR}/Trinor.ico")
  add_custom_command(
    OUTPUT "${TRINOR_ICON_FILE}"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/packaging/windows/make_icon.py"
            "${TRINOR_ICON_FILE}" "${icon_dir}/trinor-256.png" "${icon_dir}/trinor-48.png"
    DEPENDS "${icon_dir}/trinor-256.png" "${icon_dir}/trinor-48.png"
            "${PROJECT_SOURCE_DIR}/packaging/windows/make_icon.py"
    COMMENT "Making the program's Windows icon"
    VERBATIM)
  add_custom_target(trinor_windows_icon DEPENDS "${TRINOR_ICON_FILE}")
  add_dependencies(trinor_windows_icon trinor_pictures)

  string(REPLACE "." "," TRINOR_PRODUCT_VERSION_COMMAS "${TRINOR_PRODUCT_VERSION}")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/Trinor.rc.in"
                 "${CMAKE_CURRENT_BINARY_DIR}/Trinor.rc" @ONLY)
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/Trinor.rc" PROPERTIES
    OBJECT_DEPENDS "${TRINOR_ICON_FILE}")
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/Trinor.rc")
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:--codepage=65001>)
  add_dependencies(${target} trinor_windows_icon)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
add_compile_definitions(NOMINMAX)
