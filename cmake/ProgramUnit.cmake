# The program's own unit and its form, shared by the executable, the tests and
# the tools, on either backend.
add_library(vemtaro_core STATIC src/uniVemtaro.cpp)
target_include_directories(vemtaro_core PUBLIC src)
target_compile_definitions(vemtaro_core PUBLIC VEMTARO_PORTAL_URL="${VEMTARO_PORTAL_URL}")
target_link_libraries(vemtaro_core PUBLIC vemtaro_platform)
vemtaro_add_forms(vemtaro_core ${PROJECT_SOURCE_DIR}/res/uniVemtaro.ui)
