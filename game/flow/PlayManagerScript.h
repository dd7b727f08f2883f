// PlayManagerScript: runs the play scene's state machine, from the title reveal through every run.
#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "game/core/MySingleton.h"

namespace game {

/// The hub of the play scene: other play-scene pieces raise their requests through these events
/// (each after testing HasHandlers()) and read shared objects through its properties.
class PlayManagerScript : public MySingleton<PlayManagerScript> {
 public:
  enum class PLAY_STATE : std::int32_t {
    PLAYING_INTRO = 0,
    TITLE_REVEAL = 1,
    READY_TO_START = 2,
    GAME_STARTING = 3,
    GAME_RESTARTED_STARTING = 4,
    GAME_PLAYING = 5,
    GAME_PAUSE = 6,
    GAME_RESUMED = 7,
    GAME_RESTARTED = 8,
    GAME_OVER = 9,
    GAME_OVER_SECOND_CHANCE_USED = 10,
    GAME_OVER_CONFIRMED = 11,
    GAME_QUIT = 12,
  };

  engine::Event<void()> OnADiamondEarnedUpdate;
  engine::Event<void()> OnHeroCaughtADiamond;
  engine::Event<void()> OnGamePaused;
  engine::Event<void()> OnGameResumed;
  engine::Event<void()> OnGameRestarted;
  engine::Event<void()> OnGameQuit;
  engine::Event<void()> OnGameStarted;
  engine::Event<void()> OnGameOver;
  engine::Event<void()> OnCanBeRestarted;
  engine::Event<void()> OnGameOverSecondChanceUsed;
  engine::Event<void()> OnGameOverConfirmed;
  engine::Event<void()> OnCanBeResumedForSecondChance;
  engine::Event<void()> OnCutSceneOver;
  engine::Event<void()> OnTitleRevealed;
  /// Query events: the last handler's answer.
  engine::Event<bool()> OnRequestIfGameIsPaused;
  engine::Event<bool()> OnRequestIfGameHasStarted;

  PLAY_STATE CurrentPlayState() const { return currentPlayState; }
  /// Does not run the state's entry actions.
  void SetCurrentPlayState(PLAY_STATE state) { currentPlayState = state; }

 private:
  PLAY_STATE currentPlayState = PLAY_STATE::PLAYING_INTRO;
};

}  // namespace game
