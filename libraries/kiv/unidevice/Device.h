#pragma once

#include "kiv/util/DynamicObject.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::unidevice {

class Control;
class DeviceHandler;
class Driver;

// A source of live input holding typed controls; it owns its controls.
class Device : public util::DynamicObject {
public:
    // With registerNow the device is appended to the process-wide registry at once.
    explicit Device(bool registerNow);
    ~Device() override;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual util::xml::Element getIdentifier() const;
    virtual int numControls() const = 0;
    // Null outside 0 .. numControls() - 1.
    virtual Control* getControl(int position) = 0;
    virtual bool update(void* data) = 0;
    virtual Control* find(const util::xml::Element& identity);
    virtual bool prepareDetect(void* data) = 0;
    // This device's best changed control that is not excluded (a null list excludes nothing), or null.
    virtual Control* detect(const std::vector<Control*>* excluded, void* data) = 0;
    virtual void clear() = 0;
    virtual bool activate(void* data);
    virtual bool deactivate(void* data);

    bool isThisMe(const util::xml::Element& identity) const;

    // A null handler means the process-wide one; a negative position appends.
    void registerMeAtHandler(int position, DeviceHandler* newHandler);
    void unregisterMeAtHandler();
    void registerMeAtDriver(Driver* newDriver);
    void unregisterMeAtDriver();
    // -1 when the device has no handler or is not listed there.
    int getHandlerLocation() const;

    std::string name;
    // Tells apart several devices of one name; 0 for the first.
    int index;

protected:
    // The detection rule for one device: its best changed control that is not excluded, met first
    // in getControl order on a tie.
    Control* detectAmongControls(const std::vector<Control*>* excluded);
    // Sets the previous and the present value of every control to 0.
    void clearControls();

private:
    DeviceHandler* handler;
    Driver* driver;
};

} // namespace kiv::unidevice
