# One static library per layer. A layer sees the headers of the layers it names in DEPS and
# of no other: each layer's include root holds only a link to its own folders, so an
# #include of a layer it may not use fails to compile instead of quietly working.

function(zt_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                           -Wno-missing-field-initializers)
endfunction()

# The folder holding src/: this project's own, or the one a separate build (web/) names.
if(NOT DEFINED ZT_SOURCE_DIR)
    set(ZT_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()

function(zt_layer name)
    cmake_parse_arguments(L "" "" "FOLDERS;DEPS;EXCLUDE" ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
    set(sources)
    foreach(folder IN LISTS L_FOLDERS)
        # engine/headless is reached through the link to engine/.
        string(REGEX REPLACE "/.*" "" top ${folder})
        file(MAKE_DIRECTORY ${root})
        if(NOT EXISTS ${root}/${top})
            file(CREATE_LINK ${ZT_SOURCE_DIR}/src/${top} ${root}/${top} SYMBOLIC)
        endif()
        file(GLOB found CONFIGURE_DEPENDS ${ZT_SOURCE_DIR}/src/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(skip IN LISTS L_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "/${skip}$")
    endforeach()
    if(sources)
        add_library(zt_${name} STATIC ${sources})
        target_include_directories(zt_${name} PUBLIC ${root})
        target_link_libraries(zt_${name} PUBLIC ${L_DEPS})
        zt_warnings(zt_${name})
    else()
        add_library(zt_${name} INTERFACE)
        target_include_directories(zt_${name} INTERFACE ${root})
        target_link_libraries(zt_${name} INTERFACE ${L_DEPS})
    endif()
endfunction()
