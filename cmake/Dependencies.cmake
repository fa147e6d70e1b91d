# Every library comes from a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Bullet REQUIRED)
find_package(box2d REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Bullet's config file gives plain variables; wrap them in a target.
add_library(hf_bullet INTERFACE)
target_include_directories(hf_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(hf_bullet INTERFACE BulletDynamics BulletCollision LinearMath)
target_link_directories(hf_bullet INTERFACE ${BULLET_LIBRARY_DIRS})

# Dear ImGui: Debian's libimgui-dev is one static archive (position
# independent, so it links into the engine's shared library) that already
# holds the SDL2 and OpenGL3 backends; their headers are under backends/.
# The OpenGL3 backend finds GL itself with dlopen, hence the dl library.
add_library(hf_imgui INTERFACE)
target_include_directories(hf_imgui SYSTEM INTERFACE /usr/include/imgui)
target_link_libraries(hf_imgui INTERFACE imgui PkgConfig::SDL2 ${CMAKE_DL_LIBS})
