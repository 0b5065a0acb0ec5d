#include "runtime/StartProfile.h"

#include "runtime/ErrorMessage.h"
#include "sdk/Common.h"

namespace kiv::mrl::core {

util::xml::Element startProfileOf(XMLFileManager& store, const util::xml::Element& current) {
    const std::string name = store.getName(current);
    const util::xml::Element& stored = store.getElement(name);
    if (!stored.value.empty()) {
        return stored;
    }
    const std::string file = store.getSaveFilePath(name);
    const bool unreadable = Common::fileExists(file);
    store.addElement(current, !unreadable, false);
    if (unreadable) {
        tellError(
            "The profile " + file +
                " could not be read. It was left as it is, and the tool starts from its default settings.",
            "Vexlo Marlune - Error");
    }
    return current;
}

} // namespace kiv::mrl::core
