#pragma once

#include "ContainerFixture.h"

#include "kiv/gui/Component.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace kiv::gui::testkind {

// Runs a check on every GUI message of the nodes it listens to, while the message is delivered.
class MessageCheck : public util::MessageNode {
public:
    explicit MessageCheck(std::function<void(const util::Message&)> check)
        : util::MessageNode("check"), check(std::move(check)) {}

    void onMessage(const util::Message& message, bool) override {
        if (message.code >= Component::StartBegins) {
            check(message);
        }
    }

private:
    std::function<void(const util::Message&)> check;
};

// Writes a PNG filled with the colour into the folder, in a subfolder when the name has one; the
// file's full path.
inline std::string writeFilledImage(const QTemporaryDir& folder, const std::string& name, QSize size,
                                    QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = folder.filePath(QString::fromStdString(name));
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path, "PNG")) << name;
    return path.toStdString();
}

// The toolkit's kinds, with a folder for the images a test writes at run time.
class ControlImagesFixture : public ContainerFixture {
protected:
    void SetUp() override {
        ContainerFixture::SetUp();
        ASSERT_TRUE(imageFolder.isValid());
    }

    // See writeFilledImage.
    std::string writeImage(const std::string& name, QSize size, QColor color) const {
        return writeFilledImage(imageFolder, name, size, color);
    }

    std::string folder() const { return imageFolder.path().toStdString(); }

private:
    QTemporaryDir imageFolder;
};

} // namespace kiv::gui::testkind
