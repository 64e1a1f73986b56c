# The games server, zentarow-server: three layers over platform, board and persistence, built
# by the desktop project only (the browser edition is one of its clients, not a host).
#   server/store  the store interface, SQLite and PostgreSQL, the migrations
#   server/http   the HTTP layer (Boost.Beast on Asio): connections, limits, workers, files
#   server/api    the /v1 handlers, the play-log forms, the designers' page
find_package(SQLite3 REQUIRED)
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(ZT_PQXX REQUIRED IMPORTED_TARGET libpqxx)

zt_layer(server_store FOLDERS server/store
         DEPS zt_persistence zt_board zt_platform SQLite::SQLite3 PkgConfig::ZT_PQXX)
zt_layer(server_http FOLDERS server/http DEPS zt_platform Boost::headers Threads::Threads)
zt_layer(server_api FOLDERS server/api DEPS zt_server_store zt_server_http zt_persistence)

add_executable(zentarow-server ${ZT_SOURCE_DIR}/src/server/main.cpp)
target_link_libraries(zentarow-server PRIVATE zt_server_api)
zt_warnings(zentarow-server)
