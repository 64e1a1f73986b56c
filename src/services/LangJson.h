#pragma once

// The two kinds of language file. A language file ("LangJson/en", ...) holds every label and
// message of the interface in one language, one text per key; the settings-label file
// ("LangJson/settings") holds the few labels of the settings and pause screens in all twelve
// languages, so that those screens can speak the language being browsed before it is chosen.
//
// The keys are the field names, declared once in the lists below. A text a file lacks reads
// as its own key, so a missing translation shows up on screen as the key rather than as
// nothing.

#include "platform/JsonFwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace zt {

// clang-format off
#define ZT_LANG_JSON_FIELDS(X)                                                                     \
    X(GameOver_Level) X(GameOver_Score) X(GameOver_Best) X(GameOver_NoMoreMoves)                   \
    X(GameOver_NoMoreMovesCount) X(GameOver_TimeUp) X(RetryButton) X(MenuButton) X(ShareButton)                       \
    X(CloseButton) X(PreviewButton) X(PreviewWaitingButton) X(SfxSlider)                           \
    X(LabelValue)                                                                                  \
    X(MusicSlider) X(Game_Moves) X(Game_Goals) X(Game_Level) X(Game_Score) X(LevelUp) X(Combo)                   \
    X(Menu_PlayMode) X(Menu_PlayEasyMoves) X(Menu_PlayHardMoves) X(Menu_Settings)                  \
    X(Menu_Ranking) X(Menu_Achievements) X(Menu_ColorblindShapes) X(LangLabel) X(LangSelected) X(ThemeLabel)                \
    X(Coins) X(ResumeButton) X(Play) X(TM_SameColor3Dot) X(TM_Combo1Dot)                           \
    X(TM_Combo2Dot) X(TM_ExplainLevelUp) X(TM_ExplainLevelUpBonus)                                 \
    X(TM_ExplainGameOver) X(TM_ItemRemoveElement) X(TM_ItemAddMoves) X(TM_ItemHint)                \
    X(TM_GetCoins) X(TM_SeeAds) X(TM_LastMessage) X(TM_MakeCube)                                   \
    X(TM_SameColor3Cube) X(TM_SameColor3CubeNo) X(TM_GetHighestScore)                              \
    X(TapBallToRemoveIt) X(TapBallOrCubeToRemoveIt) X(Vibration) X(Tutorial) X(On)                 \
    X(Off) X(BestShot) X(BestShot_PathPoints) X(MovesMode) X(TimeMode) X(Colorblind) X(NF_Message_GotCoins)               \
    X(NF_Message_PlayGetCoins) X(Menu_PlayTime) X(Start) X(TM_Time_TimeLimit)                      \
    X(TM_Time_MakeCombos) X(UpToTheNextLevel) X(TM_Time_LevelUp1)                                  \
    X(TM_Time_LevelUp2) X(Review) X(Rate_Title) X(Rate_Message) X(Rate_Yes)                        \
    X(Rate_No) X(MSG_QuitGame) X(Yes) X(No) X(Quality) X(LQ) X(MQ) X(HQ)                           \
    X(PauseButton) X(Item_Remove) X(Item_AddMoves) X(Item_Hint) X(Item_UseConfirm) X(OK)          \
    X(Cancel) X(GameOver_Title) X(Loading) X(Share_CopyText) X(Share_SaveImage) X(Share_Open)      \
    X(Share_Copied) X(Share_Saved) X(Share_Done) X(Share_Failed) X(Rank_NoScores) X(Ach_Earned) X(Ach_CubeCombo) \
    X(Ach_ComboCond) X(Ach_CubeComboCond) X(Ach_LevelCond) X(Share_Largest)                 \
    X(Video_Tagline) X(Video_Reward) X(Video_Countdown) X(Video_Skip)                             \
    X(Rank_Today) X(Rank_Week) X(Rank_AllTime) X(Rank_Offline) X(Account)                          \
    X(Account_NotSignedIn) X(Account_TransferCode) X(Account_EnterCode) X(Account_CodeValid)       \
    X(Account_CodeHowTo) X(Account_Moved) X(Menu_Daily) X(Daily_Ranked) X(Daily_Practice)         \
    X(Daily_Share) X(Rank_Daily)

#define ZT_LANG_SETTINGS_FIELDS(X)                                                                 \
    X(LangLabel) X(LangSelected) X(ThemeLabel) X(SfxSlider) X(MusicSlider)                         \
    X(CloseButton) X(RetryButton) X(MenuButton) X(ResumeButton) X(Colorblind)                      \
    X(Review) X(Quality) X(LQ) X(MQ) X(HQ) X(Privacy)

// clang-format on

#define ZT_LANG_DECLARE_FIELD(name) std::string name = #name;

// The texts of one language.
struct LangJson {
    ZT_LANG_JSON_FIELDS(ZT_LANG_DECLARE_FIELD)

    // The text of a key; nullptr when no field has that name.
    const std::string* Find(std::string_view key) const;
    // Every key, in the order of the fields.
    static const std::vector<std::string_view>& Keys();
};

// The settings labels of one language.
struct LangSettings {
    ZT_LANG_SETTINGS_FIELDS(ZT_LANG_DECLARE_FIELD)

    const std::string* Find(std::string_view key) const;
    static const std::vector<std::string_view>& Keys();
};

#undef ZT_LANG_DECLARE_FIELD

// The settings-label file: one entry per language, in language order.
struct LangSettingsJson {
    std::vector<LangSettings> Settings;
};

// What a read left out: the keys that were absent or not text (each keeps its key as text).
struct LangReadReport {
    bool isObject = true; // false: the file was no JSON object and nothing was read
    std::vector<std::string> missing;
};

LangReadReport ReadLangJson(const platform::Json& json, LangJson& out);
// Entries beyond those in the file stay as they are; "missing" names entries by index,
// "3.Privacy".
LangReadReport ReadLangSettingsJson(const platform::Json& json, LangSettingsJson& out);

} // namespace zt
