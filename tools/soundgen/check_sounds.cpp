// Decodes every effect of assets/Sound through SDL2_mixer, the way the game loads them, and
// reports length and peak level. Fails when a file does not decode, peaks above -1 dBFS, or
// runs longer than a table effect should (one second; the celebrations and chest three).
//
//   SDL_AUDIODRIVER=dummy check_sounds ASSETS_DIR/Sound
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: check_sounds SOUND_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    std::fprintf(stderr, "audio init failed: %s\n", SDL_GetError());
    return 1;
  }
  Mix_Init(MIX_INIT_MP3);
  const char* files[] = {"g_getchest.mp3",  "g_getday.wav",     "g_victory.wav",       "g_victory2.wav",
                         "se_btnclick.wav", "se_drawcard1.wav", "se_drawcard3.wav",    "se_errowcard.wav",
                         "se_newdeal.wav",  "se_placecard.wav", "se_placewincard.wav", "se_resetdeckcard.wav",
                         "se_win.wav",      "ui_getgift.mp3",   "ui_loading_out.wav"};
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  const double ceiling = std::pow(10.0, -1.0 / 20.0);
  int bad = 0;
  for (const char* f : files) {
    std::string path = dir + "/" + f;
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!c) {
      std::printf("%-22s FAILED to decode: %s\n", f, Mix_GetError());
      ++bad;
      continue;
    }
    const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
    size_t n = c->alen / sizeof(Sint16);
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(s[i])));
    double p = peak / 32768.0;
    double dbfs = p > 0 ? 20 * std::log10(p) : -120.0;
    double seconds = double(n) / channels / freq;
    const double longest = f[0] == 'g' ? 3.0 : 1.0;
    bool level = p > 0 && p <= ceiling, length = seconds > 0.03 && seconds <= longest;
    bool ok = level && length;
    std::printf("%-22s %5.2f s  peak %6.2f dBFS  %s\n", f, seconds, dbfs,
                ok       ? "ok"
                : !level ? "BAD LEVEL"
                         : "BAD LENGTH");
    if (!ok) ++bad;
    Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
  return bad == 0 ? 0 : 1;
}
