#include "StoreContract.h"

#include <thread>

namespace zt::server::test {

namespace {

using AccountsContract = StoreContract;

TEST_P(AccountsContract, MigratingAgainChangesNothing) {
    Account before = NewAccount("Mika");
    std::int32_t version = Ok(store->Migrate());
    EXPECT_GE(version, 1);
    EXPECT_EQ(Ok(OpenStore()->Migrate()), version);
    std::optional<Account> after = Ok(store->AccountByToken("token-Mika"));
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->id, before.id);
}

TEST_P(AccountsContract, TwoConnectionsMigratingAtOnceBothSucceed) {
    std::unique_ptr<Store> first = OpenStore();
    std::unique_ptr<Store> second = OpenStore();
    StoreResult<std::int32_t> firstVersion = StoreError{};
    std::thread other([&] { firstVersion = first->Migrate(); });
    std::int32_t secondVersion = Ok(second->Migrate());
    other.join();
    EXPECT_EQ(Ok(std::move(firstVersion)), secondVersion);
}

TEST_P(AccountsContract, AnAccountIsFoundByItsTokenAndNoOtherToken) {
    Account created = NewAccount("Mika", 1767225600);
    EXPECT_GT(created.id, 0);
    EXPECT_EQ(created.name, "Mika");
    EXPECT_EQ(created.createdAt, 1767225600);

    std::optional<Account> found = Ok(store->AccountByToken("token-Mika"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, created.id);
    EXPECT_EQ(found->name, "Mika");
    EXPECT_EQ(found->createdAt, 1767225600);
    EXPECT_FALSE(Ok(store->AccountByToken("token-Kai")).has_value());
    EXPECT_FALSE(Ok(store->AccountByToken("")).has_value());
}

TEST_P(AccountsContract, AnAccountWithoutANameIsCalledPlayerAndItsNumber) {
    Account created = Ok(store->CreateAccount("token-nameless", "", 1000));
    EXPECT_EQ(created.name, "Player " + std::to_string(created.id));
    EXPECT_EQ(Ok(store->AccountByToken("token-nameless"))->name, created.name);
}

TEST_P(AccountsContract, ATokenBelongsToOneAccount) {
    NewAccount("Mika");
    EXPECT_TRUE(std::holds_alternative<StoreError>(store->CreateAccount("token-Mika", "Kai", 1)));
    // The refused account left nothing behind: the next one is created as usual.
    EXPECT_EQ(NewAccount("Kai").name, "Kai");
}

TEST_P(AccountsContract, NamesAreStoredAsGivenEvenWhenTheyLookLikeSql) {
    const std::string names[] = {"O'Brien", "\"; DROP TABLE accounts; --", "Robert'); --",
                                 "Zoë 名前", "a\\b%_"};
    Account account = NewAccount("first");
    for (const std::string& name : names) {
        Ok(store->SetName(account.id, name));
        EXPECT_EQ(Ok(store->AccountByToken("token-first"))->name, name);
    }
    Account quoted = Ok(store->CreateAccount("token-'quoted'", "it's", 2));
    EXPECT_EQ(Ok(store->AccountByToken("token-'quoted'"))->id, quoted.id);
    EXPECT_EQ(Ok(store->AccountByToken("token-'quoted'"))->name, "it's");
}

TEST_P(AccountsContract, ATransferCodeWorksOnceAndGivesTheSameAccount) {
    Account mika = NewAccount("Mika");
    Ok(store->AddTransferCode(mika.id, "code-1", 1600));

    std::optional<Account> moved = Ok(store->TakeTransferCode("code-1", 1000, "token-phone"));
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->id, mika.id);
    EXPECT_EQ(moved->name, "Mika");
    // Both devices now play as Mika.
    EXPECT_EQ(Ok(store->AccountByToken("token-phone"))->id, mika.id);
    EXPECT_EQ(Ok(store->AccountByToken("token-Mika"))->id, mika.id);

    EXPECT_FALSE(Ok(store->TakeTransferCode("code-1", 1001, "token-tablet")).has_value());
    EXPECT_FALSE(Ok(store->AccountByToken("token-tablet")).has_value());
}

TEST_P(AccountsContract, AnExpiredOrUnknownCodeGivesNothingAndIsGone) {
    Account mika = NewAccount("Mika");
    Ok(store->AddTransferCode(mika.id, "code-old", 1600));
    EXPECT_FALSE(Ok(store->TakeTransferCode("code-old", 1600, "token-late")).has_value());
    EXPECT_FALSE(Ok(store->AccountByToken("token-late")).has_value());
    // Gone, not merely refused: even a clock set back does not bring it back.
    EXPECT_FALSE(Ok(store->TakeTransferCode("code-old", 1000, "token-late")).has_value());
    EXPECT_FALSE(Ok(store->TakeTransferCode("code-never", 1000, "token-late")).has_value());
}

TEST_P(AccountsContract, TakingACodeClearsOtherExpiredCodes) {
    Account mika = NewAccount("Mika");
    Ok(store->AddTransferCode(mika.id, "code-a", 1100));
    Ok(store->AddTransferCode(mika.id, "code-b", 5000));
    EXPECT_FALSE(Ok(store->TakeTransferCode("code-none", 2000, "token-x")).has_value());
    EXPECT_FALSE(Ok(store->TakeTransferCode("code-a", 1000, "token-x")).has_value());
    EXPECT_TRUE(Ok(store->TakeTransferCode("code-b", 2000, "token-x")).has_value());
}

TEST_P(AccountsContract, TwoConnectionsSeeEachOthersWrites) {
    std::unique_ptr<Store> other = OpenStore();
    // A read first, so that a connection holding on to an old snapshot would show it.
    EXPECT_FALSE(Ok(other->AccountByToken("token-Mika")).has_value());
    Account mika = NewAccount("Mika");
    EXPECT_EQ(Ok(other->AccountByToken("token-Mika"))->id, mika.id);
    Ok(other->SetName(mika.id, "Kai"));
    EXPECT_EQ(Ok(store->AccountByToken("token-Mika"))->name, "Kai");
}

} // namespace

ZT_STORE_CONTRACT_SUITE(AccountsContract);

} // namespace zt::server::test
