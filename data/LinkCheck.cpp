#include "data/LinkCheck.h"

#include <stdexcept>

namespace Brenmar::Data::LinkCheck {

void Missing(std::string_view table, std::string_view key, std::int64_t id, std::string_view)
{
    // The data check's own message names the owner.
    throw std::runtime_error("no " + std::string(table) + " row with " + std::string(key) + " " + std::to_string(id));
}

}
