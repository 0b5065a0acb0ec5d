#pragma once

#include "sdk/CCamera.h"

#include <string>

namespace kiv::mrl {

// A tool's descriptor and factory: one object per kind of tool. Its name is the key by which the
// core, the host commands and saved scenes find the tool.
class CCameraPlugin : public CExtendable {
public:
    CCameraPlugin() = default;

    // A new tool object built from param, or null.
    virtual CCamera* create(CCamera::CreateParam* param) = 0;
    virtual std::string getName() = 0;
    // The tool's folder below the data folders; the name by default.
    virtual std::string getFilename();
    // A one-line description of the tool.
    virtual std::string getTooltips() = 0;
    // One or more category words joined by ";".
    virtual std::string getCategory() = 0;
    virtual std::string getAboutText();
    virtual std::string getAuthor();
    // The SDK version the tool was built for.
    virtual int getVersion();
    virtual void destroyMe();

    // Records this descriptor in param, then creates the tool object; the core creates every tool
    // object this way.
    CCamera* _create(CCamera::CreateParam* param);
    // The version as major.minor.patch, for 20203 "20.2.3".
    std::string getVersionText();

protected:
    // Descriptors cross module borders and are destroyed through destroyMe only.
    virtual ~CCameraPlugin() = default;
};

} // namespace kiv::mrl
