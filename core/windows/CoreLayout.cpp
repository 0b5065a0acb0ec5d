/*
 * Parses a named layout file below the data folder and lets the shared component factory turn its
 * root element into a component tree for the caller.
 */
#include "windows/CoreLayout.h"

#include "sdk/Common.h"

#include "kiv/gui/Component.h"
#include "kiv/util/AbstractFactory.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

namespace kiv::mrl::core {

gui::Component* buildCoreLayout(const std::string& fileName) {
    util::xml::Element layout;
    layout.load(Common::getPath("data") + "/core/layout/" + fileName);
    return util::Singleton<util::AbstractFactory<gui::Component>>::instance()->create(layout);
}

} // namespace kiv::mrl::core
