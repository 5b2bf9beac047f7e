# Read by cpack for each generator: the installer's own name, the zip's with the version.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME dial-setup)
else()
  set(CPACK_PACKAGE_FILE_NAME dial-${CPACK_PACKAGE_VERSION}-win64)
endif()
