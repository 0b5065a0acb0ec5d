#include "TextFit.h"

#include "kiv/gui/component/Button.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <sstream>

namespace kiv::gui::test {

namespace {

std::string describe(const char* kind, const QString& text, const QSize& needed, const QSize& given) {
    std::ostringstream out;
    out << kind << " \"" << text.toStdString() << "\" needs " << needed.width() << "x" << needed.height()
        << " in " << given.width() << "x" << given.height();
    return out.str();
}

bool fits(const QSize& needed, const QSize& given) {
    return needed.width() <= given.width() && needed.height() <= given.height();
}

// A label that wraps may take more lines, so long as they fit the height; one that does not wrap
// needs its whole line.
std::string labelMisfit(const QLabel& label) {
    if (label.text().isEmpty() || !label.pixmap(Qt::ReturnByValue).isNull()) {
        return {};
    }
    const QSize given = label.contentsRect().size();
    QSize needed = label.sizeHint() - QSize(label.width() - given.width(), label.height() - given.height());
    if (label.wordWrap()) {
        needed =
            QSize(given.width(), label.heightForWidth(label.width()) - (label.height() - given.height()));
    }
    return fits(needed, given) ? std::string() : describe("label", label.text(), needed, given);
}

// Check boxes and radio buttons: the indicator, its spacing and the text, as the style lays them out.
std::string indicatorButtonMisfit(const QAbstractButton& button) {
    const QSize needed = button.sizeHint();
    return fits(needed, button.size()) ? std::string()
                                       : describe("check box", button.text(), needed, button.size());
}

// A push button's text, unless it shows images instead, with the style's margin on both sides; the style's
// minimum width for buttons with text does not count.
std::string pushButtonMisfit(const QPushButton& button) {
    const auto* component = dynamic_cast<const component::Button*>(&button);
    if (button.text().isEmpty() || (component != nullptr && component->hasImages())) {
        return {};
    }
    const QFontMetrics metrics(button.font());
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const QSize needed(metrics.horizontalAdvance(button.text()) + margin + 2 * frame, metrics.height());
    return fits(needed, button.size()) ? std::string()
                                       : describe("button", button.text(), needed, button.size());
}

// The title is drawn into the label rectangle the style gives it inside the box, and cut at its edge.
std::string groupMisfit(const QGroupBox& group) {
    if (group.title().isEmpty()) {
        return {};
    }
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = group.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect label =
        group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group) &
        group.rect();
    const QFontMetrics metrics(group.font());
    const QSize needed(metrics.horizontalAdvance(group.title()), metrics.height());
    return fits(needed, label.size()) ? std::string()
                                      : describe("group title", group.title(), needed, label.size());
}

std::string listMisfit(const QListWidget& list) {
    const QFontMetrics metrics(list.font());
    const int room = list.viewport()->width();
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem& item = *list.item(row);
        const int iconRoom = item.icon().isNull() ? 0 : list.iconSize().width() + metrics.averageCharWidth();
        const QSize needed(metrics.horizontalAdvance(item.text()) + iconRoom + 2 * metrics.averageCharWidth(),
                           metrics.height());
        if (needed.width() > room) {
            return describe("list entry", item.text(), needed, QSize(room, list.viewport()->height()));
        }
    }
    return {};
}

std::string misfit(QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return labelMisfit(*label);
    }
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        return indicatorButtonMisfit(static_cast<const QAbstractButton&>(widget));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        return pushButtonMisfit(*button);
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        return groupMisfit(*group);
    }
    if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        return listMisfit(*list);
    }
    return {};
}

} // namespace

std::string firstMisfit(QWidget& window) {
    const std::string own = misfit(window);
    if (!own.empty()) {
        return own;
    }
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        const std::string found = misfit(*widget);
        if (!found.empty()) {
            return found;
        }
    }
    return {};
}

} // namespace kiv::gui::test
