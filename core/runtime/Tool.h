#pragma once

#include "runtime/XMLFileManager.h"
#include "sdk/CExtendable.h"

#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <QObject>

#include <string>
#include <utility>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {

class Instance;
class InstanceReference;
class Library;

// One kind of tool in the registry: its names, category and data folders, the list of its live
// instances, its two profile stores, and its face in the main window's palette: the product
// button that creates an instance and the info dialog behind its info button. Owned by its
// library; destroyed through destroyMe.
class Tool : public QObject, public util::DynamicObject, public util::MessageNode, public CExtendable {
    Q_OBJECT

public:
    // The kind's configuration profiles, "*.vcp" files holding a "configprofiles" root (version
    // "2.0") of "configprofile" elements, or one "configprofile".
    class ConfigProfileManager : public XMLFileManager {
    public:
        std::string saveToFile(const util::xml::Element& element, const std::string& folder) const override;
        std::vector<util::xml::Element> loadFromFile(const std::string& path) const override;
        void deleteFromFile(util::xml::Element element, const std::string& path) const override;
        std::string getName(const util::xml::Element& element) const override;
        std::string getFileFilter() const override { return "*.vcp"; }
    };

    // The kind's input profiles, "*.vip" files holding a "unidevice" root of "profile" elements,
    // or one "profile".
    class InputProfileManager : public XMLFileManager {
    public:
        std::string saveToFile(const util::xml::Element& element, const std::string& folder) const override;
        std::vector<util::xml::Element> loadFromFile(const std::string& path) const override;
        void deleteFromFile(util::xml::Element element, const std::string& path) const override;
        std::string getName(const util::xml::Element& element) const override;
        std::string getFileFilter() const override { return "*.vip"; }
    };

    // Registers the tool with the library unless it is null.
    explicit Tool(Library* library);
    // Destroys the live instances last first, then the palette product and the info dialog, then
    // leaves the library.
    ~Tool() override;

    // The kind's palette product, built on the first call and kept; null when it cannot be built.
    // The palette places it in one of its lists; destroyed there, the tool builds a new one when
    // asked next.
    virtual gui::Component* getPopoutProduct() = 0;
    virtual std::string getAboutText() const = 0;
    // Whether the kind is offered in the palette and menus.
    virtual bool isVisible() const = 0;
    // 1 for a built-in plug-in tool, 2 for a template.
    virtual int getType() const = 0;
    // Also the name of the tool's message node.
    const std::string& getName() const override = 0;
    // The word that names the kind's data folders.
    virtual std::string getFilename() const = 0;
    // The name first, then every alias.
    virtual std::vector<std::string> getNames() const = 0;
    virtual std::vector<std::string> getCategory() const = 0;
    // The per-user data folder of the kind.
    virtual std::string getDataPath() const = 0;
    // The shared data folder of the kind.
    virtual std::string getSharedDataPath() const = 0;
    // The kind's manual page; empty when it has none.
    virtual std::string getDocPath() const = 0;
    // A ready instance in a new tree node that is attached nowhere, or null.
    virtual InstanceReference* createInstance(const std::string& instanceName) = 0;
    // An instance around a new tool object with nothing initialised, or null.
    virtual Instance* createUninitializedInstance(const std::string& instanceName) = 0;
    // The "VXK_Plugin" element from which the instance manager creates one instance of the kind.
    virtual util::xml::Element getInstanciationData(const std::string& instanceName) = 0;

    int getInstanceCount() const { return static_cast<int>(instances.size()); }
    // Null outside 0 .. getInstanceCount() - 1.
    Instance* getInstance(int index) const;
    // The first instance whose name equals name exactly, or null.
    Instance* getInstance(const std::string& name) const;
    // Whether name equals the tool's name or one of its aliases exactly.
    bool isThisMe(const std::string& name) const;
    // Appends the instance unless it is listed already.
    void registerInstance(Instance* instance);
    // Removes the instance's first entry; nothing when it is not listed.
    void unregisterInstance(Instance* instance);
    Library* getLibrary() const { return library; }

    // Closes the floating menu of the palette button that holds the product.
    void closePopout();
    // Builds the info dialog on first use, then fills and shows it.
    void openInfoDialog();
    // Null while the info dialog is closed.
    gui::Component* getInfoDialog() const { return infoDialog; }
    // Hides the info dialog and forgets it; it is destroyed once the event being delivered is
    // done, since one of its own buttons may be what closes it.
    void closeInfoDialog();
    // Destroys the palette product and the info dialog at once. Widgets must not outlive the
    // application object, and the built-in tools do, so detaching calls it.
    void destroyPaletteComponents();
    // The product's and the info dialog's buttons, and the product's destruction.
    void onMessage(const util::Message& message, bool broadcast) override;

    // Read and changed by the kind's users directly: the configuration and input windows, the
    // creation of instances and the templates.
    ConfigProfileManager configProfileManager;
    InputProfileManager inputProfileManager;

    // Opens the tool's page of the online manual in the user's browser.
    void openManualPage() const;

public slots:
    // Gives the product its green look: the frame around the picture and the button while
    // pressed or under the pointer.
    void updatePopoutProduct();

protected:
    using LayoutKeys = std::vector<std::pair<std::string, std::string>>;
    // The product built from the palette product layout with the kind's keys, set in order; kept
    // for the next calls.
    gui::Component* buildPopoutProduct(const LayoutKeys& keys);

private:
    // Shows the tool on its palette button and creates one instance through the main window.
    void createFromPalette();
    void buildInfoDialog();
    void destroyRetired();

    Library* library;
    std::vector<Instance*> instances;
    // Owned; each destroyed through its destroyMe.
    gui::Component* popoutProduct = nullptr;
    gui::Component* infoDialog = nullptr;
    // Info dialogs closed and waiting for the end of the event being delivered.
    std::vector<gui::Component*> retired;
};

} // namespace kiv::mrl::core
