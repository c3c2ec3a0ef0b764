// Rasterises generated SVG art with SDL2_image (nanosvg) and lays it out into PNG sheets.
//
//   svg_sheet sheet OUT.png CELL_W CELL_H COLS [--stretch] FILE...
//       one cell per file; the picture keeps its aspect unless --stretch is given
//   svg_sheet table OUT.png W H BG.svg BACK.svg FRONT_DIR RANK_DIR STYLE
//       a mock deal on a W x H table (720 x 1280 design units scaled to W), to judge
//       readability of corner indices in tableau fans
//   svg_sheet stack OUT.png IN.png...
//       the given PNGs one below the other, left aligned
//   svg_sheet shrink IN.png OUT.png FACTOR
//       the PNG at 1/FACTOR of its size, each pixel the average of the FACTOR x FACTOR block it
//       covers (screenshots for the README)
//   svg_sheet check ASSETS_DIR
//       loads every sprite listed in art_manifest.json at its design size and fails when one
//       does not decode or comes out fully transparent
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

SDL_Surface* LoadSvg(const std::string& path, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return nullptr;
  }
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!s) {
    std::fprintf(stderr, "cannot rasterise %s: %s\n", path.c_str(), IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return rgba;
}

// Natural size from the SVG's own width/height (nanosvg reads them).
bool NaturalSize(const std::string& path, int& w, int& h) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return true;
}

SDL_Surface* NewCanvas(int w, int h, Uint32 rgba) {
  SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(c, nullptr, SDL_MapRGBA(c->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
  return c;
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y, Uint8 r = 255, Uint8 g = 255, Uint8 b = 255) {
  if (!src) return;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(src, r, g, b);
  SDL_Rect d{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &d);
}

int Sheet(int argc, char** argv) {
  if (argc < 7) return 2;
  std::string out = argv[2];
  int cw = std::atoi(argv[3]), ch = std::atoi(argv[4]), cols = std::atoi(argv[5]);
  bool stretch = false;
  std::vector<std::string> files;
  for (int i = 6; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--stretch")
      stretch = true;
    else
      files.push_back(a);
  }
  int rows = (static_cast<int>(files.size()) + cols - 1) / cols;
  const int pad = 8;
  SDL_Surface* canvas = NewCanvas(cols * (cw + pad) + pad, rows * (ch + pad) + pad, 0x3a3f47ff);
  int failures = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    int nw = 0, nh = 0;
    if (!NaturalSize(files[i], nw, nh) || nw <= 0 || nh <= 0) {
      ++failures;
      continue;
    }
    // nanosvg scales uniformly, so a stretched background is a raster stretched afterwards,
    // exactly as the game has to draw it: rasterise to cover the cell, then scale the pixels.
    double k = stretch ? std::max(double(cw) / nw, double(ch) / nh) : std::min(double(cw) / nw, double(ch) / nh);
    int w = std::max(1, int(nw * k)), h = std::max(1, int(nh * k));
    SDL_Surface* s = LoadSvg(files[i], w, h);
    if (!s) {
      ++failures;
      continue;
    }
    int col = int(i) % cols, row = int(i) / cols;
    int x = pad + col * (cw + pad), y = pad + row * (ch + pad);
    if (stretch) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_Rect d{x, y, cw, ch};
      SDL_BlitScaled(s, nullptr, canvas, &d);
    } else {
      Blit(s, canvas, x + (cw - w) / 2, y + (ch - h) / 2);
    }
    SDL_FreeSurface(s);
  }
  IMG_SavePNG(canvas, out.c_str());
  SDL_FreeSurface(canvas);
  return failures == 0 ? 0 : 1;
}

struct Tint {
  Uint8 r, g, b;
};

int Table(int argc, char** argv) {
  if (argc < 10) return 2;
  std::string out = argv[2];
  int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
  std::string bg = argv[5], back = argv[6], frontDir = argv[7], rankDir = argv[8], style = argv[9];
  // Optional tints for the rank pictures: red and black (hex RRGGBB).
  Tint red{200, 16, 46}, black{26, 26, 26};
  if (argc > 11) {
    unsigned r = std::strtoul(argv[10], nullptr, 16), b = std::strtoul(argv[11], nullptr, 16);
    red = {Uint8(r >> 16), Uint8(r >> 8), Uint8(r)};
    black = {Uint8(b >> 16), Uint8(b >> 8), Uint8(b)};
  }
  double k = double(w) / 720.0;
  SDL_Surface* bgS = LoadSvg(bg, w, int(w * 1280.0 / 720.0));
  if (!bgS) return 1;
  SDL_Surface* canvas = NewCanvas(w, h, 0x000000ff);
  SDL_Rect full{0, 0, w, h};
  SDL_BlitScaled(bgS, nullptr, canvas, &full);
  SDL_FreeSurface(bgS);
  int cw = int(96 * k), chh = int(136 * k);
  SDL_Surface* backS = LoadSvg(back, cw, chh);
  const char* suits[] = {"Spades", "Heart", "Clubs", "Diamonds"};
  bool picture = false;
  if (SDL_RWops* probe = SDL_RWFromFile((frontDir + "/Diamonds_13.svg").c_str(), "rb")) {
    picture = true;  // this design has separate court pictures
    SDL_RWclose(probe);
  }
  // Rank picture rectangle inside the card, in card units; matches the manifest's layout.
  const double rx = 3, ry = 4, rw = 30, rh = 36;
  SDL_Surface* rankS[14] = {};
  for (int r = 1; r <= 13; ++r)
    rankS[r] =
        LoadSvg(rankDir + "/g_card_letter_" + style + "_small_" + std::to_string(r) + ".svg", int(rw * k), int(rh * k));
  auto drawCard = [&](int suit, int rank, double x, double y) {
    std::string name = std::string(suits[suit]) + (picture && rank >= 11 ? "_" + std::to_string(rank) : "_N");
    SDL_Surface* f = LoadSvg(frontDir + "/" + name + ".svg", cw, chh);
    int px = int(x * k), py = int(y * k);
    Blit(f, canvas, px, py);
    SDL_FreeSurface(f);
    Tint t = (suit % 2 == 1) ? red : black;
    Blit(rankS[rank], canvas, px + int(rx * k), py + int(ry * k), t.r, t.g, t.b);
  };
  // The interface around the table, when the assets have it (the sheet's assets dir is the
  // parent of the rank folder).
  const size_t slash = rankDir.rfind('/');
  const std::string assets = slash == std::string::npos ? "." : rankDir.substr(0, slash);
  auto sprite = [&](const std::string& res, double x, double y, double sw, double sh) {
    SDL_Surface* s = LoadSvg(assets + "/" + res + ".svg", int(sw * k), int(sh * k));
    Blit(s, canvas, int(x * k), int(y * k));
    SDL_FreeSurface(s);
  };
  auto stretched = [&](const std::string& res, double x, double y, double sw, double sh) {
    SDL_Surface* s = LoadSvg(assets + "/" + res + ".svg", int(sw * k), int(sh * k));
    if (!s) return;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect d{int(x * k), int(y * k), int(sw * k), int(sh * k)};
    SDL_BlitScaled(s, nullptr, canvas, &d);
    SDL_FreeSurface(s);
  };
  const double screenH = h / k;
  stretched("UI/Game/TopBar", 0, 0, 720, 96);
  for (int i = 0; i < 3; ++i)
    sprite(std::string("UI/Icon/") + (i == 0 ? "Score" : i == 1 ? "Clock" : "Moves"), 60 + i * 230, 28, 40, 40);
  stretched("UI/Game/BottomBar", 0, screenH - 150, 720, 150);
  const char* buttons[] = {"BtnMenu", "BtnTheme", "BtnSeavale", "BtnMagicWand", "BtnHint", "BtnUndo"};
  for (int i = 0; i < 6; ++i) sprite(std::string("UI/Game/") + buttons[i], 18 + i * 118, screenH - 128, 96, 96);
  sprite("UI/Game/MagicWandTipNormal", 18 + 3 * 118 + 64, screenH - 134, 40, 40);
  sprite("UI/Game/BtnBottomDown", 300, screenH - 206, 120, 56);
  sprite("UI/Game/BtnAutoPlay", 260, screenH - 290, 200, 84);
  sprite("UI/Game/BtnOption", 612, 110, 96, 96);
  // Top row: stock (empty placeholder and a back), waste fan of three, four foundations
  // (the last one empty, showing its placeholder).
  Blit(backS, canvas, int(8 * k), int(220 * k));
  for (int i = 0; i < 3; ++i) drawCard(i, 11 + i, 110 + i * 30, 220);
  for (int i = 0; i < 3; ++i) drawCard(i, 1, 310 + i * 102, 220);
  sprite("UI/Slot/Foundation_Diamonds", 310 + 3 * 102, 220, 96, 136);
  // Tableau: pile p has p face-down cards (18 apart) then face-up cards 48 apart.
  int deal[7][5] = {{13, 12, 11, 10, 9}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10},  {10, 9, 8, 7, 6},
                    {12, 11, 10, 9, 8},  {5, 4, 3, 2, 1}, {13, 1, 7, 10, 12}};
  for (int p = 0; p < 7; ++p) {
    double x = 8 + p * 102, y = 390;
    if (p == 0) {  // an empty tableau pile and a hint frame over the next one
      sprite("UI/Slot/Tableau", x, y, 96, 136);
      continue;
    }
    for (int d = 0; d < p; ++d) {
      Blit(backS, canvas, int(x * k), int(y * k));
      y += 18;
    }
    for (int u = 0; u < 5; ++u) {
      drawCard((p + u) % 4, deal[p][u], x, y);
      y += 48;
    }
  }
  stretched("UI/Game/HintBox", 8 + 102 - 12, 390 + 18 + 4 * 48 - 16, 120, 168);
  IMG_SavePNG(canvas, out.c_str());
  for (auto* s : rankS) SDL_FreeSurface(s);
  SDL_FreeSurface(backS);
  SDL_FreeSurface(canvas);
  return 0;
}

int Stack(int argc, char** argv) {
  std::vector<SDL_Surface*> parts;
  int w = 0, h = 0;
  for (int i = 3; i < argc; ++i) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s) {
      std::fprintf(stderr, "cannot load %s\n", argv[i]);
      continue;
    }
    w = std::max(w, s->w);
    h += s->h;
    parts.push_back(s);
  }
  if (parts.empty()) return 1;
  SDL_Surface* canvas = NewCanvas(w, h, 0x3a3f47ff);
  int y = 0;
  for (SDL_Surface* s : parts) {
    SDL_Rect d{0, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, canvas, &d);
    y += s->h;
    SDL_FreeSurface(s);
  }
  IMG_SavePNG(canvas, argv[2]);
  SDL_FreeSurface(canvas);
  return 0;
}

int Shrink(int argc, char** argv) {
  if (argc != 5) return 2;
  const int k = std::atoi(argv[4]);
  SDL_Surface* loaded = IMG_Load(argv[2]);
  if (!loaded || k < 1) {
    std::fprintf(stderr, "cannot shrink %s by %s\n", argv[2], argv[4]);
    if (loaded) SDL_FreeSurface(loaded);
    return 1;
  }
  SDL_Surface* in = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const int w = in->w / k, h = in->h / k;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // A box average: a whole factor keeps thin lines and text even, which a bilinear step skips.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k; ++dy) {
        const Uint8* row = static_cast<const Uint8*>(in->pixels) + (y * k + dy) * in->pitch + x * k * 4;
        for (int dx = 0; dx < k * 4; ++dx) sum[dx % 4] += row[dx];
      }
      Uint8* px = static_cast<Uint8*>(out->pixels) + y * out->pitch + x * 4;
      for (int c = 0; c < 4; ++c) px[c] = Uint8((sum[c] + unsigned(k * k) / 2) / unsigned(k * k));
    }
  }
  const int rc = IMG_SavePNG(out, argv[3]) == 0 ? 0 : 1;
  SDL_FreeSurface(in);
  SDL_FreeSurface(out);
  return rc;
}

// Names the game looks up by rule (sprite pool, card template, theme screen, daily calendar); each must be in
// the manifest, or a skin would silently show nothing.
std::vector<std::string> RequiredSprites() {
  std::vector<std::string> names;
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  const char* suits[] = {"Spades", "Heart", "Clubs", "Diamonds"};
  for (int skin = 1; skin <= 6; ++skin) {
    for (const char* suit : suits) {
      names.push_back("Theme/CardFront_" + two(skin) + "/" + suit + "_N");
      if (skin <= 3)
        for (int r = 11; r <= 13; ++r)
          names.push_back("Theme/CardFront_" + two(skin) + "/" + suit + "_" + std::to_string(r));
    }
    names.push_back("Img/CardFront_" + two(skin));
  }
  for (int r = 1; r <= 13; ++r) {
    names.push_back("poker/g_card_letter_a_small_" + std::to_string(r));
    names.push_back("poker/g_card_letter_b_small_" + std::to_string(r));
  }
  for (int b = 1; b <= 11; ++b) names.push_back("Theme/CardBack" + two(b));
  for (int b = 1; b <= 12; ++b) {
    names.push_back("Theme/Bg" + two(b));
    names.push_back("Img/Bg" + two(b));
    if (b <= 3) names.push_back("Theme/Bg" + two(b) + "_SeavaleObject");
  }
  for (const char* suit : suits) names.push_back(std::string("Effects/EF_PokerDown_") + suit + "/Suit");
  // The daily calendar's pieces: month, "_", day as two digits, days 1 to 30 of every month.
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 30; ++day) names.push_back("Map/" + std::to_string(month) + "_" + two(day));
  return names;
}

int Check(const std::string& assets) {
  std::ifstream in(assets + "/art_manifest.json");
  if (!in) {
    std::fprintf(stderr, "no manifest in %s\n", assets.c_str());
    return 1;
  }
  nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
  if (m.is_discarded() || !m.contains("sprites")) {
    std::fprintf(stderr, "manifest unreadable\n");
    return 1;
  }
  int bad = 0, n = 0;
  for (const std::string& name : RequiredSprites()) {
    if (!m["sprites"].contains(name)) {
      std::fprintf(stderr, "%s missing from the manifest\n", name.c_str());
      ++bad;
    }
  }
  for (auto& [res, e] : m["sprites"].items()) {
    ++n;
    int w = std::max(1, int(e["size"][0].get<double>())), h = std::max(1, int(e["size"][1].get<double>()));
    const std::string file = assets + "/" + e["file"].get<std::string>();
    // The plain loader sees the picture's own size; a design size of another shape would make
    // the game draw it distorted.
    int nw = 0, nh = 0;
    if (!NaturalSize(file, nw, nh) || nw <= 0 || nh <= 0) {
      std::fprintf(stderr, "%s: %s does not load\n", res.c_str(), file.c_str());
      ++bad;
      continue;
    }
    if (std::abs(double(nw) / nh - double(w) / h) > 0.01 * double(w) / h) {
      std::fprintf(stderr, "%s: picture %dx%d does not match design size %dx%d\n", res.c_str(), nw, nh, w, h);
      ++bad;
      continue;
    }
    SDL_Surface* s = LoadSvg(file, w, h);
    if (!s) {
      ++bad;
      continue;
    }
    bool any = false;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < s->h && !any; ++y)
      for (int x = 0; x < s->w; ++x)
        if (px[y * s->pitch + x * 4 + 3] != 0) {
          any = true;
          break;
        }
    if (!any) {
      std::fprintf(stderr, "%s renders fully transparent\n", res.c_str());
      ++bad;
    }
    SDL_FreeSurface(s);
  }
  std::printf("%d sprites checked, %d bad\n", n, bad);
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: svg_sheet sheet|table|stack|shrink|check ...\n");
    return 2;
  }
  std::string mode = argv[1];
  int rc = 2;
  if (mode == "sheet")
    rc = Sheet(argc, argv);
  else if (mode == "table")
    rc = Table(argc, argv);
  else if (mode == "stack")
    rc = Stack(argc, argv);
  else if (mode == "check")
    rc = Check(argv[2]);
  else if (mode == "shrink")
    rc = Shrink(argc, argv);
  IMG_Quit();
  SDL_Quit();
  return rc;
}
