#pragma once

#include "kiv/util/DynamicObject.h"
#include "kiv/util/FactoryList.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::util {

// Registry of the factories that build the objects of family T from XML elements. The live
// registry is Singleton<AbstractFactory<T>>::instance(); T derives from AbstractFactory<T> so that
// its Factory and create are reachable through the family class, leaving T's own list empty.
template <typename T> class AbstractFactory : public Singleton<AbstractFactory<T>> {
public:
    // Builds one kind of T; owned by the registry once registered.
    class Factory : public DynamicObject {
    public:
        // The element name this factory builds.
        virtual std::string getName() const = 0;
        // By default an element is accepted when its name equals getName(), case-sensitively.
        virtual bool isThisMe(const xml::Element& element) const { return element == getName(); }
        // A new T built from the element, or null; the caller owns it.
        virtual T* createInstance(const xml::Element& element) = 0;
    };

    virtual ~AbstractFactory() { clear(); }

    // Takes ownership of the factory. A name that is already registered keeps its first
    // factory: the new one is destroyed at once, so the caller must not use it afterwards.
    void registerFactory(Factory* factory) { factories.add(factory); }

    // The first factory in registration order that accepts the element builds the object;
    // its result is final, null included. Null when no factory accepts the element.
    T* create(const xml::Element& element) const {
        for (Factory* factory : factories.all()) {
            if (factory->isThisMe(element)) {
                return factory->createInstance(element);
            }
        }
        return nullptr;
    }

    // Destroys every factory, the last registered first; used by the owner's teardown.
    void clear() { factories.destroyLastToFirst(); }

private:
    FactoryList<Factory> factories;
};

} // namespace kiv::util
