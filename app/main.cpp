// The client executable: `brenmar --data-dir DIR [--settings FILE] [--script FILE]`.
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
    options->realTime = true;
    return app::Session::Run(*options, std::cin, std::cout, environ);
}
