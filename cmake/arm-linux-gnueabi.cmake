# Cross build for 32-bit ARM with soft float, ARMv5TE and later (armel,
# arm-linux-gnueabi), with Debian's cross compiler (package
# g++-arm-linux-gnueabi):
#   cmake -S . -B build-armel -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabi.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VORNEL_CROSS_TRIPLE arm-linux-gnueabi)
set(VORNEL_ARCH armel)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
