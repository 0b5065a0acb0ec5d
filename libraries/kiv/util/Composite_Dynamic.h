#pragma once

#include <algorithm>
#include <vector>

namespace kiv::util {

// A node of an ordered tree that owns its children. T derives from Composite_Dynamic<T>; the
// hooks tell the child and the parent about every attach and detach, in a fixed order.
template <typename T> class Composite_Dynamic {
public:
    Composite_Dynamic() = default;
    // A node stands in one parent's list only, so nodes are not copied.
    Composite_Dynamic(const Composite_Dynamic&) = delete;
    Composite_Dynamic& operator=(const Composite_Dynamic&) = delete;

    // Called on each child when its parent dies; implementations destroy the child.
    virtual void parentIsDestroyed() = 0;
    // Runs before the node is attached: it has no parent and is listed nowhere.
    virtual void onPreAttach() {}
    // Runs once the node is listed in its new parent.
    virtual void onAttach() {}
    // Runs while the node is still listed in its parent.
    virtual void onDetach() {}
    // Runs once the node has left its parent.
    virtual void onPostDetach() {}
    // Run on the parent with the child and its final index.
    virtual void onChildPostAttach(T*, int) {}
    // Run on the former parent with the child and the index it had.
    virtual void onChildPostDetach(T*, int) {}

    // By now the derived parts are gone, so the hooks of this node are the empty defaults.
    virtual ~Composite_Dynamic() {
        if (parent != nullptr) {
            Composite_Dynamic* formerParent = parent;
            const int index = formerParent->indexOf(this);
            parent = nullptr;
            if (index >= 0) {
                formerParent->children.erase(formerParent->children.begin() + index);
                formerParent->onChildPostDetach(asDerived(this), index);
            }
        }
        while (!children.empty()) {
            Composite_Dynamic* last = children.back();
            last->parentIsDestroyed();
            // A child that survived its parent's death must still leave, or this would not end.
            if (indexOf(last) >= 0) {
                *this >> asDerived(last);
            }
        }
    }

    // Attaches the child at the index, moving it from its present parent if it has one. An
    // index outside [0, count) appends. Within the same parent the index counts the positions
    // as they were before the move.
    void insertAt(T* child, int index) {
        if (child == nullptr) {
            return;
        }
        Composite_Dynamic* node = child;
        const int count = getChildCount();
        if (index < 0 || index >= count) {
            index = count;
        }
        if (node->parent != nullptr) {
            Composite_Dynamic* formerParent = node->parent;
            const int position = formerParent->indexOf(node);
            if (formerParent == this && position >= 0 && position < index) {
                --index;
            }
            if (position >= 0) {
                formerParent->detach(node);
            } else {
                node->parent = nullptr;
            }
        }
        node->onPreAttach();
        node->parent = this;
        children.insert(children.begin() + index, node);
        node->onAttach();
        onChildPostAttach(child, index);
    }

    // Detaches the child and hands it to the caller, who owns it from now on. A node that is not
    // a child of this one (null included) is returned untouched.
    T* operator>>(T* child) {
        Composite_Dynamic* node = child;
        if (node != nullptr && indexOf(node) >= 0) {
            detach(node);
        }
        return child;
    }

    // The position in the parent's list: 0 for a root, -1 when the parent does not list this node.
    int getMyIndex() const { return parent == nullptr ? 0 : parent->indexOf(this); }

    T* getParent() const { return parent == nullptr ? nullptr : asDerived(parent); }
    int getChildCount() const { return static_cast<int>(children.size()); }
    // Null when the index is out of range.
    T* getChild(int index) const {
        if (index < 0 || index >= getChildCount()) {
            return nullptr;
        }
        // Listed children are never null, so the cast needs no null check.
        return &static_cast<T&>(*children[index]);
    }

private:
    static T* asDerived(Composite_Dynamic* node) { return static_cast<T*>(node); }

    int indexOf(const Composite_Dynamic* node) const {
        const auto found = std::find(children.begin(), children.end(), node);
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

    void detach(Composite_Dynamic* node) {
        node->onDetach();
        const int index = indexOf(node);
        if (index < 0) {
            return;
        }
        children.erase(children.begin() + index);
        node->parent = nullptr;
        node->onPostDetach();
        onChildPostDetach(asDerived(node), index);
    }

    std::vector<Composite_Dynamic*> children;
    Composite_Dynamic* parent = nullptr;
};

} // namespace kiv::util
