# One static library per layer. A layer sees the headers of the layers it names in DEPS and
# of no other: its include root holds links to the headers of its own folders and to nothing
# else, so an #include of a layer it may not use, or of a backend it is not the one to pick,
# fails to compile instead of quietly working. The layers themselves are listed in
# LayerTable.cmake, which both editions include.

function(zt_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                           -Wno-missing-field-initializers)
endfunction()

# The folder holding src/: this project's own, or the one a separate build (web/) names.
if(NOT DEFINED ZT_SOURCE_DIR)
    set(ZT_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()
set(ZT_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer-roots)

# Fills root with a real folder per source folder and a link per header in it: the root of the
# engine holds engine/render/Camera.h but no engine/sdl, because engine/sdl is not named. The
# links of a former configuration go first, so a header moved away is not found at its old place.
function(zt_include_root root)
    file(GLOB_RECURSE old LIST_DIRECTORIES false ${root}/*)
    if(old)
        file(REMOVE ${old})
    endif()
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS ARGN)
        file(MAKE_DIRECTORY ${root}/${folder})
        file(GLOB headers CONFIGURE_DEPENDS ${ZT_SOURCE_DIR}/src/${folder}/*.h)
        foreach(header IN LISTS headers)
            get_filename_component(file ${header} NAME)
            file(CREATE_LINK ${header} ${root}/${folder}/${file} SYMBOLIC)
        endforeach()
    endforeach()
endfunction()

# zt_layer(name FOLDERS folder... [DEPS target...] [EXCLUDE file...]) makes zt_<name>.
# An edition adds to a layer through variables set before the table is read:
#   ZT_EDITION_FOLDERS_<name>  folders compiled into the layer whose headers stay its own
#                              (platform/web: the browser's form of the HTTP client)
#   ZT_EDITION_EXCLUDE_<name>  files of the layer's folders this edition does not build
#   ZT_EDITION_DEPS_<name>     outside libraries the layer uses in this edition
function(zt_layer name)
    cmake_parse_arguments(L "" "" "FOLDERS;DEPS;EXCLUDE" ${ARGN})
    set(root ${ZT_LAYER_ROOTS}/${name})
    set(edition_folders ${ZT_EDITION_FOLDERS_${name}})
    zt_include_root(${root} ${L_FOLDERS})
    set(sources)
    foreach(folder IN LISTS L_FOLDERS edition_folders)
        file(GLOB found CONFIGURE_DEPENDS ${ZT_SOURCE_DIR}/src/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(skip IN LISTS L_EXCLUDE ZT_EDITION_EXCLUDE_${name})
        list(FILTER sources EXCLUDE REGEX "/${skip}$")
    endforeach()
    set(deps ${L_DEPS} ${ZT_EDITION_DEPS_${name}})
    if(sources)
        add_library(zt_${name} STATIC ${sources})
        target_include_directories(zt_${name} PUBLIC ${root})
        if(edition_folders)
            set(edition_root ${ZT_LAYER_ROOTS}/${name}-edition)
            zt_include_root(${edition_root} ${edition_folders})
            target_include_directories(zt_${name} PRIVATE ${edition_root})
        endif()
        target_link_libraries(zt_${name} PUBLIC ${deps})
        zt_warnings(zt_${name})
    else()
        add_library(zt_${name} INTERFACE)
        target_include_directories(zt_${name} INTERFACE ${root})
        target_link_libraries(zt_${name} INTERFACE ${deps})
    endif()
endfunction()

# zt_backend(folder) makes the library of one backend, e.g. engine/sdl as zt_engine_sdl: it
# uses the layer it serves (the folder's first part) and has an include root of its own, seen
# only by itself and by what links it (the app, which picks the backend, and its tests).
function(zt_backend folder)
    string(REPLACE "/" "_" name ${folder})
    string(REGEX REPLACE "/.*" "" layer ${folder})
    set(root ${ZT_LAYER_ROOTS}/${name})
    zt_include_root(${root} ${folder})
    file(GLOB sources CONFIGURE_DEPENDS ${ZT_SOURCE_DIR}/src/${folder}/*.cpp)
    add_library(zt_${name} STATIC ${sources})
    target_include_directories(zt_${name} PUBLIC ${root})
    target_link_libraries(zt_${name} PUBLIC zt_${layer})
    zt_warnings(zt_${name})
endfunction()
