// The client executable; `brenmar --help` lists its options and commands.
#include "app/Session.h"

#include <iostream>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = app::SessionOptions::Parse(arguments, error);
    if (!options) {
        std::cerr << "brenmar: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::SessionOptions::Usage();
        return 0;
    }
    // A person at the terminal watches the game at its own pace; a script
    // replays as fast as it can unless --realtime asks otherwise.
    // At the terminal the game runs on between commands.
    if (!options->scriptFile) {
        options->realTime = true;
        options->liveInputFd = 0;
    }
    return app::Session::Run(*options, std::cin, std::cout, environ);
}
