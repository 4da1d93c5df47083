# Cross build for aarch64-linux-gnu with Debian's cross compiler (package
# g++-aarch64-linux-gnu):
#   cmake -S . -B build-aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VORNEL_CROSS_TRIPLE aarch64-linux-gnu)
set(VORNEL_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
