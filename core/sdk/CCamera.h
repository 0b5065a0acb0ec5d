#pragma once

#include "sdk/CExtendable.h"

#include <string>

namespace kiv::mrl {

class CCameraPlugin;
class CInterface;

// The per-instance tool object every tool derives from. The core drives it through the event
// operations below; the tool reaches the scene and its settings only through its host.
class CCamera : public CExtendable {
public:
    // The record a descriptor builds a tool object from.
    class CreateParam : public CExtendable {
    public:
        CreateParam(int version, CCameraPlugin* plugin, const std::string& name)
            : version(version), plugin(plugin), name(name) {}

        // The core always passes 100.
        int version;
        // Filled in by CCameraPlugin::_create.
        CCameraPlugin* plugin;
        // The name the new instance is to bear.
        std::string name;
    };

    explicit CCamera(CreateParam* param);

    // A take (recording or re-simulation) starts or ends at scene time t, in seconds.
    virtual void onStart(double t);
    virtual void onEnd(double t);
    // Simulates one frame at time t.
    virtual void onFrame(double t);
    // The host's current time changed to t outside a take.
    virtual void onTimeChange(double t);
    // Declares inputs, published controls and the configuration panel; nonzero means failure.
    virtual int init();
    // A new instance creates its scene nodes; nonzero means failure.
    virtual int onCreate();
    // A restored instance reads its save data and binds its existing nodes; nonzero means failure.
    virtual int onLoad();
    // Writes the save data through the host.
    virtual int onSave();
    virtual void destroyMe();

    // The descriptor that created the object.
    CCameraPlugin* plugin;
    // The instance name; the core keeps it equal to the instance's name.
    std::string name;
    // The services of the hosting instance; set by the core before any other call.
    CInterface* host = nullptr;

protected:
    // Tool objects cross module borders and are destroyed through destroyMe only.
    virtual ~CCamera() = default;
};

} // namespace kiv::mrl
