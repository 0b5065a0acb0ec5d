#include "runtime/StartProfile.h"

#include "runtime/ErrorMessage.h"
#include "sdk/Common.h"

namespace kiv::mrl::core {

namespace {

// The profile of that name the file holds; an empty element when it holds none or cannot be read.
util::xml::Element profileInFile(const XMLFileManager& store, const std::string& file, const std::string& name) {
    for (const util::xml::Element& element : store.loadFromFile(file)) {
        if (store.getName(element) == name) {
            return element;
        }
    }
    return {};
}

} // namespace

util::xml::Element startProfileOf(XMLFileManager& store, const util::xml::Element& current) {
    const std::string name = store.getName(current);
    const util::xml::Element& stored = store.getElement(name);
    if (!stored.value.empty()) {
        return stored;
    }
    const std::string file = store.getSaveFilePath(name);
    if (!Common::fileExists(file)) {
        store.addElement(current, true, false);
        return current;
    }
    // Tools that share a profile folder each read it when their library loads, so another of them
    // may have written this file since.
    const util::xml::Element written = profileInFile(store, file, name);
    if (!written.value.empty()) {
        store.addElement(written, false, false);
        return written;
    }
    store.addElement(current, false, false);
    tellError("The profile " + file +
                  " could not be read. It was left as it is, and the tool starts from its default settings.",
              "Vexlo Marlune - Error");
    return current;
}

} // namespace kiv::mrl::core
