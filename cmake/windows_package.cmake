# The Windows build's resources and package, included from the top-level WIN32 branch once the
# programs are defined: each program's icon, manifest and version in its resources (windres), and
# cpack's installer (NSIS: the programs in the Start menu, an uninstaller) and zip of them.
enable_language(RC)

# The icon from the PNGs made from dial.svg: the small sizes as bitmaps, the large ones as PNG
# entries, as Windows takes them from Vista on.
find_program(ICOTOOL icotool REQUIRED)
set(dial_icon_dir ${PROJECT_SOURCE_DIR}/packaging/icons)
set(dial_icon ${PROJECT_BINARY_DIR}/packaging/windows/dial.ico)
add_custom_command(
  OUTPUT ${dial_icon}
  COMMAND ${ICOTOOL} -c -o ${dial_icon} ${dial_icon_dir}/dial-16.png ${dial_icon_dir}/dial-32.png
          ${dial_icon_dir}/dial-48.png ${dial_icon_dir}/dial-64.png
          --raw=${dial_icon_dir}/dial-128.png --raw=${dial_icon_dir}/dial-256.png
  DEPENDS ${dial_icon_dir}/dial-16.png ${dial_icon_dir}/dial-32.png ${dial_icon_dir}/dial-48.png
          ${dial_icon_dir}/dial-64.png ${dial_icon_dir}/dial-128.png ${dial_icon_dir}/dial-256.png
  VERBATIM)
add_custom_target(dial_windows_icon DEPENDS ${dial_icon})

set(icon ${dial_icon})
set(manifest ${PROJECT_SOURCE_DIR}/packaging/windows/dial.manifest)
string(REPLACE "." "," version_commas "${PROJECT_VERSION}.0")
foreach(program IN LISTS dial_programs)
  set(rc ${PROJECT_BINARY_DIR}/packaging/windows/${program}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${program} PRIVATE ${rc})
  # windres reads the icon and the manifest: the resources are compiled anew when they change.
  set_source_files_properties(${rc} TARGET_DIRECTORY ${program} PROPERTIES OBJECT_DEPENDS
                              "${dial_icon};${manifest}")
  add_dependencies(${program} dial_windows_icon)
endforeach()

# The package: the programs at the top of the installation folder, one Start menu shortcut each.
install(TARGETS ${dial_programs} RUNTIME DESTINATION .)
set(CPACK_PACKAGE_NAME dial)
set(CPACK_PACKAGE_VENDOR "Dial developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A point demo and an analogue clock with an alarm")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Dial)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Dial)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/packaging/copyright)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_GENERATOR NSIS ZIP)
# The programs shipped without the debugging information RelWithDebInfo keeps in the build.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_EXECUTABLES)
foreach(program IN LISTS dial_programs)
  list(APPEND CPACK_PACKAGE_EXECUTABLES ${program} ${program})
endforeach()
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# A 64-bit installer, as the programs are (NSIS's own stub is 32-bit, and 64-bit Windows may lack
# the 32-bit layer: Wine's 64-bit prefixes do), installing them among the 64-bit programs.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_DISPLAY_NAME Dial)
set(CPACK_NSIS_PACKAGE_NAME Dial)
set(CPACK_NSIS_MUI_ICON ${dial_icon})
set(CPACK_NSIS_MUI_UNIICON ${dial_icon})
set(CPACK_NSIS_INSTALLED_ICON_NAME dialwake.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer is dial-setup.exe; the zip keeps the version and the platform in its name.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/cpack_names.cmake)
include(CPack)
