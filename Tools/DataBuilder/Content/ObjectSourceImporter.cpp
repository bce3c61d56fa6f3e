/*
 * Turns a YAML document into a flat list of content objects, then into live objects, and at last
 * fills their fields. Describe parses the text and lets SourceReader append to asset.objects, each
 * game object before its transform, its other components and its children. Create walks that list
 * once, relying on owners standing before what they own. ReadScripts and Fill read fields through
 * pointers into asset.document, so the document must stay in place while they are used. Mistakes
 * are reported to the build context, mostly without stopping, and Describe succeeds only if the
 * error count did not grow.
 */
#include <map>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TransferFlags.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/ContentReferences.h"
#include "Tools/DataBuilder/Content/CutsceneSource.h"
#include "Tools/DataBuilder/Content/SourceReads.h"
#include "Tools/DataBuilder/Content/StaticBatching.h"
#include "Tools/DataBuilder/Content/TrackLayerPlacements.h"
#include "Tools/DataBuilder/Text/YamlText.h"

using Orrin::GameObject;

// An object source is one YAML mapping: either a lone object (class, name, id, fields), or "objects", a list
// of such objects (script data objects among them: behaviours without a game object), and "gameObjects", a
// tree of game objects (name, id, static, fields, components, children) whose components are objects without a
// name. A game object marked static never moves, nor do those under it: the mesh renderers of such a hierarchy are
// drawn from combined meshes, declared here and filled once every object is. Every game object has a Transform first, listed or not; a RectTransform listed in its place is the one it has.
namespace
{
class SourceReader
{
public:
    SourceReader(ContentAsset& asset, ContentBuildContext& context) : m_Asset(asset), m_Context(context) {}

    void Read()
    {
        const TextNode& root = m_Asset.document;
        if (!root.IsMapping())
        {
            m_Context.Error(m_Asset, &root, "an object source is a mapping (class and fields, objects or gameObjects)");
            return;
        }
        // A 'class' at the root decides for the lone form. Its object gets an empty path, while
        // listed objects are found by their names.
        if (root.Find("class") != nullptr)
        {
            if (root.Find("objects") != nullptr || root.Find("gameObjects") != nullptr)
                m_Context.Error(m_Asset, &root, "a source holds one object (class) or lists (objects, gameObjects)");
            AddObject(root, true);
            return;
        }
        CheckKeys(root, {"objects", "gameObjects"});
        if (const TextNode* objects = List(root, "objects"))
            for (const TextNode& item : objects->items)
                AddObject(item, false);
        // The parent -1 marks a root; any other value is an index into asset.objects.
        if (const TextNode* gameObjects = List(root, "gameObjects"))
            for (const TextNode& item : gameObjects->items)
                AddGameObject(item, -1);
    }

private:
    void CheckKeys(const TextNode& node, std::initializer_list<const char*> keys)
    {
        for (const TextNode::Entry* entry : UnknownTextKeys(node, keys))
            m_Context.Error(m_Asset, entry->line, entry->column, "unknown key '" + entry->key + "'");
    }
    // A missing key and a key without a value both give null with no error, so an empty
    // "children:" is the same as none. Only a value of another kind is reported.
    const TextNode* List(const TextNode& node, const char* key)
    {
        const TextNode* list = node.Find(key);
        if (list == nullptr || list->IsNull())
            return nullptr;
        if (!list->IsSequence())
        {
            m_Context.Error(m_Asset, list, std::string("'") + key + "' is a list");
            return nullptr;
        }
        return list;
    }
    // False means either that the key is absent, which is not reported here, or that its value is
    // no plain text, which is. Callers that require the key add their own message.
    bool Text(const TextNode& node, const char* key, std::string& out)
    {
        const TextNode* value = node.Find(key);
        if (value == nullptr)
            return false;
        if (!value->IsScalar() || !value->tag.empty())
        {
            m_Context.Error(m_Asset, value, std::string("'") + key + "' is text");
            return false;
        }
        out = value->value;
        return true;
    }
    // Answers -1 once the reason is reported, so callers only need to skip the object. An abstract
    // class is refused like an unknown one, since no object of it can be made.
    int ClassOf(const TextNode& node)
    {
        std::string name;
        if (!Text(node, "class", name))
        {
            m_Context.Error(m_Asset, &node, "an object needs its 'class'");
            return -1;
        }
        const int classID = ClassRegistry::ClassIDForName(name);
        const ClassRecord* record = classID >= 0 ? ClassRegistry::FindClass(classID) : nullptr;
        if (record == nullptr || record->isAbstract)
        {
            m_Context.Error(m_Asset, node.Find("class"), "unknown class '" + name + "'");
            return -1;
        }
        return classID;
    }
    // Answers 0 when the source gives no usable id, whether it is absent or refused.
    int32_t ExplicitID(const TextNode& node)
    {
        const TextNode* id = node.Find("id");
        if (id == nullptr)
            return 0;
        int32_t value = 0;
        TextReadTransfer reader(*id, m_Asset.sourceName, nullptr);
        reader.TransferBasicData(value);
        m_Context.AddErrors(reader.GetErrors());
        // Text the reader refuses has its own error already, so the range message is left to
        // values that were read: 0 or -5 get it, and both lead to the answer 0.
        if (!reader.HasErrors() && value <= 0)
            m_Context.Error(m_Asset, id, "an id is a whole number from 1 on");
        return reader.HasErrors() || value <= 0 ? 0 : value;
    }
    // The pointer leads into the asset's document and is not a copy. A "fields:" without a value
    // is accepted and comes back as a null node, not as a null pointer.
    const TextNode* Fields(const TextNode& node)
    {
        const TextNode* fields = node.Find("fields");
        if (fields != nullptr && !fields->IsMapping() && !fields->IsNull())
        {
            m_Context.Error(m_Asset, fields, "'fields' is a mapping of field names to values");
            return nullptr;
        }
        return fields;
    }
    // Paths are joined from names with '/' between parent and child and ':' before a component's
    // class, so a name holding either would make a path ambiguous.
    bool ValidName(const TextNode& at, const std::string& name)
    {
        if (name.empty() || name.find_first_of("/:#") != std::string::npos)
        {
            m_Context.Error(m_Asset, &at, "the name '" + name + "' is empty or holds '/', ':' or '#'");
            return false;
        }
        return true;
    }
    // Answers the new index, or -1 when the path is taken. Paths are how objects are found within
    // the asset, so two siblings of one name are refused. The list may reallocate here, so callers
    // keep indices and not references.
    int Add(ContentObject object, const TextNode& at)
    {
        object.line = at.line;
        object.column = at.column;
        if (m_Asset.FindObject(object.path) >= 0)
        {
            m_Context.Error(m_Asset, &at, "a second object has the path '" + object.path + "'");
            return -1;
        }
        m_Asset.objects.push_back(std::move(object));
        return int(m_Asset.objects.size()) - 1;
    }

    void AddObject(const TextNode& node, bool lone)
    {
        if (!node.IsMapping())
        {
            m_Context.Error(m_Asset, &node, "an object is a mapping (class, name, id, fields)");
            return;
        }
        CheckKeys(node, {"class", "name", "id", "fields"});
        ContentObject object;
        object.classID = ClassOf(node);
        // A behaviour without a game object is a script's data object (its script derives from ScriptableObject).
        const bool dataObject =
            object.classID >= 0 && ClassRegistry::IsDerivedFrom(object.classID, kScriptBehaviourClassID);
        if (object.classID >= 0 && !dataObject &&
            (ClassRegistry::IsDerivedFrom(object.classID, GameObject::kClassID) ||
             ClassRegistry::IsDerivedFrom(object.classID, Orrin::Component::kClassID)))
        {
            m_Context.Error(m_Asset, node.Find("class"), "game objects and their components go under 'gameObjects'");
            // Clearing the class keeps the object off the list, while its name, id and fields are
            // still checked below.
            object.classID = -1;
        }
        // The name is optional here. In a list, one object without a name gets the empty path, and
        // a second one is then refused by Add as a duplicate.
        if (Text(node, "name", object.name) && !ValidName(*node.Find("name"), object.name))
            return;
        object.path = lone ? std::string() : object.name;
        object.explicitID = ExplicitID(node);
        object.fields = Fields(node);
        if (object.classID >= 0)
            Add(std::move(object), node);
    }

    // Appends the game object, its transform, its other components and then each child with all
    // that is under it. Create depends on this order.
    void AddGameObject(const TextNode& node, int parent)
    {
        if (!node.IsMapping())
        {
            m_Context.Error(m_Asset, &node, "a game object is a mapping (name, id, static, fields, components, children)");
            return;
        }
        CheckKeys(node, {"name", "id", "static", "fields", "components", "children"});
        ContentObject gameObject;
        gameObject.kind = ContentObjectKind::kGameObject;
        gameObject.classID = GameObject::kClassID;
        if (!Text(node, "name", gameObject.name))
        {
            m_Context.Error(m_Asset, &node, "a game object needs its 'name'");
            return;
        }
        if (!ValidName(*node.Find("name"), gameObject.name))
            return;
        // A child "Arm" of the root "Hero" gets the path "Hero/Arm", and its components get
        // "Hero/Arm:" followed by their class.
        gameObject.path = parent < 0 ? gameObject.name : m_Asset.objects[size_t(parent)].path + "/" + gameObject.name;
        gameObject.owner = parent;
        gameObject.explicitID = ExplicitID(node);
        gameObject.fields = Fields(node);
        const bool staticParent = parent >= 0 && m_Asset.objects[size_t(parent)].isStatic;
        // Static passes down the tree. Under a static parent the node's own mark is not consulted,
        // so "static: false" there changes nothing.
        gameObject.isStatic = staticParent || StaticMark(node);
        // Copied because the game object is moved into the list on the next line, and its
        // components still need the path.
        const std::string path = gameObject.path;
        const int index = Add(std::move(gameObject), node);
        // Without its own entry there is no owner index to give, so the components and children
        // are left out as well.
        if (index < 0)
            return;

        // The first listed transform is set apart wherever it stands in the list, so that it can
        // be added ahead of the other components, which keep their order.
        std::vector<const TextNode*> components;
        const TextNode* transform = nullptr;
        if (const TextNode* list = List(node, "components"))
            for (const TextNode& item : list->items)
            {
                if (!item.IsMapping())
                {
                    m_Context.Error(m_Asset, &item, "a component is a mapping (class, id, fields)");
                    continue;
                }
                std::string className;
                if (Text(item, "class", className) && IsTransformClass(className) && transform == nullptr)
                    transform = &item;
                else
                    components.push_back(&item);
            }
        const int transformClass = transform != nullptr ? ClassOf(*transform) : int(Transform::kClassID);
        // A null transform here stands for one the source does not list; it is added with the
        // plain Transform class and no fields of its own.
        AddComponent(transform, index, path, transformClass);
        // The transform already has the path without a number, so its class starts at 1, and so
        // does the plain Transform class when another stands in its place. If both are the same
        // class, the map keeps a single entry.
        std::map<int, int> perClass = {{Transform::kClassID, 1}, {transformClass, 1}};
        for (const TextNode* item : components)
        {
            const int classID = ClassOf(*item);
            if (classID < 0)
                continue;
            if (!ClassRegistry::IsDerivedFrom(classID, Orrin::Component::kClassID))
            {
                m_Context.Error(m_Asset, item->Find("class"), "'" + item->Find("class")->value + "' is no component");
                continue;
            }
            // A class not seen before starts at 0. For a class named Light under "Hero", the first
            // gets "Hero:Light" and the second "Hero:Light[1]".
            const int nth = perClass[classID]++;
            AddComponent(item, index, path, classID, nth);
        }
        if (const TextNode* children = List(node, "children"))
            for (const TextNode& child : children->items)
                AddGameObject(child, index);
        // Done only at the top of a static hierarchy and after the recursion, when all game
        // objects and components below it are in the list. A static child leaves it to that
        // ancestor.
        if (m_Asset.objects[size_t(index)].isStatic && !staticParent)
            DeclareStaticBatches(m_Asset, index, m_Context);
    }

    bool StaticMark(const TextNode& node)
    {
        const TextNode* mark = node.Find("static");
        if (mark == nullptr)
            return false;
        if (!mark->IsScalar() || !mark->tag.empty() || (mark->value != "true" && mark->value != "false"))
        {
            m_Context.Error(m_Asset, mark, "'static' is true or false");
            return false;
        }
        return mark->value == "true";
    }

    // An unknown name is simply no transform here; the entry then goes with the other components,
    // where ClassOf reports it.
    static bool IsTransformClass(const std::string& className)
    {
        const int classID = ClassRegistry::ClassIDForName(className);
        return classID >= 0 && ClassRegistry::IsDerivedFrom(classID, Transform::kClassID);
    }

    // A null node means a transform the source does not list: it has no id or fields, and errors
    // about it point to the line of its game object.
    void AddComponent(const TextNode* node, int owner, const std::string& ownerPath, int classID, int nth = 0)
    {
        ContentObject component;
        component.kind = ContentObjectKind::kComponent;
        component.classID = classID;
        component.owner = owner;
        component.path = ownerPath + ":" + ClassRegistry::GetClassName(classID);
        if (nth > 0)
            component.path += "[" + std::to_string(nth) + "]";
        if (node != nullptr)
        {
            CheckKeys(*node, {"class", "id", "fields"});
            component.explicitID = ExplicitID(*node);
            component.fields = Fields(*node);
        }
        // This reference is used only before the push_back below, which may move the list's
        // elements.
        ContentObject& gameObject = m_Asset.objects[size_t(owner)];
        component.line = node != nullptr ? node->line : gameObject.line;
        component.column = node != nullptr ? node->column : gameObject.column;
        if (m_Asset.FindObject(component.path) < 0)
            m_Asset.objects.push_back(std::move(component));
    }

    ContentAsset& m_Asset;
    ContentBuildContext& m_Context;
};

class ObjectSourceImporter : public ContentImporter
{
public:
    explicit ObjectSourceImporter(bool script) : m_Script(script) {}

    bool Describe(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // The context is shared by the whole build, so only errors added from here on count
        // against this asset.
        const size_t errors = context.GetErrors().size();
        std::string error;
        if (!ParseYamlText(asset.bytes, asset.sourceName, asset.document, error))
        {
            context.AddErrors({error});
            return false;
        }
        if (!asset.importSettingsBytes.empty())
            context.Error(asset, nullptr, "an object source takes no import settings");
        // Track layer records and cutscenes are handled before the objects are described, so the
        // object list is taken from the document as they leave it.
        if (asset.type == "prefab")
            PlaceTrackLayerRecords(asset, context);
        std::map<const TextNode*, std::string> expanded;
        if (asset.type == "scene")
            expanded = ExpandSceneCutscenes(asset, context);
        DescribeObjectDocument(asset, context);
        // The expansion answers a source name by fields node. An object whose fields pointer is
        // one of those nodes came from there, so its errors can name that source instead of the
        // scene. This needs the nodes to stay where they were between the two steps.
        for (ContentObject& object : asset.objects)
            if (auto found = expanded.find(object.fields); found != expanded.end())
                object.sourceName = found->second;
        return context.GetErrors().size() == errors;
    }

    bool Create(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // A failure is remembered and the loop goes on, so one build reports all that cannot be
        // made.
        bool made = true;
        for (ContentObject& entry : asset.objects)
        {
            if (entry.kind == ContentObjectKind::kObject)
            {
                if (Object* object = context.CreateObject(asset, entry))
                    object->SetName(entry.name.empty() ? asset.Stem().c_str() : entry.name.c_str());
                else
                    made = false;
            }
            else if (entry.kind == ContentObjectKind::kGameObject)
                made = CreateGameObject(asset, entry, context) && made;
            else
                made = CreateComponent(asset, entry, context) && made;
        }
        // Marked as objects of a file, the game objects never become active in a hierarchy here, so no
        // behaviour runs before it is written.
        for (ContentObject& entry : asset.objects)
            if (entry.kind == ContentObjectKind::kGameObject && entry.object != nullptr)
                static_cast<GameObject*>(entry.object)->Activate();
        return made;
    }

    // A script field holds a behaviour through its script instance, which exists once the behaviour's script is
    // read: every behaviour of every asset gets its script first, so a reference to one further down this source
    // or in a source filled later is not left empty.
    void ReadScripts(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // Game objects carry no script, and an entry without fields has none to read.
        for (ContentObject& entry : asset.objects)
            if (entry.kind != ContentObjectKind::kGameObject && entry.fields != nullptr &&
                ClassRegistry::IsDerivedFrom(entry.classID, kScriptBehaviourClassID))
                if (const TextNode::Entry* script = entry.fields->FindEntry("m_Script"))
                {
                    // Only m_Script is handed over. The other fields may refer to behaviours whose
                    // scripts are not read yet, so they wait for Fill.
                    TextNode only;
                    only.kind = TextNode::kMapping;
                    only.entries.push_back(*script);
                    context.ReadFieldsAhead(asset, entry, only, kCloneTransfer);
                }
    }

    bool Fill(ContentAsset& asset, ContentBuildContext& context) const override
    {
        // Again for the importers that fill through this one without handing on ReadScripts (a script read twice
        // is kept as it is), so their own references still hold.
        ReadScripts(asset, context);
        bool filled = true;
        // A hierarchy's links come from the nesting of the source.
        for (ContentObject& entry : asset.objects)
        {
            // Objects outside a hierarchy have no such links and are read without flags.
            const uint32_t flags = entry.kind == ContentObjectKind::kObject ? kNoTransferFlags : uint32_t(kCloneTransfer);
            filled = context.ReadFields(asset, entry, flags) && filled;
        }
        return filled;
    }

    // This answer is all that differs between the two importers below; they describe, create and
    // fill alike.
    bool ReferrersReadContent() const override { return m_Script; }

private:
    static bool CreateGameObject(ContentAsset& asset, ContentObject& entry, ContentBuildContext& context)
    {
        // Its transform is its first component; the reader put it there.
        const size_t index = size_t(&entry - asset.objects.data());
        int transformClass = Transform::kClassID;
        for (size_t i = index + 1; i < asset.objects.size(); ++i)
            if (asset.objects[i].kind == ContentObjectKind::kComponent && asset.objects[i].owner == int(index))
            {
                transformClass = asset.objects[i].classID;
                break;
            }
        // The class is passed at creation, so a game object with a RectTransform has it from the
        // start and never gets a plain Transform first.
        GameObject* gameObject =
            NewGameObjectWithFlagsAndComponents(entry.name.c_str(), false, 0, {ClassRegistry::GetClassName(transformClass)});
        if (gameObject == nullptr)
            return false;
        gameObject->SetIsPersistent(true);
        context.Adopt(asset, entry, *gameObject);
        // The parent stands earlier in the list, so its object is missing only if making it
        // failed. This game object then stays without a parent, and Create already answers false
        // because of the parent.
        if (entry.owner >= 0)
            if (Object* parent = asset.objects[size_t(entry.owner)].object)
                gameObject->GetTransformComponent()->SetParent(
                    static_cast<GameObject*>(parent)->GetTransformComponent(), Transform::kLocalPositionStays);
        return true;
    }

    static bool CreateComponent(ContentAsset& asset, ContentObject& entry, ContentBuildContext& context)
    {
        auto* gameObject = static_cast<GameObject*>(asset.objects[size_t(entry.owner)].object);
        // The owner could not be made and has already counted as a failure, so no further error is
        // added for each of its components.
        if (gameObject == nullptr)
            return false;
        Object* component = nullptr;
        // The transform came into being with the game object, so it is looked up and tied to this
        // entry instead of being added again.
        if (ClassRegistry::IsDerivedFrom(entry.classID, Transform::kClassID))
            component = gameObject->GetTransformComponent();
        else
        {
            // The count must grow by exactly one. With 2 components before, 3 after is right,
            // while 4 means that a required one came along which has no entry in the list. Had the
            // source listed that one first, it would be there already and only this one would be
            // new.
            const int before = gameObject->GetComponentCount();
            std::string error;
            component = AddComponentToGameObject(gameObject, entry.classID, &error);
            if (component == nullptr)
            {
                context.Error(asset, entry.line, entry.column, "'" + entry.path + "' cannot be added: " + error);
                return false;
            }
            // A component that brings others with it would leave them out of the data.
            if (gameObject->GetComponentCount() != before + 1)
            {
                context.Error(asset, entry.line, entry.column,
                              "'" + entry.path + "' needs other components: list them before it");
                return false;
            }
        }
        context.Adopt(asset, entry, *component);
        return true;
    }

    bool m_Script;
};
} // namespace

// Works on a document that is already in place, so other importers can build one of their own and
// call this. References are collected last because they are gathered from the finished object
// list.
void DescribeObjectDocument(ContentAsset& asset, ContentBuildContext& context)
{
    SourceReader(asset, context).Read();
    CollectReferences(asset, context);
}

const ContentImporter& GetObjectSourceImporter()
{
    // The importer holds nothing about an asset, so one shared instance, made at the first call,
    // serves them all.
    static const ObjectSourceImporter importer(false);
    return importer;
}

const ContentImporter& GetScriptSourceImporter()
{
    static const ObjectSourceImporter importer(true);
    return importer;
}
