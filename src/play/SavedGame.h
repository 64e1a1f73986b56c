#pragma once

// The game's side of its saved-game record: saving the game in progress when the app leaves the
// foreground or quits, taking a saved game back into play when the scene is built again, and
// the daily coins of an absence. A phone call must never cost a game: everything needed to go
// on is written to the record, which the next build of the game scene restores.

#include "board/Vocabulary.h"

#include <cstdint>

namespace zt {

class PlayerData;

// Whether the game is also kept after every move: each settled path, item and level-up writes
// the saved game and the settings. The browser edition turns it on, because a page can be closed
// or its browser ended with no pause before it; the desktop hears of every quit and saves then.
void SetSaveAfterEveryMove(bool on);

class SavedGame {
public:
    explicit SavedGame(PlayerData& player) : player(player) {}

    // pauseStatus: the app goes to the background (the game is saved) or comes back (the
    // notice of the daily coins is cancelled and an absence long enough pays them).
    void Save(bool pauseStatus);
    // A move has settled (a path refilled, an item used, a level passed): with
    // SetSaveAfterEveryMove on, the game and the settings are written as a pause would write them.
    void SaveMove();
    // The game has ended: it is stored as over at once, with the number of its game over, so a
    // restart shows its game-over screen again and never a playable board.
    void StoreGameOver();
    // The player left the game (Retry, Menu): its file goes and nothing writes it again, so the
    // scene that follows starts a new game whatever happens while it loads.
    void GiveUp();
    // The saved status decides how the game enters play; a game saved in the middle of a turn
    // ends that turn first, as it would have ended.
    void RestoreStatus();
    // The coins display takes the saved coins (else the stored balance) and, in the moves
    // modes, the saved item counts.
    void RestoreCoins(bool withItemCounts);
    // The daily coins, when the absence since the save was long enough.
    void GrantAbsenceCoins(zt::GameStatus status);

    // The saved game was over already; only its game-over screen is shown again.
    bool IsGameOverResume() const { return isGameOverResume; }
    // Daily coins fell due while the game was over; the game-over screen grants them and
    // clears the flag.
    bool NotificationIsGameOver() const { return notificationIsGameOver; }
    void NotificationIsGameOver(bool value) { notificationIsGameOver = value; }

private:
    bool write(zt::GameStatus status, std::int64_t endTime, std::int64_t duration);
    bool isLevelUpPendingAtSave() const;
    void restartGameScreen();
    void restartPauseScreen(std::int32_t score);
    void showNotificationMessageWindow();

    PlayerData& player;
    bool isGameOverResume = false;
    bool notificationIsGameOver = false;
    bool givenUp = false;
};

} // namespace zt
