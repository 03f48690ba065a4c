#pragma once

#include <objbase.h>

#include <memory>

namespace lumo::win32 {

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};

/// One reference to a COM interface, or null.
template <class Interface>
using ComPointer = std::unique_ptr<Interface, ComReleaser>;

struct TaskMemoryDeleter {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

/// A block of the task allocator, from which the shell takes all that it hands out.
template <class T>
using TaskMemory = std::unique_ptr<T, TaskMemoryDeleter>;

/// Runs `call(&pointer)`, which answers an HRESULT, and gives the pointer an owner. Null when the call failed.
template <class Owner, class Call>
Owner receive(Call call)
{
    typename Owner::pointer pointer = nullptr;
    return Owner{SUCCEEDED(call(&pointer)) ? pointer : nullptr};
}

/// The same for the calls that hand out an interface through a `void**`.
template <class Interface, class Call>
ComPointer<Interface> receiveInterface(Call call)
{
    return receive<ComPointer<Interface>>([&](Interface** result) { return call(reinterpret_cast<void**>(result)); });
}

/// Names the type of an interface that was asked for by its identifier.
template <class Interface>
ComPointer<Interface> asInterface(ComPointer<IUnknown> object)
{
    return ComPointer<Interface>{static_cast<Interface*>(object.release())};
}

} // namespace lumo::win32
