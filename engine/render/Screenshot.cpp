// Screenshot: copies the drawn view into a 24-bit RGB picture and writes pictures (with or without alpha) as PNG files.
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/render/RenderTarget.h"
#include "engine/runtime/Log.h"

namespace engine {

// Pixels lie row after row, three bytes each: in a picture 4 wide, (1, 2) starts at (2 * 4 + 1) *
// 3 = 27.
RgbPicture::Pixel RgbPicture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return {};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
  // Width, height and bytes are set separately, so a buffer shorter than the size promises also
  // reads as black.
  if (i + 2 >= bytes.size()) return {};
  return {bytes[i], bytes[i + 1], bytes[i + 2]};
}

std::optional<RgbPicture> Screenshot::CaptureView(RenderTarget& target) {
  SDL_Renderer* renderer = target.Renderer();
  if (!renderer) return std::nullopt;
  const ViewRect view = target.View();
  if (view.w <= 0 || view.h <= 0) return std::nullopt;
  RgbPicture picture;
  picture.w = view.w;
  picture.h = view.h;
  // Sized for rows without padding, which matches the pitch of view.w * 3 given to the read.
  picture.bytes.resize(static_cast<std::size_t>(view.w) * static_cast<std::size_t>(view.h) * 3);
  // Read relative to the whole output, whatever viewport the last drawing left set.
  SDL_Rect oldViewport;
  SDL_RenderGetViewport(renderer, &oldViewport);
  SDL_RenderSetViewport(renderer, nullptr);
  const SDL_Rect rect{view.x, view.y, view.w, view.h};
  const int rc = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB24, picture.bytes.data(), view.w * 3);
  // Put back before the result is looked at, so a failed read leaves the viewport as it was too.
  SDL_RenderSetViewport(renderer, &oldViewport);
  if (rc != 0) {
    Log::Warning(std::string("Render: cannot read the drawn frame: ") + SDL_GetError());
    return std::nullopt;
  }
  return picture;
}

namespace {

// Copies rows of `bytesPerPixel` into a new surface of `format` and writes it; SDL_image's PNG
// writer keeps the alpha channel of a surface that has one.
bool WritePng(int w, int h, const std::vector<std::uint8_t>& bytes, int bytesPerPixel, Uint32 format,
              const std::string& path) {
  const std::size_t row = static_cast<std::size_t>(w) * static_cast<std::size_t>(bytesPerPixel);
  // Refuses a buffer shorter than the stated size, since the row copies below would read past its
  // end.
  if (w <= 0 || h <= 0 || bytes.size() < row * static_cast<std::size_t>(h)) {
    Log::Warning("Render: no picture to save to " + path);
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, bytesPerPixel * 8, format);
  if (!surface) {
    Log::Warning(std::string("Render: cannot save a picture: ") + SDL_GetError());
    return false;
  }
  // Copied row by row because SDL may pad surface rows: a 24-bit row 5 pixels wide is 15 bytes of
  // picture but 16 of pitch.
  for (int y = 0; y < h; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                bytes.data() + static_cast<std::size_t>(y) * row, row);
  }
  // Opened close-on-exec ("e"), unlike SDL's own file opening.
  FILE* file = std::fopen(path.c_str(), "wbe");
  // SDL_TRUE hands the file over to the stream, so closing the stream closes the file as well.
  SDL_RWops* out = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
  if (!out) {
    // Without a stream nothing took the file over, so it is closed here.
    if (file) std::fclose(file);
    SDL_FreeSurface(surface);
    Log::Warning("Render: cannot write " + path);
    return false;
  }
  // The final 1 makes SDL_image close the stream, and the file with it, whether or not the save
  // works.
  const int rc = IMG_SavePNG_RW(surface, out, 1);
  SDL_FreeSurface(surface);
  if (rc != 0) {
    Log::Warning("Render: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace

bool Screenshot::SavePng(const RgbPicture& picture, const std::string& path) {
  return WritePng(picture.w, picture.h, picture.bytes, 3, SDL_PIXELFORMAT_RGB24, path);
}

// RGBA32 names the byte order in memory, R first, on little-endian and big-endian machines alike.
bool Screenshot::SavePng(const RgbaPicture& picture, const std::string& path) {
  return WritePng(picture.w, picture.h, picture.bytes, 4, SDL_PIXELFORMAT_RGBA32, path);
}

std::optional<RgbPicture> Screenshot::LoadImage(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Warning("Render: cannot read " + path + ": " + IMG_GetError());
    return std::nullopt;
  }
  // Conversion makes a new surface, so the loaded one is freed at once, even if this fails. Alpha
  // is dropped, and the rows below need only one layout.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  RgbPicture picture;
  picture.w = rgb->w;
  picture.h = rgb->h;
  const std::size_t row = static_cast<std::size_t>(rgb->w) * 3;
  picture.bytes.resize(row * static_cast<std::size_t>(rgb->h));
  for (int y = 0; y < rgb->h; ++y) {
    // Drops the surface's row padding, so the result has the tight rows that At counts on.
    std::memcpy(picture.bytes.data() + static_cast<std::size_t>(y) * row,
                static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch), row);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

}  // namespace engine
