// Rasterises the game's SVG icon into the PNG sizes desktops look up,
// with the same SVG rasteriser the game draws its sprites with.
//
//   render_icon ICON.svg SIZE OUT.png

#include <charconv>
#include <cstdio>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const std::string_view size_text = argv[2];
  int size = 0;
  const auto [end, ec] = std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
  if (ec != std::errc{} || end != size_text.data() + size_text.size() || size <= 0 || size > 4096) {
    std::fprintf(stderr, "render_icon: bad size '%s'\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "render_icon: cannot open %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
  SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "render_icon: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(picture, argv[3]);
  SDL_FreeSurface(picture);
  if (saved != 0) {
    std::fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
