#pragma once

#include <cstdint>

// Declarations other headers include instead of the full net headers.
namespace Brenmar::Net {

enum class APIResultCode : std::int32_t;
enum class APIType : std::int32_t;
enum class PLRequestError : std::int32_t;

class APIDataBase;
class ApiData;

}
