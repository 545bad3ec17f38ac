# Cross-compiles for another Debian architecture with Debian's cross GCC, against a root of that
# architecture's packages (tools/cross makes one): its Qt and libraries, run under qemu-user with that root
# as the place their files are found. Qt's tools (moc, rcc, uic) are the host's.
#   MOSTKRAN_CROSS_ARCH  the Debian architecture, such as arm64 or s390x
#   MOSTKRAN_CROSS_ROOT  the root's folder
set(CMAKE_SYSTEM_NAME Linux)
foreach(setting MOSTKRAN_CROSS_ARCH MOSTKRAN_CROSS_ROOT)
  if(NOT ${setting})
    set(${setting} $ENV{${setting}})
  endif()
  if(NOT ${setting})
    message(FATAL_ERROR "${setting} is not set")
  endif()
endforeach()
# The try_compile projects CMake makes see the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOSTKRAN_CROSS_ARCH MOSTKRAN_CROSS_ROOT)

# The target's GNU type (the compilers' prefix), its library folder and its CPU, as dpkg names them.
foreach(name GNU_TYPE MULTIARCH GNU_CPU)
  execute_process(COMMAND dpkg-architecture -a ${MOSTKRAN_CROSS_ARCH} -qDEB_HOST_${name}
    OUTPUT_VARIABLE ${name} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CMAKE_SYSTEM_PROCESSOR ${GNU_CPU})
set(CMAKE_C_COMPILER ${GNU_TYPE}-gcc)
set(CMAKE_CXX_COMPILER ${GNU_TYPE}-g++)
set(CMAKE_SYSROOT ${MOSTKRAN_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${MOSTKRAN_CROSS_ROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${MOSTKRAN_CROSS_ROOT}/usr/lib/${MULTIARCH}/pkgconfig:${MOSTKRAN_CROSS_ROOT}/usr/share/pkgconfig)

# qemu-user names most CPUs as GNU does; these it names otherwise.
set(qemu_cpu ${CMAKE_SYSTEM_PROCESSOR})
if(qemu_cpu MATCHES "^i.86$")
  set(qemu_cpu i386)
elseif(qemu_cpu STREQUAL "powerpc64le")
  set(qemu_cpu ppc64le)
endif()
# qemu finds a program's files in the root where they are there, but not for every system call: where the
# CPU has no access() (arm64, riscv64), Qt's look for its plugins' folder goes past the root. The shared
# memory that Qt asks an X server for does not pass qemu on every CPU (s390x: the connection breaks).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu_cpu}-static -L ${MOSTKRAN_CROSS_ROOT}
  -E QT_PLUGIN_PATH=${MOSTKRAN_CROSS_ROOT}/usr/lib/${MULTIARCH}/qt6/plugins -E QT_XCB_NO_MITSHM=1
  CACHE STRING "How the built programs run here" FORCE)

set(QT_HOST_PATH /usr)
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE host_multiarch
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${host_multiarch}/cmake)
