# Cross build for 32-bit ARM (armhf, arm-linux-gnueabihf) with Debian's
# cross compiler (package g++-arm-linux-gnueabihf):
#   cmake -S . -B build-arm -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VORNEL_CROSS_TRIPLE arm-linux-gnueabihf)
set(VORNEL_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
