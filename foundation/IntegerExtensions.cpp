/*
 * Both integer widths go through TextFormat::Grouped, which puts in the separators for them.
 */
#include "foundation/IntegerExtensions.h"

#include "foundation/TextFormat.h"

namespace Brenmar {

std::string IntegerExtensions::ToNumString(std::int32_t self) { return TextFormat::Grouped(self); }
std::string IntegerExtensions::ToNumString(std::int64_t self) { return TextFormat::Grouped(self); }

}
