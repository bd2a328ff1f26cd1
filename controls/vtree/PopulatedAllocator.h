#pragma once
// An allocator for the large scratch arrays of whole-level operations (the
// sort's node arrays): a large array comes from the system with its pages
// already in place, in one call, instead of a fault on every page at its
// first touch, which on a virtual machine costs more than the sort of the
// nodes on the page. Small arrays come from the heap as usual.
#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace vtree {

template <typename T>
class PopulatedAllocator {
public:
    using value_type = T;
    // Below this the heap serves: few pages, and likely warm ones.
    static constexpr std::size_t PopulateFromBytes = std::size_t{1} << 20;

    PopulatedAllocator() = default;
    template <typename U>
    PopulatedAllocator(const PopulatedAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < PopulateFromBytes)
            return static_cast<T *>(::operator new(bytes));
        void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }

    void deallocate(T *p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < PopulateFromBytes)
            ::operator delete(p);
        else
            munmap(p, bytes);
    }

    template <typename U>
    bool operator==(const PopulatedAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace vtree
