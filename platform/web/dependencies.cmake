# The libraries of the browser build. SDL2 is Debian's own source built with
# emcmake (scripts/web.sh builds and caches it); OpenAL and the WebGL behind SDL
# come with Emscripten; the header-only libraries are Debian's, seen through a
# folder of their own so that no other host header can reach the web build.
set(MARELLE_SDL2_PREFIX "" CACHE PATH "Where SDL2 built for Emscripten is installed")
set(MARELLE_NATIVE_ASSETS "" CACHE PATH "The asset folder of a native build (its assetgen's output)")
if(NOT EXISTS "${MARELLE_SDL2_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "MARELLE_SDL2_PREFIX must hold SDL2 built for Emscripten (scripts/web.sh builds it)")
endif()
if(NOT EXISTS "${MARELLE_NATIVE_ASSETS}/sprites.txt")
  message(FATAL_ERROR "MARELLE_NATIVE_ASSETS must be the assets of a native build (scripts/web.sh makes them)")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${MARELLE_SDL2_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${MARELLE_SDL2_PREFIX}/lib/libSDL2.a)

add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

set(_web_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${_web_headers})
foreach(h nlohmann stb SimpleIni.h)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${h} ${_web_headers}/${h} SYMBOLIC)
endforeach()

add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${_web_headers}/stb ${_web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_web_headers})
add_library(marelle_simpleini INTERFACE IMPORTED)
target_include_directories(marelle_simpleini SYSTEM INTERFACE ${_web_headers})

# Inside the page the assets are in its virtual file system.
set(MARELLE_ASSET_DIR /assets)
# Exceptions as on the desktop, so that a failure is handled the same way.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
