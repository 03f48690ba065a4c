# The target `dependencies`: the static libraries found in CMAKE_PREFIX_PATH, and Windows' import libraries.

add_library(dependencies INTERFACE)

find_path(DEPENDENCIES_INCLUDE_DIR vorbis/vorbisfile.h REQUIRED)
target_include_directories(dependencies SYSTEM INTERFACE ${DEPENDENCIES_INCLUDE_DIR})

# In link order: each before those it needs.
foreach(name vorbisfile vorbisenc vorbis ogg swresample avutil tinyxml)
    find_library(${name}_LIBRARY lib${name}.a REQUIRED)
    target_link_libraries(dependencies INTERFACE ${${name}_LIBRARY})
endforeach()

target_link_libraries(dependencies INTERFACE
    advapi32 bcrypt comctl32 gdi32 iphlpapi mpr ole32 oleaut32 psapi rpcrt4 setupapi shell32 shlwapi user32 uuid
    version winmm ws2_32)
