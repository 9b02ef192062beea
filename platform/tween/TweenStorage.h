#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define TWEEN_STORAGE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TWEEN_STORAGE_SANITIZED 1
#endif
#endif
#ifndef TWEEN_STORAGE_SANITIZED
#define TWEEN_STORAGE_SANITIZED 0
#endif

namespace platform::tween {

// Tweens are made and dropped every few frames (a hit's gauges, a camera
// shake): the block of a dropped one is kept, per thread and per kind, for
// the next tween of that kind instead of going back to the heap. A few are
// kept; the rest are freed. Under the address sanitizer every block goes
// back to the heap, so a use after free is still found.
template<typename T>
class TweenStorage {
public:
    using value_type = T;

    TweenStorage() noexcept = default;
    template<typename U>
    TweenStorage(TweenStorage<U> const&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count == 1) {
            if (void* block = Kept().Take())
                return static_cast<T*>(block);
        }
        return std::allocator<T> {}.allocate(count);
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        if (count == 1 && Kept().Keep(block))
            return;
        std::allocator<T> {}.deallocate(block, count);
    }

    template<typename U>
    bool operator==(TweenStorage<U> const&) const noexcept
    {
        return true;
    }

private:
    struct Block {
        Block* next;
    };
    static_assert(sizeof(T) >= sizeof(Block) && alignof(T) >= alignof(Block));

    struct Blocks {
        static constexpr std::size_t Most = 32;
        Block* first { nullptr };
        std::size_t count { 0 };

        Blocks() = default;
        Blocks(Blocks const&) = delete;
        Blocks& operator=(Blocks const&) = delete;
        ~Blocks()
        {
            while (first)
                std::allocator<T> {}.deallocate(reinterpret_cast<T*>(std::exchange(first, first->next)), 1);
        }

        void* Take()
        {
            if (!first)
                return nullptr;
            --count;
            return std::exchange(first, first->next);
        }

        bool Keep(T* freed)
        {
#if TWEEN_STORAGE_SANITIZED
            (void)freed;
            return false;
#else
            if (count >= Most)
                return false;
            first = ::new (static_cast<void*>(freed)) Block { first };
            ++count;
            return true;
#endif
        }
    };

    static Blocks& Kept()
    {
        static thread_local Blocks blocks;
        return blocks;
    }
};

// A tween of kind T, made in kept storage.
template<typename T, typename... Args>
std::shared_ptr<T> MakeTween(Args&&... args)
{
    return std::allocate_shared<T>(TweenStorage<T> {}, std::forward<Args>(args)...);
}

}
