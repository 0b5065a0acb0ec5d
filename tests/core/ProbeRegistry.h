#pragma once

#include "ProbeTool.h"
#include "ScriptedAdaptor.h"
#include "TemporaryHome.h"

#include "runtime/AdaptorManager.h"
#include "runtime/Library.h"
#include "runtime/Plugin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// A library of probe tools registered with the library manager for as long as it lives. The
// descriptors, shared log included, outlive the library, which destroys the tools and their
// instances first.
class ProbeRegistry {
public:
    using Configure = std::function<void(ProbeToolPlugin&)>;

    explicit ProbeRegistry(const std::string& path = "Probes") : library(new Library(nullptr, path)) {}
    ProbeRegistry(const ProbeRegistry&) = delete;
    ProbeRegistry& operator=(const ProbeRegistry&) = delete;
    ~ProbeRegistry() {
        library->destroyMe();
        for (ProbeToolPlugin* descriptor : descriptors) {
            descriptor->destroyMe();
        }
    }

    // A tool on a new descriptor, configured before the tool reads its profile stores.
    Plugin* addTool(const std::string& name, const Configure& configure = {}) {
        auto* descriptor = new ProbeToolPlugin(name, log);
        if (configure) {
            configure(*descriptor);
        }
        descriptors.push_back(descriptor);
        return Plugin::instanciate(library, descriptor);
    }

    Library* const library;
    const std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();

private:
    std::vector<ProbeToolPlugin*> descriptors;
};

// Probe tools under a home of their own, with the scripted host bound as the core's adaptor.
class CoreFixture : public testing::Test {
protected:
    CoreFixture() : registry(std::make_unique<ProbeRegistry>()) {
        AdaptorManager::bindAdaptorInterface(&adaptor);
    }
    ~CoreFixture() override {
        registry.reset();
        AdaptorManager::adaptorInterface = nullptr;
    }

    TemporaryHome home;
    ScriptedAdaptor adaptor;
    std::unique_ptr<ProbeRegistry> registry;
};

} // namespace kiv::mrl::core::test
