// IntroCutScene: builds the story scene: its path, hero, simulated finger and line, camera, words and closing pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Vec3.h"
#include "game/core/GameTuning.h"

namespace engine {
class AnimationClip;
class GameObject;
class SceneManager;
}  // namespace engine

namespace game {

class ArtLibrary;

/// The story's layout, worked out from the path and the tuning before anything is made.
struct IntroStoryPlan {
  struct Journey {
    std::string event;               ///< the MainAnimationEvent text that starts it ("" for the first)
    std::vector<std::string> words;  ///< its words, in reading order
    float startSeconds = 0.0f;       ///< when the hero reaches its stretch of the path
  };
  std::vector<Journey> journeys;  ///< straight, down, up, peaks and valleys, daring
  /// The path's Bezier control points, local to the story root.
  std::vector<engine::Vec3> controlPoints;
  /// When the hero arrives: the story's end and the ending's start.
  float endSeconds = 0.0f;
  /// The hero knob's travel between its markers, world units.
  static constexpr float kKnobSpan = 100.0f;

  static IntroStoryPlan Make(const GameTuning::Story& tuning);
  /// The timeline: the hero's and trail's knobs, the journeys, the words, the camera's calls.
  std::shared_ptr<engine::AnimationClip> Clip(const GameTuning::Story& tuning) const;
};

/// Names of the story's objects.
struct IntroCutSceneNames {
  static constexpr const char* kRoot = "IntroStory";
  static constexpr const char* kPath = "StoryPath";
  static constexpr const char* kHero = "StoryHero";
  static constexpr const char* kCamera = "StoryCamera";
  static constexpr const char* kCanvas = "StoryCanvas";
  static constexpr const char* kSkipButton = "SkipButton";
  static constexpr const char* kQuote = "QuoteImage";
  static constexpr const char* kNarrator = "NarratorImage";
  static constexpr const char* kClosing = "ClosingImage";
  /// The quotation the ending shows.
  static constexpr const char* kQuoteText = "\u201CThe journey of a thousand miles begins with one step.\u201D";
  static constexpr const char* kQuoteAuthor = "Lao Tzu";
};

/// Builds the story into the scene being loaded; everything draws on `layer` (its own camera
/// sees only that layer). Answers the root, which carries the story's managers and timeline.
engine::GameObject* BuildIntroCutScene(const ArtLibrary& art, const GameTuning::Story& tuning, int layer);

/// Registers "IntroCutScene" with the values in force at each load.
void RegisterIntroCutScene(engine::SceneManager& scenes, int layer);

}  // namespace game
