#pragma once

// Where a benchmark finds what it reads: the source tree whose assets folder
// (with its package) is at or above the benchmark's own executable, the way
// the client finds its package, so a benchmark run from any folder measures
// the same files. Without one it says so and exits: a benchmark without its
// fixture measures nothing and prints no goal.
#include "app/Session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline std::filesystem::path const& SourceTree()
{
    static std::filesystem::path const root = [] {
        std::error_code error;
        auto const executable = std::filesystem::read_symlink("/proc/self/exe", error);
        auto const assets = error ? std::nullopt : app::Session::FindAssetsAbove(executable.parent_path());
        if (!assets) {
            std::fprintf(stderr, "bench: no assets folder with a package at or above %s; nothing measured\n",
                error ? "the executable" : executable.parent_path().c_str());
            std::exit(2);
        }
        auto found = assets->parent_path();
        // The package store and the editor manifest fall back to this variable;
        // one set by the caller for another tree must not win over our own.
        ::setenv("BRENMAR_SOURCE_DIR", found.c_str(), 1);
        return found;
    }();
    return root;
}

inline std::string SourcePath(std::string const& relative) { return (SourceTree() / relative).string(); }

}
