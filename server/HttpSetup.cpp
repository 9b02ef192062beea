/*
 * Picks the worker count; an undetectable core count (0) gives two.
 */
#include "server/HttpSetup.h"

#include <algorithm>
#include <thread>

namespace Brenmar::Server {

std::size_t HttpSetup::Workers() { return std::max<std::size_t>(2, std::thread::hardware_concurrency()); }

}
