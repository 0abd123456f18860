# The Windows layout of the program folder:
#   Trinor.exe, DLL\OhmLadder.dll, DLL\WattLadder.dll, Picture\, info\, Trinor_Help.hlp, ResultDir\
# Windows looks for a program's libraries beside it, not in DLL\, so the program binds its own
# two late: their import libraries are delay-load ones, and the program loads both from DLL\ at
# start (mainwindow/WindowsLibraries.cpp), stopping there with the name of one that is missing.

find_program(TRINOR_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)

function(trinor_windows_program_library target)
  set(def "${CMAKE_CURRENT_BINARY_DIR}/${target}.def")
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY "${TRINOR_STAGE_DIR}/DLL")
  target_link_options(${target} PRIVATE "-Wl,--output-def,${def}")
  # The linker's import library is replaced by one that binds at the first call.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${TRINOR_DLLTOOL}" --machine i386:x86-64 --input-def "${def}"
            --dllname "$<TARGET_FILE_NAME:${target}>" --output-delaylib "$<TARGET_LINKER_FILE:${target}>"
    VERBATIM)
  install(TARGETS ${target} RUNTIME DESTINATION "${TRINOR_INSTALL_DIR}/DLL")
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
