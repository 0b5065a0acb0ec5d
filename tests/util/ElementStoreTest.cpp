#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kiv::util::xml {
namespace {

// A root of `count` tags, each holding a text: twice as many elements as the store's blocks hold
// slots several times over.
std::string documentOf(int count) {
    std::string text = "<list>";
    for (int index = 0; index < count; ++index) {
        text += "<item number=\"" + std::to_string(index) + "\">text " + std::to_string(index) + "</item>";
    }
    return text + "</list>";
}

std::string oneLine(const Element& element) {
    return element.serialize("", "", "");
}

// Elements that a reading made in shared blocks outlive the document and its other elements, on
// another thread too; the sanitizer build reports a block freed while one of them lives (a use
// after free) and one never freed (a leak at exit).
TEST(ElementStoreTest, ReadElementsKeepTheirBlocksWhereverTheyGo) {
    auto document = std::make_unique<Element>(documentOf(1000));
    ASSERT_EQ(document->children.size(), 1000u);
    std::vector<std::unique_ptr<Element>> kept;
    for (std::size_t index = 0; index < document->children.size(); index += 7) {
        kept.push_back(std::move(document->children[index]));
    }
    std::thread([&] { document.reset(); }).join();

    for (std::size_t index = 0; index < kept.size(); ++index) {
        const std::string number = std::to_string(7 * index);
        EXPECT_EQ(oneLine(*kept[index]), "<item number=\"" + number + "\">text " + number + "</item>");
    }
    // Mixed with elements made alone on the heap, in both directions.
    Element made = Tag("made");
    made.children.push_back(std::move(kept.back()));
    kept.back() = std::make_unique<Element>(Tag("alone"));
    kept.back()->children.push_back(std::make_unique<Element>(Text("inside")));
    EXPECT_EQ(oneLine(made), "<made><item number=\"994\">text 994</item></made>");
    EXPECT_EQ(oneLine(*kept.back()), "<alone>inside</alone>");
}

// Two threads release elements of the same blocks at once, many times: each block must be freed
// exactly once, when its last element goes.
TEST(ElementStoreTest, ElementsOfOneBlockReleasedOnTwoThreadsAtOnce) {
    const std::string text = documentOf(400);
    for (int round = 0; round < 20; ++round) {
        Element document(text);
        std::vector<std::unique_ptr<Element>> halves[2];
        for (std::size_t index = 0; index < document.children.size(); ++index) {
            halves[index % 2].push_back(std::move(document.children[index]));
        }
        std::thread first([&] { halves[0].clear(); });
        std::thread second([&] { halves[1].clear(); });
        first.join();
        second.join();
    }
    EXPECT_EQ(oneLine(Element(documentOf(2))), documentOf(2));
}

// The lists of read elements are made in the same blocks: taken out of their elements, they
// outlive the document on another thread, and grown afterwards they move to the heap, releasing
// their room in the block.
TEST(ElementStoreTest, ReadListsKeepTheirBlocksAndGrowOntoTheHeap) {
    auto document = std::make_unique<Element>(documentOf(300));
    ASSERT_EQ(document->children.size(), 300u);
    Element::AttributeList attributes = std::move(document->children[5]->attributes);
    Element::ChildList texts = std::move(document->children[7]->children);
    Element::ChildList items;
    items.push_back(std::move(document->children[9]));
    std::thread([&] { document.reset(); }).join();

    attributes.emplace_back("added", "after");
    EXPECT_EQ(attributes, (Element::AttributeList{{"number", "5"}, {"added", "after"}}));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->value, "text 7");
    for (int index = 0; index < 3; ++index) {
        items.front()->children.push_back(std::make_unique<Element>(Text(std::to_string(index))));
    }
    EXPECT_EQ(oneLine(*items.front()), "<item number=\"9\">text 9 0 1 2</item>");
}

#if defined(__SANITIZE_ADDRESS__)
// A slot is poisoned once its element is deleted, while its block lives on for its neighbours.
TEST(ElementStoreDeathTest, AnElementUsedAfterItsDeletionIsReported) {
    Element document(documentOf(3));
    Element* const deleted = document.children[1].get();
    document.children[1].reset();
    EXPECT_DEATH(
        {
            const volatile std::size_t size = deleted->value.size();
            static_cast<void>(size);
        },
        "use-after-poison");
}

// So is the room of a list once it is released.
TEST(ElementStoreDeathTest, AListUsedAfterItsReleaseIsReported) {
    Element document(documentOf(3));
    const Element::Attribute* const released = document.children[1]->attributes.data();
    Element::AttributeList().swap(document.children[1]->attributes);
    EXPECT_DEATH(
        {
            const volatile std::size_t size = released->first.size();
            static_cast<void>(size);
        },
        "use-after-poison");
}
#endif

} // namespace
} // namespace kiv::util::xml
