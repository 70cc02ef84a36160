// FirstTouchAllocator<T, Zeroed>: the allocator of the node tables of a grid
// (grid values, filled maps).  Storage is aligned to a cache line and default
// construction writes nothing.
//
// The point is where the first write happens.  A large block comes from the
// system as pages that are not mapped yet; every page is mapped (and cleared
// by the system) in the thread that first writes it.  The owner writes the
// elements in the threads that fill them, so the page faults of a new table
// are taken by the whole team, not by the thread that allocated it, and no
// pass is spent writing values that the fill overwrites at once.
//
//   Zeroed = false: the elements of new storage are indeterminate until the
//     owner writes them; the owner writes every element after every resize
//     (a container that grows within its capacity writes nothing either).
//   Zeroed = true: new storage reads as all-zero bits, the value of a
//     default-constructed element for tables of doubles.  From 1 MiB on it is
//     mapped straight from the system (fresh pages are zero and untouched);
//     a smaller block is cleared at allocation.  Valid for containers that
//     only default-construct into fresh storage.
//
// Only for trivially copyable, trivially destructible T: its elements are
// written as plain data and never destroyed one by one.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class T, bool Zeroed = false>
class FirstTouchAllocator {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "table elements are plain data");

 public:
  using value_type = T;
  template <class U>
  struct rebind {
    using other = FirstTouchAllocator<U, Zeroed>;
  };

  // A cache line, or T's own alignment when that is stricter.
  static constexpr std::size_t alignment = alignof(T) > 64 ? alignof(T) : 64;
  // The size from which zeroed storage is mapped from the system.
  static constexpr std::size_t mappedBytes = std::size_t{1} << 20;

  FirstTouchAllocator() = default;
  template <class U>
  FirstTouchAllocator(FirstTouchAllocator<U, Zeroed> const&) noexcept {}

  T* allocate(std::size_t n) {
    std::size_t const bytes = n * sizeof(T);
    if constexpr (Zeroed) {
      if (bytes >= mappedBytes) {
        void* const p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(p);
      }
      void* const p = ::operator new (bytes, std::align_val_t{alignment});
      std::memset(p, 0, bytes);
      return static_cast<T*>(p);
    }
    return static_cast<T*>(::operator new (bytes, std::align_val_t{alignment}));
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (Zeroed) {
      if (n * sizeof(T) >= mappedBytes) {
        munmap(p, n * sizeof(T));
        return;
      }
    }
    ::operator delete (p, std::align_val_t{alignment});
  }

  // Default construction leaves the element as the storage has it.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(FirstTouchAllocator const&, FirstTouchAllocator const&) { return true; }
};
