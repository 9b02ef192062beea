/*
 * Hashes the given name once and compares it with both hashes the state stores.
 */
#include "platform/anim/AnimatorStateInfo.h"

#include "platform/anim/Animator.h"

namespace platform::anim {

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    std::int32_t const hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

}
