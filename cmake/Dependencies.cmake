# Every outside library comes from Debian's packages; ENet and OpenAL have no CMake package.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)

# Debian's libstb ships the implementations in libstb.so beside the headers.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(velocitra_stb INTERFACE)
target_include_directories(velocitra_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(velocitra_stb INTERFACE ${STB_LIBRARY})
