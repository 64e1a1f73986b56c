#pragma once

// The fixture of the store's contract: every test of it runs once per backend of
// StoreBackends(), against a fresh database, so each backend is held to the same behaviour.

#include "StoreBackends.h"

#include <gtest/gtest.h>

namespace zt::server::test {

// The value of a result, failing the test (and answering a default) on a StoreError.
template <class T> T Ok(StoreResult<T> result) {
    if (const StoreError* error = std::get_if<StoreError>(&result)) {
        ADD_FAILURE() << "store error: " << error->message;
        return T{};
    }
    return std::move(std::get<T>(result));
}

class StoreContract : public ::testing::TestWithParam<StoreBackend> {
protected:
    void SetUp() override {
        StoreResult<std::unique_ptr<StoreFactory>> made = GetParam().makeFresh();
        if (const StoreError* error = std::get_if<StoreError>(&made)) {
            FAIL() << GetParam().name << ": " << error->message;
        }
        factory = std::move(std::get<std::unique_ptr<StoreFactory>>(made));
        store = OpenStore();
    }

    std::unique_ptr<Store> OpenStore() {
        std::unique_ptr<Store> opened = Ok(factory->Open());
        EXPECT_NE(opened, nullptr);
        return opened;
    }

    // An account with a token hash made from its name.
    Account NewAccount(const std::string& name, std::int64_t now = 1000) {
        return Ok(store->CreateAccount("token-" + name, name, now));
    }

    std::unique_ptr<StoreFactory> factory;
    std::unique_ptr<Store> store; // declared last: closed before the factory clears the database
};

inline std::string BackendName(const ::testing::TestParamInfo<StoreBackend>& info) {
    return info.param.name;
}

} // namespace zt::server::test

// Each test file of the contract runs its tests over every backend.
#define ZT_STORE_CONTRACT_SUITE(suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                      \
                             ::testing::ValuesIn(::zt::server::test::StoreBackends()),             \
                             ::zt::server::test::BackendName)
