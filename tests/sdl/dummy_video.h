#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

namespace render_test {

/// Real windows on SDL's dummy video driver, so a test runs with no display.
class DummyVideo : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
  }
  void TearDown() override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
};

}  // namespace render_test
