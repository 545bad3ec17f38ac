# Release builds for Linux are hardened as Debian hardens its packages (dpkg-buildflags with hardening=+all):
# stack protector and clash protection, fortified functions, format checks, relro with -z now, PIE. Stated
# here, so that they do not depend on which packages were installed when the tree was first configured; a
# packager's own CXXFLAGS and LDFLAGS still come on top, as CMake reads them from the environment.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 -Wformat
                      -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
