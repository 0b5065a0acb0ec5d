#pragma once

#include "runtime/XMLFileManager.h"
#include "sdk/CExtendable.h"

#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <QObject>

#include <string>
#include <vector>

namespace kiv::mrl::core {

class Instance;
class InstanceReference;
class Library;

// One kind of tool in the registry: its names, category and data folders, the list of its live
// instances and its two profile stores. Owned by its library; destroyed through destroyMe.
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
    // Destroys the live instances last first, then leaves the library.
    ~Tool() override;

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

    // Read and changed by the kind's users directly: the configuration and input windows, the
    // creation of instances and the templates.
    ConfigProfileManager configProfileManager;
    InputProfileManager inputProfileManager;

private:
    Library* library;
    std::vector<Instance*> instances;
};

} // namespace kiv::mrl::core
