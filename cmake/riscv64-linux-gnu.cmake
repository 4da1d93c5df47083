# Cross build for 64-bit RISC-V with Debian's cross compiler (package
# g++-riscv64-linux-gnu):
#   cmake -S . -B build-riscv64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(VORNEL_CROSS_TRIPLE riscv64-linux-gnu)
set(VORNEL_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
