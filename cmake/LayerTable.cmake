# The layers of both editions (the desktop's CMakeLists.txt and web/CMakeLists.txt), bottom to
# top, one line a layer: each may use only the layers its DEPS name. What an edition adds is set
# before this file is read: to a layer, ZT_EDITION_FOLDERS_<layer>, ZT_EDITION_EXCLUDE_<layer>
# and ZT_EDITION_DEPS_<layer> (see zt_layer in Layers.cmake); besides,
#   ZT_EDITION_BACKENDS         backend folders, each a library the app links (engine/sdl)
#   ZT_EDITION_PROGRAM_SOURCES  the sources of the program, with its main()

zt_layer(platform    FOLDERS platform)
zt_layer(board       FOLDERS board)
zt_layer(persistence FOLDERS persistence DEPS zt_platform zt_board)
zt_layer(engine      FOLDERS engine engine/headless engine/render engine/audio DEPS zt_platform)
# The game, bottom to top: each of its folders sees only the ones below it; zt_game names them.
zt_layer(services     FOLDERS services DEPS zt_platform zt_board zt_persistence zt_engine)
zt_layer(presentation FOLDERS presentation DEPS zt_services)
zt_layer(autotrace    FOLDERS autotrace DEPS zt_presentation)
zt_layer(play         FOLDERS play DEPS zt_autotrace)
zt_layer(screens      FOLDERS screens DEPS zt_play)
add_library(zt_game INTERFACE)
target_link_libraries(zt_game INTERFACE zt_screens)
zt_layer(app         FOLDERS app DEPS zt_game zt_engine zt_persistence zt_board zt_platform EXCLUDE main.cpp)

foreach(backend IN LISTS ZT_EDITION_BACKENDS)
    zt_backend(${backend})
    string(REPLACE "/" "_" backend_name ${backend})
    target_link_libraries(zt_app PUBLIC zt_${backend_name})
endforeach()

add_executable(zentarow ${ZT_EDITION_PROGRAM_SOURCES})
target_link_libraries(zentarow PRIVATE zt_app)
zt_warnings(zentarow)

# The key of the saved record files: a setting of the build, not a literal in the code, and the
# same default in both editions, so records move between them.
set(ZT_SAVE_FILE_KEY "Q4r8L1x6W2p7K9z3" CACHE STRING
    "Key of the saved record files (16 ASCII characters)")
target_compile_definitions(zt_persistence PRIVATE ZT_SAVE_FILE_KEY="${ZT_SAVE_FILE_KEY}")
