#pragma once

#include <string>
#include <vector>

namespace kiv::util {

// The factories a registry owns, in registration order, at most one per name. Factory is a
// DynamicObject with getName.
template <typename Factory> class FactoryList {
public:
    FactoryList() = default;
    // The list owns its factories, so copies would destroy them twice.
    FactoryList(const FactoryList&) = delete;
    FactoryList& operator=(const FactoryList&) = delete;

    // Takes ownership of the factory. A name that is already listed keeps its first factory: the
    // new one is destroyed at once, so the caller must not use it afterwards. Null is ignored.
    void add(Factory* factory) {
        if (factory == nullptr) {
            return;
        }
        const std::string name = factory->getName();
        for (const Factory* listed : factories) {
            if (listed->getName() == name) {
                factory->destroyMe();
                return;
            }
        }
        factories.push_back(factory);
    }

    // Destroys every factory, the first registered first.
    void destroyFirstToLast() {
        for (Factory* factory : factories) {
            factory->destroyMe();
        }
        factories.clear();
    }

    // Destroys every factory, the last registered first.
    void destroyLastToFirst() {
        while (!factories.empty()) {
            Factory* last = factories.back();
            factories.pop_back();
            last->destroyMe();
        }
    }

    const std::vector<Factory*>& all() const { return factories; }

private:
    std::vector<Factory*> factories;
};

} // namespace kiv::util
