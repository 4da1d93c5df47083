# Cross build for 32-bit PC (x86) with Debian's cross compiler (package
# g++-i686-linux-gnu):
#   cmake -S . -B build-i686 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VORNEL_CROSS_TRIPLE i686-linux-gnu)
set(VORNEL_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
