// Tests of the SVG painter: shapes come out as their own elements in the sprite's transform and tint.
#include "engine/render/SvgPainter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/VectorSprite.h"

namespace engine {
namespace {

// Draws through the SVG painter and searches the finished text for exact fragments, so attribute
// order and number format are part of what is checked. The first test gets its text in one call
// from Render; the others keep a painter, draw into it and ask for Document at the end. A failed
// fragment check prints the whole SVG.
bool Has(const std::string& svg, const std::string& part) { return svg.find(part) != std::string::npos; }

TEST(SvgPainter, ASpriteInItsOwnFrameIsWrittenShapeByShape) {
  const VectorSprite sprite("ball", {100, 100}, [](Painter& p) {
    p.FillCircle({50, 50}, 40, Color::Hex(0xF59E0B));
    p.FillPolygon({{10, 10}, {30, 10}, {20, 25}}, Color::Hex(0xFFFFFF, 0.5f));
    p.StrokePolyline({{20, 70}, {50, 80}, {80, 70}}, 6, Color::Hex(0x3B2106));
    p.StrokeCircle({50, 50}, 45, 2.5f, Color::Hex(0x000000));
  });
  const std::string svg = SvgPainter::Render(sprite, {100, 100});
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // rather than mere presence.
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_TRUE(Has(svg, "viewBox=\"0 0 100 100\"")) << svg;
  EXPECT_TRUE(Has(svg, "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#f59e0b\"/>")) << svg;
  EXPECT_TRUE(Has(svg, "<polygon points=\"10,10 30,10 20,25\" fill=\"#ffffff\" fill-opacity=\"0.5\"/>")) << svg;
  EXPECT_TRUE(Has(svg, "<polyline points=\"20,70 50,80 80,70\" fill=\"none\" stroke=\"#3b2106\" stroke-width=\"6\" "
                       "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>"))
      << svg;
  EXPECT_TRUE(Has(svg, "r=\"45\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2.5\"")) << svg;
  // Shapes, not the triangles a pixel painter would make of them.
  EXPECT_FALSE(Has(svg, "<polygon points=\"50,50")) << svg;
  // The closing tag with its newline is seven characters, so nothing may follow it.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(SvgPainter, DrawnIntoAnotherRectangleAndTintedTheShapesCarryTheMapAndTheTint) {
  const VectorSprite sprite("dot", {10, 10}, [](Painter& p) { p.FillCircle({5, 5}, 5, Color::Hex(0xFFFFFF)); });
  SvgPainter painter({40, 40});
  // A 10 by 10 sprite in a 20 by 20 rectangle scales by 20 / 10 = 2 and moves by (20, 0), hence
  // matrix(2 0 0 2 20 0). The circle is white, so the tint comes through unchanged as its fill and
  // opacity.
  sprite.Draw(painter, {20, 0, 20, 20}, Color::Hex(0x00FF00, 0.25f));
  const std::string svg = painter.Document();
  EXPECT_TRUE(Has(svg, "fill=\"#00ff00\" fill-opacity=\"0.25\" transform=\"matrix(2 0 0 2 20 0)\"")) << svg;
}

TEST(SvgPainter, PiesGradientsClipsAndText) {
  SvgPainter painter({100, 100});
  // A quarter from up, clockwise: from the top to the right, the small arc, turning clockwise.
  painter.FillPie({50, 50}, 10, 0, 90, Color::Hex(0xFF0000));
  // 270 degrees clockwise from the top ends at the left, (40, 50). That is more than half a turn,
  // so the large-arc flag must be 1; with 0 the path would take the short way round.
  painter.FillPie({50, 50}, 10, 0, 270, Color::Hex(0xFF0000));
  painter.FillGradient({0, 0, 100, 50}, Color::Hex(0x000000), Color::Hex(0xFFFFFF));
  painter.PushClip({0, 0, 50, 50});
  painter.DrawText("Tom & <Jerry>", {0, 0, 100, 20}, TextStyle{});
  const std::string svg = painter.Document();  // the open clip is closed here
  EXPECT_TRUE(Has(svg, "d=\"M50,50 L50,40 A10,10 0 0 1 60,50 Z\"")) << svg;
  EXPECT_TRUE(Has(svg, "d=\"M50,50 L50,40 A10,10 0 1 1 40,50 Z\"")) << svg;
  EXPECT_TRUE(Has(svg, "<stop offset=\"0\" stop-color=\"#000000\"")) << svg;
  EXPECT_TRUE(Has(svg, "fill=\"url(#g0)\"")) << svg;
  // The gradient took number 0 and the clip takes 1, so the order of the calls above decides these
  // ids.
  EXPECT_TRUE(Has(svg, "<g clip-path=\"url(#c1)\">")) << svg;
  // The ampersand and angle brackets must be escaped or they would be read as markup.
  EXPECT_TRUE(Has(svg, ">Tom &amp; &lt;Jerry&gt;</text>\n</g>\n</svg>")) << svg;
}

}  // namespace
}  // namespace engine
