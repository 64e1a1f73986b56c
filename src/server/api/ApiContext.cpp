#include "server/api/ApiContext.h"

#include <utility>

namespace zt::server {

WorkerStores::WorkerStores(StoreFactory& factory, std::int32_t workers)
    : factory_(factory), stores_(static_cast<std::size_t>(workers > 0 ? workers : 1)) {}

StoreResult<Store*> WorkerStores::For(std::int32_t worker) {
    if (worker < 0 || worker >= Workers()) {
        return StoreError{"worker " + std::to_string(worker) + " has no database connection"};
    }
    std::unique_ptr<Store>& store = stores_[static_cast<std::size_t>(worker)];
    if (!store) {
        StoreResult<std::unique_ptr<Store>> opened = factory_.Open();
        if (auto* error = std::get_if<StoreError>(&opened)) {
            return *error;
        }
        store = std::move(std::get<std::unique_ptr<Store>>(opened));
    }
    return store.get();
}

void WorkerStores::Forget(std::int32_t worker) {
    if (worker >= 0 && worker < Workers()) {
        stores_[static_cast<std::size_t>(worker)].reset();
    }
}

ApiContext::ApiContext(StoreFactory& factory, std::int32_t workers,
                       std::function<std::int64_t()> clock, ApiSettings settings)
    : stores(factory, workers), now(std::move(clock)), settings(std::move(settings)),
      boards(this->settings.boardCacheSeconds), submissions(this->settings.submissionRates) {}

} // namespace zt::server
