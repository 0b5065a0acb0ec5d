/*
 * Binds a QTreeView to a tree of nodes. setContent registers the view with the content and builds
 * a NodeModel over it; nodeLayoutChanged then brings the view up to date after changes, and
 * knownNodes holds the nodes of the last update so that rows leading to new ones can be opened.
 * Expanding, collapsing and selecting act on the nodes themselves, and selections, double clicks
 * and layout changes also go out as messages.
 */
#include "kiv/gui/component/qt/Tree.h"

#include "kiv/gui/component/qt/Header.h"
#include "kiv/gui/component/qt/NodeModel.h"
#include "kiv/gui/component/qt/PopupMenu.h"
#include "kiv/gui/component/qt/Utf8Text.h"
#include "kiv/gui/componentinterface/TreeNode.h"
#include "kiv/util/Message.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QItemSelectionRange>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QSignalBlocker>

#include <algorithm>

namespace kiv::gui::component::qt {

namespace {

constexpr int rowIndentation = 12;

// The starting node itself is left out, so the content is never a member of knownNodes.
void collectBelow(const Tree::Node& node, std::unordered_set<const Tree::Node*>& nodes) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        const Tree::Node* child = node.getChild(index);
        nodes.insert(child);
        collectBelow(*child, nodes);
    }
}

// getCustomFlagIcon uses the state as an array index, so a value other than these three must be
// turned away first.
bool isShownState(Tree::State state) {
    return state == Tree::Unticked || state == Tree::Ticked || state == Tree::Undetermined;
}

} // namespace

Tree::Tree(const util::xml::Element& element) : ContainerAdapter(element), flagDelegate(*this) {
    setAlternatingRowColors(true);
    setIndentation(rowIndentation);
    setHeader(new Header(*this));
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    if (dragDrop) {
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setAcceptDrops(true);
        setDragEnabled(true);
    } else {
        setDragDropMode(QAbstractItemView::NoDragDrop);
    }
    // Gives flagIcons its size before startContent fills in icons, as setCustomFlagRepresentation
    // skips columns that have no slot there.
    Tree::setFlags(getFlags());
    connect(this, &QTreeView::expanded, this, &Tree::onExpand);
    connect(this, &QTreeView::collapsed, this, &Tree::onCollapse);
}

Tree::~Tree() {
    if (content != nullptr) {
        content->removeView(this);
    }
    // Members are destroyed before the base class, so without this the view would still hold a
    // model that is gone.
    QTreeView::setModel(nullptr);
}

void Tree::setLabel(const std::string& newLabel) {
    StdComponent::setLabel(newLabel);
}

void Tree::redraw() {
    if (model != nullptr) {
        model->refreshLayout();
    }
}

QSize Tree::sizeHint() const {
    return QAbstractScrollArea::sizeHint();
}

QSize Tree::minimumSizeHint() const {
    return QAbstractScrollArea::minimumSizeHint();
}

void Tree::nodeLayoutChanged() {
    // While changes are held only their number is kept; five held changes end as one update and
    // one message on release.
    if (holdingLayoutChanges) {
        ++heldLayoutChanges;
        return;
    }
    // The model has to announce the change first, because openToNewNodes looks up indexes and
    // their expansion state.
    redraw();
    openToNewNodes();
    sendMessage(util::Message(componentinterface::Tree::LayoutChanged, 0));
}

void Tree::openToNewNodes() {
    std::unordered_set<const Node*> nodes;
    if (content != nullptr) {
        collectBelow(*content, nodes);
    }
    for (const Node* node : nodes) {
        if (knownNodes.count(node) != 0) {
            continue;
        }
        // Opens the ancestors from the nearest upwards and stops at the content: for content > a >
        // b > new it opens b, then a.
        for (const Node* above = node->getParent(); above != nullptr && above != content;
             above = above->getParent()) {
            openRow(*above);
        }
    }
    // Replaced only at the end, since openRow still compares with the nodes from before the
    // change.
    knownNodes = std::move(nodes);
}

// Only a row the user collapsed over rows it already had may sum them up; opening it gives its own
// flags back as the user's expanding would. A row that had no rows before, or came anew, has nothing
// to give back.
void Tree::openRow(const Node& node) {
    const QModelIndex index = shownIndexOf(&node);
    // A row that is open already needs nothing, so several new nodes under one parent open it just
    // once.
    if (!index.isValid() || isExpanded(index)) {
        return;
    }
    bool hadRows = false;
    for (int child = 0; child < node.getChildCount() && !hadRows; ++child) {
        hadRows = knownNodes.count(node.getChild(child)) != 0;
    }
    const bool wasShown = knownNodes.count(&node) != 0;
    {
        // Keeps the expanded signal from reaching onExpand, which would touch the flags of every
        // row opened here; it is called by hand below where it applies.
        const QSignalBlocker quiet(this);
        expand(index);
    }
    if (wasShown && hadRows) {
        onExpand(index);
    }
}

void Tree::setFlags(int count) {
    count = std::max(count, 0);
    flagIcons.resize(static_cast<std::size_t>(count));
    // getFlags still gives the old count here, as the component's setter runs only in the branches
    // below.
    if (model != nullptr && count != getFlags()) {
        // The view learns of the new number of columns only from a reset.
        model->changeColumns([this, count] { component::Tree::setFlags(count); });
    } else {
        component::Tree::setFlags(count);
    }
    // Done even when the count stays the same, because setContent relies on it to arrange the
    // columns of a new model.
    layOutColumns();
}

void Tree::setCustomFlagRepresentation(int column, const std::string& falsePath, const std::string& truePath,
                                       const std::string& undeterminedPath) {
    component::Tree::setCustomFlagRepresentation(column, falsePath, truePath, undeterminedPath);
    if (column < 0 || column >= static_cast<int>(flagIcons.size())) {
        return;
    }
    Flag& flag = flagIcons[column];
    flag.icons[Unticked] = QIcon(fromUtf8(parseString(falsePath)));
    flag.icons[Ticked] = QIcon(fromUtf8(parseString(truePath)));
    flag.icons[Undetermined] = QIcon(fromUtf8(parseString(undeterminedPath)));
    flag.custom = true;
}

bool Tree::hasCustomFlagRepresentation(int column) const {
    return column >= 0 && column < static_cast<int>(flagIcons.size()) && flagIcons[column].custom;
}

void Tree::updateNode(Node*) {}

void Tree::setContent(Node* node, bool showRoot) {
    // The view refers to the model and the model to the content, so they are released in that
    // order before the content is exchanged.
    QTreeView::setModel(nullptr);
    model.reset();
    if (content != nullptr) {
        content->removeView(this);
    }
    content = node;
    knownNodes.clear();
    if (content != nullptr) {
        // Nodes already below the new content count as known, so only later additions make
        // openToNewNodes open rows.
        collectBelow(*content, knownNodes);
        content->addView(this);
        model = std::make_unique<NodeModel>(*this, content, showRoot);
        QTreeView::setModel(model.get());
    }
    setFlags(getFlags());
}

Tree::Node* Tree::getContent() const {
    return content;
}

void Tree::select(Node* node) {
    const QModelIndex index = shownIndexOf(node);
    if (index.isValid()) {
        // The change of selection runs through selectionChanged, so nodes and listeners hear of it
        // just as after a click.
        setCurrentIndex(index);
        scrollTo(index, QAbstractItemView::PositionAtTop);
    }
}

Tree::Node* Tree::getSelected() const {
    if (model == nullptr) {
        return nullptr;
    }
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        return model->nodeFromIndex(current);
    }
    // Without a current row the content counts as selected, unless it is a row of its own that
    // could have been chosen.
    return model->isShowingRoot() ? nullptr : content;
}

void Tree::editNode(Node* node) {
    const QModelIndex index = shownIndexOf(node);
    if (index.isValid()) {
        edit(index);
    }
}

// An id is the position in iconCache, so entries must not be removed or reordered while ids are in
// use. The first path gets 0, a second one 1, and asking for the first again gives 0.
int Tree::getIconID(const std::string& path) {
    const auto cached = std::find_if(iconCache.begin(), iconCache.end(),
                                     [&path](const auto& entry) { return entry.first == path; });
    if (cached != iconCache.end()) {
        return static_cast<int>(cached - iconCache.begin());
    }
    iconCache.emplace_back(path, QIcon(fromUtf8(path)));
    return static_cast<int>(iconCache.size()) - 1;
}

QIcon Tree::getIcon(int iconID) const {
    if (iconID < 0 || iconID >= static_cast<int>(iconCache.size())) {
        return {};
    }
    return iconCache[iconID].second;
}

QIcon Tree::getCustomFlagIcon(int column, State state) const {
    if (!hasCustomFlagRepresentation(column) || !isShownState(state)) {
        return {};
    }
    return flagIcons[column].icons[state];
}

Tree::Node* Tree::nodeFromIndex(const QModelIndex& index) const {
    return model == nullptr ? nullptr : model->nodeFromIndex(index);
}

void Tree::holdLayoutChanges() {
    // Holds do not nest: a single release ends the hold, however many calls came before it.
    holdingLayoutChanges = true;
}

void Tree::releaseLayoutChanges() {
    // The hold must be lifted before nodeLayoutChanged is called, or that call would only be
    // counted as well.
    holdingLayoutChanges = false;
    const bool changed = heldLayoutChanges > 0;
    heldLayoutChanges = 0;
    if (changed) {
        nodeLayoutChanged();
    }
}

void Tree::onExpand(const QModelIndex& index) {
    Node* node = index.isValid() ? nodeFromIndex(index) : nullptr;
    // The column number of the index serves directly as flag number; an index in the label column,
    // model column 0, means flag 0.
    const int flagColumn = index.column();
    if (node != nullptr && node->getFlag(flagColumn) == Undetermined) {
        node->resetFlag(flagColumn);
    }
}

void Tree::onCollapse(const QModelIndex& index) {
    // A row that is open again by the time this runs keeps its flags.
    if (isExpanded(index)) {
        return;
    }
    if (Node* node = nodeFromIndex(index)) {
        node->setSemiFlag(index.column());
    }
}

void Tree::startContent() {
    for (int column = 0; column < getFlags(); ++column) {
        // A copy, because the call below passes these strings to the component's setter for the
        // same column, and through a reference they could be overwritten while still being read.
        const component::Tree::Flag paths = flags[column];
        if (!paths.iconPaths[Unticked].empty()) {
            setCustomFlagRepresentation(column, paths.iconPaths[Unticked], paths.iconPaths[Ticked],
                                        paths.iconPaths[Undetermined]);
        }
    }
}

void Tree::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        flagDelegate.endPainting();
    }
    if (event->button() == Qt::RightButton && model != nullptr) {
        showPopupMenu(indexAt(event->localPos().toPoint()));
    }
    QTreeView::mouseReleaseEvent(event);
}

// The base handling is left out on purpose: a double click neither expands a row nor edits it.
void Tree::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->localPos().toPoint());
    // Quick clicks in a flag column send no DoubleClicked message; only the label column counts.
    if (index.isValid() && index.column() == labelColumn && nodeFromIndex(index) != nullptr) {
        sendMessage(util::Message(componentinterface::Tree::DoubleClicked, 0));
    }
}

void Tree::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QTreeView::keyPressEvent(event);
        return;
    }
    if (currentIndex().isValid() && nodeFromIndex(currentIndex()) != nullptr) {
        sendMessage(util::Message(componentinterface::Tree::DoubleClicked, 0));
    }
    // Accepted even without a current row, so Return does not travel on to the parent widget.
    event->accept();
}

void Tree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    // A new model brings an empty selection in; nothing was selected or deselected then.
    if (model == nullptr || (selected.isEmpty() && deselected.isEmpty())) {
        return;
    }
    // Nodes losing the selection are told before those gaining it, and the message follows once
    // both have been told.
    tellNodes(deselected, &Node::onUnSelect);
    tellNodes(selected, &Node::onSelect);
    sendMessage(util::Message(componentinterface::Tree::SelectionChanged, 0));
}

void Tree::layOutColumns() {
    QHeaderView* columns = header();
    const int flagCount = getFlags();
    // First restores the logical order, so the moves of earlier calls do not add up, then puts the
    // label behind the flags. With two flags, the visual order 1, 2, 0 left by an earlier call
    // becomes 0, 1, 2 and then 1, 2, 0 again.
    for (int position = 0; position < columns->count(); ++position) {
        if (columns->logicalIndex(position) != position) {
            columns->moveSection(columns->visualIndex(position), position);
        }
    }
    // Without a model the header has no sections, and there is nothing to move.
    if (flagCount < columns->count()) {
        columns->moveSection(0, flagCount);
    }
    // The label is now the last section and takes the width that the fixed flag columns leave.
    columns->setStretchLastSection(true);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 1; column <= flagCount; ++column) {
        setItemDelegateForColumn(column, &flagDelegate);
        columns->resizeSection(column, flagColumnWidth);
    }
    expandAll();
}

QModelIndex Tree::shownIndexOf(const Node* node) const {
    // An invalid index is the answer for null, for a node outside the content and for a view
    // without content; callers then do nothing.
    if (model == nullptr || node == nullptr || !model->isShown(node)) {
        return {};
    }
    return model->indexOf(node);
}

void Tree::showPopupMenu(const QModelIndex& index) {
    // A click beside the rows asks the content for its menu.
    Node* node = index.isValid() ? nodeFromIndex(index) : content;
    if (node == nullptr) {
        return;
    }
    const util::xml::Element menu = node->getPopupMenu();
    if (menu.value.empty() && menu.children.empty()) {
        return;
    }
    // Follows the row through changes made while the menu is open, and becomes invalid when the
    // row is removed.
    const QPersistentModelIndex clicked(index);
    // Only compared afterwards, never followed, since setContent may have destroyed this model in
    // the meantime.
    const NodeModel* shownModel = model.get();
    const int chosen = runPopupMenu(menu);
    // The menu ran an event loop of its own: the node is told only while it is still shown there.
    const bool stillShown =
        model.get() == shownModel &&
        (index.isValid() ? clicked.isValid() && nodeFromIndex(clicked) == node : content == node);
    if (chosen >= 0 && stillShown) {
        node->onMenuEvent(chosen);
    }
}

void Tree::tellNodes(const QItemSelection& ranges, void (Node::*call)()) {
    for (const QItemSelectionRange& range : ranges) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // Goes cell by cell, and each column of a row leads to the same node, so a range over
            // columns 0 to 2 calls that node three times.
            for (int column = range.left(); column <= range.right(); ++column) {
                if (Node* node = nodeFromIndex(model->index(row, column, range.parent()))) {
                    (node->*call)();
                }
            }
        }
    }
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

Tree::Factory::Factory() : ComponentFactory("tree") {}

} // namespace kiv::gui::component
