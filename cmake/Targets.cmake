# The kinds of target this project has.

# Every .cpp file in or below a folder. The build looks again each time, so a new file needs no edit here.
function(find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# add_layers(FOLDER...): a static library for each folder, and the target `layers` that links them all.
# A layer's dll/ folder is left out: it holds what belongs in a DLL and in no other program, such as DllMain.
function(add_layers)
    # CMake precompiles headers only for a target that has a source.
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    add_library(standard_headers OBJECT ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(standard_headers PRIVATE cmake/StandardHeaders.h)

    set(archives)
    foreach(layer IN LISTS ARGN)
        find_sources(sources ${layer})
        list(FILTER sources EXCLUDE REGEX "/${layer}/dll/")
        if(sources)
            add_library(${layer} STATIC ${sources})
            target_link_libraries(${layer} PRIVATE dependencies)
            target_precompile_headers(${layer} REUSE_FROM standard_headers)
            list(APPEND archives ${layer})
        endif()
    endforeach()

    # A group, because the foundation declares a few functions that the layers above it define.
    add_library(layers INTERFACE)
    target_link_libraries(layers INTERFACE "$<LINK_GROUP:RESCAN,${archives}>" dependencies)
endfunction()

# add_dll(NAME SOURCE... EXPORTS.def): bin/NAME.dll, on top of the layers. It exports what the .def file lists, under
# those undecorated names; the exported functions must be defined in the SOURCEs.
function(add_dll name)
    add_library(${name} SHARED ${ARGN})
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_libraries(${name} PRIVATE layers)
    target_link_options(${name} PRIVATE LINKER:--enable-stdcall-fixup LINKER:--gc-sections)
    if(NOT BEXO_CHECKED)
        target_link_options(${name} PRIVATE LINKER:--strip-debug)
    endif()
endfunction()

# add_program(NAME SOURCE...): bin/NAME.exe, a console program that starts at wmain.
# Link it to `layers` or `dependencies` if it needs them.
function(add_program name)
    add_executable(${name} ${ARGN})
    target_link_options(${name} PRIVATE -municode)
endfunction()
