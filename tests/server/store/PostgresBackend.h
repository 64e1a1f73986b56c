#pragma once

// The PostgreSQL side of the store's tests: the private cluster of the build (started by the
// suite's PostgresCluster.Start, tools/pg-cluster.sh), and a fresh database in it for each test.

#include "server/store/Store.h"

#include <string>

namespace zt::server::test {

// The folder of the build's cluster, and the URI its `url` file holds; empty (with the reason
// in error) when there is no cluster.
std::string PostgresClusterFolder();
std::string PostgresClusterUri(std::string& error);

// A new, empty database of its own in the cluster at uri, for one test: the factory's stores
// connect to it, and it is dropped when the factory goes.
StoreResult<std::unique_ptr<StoreFactory>> MakeFreshPostgres(const std::string& clusterUri);

// The same in the build's cluster.
StoreResult<std::unique_ptr<StoreFactory>> MakeFreshPostgres();

} // namespace zt::server::test
