# Cross build for ARM64 with Debian's g++-aarch64-linux-gnu and the multiarch :arm64 libraries
# (libhwy-dev:arm64, libgtest-dev:arm64); programs run under qemu-user, also when the tests are
# listed at build time. Used by scripts/test-arm64.sh.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The :arm64 packages live in the host's /usr, under lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
