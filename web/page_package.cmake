# The browser page in the release build's install and Debian package: the web preset's build is
# run as a project of its own (it needs the WebAssembly toolchain, not the host's compiler) and its
# page installed into share/lumenar-trainer. Where the toolchain is missing, the release build
# goes on without the page and says so; scripts/test.sh installs the toolchain and checks that the
# package carries the page.
include(ExternalProject)

find_program(LUMENAR_PAGE_CLANG NAMES clang++-14)
find_program(LUMENAR_PAGE_NODE NAMES node nodejs)
if(NOT LUMENAR_PAGE_CLANG OR NOT LUMENAR_PAGE_NODE OR NOT EXISTS /usr/lib/wasm32-wasi/libc.a
   OR NOT EXISTS /usr/lib/llvm-14/lib/clang/14.0.6/lib/wasi/libclang_rt.builtins-wasm32.a)
    message(WARNING "The browser page is left out of the package: its toolchain is missing "
                    "(clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 "
                    "libclang-rt-14-dev-wasm32 python3-fonttools python3-brotli nodejs).")
    return()
endif()

set(page_dir ${CMAKE_BINARY_DIR}/web-page)
# Configured by the web preset itself, so that the page installed is the very build the page's
# tests take (scripts/test.sh runs them on this folder) and the page is built once.
ExternalProject_Add(lumenar_page_build
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${page_dir}
    CONFIGURE_COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${page_dir} --preset web
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${page_dir}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${page_dir}/lumenar-trainer.html ${page_dir}/lumenar-trainer-scorm.zip)
install(FILES ${page_dir}/lumenar-trainer.html ${page_dir}/lumenar-trainer-scorm.zip DESTINATION ${CMAKE_INSTALL_DATADIR}/lumenar-trainer)

# The menu entry gains the action that opens the installed page in the desktop's browser.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/org.lumenar.Trainer.desktop)
file(READ ${PROJECT_SOURCE_DIR}/data/org.lumenar.Trainer.desktop entry)
string(APPEND entry "Actions=open-page;\n"
                    "\n"
                    "[Desktop Action open-page]\n"
                    "Name=Открыть в браузере\n"
                    "Name[ru]=Открыть в браузере\n"
                    "Exec=xdg-open /usr/share/lumenar-trainer/lumenar-trainer.html\n")
file(WRITE ${CMAKE_BINARY_DIR}/org.lumenar.Trainer.desktop "${entry}")
set(LUMENAR_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/org.lumenar.Trainer.desktop)
