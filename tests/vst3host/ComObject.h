#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

// Reference counting and interface lookup for a host-side object that implements one VST3
// interface. VST3 interfaces are COM-style: objects are released through release(), never deleted
// through the interface, which therefore has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

template <typename Interface>
class ComObject : public Interface
{
public:
    virtual ~ComObject() = default;

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }

    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto remaining = --references;

        if (remaining == 0)
            delete this;

        return remaining;
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID requested, void** object) override
    {
        using namespace Steinberg;

        if (FUnknownPrivate::iidEqual (requested, FUnknown::iid) || FUnknownPrivate::iidEqual (requested, Interface::iid))
        {
            addRef();
            *object = static_cast<Interface*> (this);
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

private:
    std::atomic<Steinberg::uint32> references { 1 };
};

#pragma GCC diagnostic pop
