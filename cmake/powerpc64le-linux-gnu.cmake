# Cross build for 64-bit little-endian POWER with Debian's cross compiler (package
# g++-powerpc64le-linux-gnu):
#   cmake -S . -B build-ppc64le -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/powerpc64le-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(VORNEL_CROSS_TRIPLE powerpc64le-linux-gnu)
set(VORNEL_ARCH ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
