// PlanarGeometry: outline helpers for colliders: cleaning point lists, convex hulls, convex splits and triangulation.
#pragma once

#include <span>
#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine::planar {

/// True when every coordinate is a finite number.
bool AllFinite(std::span<const Vec2> points);

/// The points in order without those closer than `minDistance` to the last one kept, so that
/// every remaining segment has a usable length. Non-finite points are dropped.
std::vector<Vec2> WithoutNearDuplicates(std::span<const Vec2> points, float minDistance);

/// Twice the signed area of a closed outline: positive when counter-clockwise.
float DoubleSignedArea(std::span<const Vec2> outline);

/// Counter-clockwise convex hull without collinear points; points closer than `weld` to a hull
/// point are merged into it. Fewer than 3 points when the input is degenerate.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points, float weld);

/// True when the closed outline is convex (either winding, collinear runs allowed).
bool IsConvex(std::span<const Vec2> outline);

/// A counter-clockwise convex polygon cut into fans of at most `maxVertices` vertices.
std::vector<std::vector<Vec2>> SplitConvex(std::span<const Vec2> hull, std::size_t maxVertices);

/// Triangles covering a simple closed outline (either winding), by ear clipping. Empty when the
/// outline crosses itself or is degenerate.
std::vector<std::vector<Vec2>> Triangulate(std::span<const Vec2> outline);

}  // namespace engine::planar
