#pragma once

#include "mathscript/MathScript.h"

#include "kiv/util/xml/Element.h"

#include <cmath>
#include <memory>
#include <string>

namespace kiv::mrl::core::test {

struct DestroyScript {
    void operator()(MathScript* script) const { script->destroyMe(); }
};
using ScriptPtr = std::unique_ptr<MathScript, DestroyScript>;

// The tree the process-wide registry reads from the element; null when it reads none.
inline ScriptPtr readScript(const util::xml::Element& element) {
    return ScriptPtr(MathScript::instance()->create(element));
}

// The same from the text of an XML document.
inline ScriptPtr readScript(const std::string& text) {
    return readScript(util::xml::Element(text));
}

// The element text in one line, for comparisons that show both sides when they fail.
inline std::string oneLine(const util::xml::Element& element) {
    return element.serialize("", "", "");
}

// Equal as IEEE results are: the sign of zero counts and every NaN equals every NaN.
inline bool sameResult(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace kiv::mrl::core::test
