#pragma once

#include <standin/Object.h>

namespace standin {

// The object handed to a plug-in's entry points.
class PluginObject : public Object {
public:
    explicit PluginObject(int pluginId) : pluginId(pluginId) {}
    MFn::Type apiType() const override { return MFn::kPluginObject; }

    int pluginId;
};

} // namespace standin
