// driftwink-icons: paints the game's icon from its art into the hicolor icon folders the install ships.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteRaster.h"
#include "engine/render/SvgPainter.h"
#include "engine/render/VectorSprite.h"
#include "game/art/ArtLibrary.h"

namespace {

namespace fs = std::filesystem;

// Returns the exit code for bad arguments, 2, so main can return it directly; failures while
// producing the icons return 1.
int Usage() {
  std::fputs("usage: driftwink-icons OUTPUT-FOLDER ICON-NAME SIZE...\n"
             "  writes OUTPUT-FOLDER/hicolor/<SIZE>x<SIZE>/apps/ICON-NAME.png for each size and\n"
             "  OUTPUT-FOLDER/hicolor/scalable/apps/ICON-NAME.svg\n",
             stderr);
  return 2;
}

// A folder that already exists counts as success, because create_directories leaves the error code
// clear for it, so a repeated run writes into the same tree.
bool MakeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) std::fprintf(stderr, "driftwink-icons: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const fs::path out = fs::path(argv[1]) / "hicolor";
  const std::string name = argv[2];
  std::vector<int> sizes;
  // Every size is parsed before the first folder is made, so a bad one late in the list leaves
  // nothing written.
  for (int i = 3; i < argc; ++i) {
    const std::string_view text = argv[i];
    int size = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The end check rejects trailing text: "48px" parses as 48 but stops at the "p". Empty text
    // and numbers too large for an int set ec instead.
    if (ec != std::errc() || end != text.data() + text.size() || size < 1 || size > 4096) {
      std::fprintf(stderr, "driftwink-icons: '%s' is not an icon size (1 to 4096 pixels)\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }

  const game::ArtLibrary art;
  const engine::SpritePtr icon = art.Find(game::ArtLibrary::kAppIcon);
  if (!icon) return 1;
  for (const int size : sizes) {
    const fs::path folder = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    if (!MakeFolder(folder)) return 1;
    const auto picture = engine::SpriteRaster::Render(*icon, size, size);
    if (!picture || !engine::Screenshot::SavePng(*picture, (folder / (name + ".png")).string())) return 1;
  }

  // The art is shapes, so the scalable icon is the same drawing written as SVG, in the sprite's
  // own frame.
  const auto* vector = dynamic_cast<const engine::VectorSprite*>(icon.get());
  const fs::path scalable = out / "scalable" / "apps";
  // The cast gives null for a sprite that is not a VectorSprite; the run then fails, with the PNGs
  // above already on disk.
  if (!vector || !MakeFolder(scalable)) return 1;
  const fs::path svg = scalable / (name + ".svg");
  std::ofstream file(svg, std::ios::binary | std::ios::trunc);
  file << engine::SvgPainter::Render(*vector, vector->FrameSize());
  // Closing flushes the buffer, so the test below catches a failed open, write or final flush
  // alike.
  file.close();
  if (!file) {
    std::fprintf(stderr, "driftwink-icons: cannot write %s: %s\n", svg.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}
