/*
 * Sets up the home and the scripted host before the core attaches, and takes them down in reverse,
 * so the core detaches while both still exist.
 */
#include "ScriptedCoreEnvironment.h"

#include "runtime/Core.h"
#include "runtime/ResourceBundle.h"

#include <cstdlib>

namespace kiv::mrl::core::test {

void ScriptedCoreEnvironment::SetUp() {
    // The 0 keeps a platform that is already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    registerResourceBundle();
    home = std::make_unique<TemporaryHome>();
    adaptor = std::make_unique<ScriptedAdaptor>();
    core = attach(*adaptor);
}

void ScriptedCoreEnvironment::TearDown() {
    detach();
    adaptor.reset();
    home.reset();
}

} // namespace kiv::mrl::core::test
