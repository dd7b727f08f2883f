// KnobPercent: where a knob stands between two markers on the x axis, in percent, and the path index it picks.
#pragma once

namespace game {

/// The knob's x as a percent of the marker span, measured the way the story's puppets read it:
/// the four sign cases of the start (s) and end (e) markers each count from a different origin,
/// so a span straddling zero reads from its left end.
float KnobPercent(float startX, float endX, float knobX);

/// The index of a path of `count` points that `percent` picks: floor(percent × count) / 100,
/// in whole numbers.
int KnobIndex(float percent, int count);

}  // namespace game
