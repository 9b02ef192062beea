#pragma once

#include <cstdint>

namespace Brenmar::Server {

// The result codes the server itself answers with (the client's full list
// has 44; these are the ones the server decides on its own).
namespace ResultCode {
constexpr int32_t None = 0;
constexpr int32_t Parameter = 2;
constexpr int32_t Hash = 3;
constexpr int32_t DB = 4;
constexpr int32_t InvalidUserId = 7;
constexpr int32_t InvalidPlayerId = 8;
constexpr int32_t InvalidTransferId = 25;
constexpr int32_t InvalidTransferPassword = 26;
constexpr int32_t Maintenance = 99;
}

}
