# What every cross build with Debian's cross compilers shares; a toolchain
# file sets CMAKE_SYSTEM_PROCESSOR, VORNEL_CROSS_TRIPLE and VORNEL_ARCH (the
# release's name for the target: packaging.cmake), then includes this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VORNEL_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VORNEL_CROSS_TRIPLE}-g++)
set(CMAKE_STRIP ${VORNEL_CROSS_TRIPLE}-strip)
set(CMAKE_OBJCOPY ${VORNEL_CROSS_TRIPLE}-objcopy)
# Libraries and headers from the target's own tree only; programs from the
# build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VORNEL_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
