#pragma once

#include "ToolSceneTest.h"

#include "crawler/CCrawlerObject.h"

namespace kiv::mrl::addon::test {

// The crawler through the core attached once for the whole program; it comes from the core's own
// tool table.
class CrawlerToolTest : public ToolSceneTest {
protected:
    // A new crawler, made by the host's command.
    static CCrawlerObject& createCrawler() { return create<CCrawlerObject>("CrawlerExt"); }
};

} // namespace kiv::mrl::addon::test
