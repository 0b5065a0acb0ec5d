#pragma once

#include <QDialog>

#include <memory>

namespace kiv::mrl::core {

class LicenseText;
class Ui_AboutMRL;

// The about box: the product's name and version, the maker's copyright and one row for each library
// the product links, with its version and a button that shows the library's notice from the
// resource bundle in the viewer.
class AboutMRL : public QDialog {
    Q_OBJECT

public:
    explicit AboutMRL(QWidget* parent);
    ~AboutMRL() override;

    // Shows the notice of that file under ":/marlune/license_texts/" in the viewer, under the title;
    // the text ends at its first NUL byte. A notice that cannot be read leaves the viewer as it was.
    void showLic(const QString& fileName, const QString& title);

private:
    void setTexts();
    void connectButtons();

    std::unique_ptr<Ui_AboutMRL> form;
    // A Qt child of the box.
    LicenseText* viewer;
};

} // namespace kiv::mrl::core
