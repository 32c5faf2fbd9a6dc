// Varrowick: parses the switches, starts the engine and registers the three screens.
#include <cstdio>
#include <string>

#include "app/Screens.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  if (!engine::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "varrowick: %s\n%s", error.c_str(), engine::OptionsHelpText());
    return 2;
  }
  // Answered before the Application exists, so asking for help needs no successful Init.
  if (options.help) {
    std::fputs(engine::OptionsHelpText(), stdout);
    return 0;
  }
  engine::Application app(options);
  if (!app.Init(error)) {
    std::fprintf(stderr, "varrowick: %s\n", error.c_str());
    return 1;
  }
  varrowick::RegisterScreens(app.GetEngine());
  engine::Engine& eng = app.GetEngine();
  // An empty option selects the default; a given name goes unchecked until the load below.
  std::string first = options.scene.empty() ? varrowick::FirstScreen() : options.scene;
  varrowick::BeforeFirstScreen();
  // An unregistered name ends with 2, as unparsable switches do, while 1 means Init failed, so a
  // calling script can tell them apart.
  if (!eng.LoadScreenNow(first)) {
    std::fprintf(stderr, "varrowick: no screen named %s\n", first.c_str());
    return 2;
  }
  return app.Run();
}
