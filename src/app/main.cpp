#include <exception>
#include <iostream>

#include "app/desktop_shell.h"
#include "app/game_host.h"
#include "app/headless_shell.h"
#include "app/options.h"

int main(int argc, char** argv) {
  app::Options options;
  try {
    options = app::parse_options(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "thirty-tides: " << e.what() << "\n" << app::usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  try {
    const auto assets = app::find_asset_dir(argc > 0 ? argv[0] : nullptr);
    if (options.screenshot) return app::run_screenshot(options, assets);
    if (options.script) return app::run_script(options, assets);
    if (options.headless) return app::run_headless(options, assets);
    return app::run_desktop(options, assets);
  } catch (const std::exception& e) {
    std::cerr << "thirty-tides: " << e.what() << "\n";
    return 1;
  }
}
