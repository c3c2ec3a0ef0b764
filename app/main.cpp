#include "engine/core/Log.h"

int main(int argc, char** argv) {
  engine::Log::Info("solitaire: nothing to show yet");
  return 0;
}
