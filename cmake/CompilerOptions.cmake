# How all of our own code is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN TIXML_USE_STL)

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-restrict # GCC 12 raises it falsely inside std::string (GCC bug 105329)
    -Wa,-mbig-obj # every inline function, thunk and vtable is a section, and plain COFF holds only 32767
    -g1 # line numbers for stack traces, at a fraction of the cost of -g
    -pipe)

if(BEXO_CHECKED)
    add_compile_options(-Og -fsanitize=undefined -fsanitize-undefined-trap-on-error)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
else()
    add_compile_options(-O2)
    add_compile_definitions(NDEBUG)
endif()

# Nothing we make may need a DLL that Windows does not bring.
add_link_options(-static)
