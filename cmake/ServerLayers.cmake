# The games server, zentarow-server: three layers over platform, board and persistence, built
# by the desktop project only (the browser edition is one of its clients, not a host).
#   server/store  the store interface, SQLite and PostgreSQL, the migrations
#   server/http   the HTTP layer (Boost.Beast on Asio): connections, limits, workers, files
#   server/verify the verifiers: the queue's games played again in a child process of the game
#   server/api    the /v1 handlers, the play-log forms, the designers' page
find_package(SQLite3 REQUIRED)
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(ZT_PQXX REQUIRED IMPORTED_TARGET libpqxx)

zt_layer(server_store FOLDERS server/store
         DEPS zt_persistence zt_board zt_platform SQLite::SQLite3 PkgConfig::ZT_PQXX)
zt_layer(server_http FOLDERS server/http DEPS zt_platform Boost::headers Threads::Threads)
zt_layer(server_verify FOLDERS server/verify DEPS zt_server_store zt_platform)
# The sanitizers reserve terabytes of address space at start: a game built with them runs
# under no address-space limit.
if(ZT_SANITIZE)
    target_compile_definitions(zt_server_verify PUBLIC ZT_GAME_SANITIZED=1)
endif()
zt_layer(server_api FOLDERS server/api DEPS zt_server_store zt_server_http zt_persistence)

# The designers' page is a file of the source tree, built into the API layer as its bytes.
set(zt_designers_page ${CMAKE_BINARY_DIR}/generated/server/DesignersPage.cpp)
add_custom_command(
    OUTPUT ${zt_designers_page}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${ZT_SOURCE_DIR}/src/server/api/designers.html
            -DOUTPUT=${zt_designers_page} -DHEADER=server/api/DesignersPage.h
            -DNAMESPACE=zt::server -DFUNCTION=DesignersPageHtml
            -P ${CMAKE_CURRENT_LIST_DIR}/EmbedText.cmake
    DEPENDS ${ZT_SOURCE_DIR}/src/server/api/designers.html ${CMAKE_CURRENT_LIST_DIR}/EmbedText.cmake
    COMMENT "Building the designers' page into the server")
target_sources(zt_server_api PRIVATE ${zt_designers_page})

add_executable(zentarow-server ${ZT_SOURCE_DIR}/src/server/main.cpp)
target_link_libraries(zentarow-server PRIVATE zt_server_api zt_server_verify)
zt_warnings(zentarow-server)
