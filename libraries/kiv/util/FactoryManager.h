#pragma once

#include "kiv/util/DynamicObject.h"
#include "kiv/util/FactoryList.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::util {

// Registry of the factories that build objects of family T from XML elements, one factory per
// element name. The live registry is Singleton<FactoryManager<T>>::instance(); factories build an
// element's children by calling create on that instance again.
template <typename T> class FactoryManager : public Singleton<FactoryManager<T>> {
public:
    // Builds the objects of one element name; owned by the registry once registered.
    class Factory : public DynamicObject {
    public:
        // The element name this factory answers to, compared case-sensitively.
        virtual std::string getName() const = 0;
        // A new T built from the element, or null; the caller owns it.
        virtual T* createInstance(const xml::Element& element) = 0;
    };

    virtual ~FactoryManager() { factories.destroyFirstToLast(); }

    // Takes ownership of the factory. A name that is already registered keeps its first
    // factory: the new one is destroyed at once, so the caller must not use it afterwards.
    void registerFactory(Factory* factory) { factories.add(factory); }

    // The object the factory of the element's name builds, owned by the caller; null when no
    // factory has that name, or when the element lies deeper in nested create calls than the
    // XML reader reads documents, so that a tree built in code cannot exhaust the stack either.
    T* create(const xml::Element& element) {
        if (nesting >= xml::Element::maximumNestingDepth) {
            return nullptr;
        }
        for (Factory* factory : factories.all()) {
            if (factory->getName() == element.value) {
                const NestingLevel level(nesting);
                return factory->createInstance(element);
            }
        }
        return nullptr;
    }

    // The names of the registered factories, in registration order.
    std::vector<std::string> getNames() const {
        std::vector<std::string> names;
        for (const Factory* factory : factories.all()) {
            names.push_back(factory->getName());
        }
        return names;
    }

private:
    // Counts one create call under way for as long as it lives.
    class NestingLevel {
    public:
        explicit NestingLevel(int& nesting) : nesting(nesting) { ++nesting; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;
        ~NestingLevel() { --nesting; }

    private:
        int& nesting;
    };

    FactoryList<Factory> factories;
    // The create calls under way, the outermost included.
    int nesting = 0;
};

} // namespace kiv::util
