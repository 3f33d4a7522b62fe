# Cross-compiling the plain core to WebAssembly with Debian's clang 14, lld 14, wasi-libc and
# libc++ for wasm32 (packages clang-14 lld-14 wasi-libc libc++-14-dev-wasm32
# libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32). No exceptions and no run-time type
# information: the core needs neither, and the module stays small and imports nothing of the
# system (its one import is the page's clock, web/exports.cpp).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

find_program(LUMENAR_WASM_CXX NAMES clang++-14 clang++ REQUIRED)
find_program(LUMENAR_WASM_C NAMES clang-14 clang REQUIRED)
find_program(LUMENAR_WASM_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(LUMENAR_WASM_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
set(CMAKE_CXX_COMPILER ${LUMENAR_WASM_CXX})
set(CMAKE_C_COMPILER ${LUMENAR_WASM_C})
set(CMAKE_AR ${LUMENAR_WASM_AR} CACHE FILEPATH "")
set(CMAKE_RANLIB ${LUMENAR_WASM_RANLIB} CACHE FILEPATH "")
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -fno-rtti")
# A module without a main: start files left out, exports named in the code by export_name.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostartfiles -Wl,--no-entry -Wl,--gc-sections -Wl,--strip-all")
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
