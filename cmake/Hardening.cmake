# Release builds for Linux are hardened as Debian hardens its packages (dpkg-buildflags with hardening=+all):
# stack protector and clash protection, fortified functions, format checks, relro with -z now, PIE. Stated
# here, so that they do not depend on which packages were installed when the tree was first configured; a
# packager's own CXXFLAGS and LDFLAGS still come on top, as CMake reads them from the environment.
set(release $<CONFIG:Release>)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options("$<${release}:-fstack-protector-strong;-fstack-clash-protection;-D_FORTIFY_SOURCE=2>"
                      "$<${release}:-Wformat;-Werror=format-security>")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options($<${release}:-fcf-protection>)
  endif()
  add_link_options("$<${release}:LINKER:-z,relro;LINKER:-z,now>")
endif()

# Release builds for Windows: a 64-bit PE with high-entropy ASLR, a relocatable base and DEP, stated rather
# than left to the linker's defaults, and the stack protector (MinGW's libssp, which the driver links when
# it sees the flag at the link too). The GUI subsystem comes from the executable's WIN32 flag.
if(WIN32 AND MINGW)
  add_compile_options("$<${release}:-fstack-protector-strong;-D_FORTIFY_SOURCE=2;-Wformat;-Werror=format-security>")
  add_link_options("$<${release}:-fstack-protector-strong;LINKER:--dynamicbase;LINKER:--nxcompat>"
                   "$<${release}:LINKER:--high-entropy-va>")
endif()
