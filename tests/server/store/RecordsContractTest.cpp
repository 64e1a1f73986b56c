#include "StoreContract.h"

namespace zt::server::test {

namespace {

using RecordsContract = StoreContract;

std::vector<std::pair<std::int32_t, std::int64_t>> Pairs(const std::vector<AchievementUnlock>& in) {
    std::vector<std::pair<std::int32_t, std::int64_t>> out;
    for (const AchievementUnlock& unlock : in) {
        out.emplace_back(unlock.index, unlock.at);
    }
    return out;
}

TEST_P(RecordsContract, AchievementsAreAUnionKeepingEachEarliestDate) {
    Account mika = NewAccount("Mika");
    Account kai = NewAccount("Kai");
    Ok(store->AddAchievements(mika.id, {{5, 100}, {3, 200}}));
    // Another device: one earlier, one later, one new, and one twice in the same batch.
    Ok(store->AddAchievements(mika.id, {{3, 150}, {5, 500}, {7, 300}, {29, 90}, {29, 80}}));
    Ok(store->AddAchievements(kai.id, {{0, 1}}));
    using Expected = std::vector<std::pair<std::int32_t, std::int64_t>>;
    EXPECT_EQ(Pairs(Ok(store->Achievements(mika.id))),
              (Expected{{3, 150}, {5, 100}, {7, 300}, {29, 80}}));
    EXPECT_EQ(Pairs(Ok(store->Achievements(kai.id))), (Expected{{0, 1}}));
    Ok(store->AddAchievements(kai.id, {}));
    EXPECT_TRUE(Ok(store->Achievements(NewAccount("Lee").id)).empty());
}

TEST_P(RecordsContract, ASaveIsStoredOnlyOverTheRevisionItWasMergedWith) {
    Account mika = NewAccount("Mika");
    EXPECT_FALSE(Ok(store->LoadSave(mika.id)).has_value());
    CloudSave first{R"({"sound":true})", R"({"best":[1,2]})", "", 1000, 0};
    EXPECT_EQ(Ok(store->PutSave(mika.id, first, 0)), std::optional<std::int64_t>(1));
    // A second device that also saw no save is too late.
    EXPECT_EQ(Ok(store->PutSave(mika.id, first, 0)), std::nullopt);

    CloudSave second{R"({"name":"O'Brien \"the\" ; DROP TABLE saves"})", "{}", R"({"board":[0,1]})",
                     2000, 0};
    EXPECT_EQ(Ok(store->PutSave(mika.id, second, 1)), std::optional<std::int64_t>(2));
    EXPECT_EQ(Ok(store->PutSave(mika.id, first, 1)), std::nullopt);
    EXPECT_EQ(Ok(store->PutSave(mika.id, first, 3)), std::nullopt);

    std::optional<CloudSave> loaded = Ok(store->LoadSave(mika.id));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->settingsJson, second.settingsJson);
    EXPECT_EQ(loaded->bestScoresJson, second.bestScoresJson);
    EXPECT_EQ(loaded->gameJson, second.gameJson);
    EXPECT_EQ(loaded->playedAt, 2000);
    EXPECT_EQ(loaded->revision, 2);
    // Each account has its own revisions.
    Account kai = NewAccount("Kai");
    EXPECT_EQ(Ok(store->PutSave(kai.id, first, 1)), std::nullopt);
    EXPECT_EQ(Ok(store->PutSave(kai.id, first, 0)), std::optional<std::int64_t>(1));
    EXPECT_EQ(Ok(store->LoadSave(kai.id))->gameJson, "");
}

TEST_P(RecordsContract, PlayLogRowsComeBackByTableAndTimeInTheirOrder) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    const Fields odd = {{"name", "O'Brien\"; --"}, {"empty", ""}, {"name", "twice"}, {"zoë", "名"}};
    Ok(store->AddPlayLogRow({PlayLogTable::Play, {{"score", "1"}}, 100}));
    Ok(store->AddPlayLogRow({PlayLogTable::Play, odd, 200}));
    Ok(store->AddPlayLogRow({PlayLogTable::PlayMoves, {{"moves", "3"}}, 150}));
    Ok(store->AddPlayLogRow({PlayLogTable::Play, {}, 200}));
    Ok(store->AddPlayLogRow({PlayLogTable::Play, {{"score", "9"}}, 300}));

    std::vector<PlayLogRow> rows = Ok(store->PlayLogRows(PlayLogTable::Play, 100, 300, 10));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].fields, (Fields{{"score", "1"}}));
    EXPECT_EQ(rows[1].fields, odd);
    EXPECT_EQ(rows[1].receivedAt, 200);
    EXPECT_EQ(rows[1].table, PlayLogTable::Play);
    EXPECT_TRUE(rows[2].fields.empty()); // same time: in the order they came
    EXPECT_EQ(Ok(store->PlayLogRows(PlayLogTable::Play, 100, 300, 1)).size(), 1u);
    EXPECT_TRUE(Ok(store->PlayLogRows(PlayLogTable::Play, 100, 300, 0)).empty());
    EXPECT_TRUE(Ok(store->PlayLogRows(PlayLogTable::Play, 100, 300, -1)).empty());
    EXPECT_EQ(Ok(store->PlayLogRows(PlayLogTable::Play, 101, 1000, 10)).size(), 3u);
    std::vector<PlayLogRow> moves = Ok(store->PlayLogRows(PlayLogTable::PlayMoves, 0, 1000, 10));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].table, PlayLogTable::PlayMoves);
    EXPECT_TRUE(Ok(store->PlayLogRows(PlayLogTable::PlayLevel, 0, 1000, 10)).empty());
}

TEST_P(RecordsContract, AnAnalyticsEventSentAgainCountsOnce) {
    Account mika = NewAccount("Mika");
    Account kai = NewAccount("Kai");
    Ok(store->AddAnalyticsEvents(
        mika.id, {{"e1", "GameOver_MoveEasy", R"({"score":12})", 100}, {"e2", "Start", "{}", 50}}));
    // The batch again after a lost answer, with one new event and e1 changed on the way.
    Ok(store->AddAnalyticsEvents(mika.id, {{"e1", "Changed", "{}", 100},
                                           {"e2", "Start", "{}", 50},
                                           {"e3", "It's \"quoted\"", R"({"text":"a'b"})", 200}}));
    Ok(store->AddAnalyticsEvents(kai.id, {{"e1", "Start", "{}", 10}}));

    std::vector<AnalyticsEvent> events = Ok(store->AnalyticsEvents(mika.id, 10));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].eventId, "e2");
    EXPECT_EQ(events[1].eventId, "e1");
    EXPECT_EQ(events[1].name, "GameOver_MoveEasy");
    EXPECT_EQ(events[1].parametersJson, R"({"score":12})");
    EXPECT_EQ(events[2].name, "It's \"quoted\"");
    EXPECT_EQ(events[2].parametersJson, R"({"text":"a'b"})");
    EXPECT_EQ(events[2].at, 200);
    EXPECT_EQ(Ok(store->AnalyticsEvents(mika.id, 2)).size(), 2u);
    EXPECT_TRUE(Ok(store->AnalyticsEvents(mika.id, -1)).empty());
    EXPECT_EQ(Ok(store->AnalyticsEvents(kai.id, 10)).size(), 1u);
}

TEST_P(RecordsContract, AnalyticsWithoutAnAccountAreKeptUnderAccountZero) {
    Ok(store->AddAnalyticsEvents(0, {{"e1", "Theme", R"({"Type":"Blue_0"})", 10}}));
    Ok(store->AddAnalyticsEvents(0, {{"e1", "Theme", R"({"Type":"Blue_0"})", 10}}));
    EXPECT_EQ(Ok(store->AnalyticsEvents(0, 10)).size(), 1u);
}

TEST_P(RecordsContract, AWriteOnOneConnectionIsReadOnAnother) {
    std::unique_ptr<Store> other = OpenStore();
    Account mika = NewAccount("Mika");
    EXPECT_FALSE(Ok(other->LoadSave(mika.id)).has_value());
    Ok(store->PutSave(mika.id, CloudSave{"{}", "{}", "", 1, 0}, 0));
    Ok(store->AddAchievements(mika.id, {{1, 10}}));
    EXPECT_EQ(Ok(other->LoadSave(mika.id))->revision, 1);
    EXPECT_EQ(Ok(other->Achievements(mika.id)).size(), 1u);
    EXPECT_EQ(Ok(other->PutSave(mika.id, CloudSave{"{}", "{}", "", 2, 0}, 1)),
              std::optional<std::int64_t>(2));
    EXPECT_EQ(Ok(store->LoadSave(mika.id))->playedAt, 2);
}

TEST_P(RecordsContract, RecordsOfAnAccountThatDoesNotExistAreRefused) {
    constexpr std::int64_t Nobody = 987654;
    EXPECT_TRUE(std::holds_alternative<StoreError>(
        store->AddScore(Nobody, ScoreReport{"r", 0, 10, 1, 1000})));
    EXPECT_TRUE(std::holds_alternative<StoreError>(store->AddAchievements(Nobody, {{1, 10}})));
    EXPECT_TRUE(std::holds_alternative<StoreError>(
        store->PutSave(Nobody, CloudSave{"{}", "{}", "", 1, 0}, 0)));
    EXPECT_TRUE(std::holds_alternative<StoreError>(store->AddTransferCode(Nobody, "code", 2000)));
    // A refused write leaves the connection usable and nothing half-written.
    Account mika = NewAccount("Mika");
    Ok(store->AddScore(mika.id, ScoreReport{"r", 0, 10, 1, 1000}));
    EXPECT_EQ(Ok(store->Top(BoardKey{}, 10)).size(), 1u);
}

} // namespace

ZT_STORE_CONTRACT_SUITE(RecordsContract);

} // namespace zt::server::test
