# Cross build for IBM Z with Debian's cross compiler (package
# g++-s390x-linux-gnu):
#   cmake -S . -B build-s390x -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VORNEL_CROSS_TRIPLE s390x-linux-gnu)
set(VORNEL_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
