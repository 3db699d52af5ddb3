/*
 * Reads the command line, answers --help and --version before looking for game data, and otherwise
 * hands over to one shell. Exceptions become exit codes: kExitUsage from parsing, kExitFailure
 * from anything later.
 */
#include <exception>
#include <iostream>

#include "app/data_paths.h"
#include "app/desktop_shell.h"
#include "app/headless_shell.h"
#include "app/options.h"

int main(int argc, char** argv) {
  app::Options options;
  try {
    options = app::parse_options(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "thirty-tides: " << e.what() << "\nTry 'thirty-tides --help' for more information.\n";
    return app::kExitUsage;
  }
  if (options.help) {
    std::cout << app::usage();
    return app::kExitOk;
  }
  if (options.version) {
    std::cout << app::version_text();
    return app::kExitOk;
  }
  try {
    const auto assets = app::find_asset_dir(options);
    // The order ranks the modes: --screenshot wins over --script, and neither needs --headless
    // beside it.
    if (options.screenshot) return app::run_screenshot(options, assets);
    if (options.script) return app::run_script(options, assets);
    if (options.headless) return app::run_headless(options, assets);
    return app::run_desktop(options, assets);
  } catch (const std::exception& e) {
    std::cerr << "thirty-tides: " << e.what() << "\n";
    return app::kExitFailure;
  }
}
