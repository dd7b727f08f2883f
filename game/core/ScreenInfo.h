// ScreenInfo: the visible extent of an orthographic camera in world units.
#pragma once

namespace game {

/// A plain record. Setting the screen width or height also sets the matching half-extents
/// around the camera centre; every other setter changes its own field only.
class ScreenInfo {
 public:
  float ScreenWidth() const { return screenWidth; }
  void SetScreenWidth(float width) {
    screenWidth = width;
    maxX = width * 0.5f;
    minX = width * -0.5f;
  }
  float ScreenHeight() const { return screenHeight; }
  void SetScreenHeight(float height) {
    screenHeight = height;
    maxY = height * 0.5f;
    minY = height * -0.5f;
  }

  /// Carried for callers that want them; the camera helper leaves them 0.
  float WorldWidth() const { return worldWidth; }
  void SetWorldWidth(float width) { worldWidth = width; }
  float WorldHeight() const { return worldHeight; }
  void SetWorldHeight(float height) { worldHeight = height; }

  float MaxX() const { return maxX; }
  void SetMaxX(float x) { maxX = x; }
  float MaxY() const { return maxY; }
  void SetMaxY(float y) { maxY = y; }
  float MinX() const { return minX; }
  void SetMinX(float x) { minX = x; }
  float MinY() const { return minY; }
  void SetMinY(float y) { minY = y; }

 private:
  float screenWidth = 0.0f;
  float screenHeight = 0.0f;
  float worldWidth = 0.0f;
  float worldHeight = 0.0f;
  float maxX = 0.0f;
  float maxY = 0.0f;
  float minX = 0.0f;
  float minY = 0.0f;
};

}  // namespace game
