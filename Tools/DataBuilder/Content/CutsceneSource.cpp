/*
 * Replaces a scene's 'cutscenes' list with the game objects and data objects its '.cutscene'
 * sources describe. Run takes the list out of the document, indexes the scene's objects by
 * hierarchy path and expands each source into a Pending entry, checking paths, components, script
 * members and animator states on the way. Insert moves the finished entries into the document
 * after the last expansion, because the index holds pointers into it. RecordFields then notes
 * which source the new 'fields' nodes came from. A source that causes an error is kept out of the
 * scene.
 */
#include "Tools/DataBuilder/Content/CutsceneSource.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventBase.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/TextNode.h"
#include "Tools/DataBuilder/Content/ContentAsset.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"
#include "Tools/DataBuilder/Content/SourceReads.h"
#include "Tools/DataBuilder/Text/YamlText.h"

namespace
{
const char kSequencerScripts[] = "Scripts/Sequencer/";

// The fields pointer leads into the scene's document and is null when the component lists no
// fields, or when it is the Transform that IndexGameObject adds by itself.
struct CutsceneLevelComponent
{
    std::string className;
    const TextNode* fields = nullptr;
};

// What a path in the scene names: its components in order, and where its children go.
struct CutsceneLevelObject
{
    std::vector<CutsceneLevelComponent> components;
    TextNode* node = nullptr;
};

// A scalar copied from the source keeps the source's place, for the messages of the readers after.
TextNode CutsceneScalar(const std::string& text, const TextNode& at, bool quoted = true)
{
    TextNode node = TextNode::MakeScalar(text, quoted);
    node.line = at.line;
    node.column = at.column;
    return node;
}

std::string CutsceneNumber(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", double(value));
    return text;
}

// Serves one scene and one call of Run. While a source is expanded, m_Source, m_RootPath,
// m_ObjectPrefix and the last entry of m_Pending describe it, and the helper methods rely on them
// instead of taking them as parameters.
class CutsceneExpander
{
public:
    CutsceneExpander(ContentAsset& scene, ContentBuildContext& context)
        : m_Scene(scene), m_Context(context), m_Reads(scene), m_ContentRoot(m_Reads.ContentRoot())
    {
    }

    void Run()
    {
        TextNode& root = m_Scene.document;
        if (!root.IsMapping())
            return;
        std::vector<const TextNode*> listed;
        TextNode list;
        for (size_t i = 0; i < root.entries.size(); ++i)
            if (root.entries[i].key == "cutscenes")
            {
                // The list is moved out before its entry is erased, so its items stay usable for
                // the loop and for messages while the scene's document no longer has the key.
                list = std::move(root.entries[i].value);
                root.entries.erase(root.entries.begin() + long(i));
                break;
            }
        // A scene without cutscenes leaves here with its document unchanged and without the cost
        // of an index.
        if (list.IsNull())
            return;
        if (!list.IsSequence())
        {
            m_Context.Error(m_Scene, &list, "'cutscenes' is a list of '.cutscene' sources");
            return;
        }
        IndexScene(root);
        for (const TextNode& item : list.items)
        {
            // The suffix has nine characters. The size is tested first because the subtraction
            // would wrap around for a shorter value.
            if (!item.IsScalar() || item.value.size() < 9 || item.value.substr(item.value.size() - 9) != ".cutscene")
            {
                m_Context.Error(m_Scene, &item, "a cutscene is named by the path of its '.cutscene' source");
                continue;
            }
            // Only errors added from here on count against this cutscene; faults of earlier ones,
            // or of the scene itself, do not throw it out.
            const size_t errors = m_Context.GetErrors().size();
            Expand(item);
            // A cutscene with a fault stays out of the scene, so that nothing after repeats it in other words.
            if (m_Context.GetErrors().size() != errors && !m_Pending.empty() && m_Pending.back().source == m_Source.name)
                m_Pending.pop_back();
        }
        Insert(root);
        // Comes last so that it covers the reads made for checks as well, such as script and
        // animator controller sources, and not just the cutscenes.
        FoldReadsIntoHash();
    }

    // The objects the expansion made read their fields under the cutscene's own name, so that a message about
    // a field points into the cutscene: their "fields" nodes and the source each came from.
    std::map<const TextNode*, std::string>& SourceNames() { return m_SourceNames; }

private:
    // The cutscene being expanded, for its messages.
    struct Source
    {
        std::string path;
        std::string name;
    };

    void Error(const TextNode* at, const std::string& message)
    {
        if (at != nullptr && at->line > 0)
            m_Context.AddErrors({FormatTextError(m_Source.name, at->line, at->column, message)});
        else
            m_Context.AddErrors({m_Source.name + ": " + message});
    }

    static TextNode& GameObjects(TextNode& root) { return Member(root, "gameObjects"); }
    static TextNode& Objects(TextNode& root) { return Member(root, "objects"); }
    // Finds the key or adds it, so the result can be written to at once. A key just added has a
    // null value, and callers set its kind before using it as a list.
    static TextNode& Member(TextNode& mapping, const char* key)
    {
        for (TextNode::Entry& entry : mapping.entries)
            if (entry.key == key)
                return entry.value;
        return mapping.Add(key);
    }

    void IndexScene(TextNode& root)
    {
        // Only objects written in the scene are indexed. Nothing is added to the index later, so a
        // cutscene cannot name objects that another cutscene makes.
        TextNode& gameObjects = GameObjects(root);
        if (gameObjects.IsSequence())
            for (TextNode& item : gameObjects.items)
                IndexGameObject(item, "");
    }
    // An object without a plain name cannot be addressed by a path, so it is left out together
    // with everything below it.
    void IndexGameObject(TextNode& node, const std::string& parent)
    {
        const TextNode* name = node.Find("name");
        if (!node.IsMapping() || name == nullptr || !name->IsScalar())
            return;
        // Paths start with '/' and join the names downwards: a child "Hero" of the root "Stage" is
        // "/Stage/Hero".
        const std::string path = parent + "/" + name->value;
        CutsceneLevelObject& object = m_Objects[path];
        object.node = &node;
        bool transform = false;
        if (const TextNode* components = node.Find("components"); components && components->IsSequence())
            for (const TextNode& component : components->items)
                if (const TextNode* className = component.Find("class"); className && className->IsScalar())
                {
                    transform = transform || className->value == "Transform" || className->value == "RectTransform";
                    object.components.push_back({className->value, component.Find("fields")});
                }
        // An object that lists neither a Transform nor a RectTransform gets a Transform at the
        // front, so that a reference to "/Stage/Hero:Transform" passes HasComponent although the
        // scene does not spell the component out.
        if (!transform)
            object.components.insert(object.components.begin(), {"Transform", nullptr});
        // The const_cast takes back only the const that Find adds; the node itself was passed in
        // as changeable.
        if (TextNode* children = const_cast<TextNode*>(node.Find("children")); children && children->IsSequence())
            for (TextNode& child : children->items)
                IndexGameObject(child, path);
    }

    // An unreadable file is reported through Error, which adds a place to the message; the message
    // for a malformed one is passed on as it is. In both cases the result is false, and callers
    // return without a message of their own for the file.
    bool ReadSource(const std::string& path, TextNode& root, const TextNode* at)
    {
        std::string error;
        const ContentSourceReads::Outcome outcome = m_Reads.Read(path, root, error);
        if (outcome == ContentSourceReads::kUnreadable)
            Error(at, error);
        else if (outcome == ContentSourceReads::kMalformed)
            m_Context.AddErrors({error});
        return outcome == ContentSourceReads::kRead;
    }

    void FoldReadsIntoHash() { m_Reads.FoldInto(m_Scene); }

    // Keys a mapping of the source may hold; the others are errors.
    void CheckKeys(const TextNode& node, std::initializer_list<const char*> keys)
    {
        for (const TextNode::Entry* entry : UnknownTextKeys(node, keys))
            m_Context.AddErrors(
                {FormatTextError(m_Source.name, entry->line, entry->column, "unknown key '" + entry->key + "'")});
    }
    // False means that the key is absent, which is silent, or that its value is not plain text,
    // which has been reported. In both cases out keeps its value, so callers put the default there
    // first and ignore the result when the key is optional.
    bool Text(const TextNode& node, const char* key, std::string& out)
    {
        const TextNode* value = node.Find(key);
        if (value == nullptr)
            return false;
        if (!value->IsScalar() || !value->tag.empty())
        {
            Error(value, std::string("'") + key + "' is text");
            return false;
        }
        out = value->value;
        return true;
    }
    // Follows the same contract as Text: out changes only on success, and an absent key is no
    // error here. A caller that needs the key reports its absence itself.
    bool Number(const TextNode& node, const char* key, float& out)
    {
        const TextNode* value = node.Find(key);
        if (value == nullptr)
            return false;
        char* end = nullptr;
        const float number = value->IsScalar() ? std::strtof(value->value.c_str(), &end) : 0.0f;
        // The whole text has to be used up. For "1.5s" strtof stops at the 's', so the value is
        // refused instead of being read as 1.5; an empty text is refused because nothing was read
        // at all.
        if (!value->IsScalar() || end == value->value.c_str() || *end != '\0')
        {
            Error(value, std::string("'") + key + "' is a number");
            return false;
        }
        out = number;
        return true;
    }
    // An absent or null list is silent, and a value of another kind is reported. Both give null,
    // so callers can treat null as having no items.
    const TextNode* List(const TextNode& node, const char* key)
    {
        const TextNode* list = node.Find(key);
        if (list == nullptr || list->IsNull())
            return nullptr;
        if (!list->IsSequence())
        {
            Error(list, std::string("'") + key + "' is a list");
            return nullptr;
        }
        return list;
    }

    // The scene object a hierarchy path names, or null after saying so.
    const CutsceneLevelObject* Find(const std::string& path, const TextNode* at, const char* what)
    {
        // The path must be absolute, as the index keys are: "/Stage/Hero" can be found, while
        // "Stage/Hero" gives the error. The text in what opens the message and says which role the
        // path had.
        auto found = m_Objects.find(path);
        if (path.empty() || path[0] != '/' || found == m_Objects.end())
        {
            Error(at, std::string(what) + " '" + path + "' names no object of " + m_Scene.path);
            return nullptr;
        }
        return &found->second;
    }
    // "Class" or "Class[n]" on the object.
    static bool HasComponent(const CutsceneLevelObject& object, const std::string& component)
    {
        // The number counts from 0 among components of the same class. For "BoxCollider[1]" the
        // first BoxCollider raises seen from 0 to 1 without a match, and the second one matches. A
        // name without a bracket means number 0.
        const size_t bracket = component.find('[');
        const std::string className = component.substr(0, bracket);
        const int nth = bracket == std::string::npos ? 0 : std::atoi(component.c_str() + bracket + 1);
        int seen = 0;
        for (const CutsceneLevelComponent& entry : object.components)
            if (entry.className == className && seen++ == nth)
                return true;
        return false;
    }
    // The path loses its leading '/' behind the '#': "/Stage/Hero" in the scene "Levels/Dock"
    // becomes "Levels/Dock#Stage/Hero". The argument must therefore not be empty.
    std::string SceneRef(const std::string& objectPath) const { return m_Scene.path + "#" + objectPath.substr(1); }

    // A copy of a source value in which "!ref /Path[:Component]" names the scene's object.
    TextNode Rewritten(const TextNode& node)
    {
        // Works on a copy because the source node is still read afterwards: CheckSignal looks for
        // the receiver's path in its original form.
        TextNode copy = node;
        Rewrite(copy);
        return copy;
    }
    void Rewrite(TextNode& node)
    {
        // Only references that start with '/' mean an object of this scene. Others, such as a
        // reference to a material, keep their value.
        if (node.tag == "ref" && node.IsScalar() && !node.value.empty() && node.value[0] == '/')
        {
            const size_t colon = node.value.find(':');
            const std::string path = node.value.substr(0, colon);
            if (const CutsceneLevelObject* object = Find(path, &node, "the reference"))
                if (colon != std::string::npos && !HasComponent(*object, node.value.substr(colon + 1)))
                    Error(&node, "'" + path + "' has no " + node.value.substr(colon + 1));
            // With the scene "Levels/Dock", "/Stage/Hero:Animator" becomes
            // "Levels/Dock#Stage/Hero:Animator". The value is rewritten even when the object or
            // component was not found; the error reported for it keeps the cutscene out of the
            // scene.
            node.value = SceneRef(path) + (colon == std::string::npos ? "" : node.value.substr(colon));
        }
        for (TextNode& item : node.items)
            Rewrite(item);
        for (TextNode::Entry& entry : node.entries)
            Rewrite(entry.value);
    }

    // A game object node: name, Transform, and a behaviour of the sequencer script with its fields.
    TextNode& AddGameObject(TextNode& list, const std::string& name, const TextNode& at)
    {
        // The new nodes take the place of the source node they were made from, so that a later
        // message about them can point into the cutscene.
        TextNode& node = list.Append();
        node.kind = TextNode::kMapping;
        node.line = at.line;
        node.column = at.column;
        node.Add("name") = CutsceneScalar(name, at);
        TextNode& components = node.Add("components");
        components.kind = TextNode::kSequence;
        components.Append().Add("class") = CutsceneScalar("Transform", at);
        return node;
    }
    TextNode& AddBehaviour(TextNode& gameObject, const std::string& className, const TextNode& at)
    {
        // Appends behind the Transform that AddGameObject wrote. The class is "ScriptBehaviour"
        // for every sequencer script, and only the m_Script reference says which script it is. The
        // returned node is the fields mapping, for the caller to fill.
        TextNode& components = Member(gameObject, "components");
        TextNode& behaviour = components.Append();
        behaviour.line = at.line;
        behaviour.column = at.column;
        behaviour.Add("class") = CutsceneScalar("ScriptBehaviour", at);
        TextNode& fields = behaviour.Add("fields");
        fields.kind = TextNode::kMapping;
        fields.line = at.line;
        fields.column = at.column;
        SetScript(fields, className, at);
        return fields;
    }
    // A data object of the script class, for the scene's objects.
    TextNode& AddDataObject(const std::string& name, const std::string& className, const TextNode& at)
    {
        // Goes into the entry of the cutscene being expanded, so Expand must have added that entry
        // to m_Pending first. Other nodes reach the object through RefTo with the same name, so
        // the name must be unique within the scene.
        TextNode& node = m_Pending.back().objects.Append();
        node.line = at.line;
        node.column = at.column;
        node.Add("class") = CutsceneScalar("ScriptBehaviour", at);
        node.Add("name") = CutsceneScalar(name, at);
        TextNode& fields = node.Add("fields");
        fields.kind = TextNode::kMapping;
        fields.line = at.line;
        fields.column = at.column;
        SetScript(fields, className, at);
        return fields;
    }
    void SetScript(TextNode& fields, const std::string& className, const TextNode& at)
    {
        const std::string script = kSequencerScripts + className + ".script";
        // A missing script is reported, but the reference is still written, so the caller can go
        // on and find further faults in the same source.
        if (!FileExists(m_ContentRoot + script))
            Error(&at, "no sequencer class '" + className + "' (there is no " + script + ")");
        TextNode& ref = fields.Add("m_Script") = CutsceneScalar(script, at);
        ref.tag = "ref";
    }
    // Takes a path without its leading '/', with ":Component" behind it where a component is
    // meant, or the bare name of a data object.
    TextNode RefTo(const std::string& objectPath, const TextNode& at)
    {
        TextNode node = CutsceneScalar(m_Scene.path + "#" + objectPath, at);
        node.tag = "ref";
        return node;
    }
    // Builds the nested form "name: {Array: [...]}" that the array fields here are written in, and
    // returns the inner list.
    static TextNode& ArrayField(TextNode& fields, const char* name)
    {
        TextNode& value = fields.Add(name);
        value.kind = TextNode::kMapping;
        TextNode& array = value.Add("Array");
        array.kind = TextNode::kSequence;
        return array;
    }
    // The source's own fields of an object, references rewritten; a key the expansion writes is refused.
    void CopyFields(const TextNode& item, TextNode& fields, std::initializer_list<const char*> written)
    {
        // An object without own fields is normal, so an absent or null 'fields' is silent.
        const TextNode* given = item.Find("fields");
        if (given == nullptr || given->IsNull())
            return;
        if (!given->IsMapping())
        {
            Error(given, "'fields' is a mapping of field names to values");
            return;
        }
        for (const TextNode::Entry& entry : given->entries)
        {
            // The keys in written are those the calling method sets itself. Copying them as well
            // would leave two entries of the same name in the mapping, so they are reported and
            // skipped. m_Script is refused for every object, because SetScript has written it
            // already.
            bool taken = entry.key == "m_Script";
            for (const char* key : written)
                taken = taken || entry.key == key;
            if (taken)
            {
                m_Context.AddErrors({FormatTextError(m_Source.name, entry.line, entry.column,
                                                     "'" + entry.key + "' is written from the cutscene's own keys")});
                continue;
            }
            fields.entries.push_back(TextNode::Entry{entry.key, entry.line, entry.column, Rewritten(entry.value)});
        }
    }
    std::string Unique(std::set<std::string>& taken, const std::string& name)
    {
        // The first user of a name keeps it and later ones are numbered from 2: three containers
        // for "Hero" end in "Hero", "Hero 2" and "Hero 3". The loop runs until insert reports a
        // name that was not in the set.
        std::string unique = name;
        for (int i = 2; !taken.insert(unique).second; ++i)
            unique = name + " " + std::to_string(i);
        return unique;
    }

    // Makes the sequencer object with its observer and containers below it. The source is named
    // first, because the messages of the steps after it are written under m_Source.name.
    void Expand(const TextNode& entry)
    {
        m_Source.path = entry.value;
        m_Source.name = m_ContentRoot + entry.value;
        TextNode source;
        if (!ReadSource(entry.value, source, &entry))
            return;
        if (!source.IsMapping())
        {
            Error(&source, "a cutscene is a mapping (name, parent, fields, containers, observer)");
            return;
        }
        m_Sources.push_back(std::move(source));
        const TextNode& cutscene = m_Sources.back();
        CheckKeys(cutscene, {"name", "parent", "fields", "containers", "observer"});
        // Without a 'name' key the file name serves: "Cutscenes/Intro.cutscene" loses its folder
        // and the nine characters of the suffix and gives "Intro". Without a '/' the search yields
        // npos, and adding 1 wraps it to 0, so the whole text is taken.
        std::string name = entry.value.substr(entry.value.find_last_of('/') + 1);
        name.erase(name.size() - 9);
        Text(cutscene, "name", name);
        std::string parent;
        std::string rootPath = "/" + name;
        // Added before anything is expanded, since AddGameObject and AddDataObject below write
        // into it. When an error follows, Run takes it off again.
        m_Pending.emplace_back();
        m_Pending.back().source = m_Source.name;
        // The parent is stored only when the scene has it. Without a parent the tree goes to the
        // scene's roots, and the root path is just "/" and the name.
        if (Text(cutscene, "parent", parent) && Find(parent, cutscene.Find("parent"), "the parent"))
        {
            m_Pending.back().parent = parent;
            rootPath = parent + "/" + name;
        }
        if (m_Objects.count(rootPath) != 0)
            Error(&cutscene, "the scene already has an object '" + rootPath + "'");
        TextNode& sequencer = AddGameObject(m_Pending.back().tree, name, cutscene);
        CopyFields(cutscene, AddBehaviour(sequencer, "CsSequencer", cutscene), {});
        // Kept for the deeper levels: the root path is needed for the reference from the
        // observer's cuts back to their timeline, and the bare name starts the names of the data
        // objects.
        m_RootPath = rootPath;
        m_ObjectPrefix = name;
        std::set<std::string> containerNames;
        TextNode& children = sequencer.Add("children");
        children.kind = TextNode::kSequence;
        // The observer comes first among the children and shares the set of names with the
        // containers, so that no two children of the sequencer get the same name.
        if (const TextNode* observer = cutscene.Find("observer"))
            ExpandObserver(*observer, children, containerNames);
        if (const TextNode* containers = List(cutscene, "containers"))
            for (size_t i = 0; i < containers->items.size(); ++i)
                ExpandContainer(containers->items[i], int(i), children, containerNames);
    }

    // Turns one affected object with its timelines into a child of the sequencer. The position in
    // the source's list becomes the index when the container gives none.
    void ExpandContainer(const TextNode& item, int position, TextNode& children, std::set<std::string>& names)
    {
        if (!item.IsMapping())
        {
            Error(&item, "a container is a mapping (affectedObject, index, timelines)");
            return;
        }
        CheckKeys(item, {"affectedObject", "index", "timelines"});
        std::string affected;
        if (!Text(item, "affectedObject", affected))
        {
            Error(&item, "a container needs its 'affectedObject', a hierarchy path");
            return;
        }
        // A path that names nothing does not stop the container. The timelines are still expanded
        // with a null target, so their other faults show up in the same run, and the checks that
        // need the object are skipped.
        const CutsceneLevelObject* target = Find(affected, item.Find("affectedObject"), "the affected object");
        const std::string containerName = Unique(names, "Timelines for " + affected.substr(affected.find_last_of('/') + 1));
        TextNode& container = AddGameObject(children, containerName, item);
        TextNode& fields = AddBehaviour(container, "CsTimelineContainer", item);
        if (target != nullptr)
            fields.Add("affectedObject") = RefTo(affected.substr(1) + ":Transform", *item.Find("affectedObject"));
        // The object is stored twice: as a reference to its Transform above, and here as the plain
        // path in the form the source gave it.
        fields.Add("affectedObjectPath") = CutsceneScalar(affected, *item.Find("affectedObject"));
        // Number leaves the position in place when there is no 'index'. A fraction is cut off, so
        // 2.7 is written as 2.
        float index = float(position);
        Number(item, "index", index);
        fields.Add("index") = CutsceneScalar(std::to_string(int(index)), item, false);
        const std::string containerPath = m_RootPath + "/" + containerName;
        TextNode& timelines = container.Add("children");
        timelines.kind = TextNode::kSequence;
        std::set<std::string> timelineNames;
        if (const TextNode* list = List(item, "timelines"))
            for (const TextNode& timeline : list->items)
                ExpandTimeline(timeline, target, affected, containerPath, timelines, timelineNames);
    }

    void ExpandTimeline(const TextNode& item, const CutsceneLevelObject* target, const std::string& affected,
                        const std::string& containerPath, TextNode& timelines, std::set<std::string>& names)
    {
        // The single key of the mapping says what the timeline is, and its value holds the
        // settings. With two keys the kind would be ambiguous, so that is an error.
        if (!item.IsMapping() || item.entries.size() != 1)
        {
            Error(&item, "a timeline is one of 'path', 'events', 'animation' or 'properties' with its settings");
            return;
        }
        const TextNode::Entry& kind = item.entries.front();
        const TextNode& body = kind.value;
        if (!body.IsMapping())
        {
            Error(&body, "a timeline's settings are a mapping");
            return;
        }
        // Gives for each kind the sequencer class of the timeline object and the name it gets when
        // the settings have none.
        static const std::map<std::string, std::pair<const char*, const char*>> kinds = {
            {"path", {"CsTimelineObjectPath", "Path"}},
            {"events", {"CsTimelineEvent", "Events"}},
            {"animation", {"CsTimelineAnimation", "Animation"}},
            {"properties", {"CsTimelineProperty", "Properties"}},
        };
        auto found = kinds.find(kind.key);
        if (found == kinds.end())
        {
            m_Context.AddErrors({FormatTextError(m_Source.name, kind.line, kind.column,
                                                 "unknown timeline '" + kind.key +
                                                     "' (path, events, animation or properties)")});
            return;
        }
        std::string name = found->second.second;
        Text(body, "name", name);
        // Made unique within the container: a second path timeline without a name becomes "Path
        // 2". The data objects below use this final name, so theirs do not clash either.
        name = Unique(names, name);
        TextNode& timeline = AddGameObject(timelines, name, body);
        TextNode& fields = AddBehaviour(timeline, found->second.first, body);
        const std::string timelinePath = containerPath + "/" + name;
        // Builds the common start of the data objects' names. For the cutscene "Intro", the object
        // "/Stage/Hero" and the timeline "Path" it is "Intro.Stage.Hero.Path", to which the
        // expansions add endings such as ".Key0".
        std::string object = affected.substr(1);
        std::replace(object.begin(), object.end(), '/', '.');
        const std::string dataPrefix = m_ObjectPrefix + "." + object + "." + name;
        if (kind.key == "path")
            ExpandPath(body, fields, dataPrefix);
        else if (kind.key == "events")
            ExpandEvents(body, timeline);
        else if (kind.key == "animation")
            ExpandAnimation(body, fields, target, affected, dataPrefix);
        else
            ExpandProperties(body, fields, target, affected, dataPrefix);
    }

    // Each list item is itself the position of one keyframe. It becomes a SplineKeyframe object of
    // its own, and the timeline holds references to these in list order.
    void ExpandPath(const TextNode& body, TextNode& fields, const std::string& prefix)
    {
        CheckKeys(body, {"name", "keyframes", "fields"});
        CopyFields(body, fields, {"keyframes"});
        TextNode& keys = ArrayField(fields, "keyframes");
        const TextNode* list = List(body, "keyframes");
        // A single point gives no path to move along, so fewer than two keyframes are an error.
        if (list == nullptr || list->items.size() < 2)
        {
            Error(&body, "a path needs at least two 'keyframes', positions {x, y, z}");
            return;
        }
        for (size_t i = 0; i < list->items.size(); ++i)
        {
            const std::string keyName = prefix + ".Key" + std::to_string(i);
            TextNode& key = AddDataObject(keyName, "SplineKeyframe", list->items[i]);
            key.entries.push_back(TextNode::Entry{"position", list->items[i].line, list->items[i].column,
                                                  Rewritten(list->items[i])});
            keys.Append() = RefTo(keyName, list->items[i]);
        }
    }

    // Events become child objects of the timeline, not data objects in a field as with the other
    // kinds. The set of names covers this one timeline only.
    void ExpandEvents(const TextNode& body, TextNode& timeline)
    {
        CheckKeys(body, {"name", "list"});
        TextNode& events = timeline.Add("children");
        events.kind = TextNode::kSequence;
        std::set<std::string> names;
        if (const TextNode* list = List(body, "list"))
            for (const TextNode& item : list->items)
                ExpandEvent(item, events, names);
    }

    void ExpandEvent(const TextNode& item, TextNode& events, std::set<std::string>& names)
    {
        if (!item.IsMapping())
        {
            Error(&item, "an event is a mapping (class, name, at, duration, fireOnSkip, additionalObjects, fields)");
            return;
        }
        CheckKeys(item, {"class", "name", "at", "duration", "fireOnSkip", "additionalObjects", "fields"});
        std::string className;
        if (!Text(item, "class", className))
        {
            Error(&item, "an event needs its 'class'");
            return;
        }
        // Tested here although SetScript tests the same file: returning now points the message at
        // 'class' and avoids a second one for the same fault.
        if (!FileExists(m_ContentRoot + kSequencerScripts + className + ".script"))
        {
            Error(item.Find("class"), "no sequencer event '" + className + "' (there is no " + kSequencerScripts +
                                          className + ".script)");
            return;
        }
        CheckEventClass(className, item.Find("class"));
        // The default name is the class without its leading "Cs": "CsSendMessageEvent" gives
        // "SendMessageEvent". A class without that start is used as it is.
        std::string name = className.rfind("Cs", 0) == 0 ? className.substr(2) : className;
        Text(item, "name", name);
        TextNode& event = AddGameObject(events, Unique(names, name), item);
        TextNode& fields = AddBehaviour(event, className, item);
        float at = 0.0f;
        if (!Number(item, "at", at))
            Error(&item, "an event needs its fire time 'at'");
        fields.Add("firetime") = CutsceneScalar(CutsceneNumber(at), item, false);
        // An event without a duration is written with -1. The fire time has no such default, and
        // its absence is an error.
        float duration = -1.0f;
        Number(item, "duration", duration);
        fields.Add("duration") = CutsceneScalar(CutsceneNumber(duration), item, false);
        // Copied as the source has it, and left out altogether when the source has none.
        if (const TextNode* skip = item.Find("fireOnSkip"))
            fields.entries.push_back(TextNode::Entry{"fireOnSkip", skip->line, skip->column, *skip});
        if (const TextNode* paths = List(item, "additionalObjects"))
        {
            TextNode& array = ArrayField(fields, "serializedAdditionalObjectsPaths");
            for (const TextNode& path : paths->items)
            {
                // These paths are stored as plain text and not as references, so no later step
                // would resolve them; Find is called only for its error message.
                if (path.IsScalar())
                    Find(path.value, &path, "the additional object");
                array.Append() = CutsceneScalar(path.value, path);
            }
        }
        // Runs after the event's own keys are written, and names them so that 'fields' cannot set,
        // say, firetime a second time.
        CopyFields(item, fields, {"firetime", "duration", "fireOnSkip", "serializedAdditionalObjectsPaths"});
        CheckSignal(className, item);
    }

    // The event's class is a sequencer event of the game's script assembly: the sequencer's own, or one of the
    // game's (such as the hero's animation event) outside the sequencer's namespace.
    void CheckEventClass(const std::string& className, const TextNode* at)
    {
        // A class found in neither namespace and a class that does not derive from the event base
        // give the same error. The script file was found before this call, so this checks the
        // compiled class behind it.
        ScriptRuntime::Class* klass = Game::GetScriptImage()->FindClass("RevuRizad", className.c_str());
        if (klass == nullptr)
            klass = Game::GetScriptImage()->FindClass("", className.c_str());
        if (klass == nullptr || !ScriptRuntime::IsSubclassOf(klass, ScriptRuntime::ClassOf<RevuRizad::CsEventBase>()))
            Error(at, "'" + className + "' is no sequencer event");
    }

    // A signal's method must be one that a script on the receiver declares.
    void CheckSignal(const std::string& className, const TextNode& item)
    {
        // Applies to the classes whose name starts with "CsSendMessage". The check is skipped
        // without a message when the receiver is missing or is not a reference to a scene path,
        // since there are then no scripts to look at.
        if (className.rfind("CsSendMessage", 0) != 0)
            return;
        const TextNode* fields = item.Find("fields");
        const TextNode* receiver = fields ? fields->Find("receiver") : nullptr;
        if (receiver == nullptr || receiver->tag != "ref" || receiver->value.empty() || receiver->value[0] != '/')
            return;
        // An event that sets no action is checked against the name "OnSignal".
        std::string action = "OnSignal";
        const TextNode* actionNode = fields->Find("action");
        if (actionNode != nullptr && actionNode->IsScalar())
            action = actionNode->value;
        // The ":Component" part is cut off because the scripts of the whole object are searched,
        // not just the component named.
        const std::string path = receiver->value.substr(0, receiver->value.find(':'));
        auto found = m_Objects.find(path);
        // No message is needed here: CopyFields ran before and has already reported a receiver the
        // scene does not have.
        if (found == m_Objects.end())
            return;
        // CsSendMessageEvent looks for a method without parameters, and the other classes of the
        // family for one with a single parameter.
        const int32_t parameters = className == "CsSendMessageEvent" ? 0 : 1;
        std::string classes;
        for (const CutsceneLevelComponent& component : found->second.components)
        {
            ScriptRuntime::Class* klass = ScriptClassOf(component, receiver);
            if (klass == nullptr)
                continue;
            // A method without parameters is accepted in both cases, so a receiver may ignore the
            // value sent with the signal. One matching script on the object is enough.
            if (ScriptRuntime::FindMethod(klass, action.c_str(), parameters, ScriptRuntime::kFindInstanceOnly) ||
                ScriptRuntime::FindMethod(klass, action.c_str(), 0, ScriptRuntime::kFindInstanceOnly))
                return;
            // Gathers the names of the scripts that were searched, so that the error can list them
            // or say that the object has none.
            classes += (classes.empty() ? "" : ", ") + std::string(klass->name);
        }
        Error(actionNode ? actionNode : receiver, "the signal '" + action + "' reaches no method of the scripts on " +
                                                      path + (classes.empty() ? " (it has none)" : " (" + classes + ")"));
    }

    // The script class of a behaviour in the scene, from its script asset's source.
    ScriptRuntime::Class* ScriptClassOf(const CutsceneLevelComponent& component, const TextNode* at)
    {
        // Components other than script behaviours have no script source, so they give null without
        // an error, and CheckSignal passes over them.
        if (component.className != "ScriptBehaviour" || component.fields == nullptr)
            return nullptr;
        const TextNode* script = component.fields->Find("m_Script");
        if (script == nullptr || script->tag != "ref")
            return nullptr;
        TextNode source;
        if (!ReadSource(script->value.substr(0, script->value.find('#')), source, at))
            return nullptr;
        const TextNode* fields = source.Find("fields");
        const TextNode* name = fields ? fields->Find("m_ClassName") : nullptr;
        const TextNode* nameSpace = fields ? fields->Find("m_Namespace") : nullptr;
        if (name == nullptr || !name->IsScalar())
            return nullptr;
        // The images are searched in their order and the first class with the name and namespace
        // wins. An absent namespace is looked up as the empty one.
        for (ScriptRuntime::Image* image : ScriptRuntime::GetImages())
            if (ScriptRuntime::Class* klass =
                    image->FindClass(nameSpace && nameSpace->IsScalar() ? nameSpace->value.c_str() : "", name->value.c_str()))
                return klass;
        return nullptr;
    }

    // Builds three levels of data: the timeline refers to AnimationTrack objects, and these refer
    // to AnimationClipData objects, each of which points back at its track.
    void ExpandAnimation(const TextNode& body, TextNode& fields, const CutsceneLevelObject* target,
                         const std::string& affected, const std::string& prefix)
    {
        CheckKeys(body, {"name", "tracks", "fields"});
        CopyFields(body, fields, {"animationsTracks"});
        // The states are gathered once for all the clips of the timeline. Without a target the set
        // stays empty, and the test of the clips' states below is skipped.
        const std::set<std::string> states = target ? AnimatorStates(*target, affected, body) : std::set<std::string>();
        TextNode& tracks = ArrayField(fields, "animationsTracks");
        const TextNode* list = List(body, "tracks");
        if (list == nullptr)
            return;
        for (size_t t = 0; t < list->items.size(); ++t)
        {
            const TextNode& track = list->items[t];
            if (!track.IsMapping())
            {
                Error(&track, "a track is a mapping (layer, clips)");
                continue;
            }
            CheckKeys(track, {"layer", "clips"});
            // The position in the list makes the name unique: the second clip of the first track
            // ends in ".Track0.Clip1".
            const std::string trackName = prefix + ".Track" + std::to_string(t);
            TextNode& trackFields = AddDataObject(trackName, "AnimationTrack", track);
            float layer = 0.0f;
            Number(track, "layer", layer);
            trackFields.Add("layer") = CutsceneScalar(std::to_string(int(layer)), track, false);
            TextNode& clips = ArrayField(trackFields, "trackClipList");
            tracks.Append() = RefTo(trackName, track);
            const TextNode* clipList = List(track, "clips");
            for (size_t c = 0; clipList && c < clipList->items.size(); ++c)
            {
                const TextNode& clip = clipList->items[c];
                CheckKeys(clip, {"state", "start", "duration", "stateDuration", "crossFade", "transitionDuration"});
                const std::string clipName = trackName + ".Clip" + std::to_string(c);
                TextNode& clipFields = AddDataObject(clipName, "AnimationClipData", clip);
                clips.Append() = RefTo(clipName, clip);
                // The link back to the track must use the same name the track was added under, or
                // the reference would point at nothing.
                clipFields.Add("track") = RefTo(trackName, clip);
                std::string state;
                if (!Text(clip, "state", state))
                    Error(&clip, "a clip needs its animator 'state', \"Layer.State\"");
                else if (target != nullptr && states.count(state) == 0)
                    Error(clip.Find("state"), "'" + state + "' is no state of " + affected + "'s animator (\"Layer.State\")");
                clipFields.Add("stateName") = CutsceneScalar(state, clip);
                float start = 0.0f, duration = 0.0f, stateDuration = 0.0f, fade = 0.0f;
                Number(clip, "start", start);
                Number(clip, "duration", duration);
                Number(clip, "transitionDuration", fade);
                // The test is written as "not above 0" so that a value that is not a number fails
                // too, as do a missing key, 0 and negative lengths.
                if (!Number(clip, "stateDuration", stateDuration) || !(stateDuration > 0.0f))
                    Error(&clip, "a clip's 'stateDuration' (the state's length in seconds) must be above 0");
                clipFields.Add("startTime") = CutsceneScalar(CutsceneNumber(start), clip, false);
                clipFields.Add("playbackDuration") = CutsceneScalar(CutsceneNumber(duration), clip, false);
                clipFields.Add("stateDuration") = CutsceneScalar(CutsceneNumber(stateDuration), clip, false);
                clipFields.Add("transitionDuration") = CutsceneScalar(CutsceneNumber(fade), clip, false);
                if (const TextNode* crossFade = clip.Find("crossFade"))
                    clipFields.entries.push_back(TextNode::Entry{"crossFade", crossFade->line, crossFade->column, *crossFade});
            }
        }
    }

    // "Layer.State" for every state of the object's animator controller; an error when it has none.
    std::set<std::string> AnimatorStates(const CutsceneLevelObject& object, const std::string& path, const TextNode& at)
    {
        std::set<std::string> states;
        // The first Animator decides. When it has no controller, or the controller cannot be read,
        // the loop is left for the error at the end, and further Animators are not tried.
        for (const CutsceneLevelComponent& component : object.components)
        {
            if (component.className != "Animator")
                continue;
            const TextNode* controller = component.fields ? component.fields->Find("m_Controller") : nullptr;
            TextNode source;
            if (controller == nullptr || controller->tag != "ref" ||
                !ReadSource(controller->value.substr(0, controller->value.find('#')), source, controller))
                break;
            const TextNode* fields = source.Find("fields");
            const TextNode* layers = fields ? fields->Find("m_Layers") : nullptr;
            for (size_t i = 0; layers && i < layers->items.size(); ++i)
            {
                const TextNode* layerName = layers->items[i].Find("name");
                const TextNode* layerStates = layers->items[i].Find("states");
                // A layer "Base" with the states "Idle" and "Run" gives "Base.Idle" and
                // "Base.Run", the form a clip's 'state' must have. Layers or states without a name
                // are left out.
                for (size_t j = 0; layerName && layerStates && j < layerStates->items.size(); ++j)
                    if (const TextNode* stateName = layerStates->items[j].Find("name"))
                        states.insert(layerName->value + "." + stateName->value);
            }
            return states;
        }
        Error(&at, path + " has no Animator with a controller for its animation timeline");
        return states;
    }

    // The record's value type by name, with its channels' names in curve order.
    struct CutscenePropertyType
    {
        // The value is the number written as the record's propertyType. The number of channels
        // decides how many curves the record gets.
        int value;
        std::vector<const char*> channels;
    };
    static const CutscenePropertyType* PropertyType(const std::string& name)
    {
        // Types of one number have a single channel with an empty name, which tells KeyValue to
        // read the key's value itself and not a component of it.
        static const std::map<std::string, CutscenePropertyType> types = {
            {"Int", {0, {""}}},           {"Long", {1, {""}}},           {"Float", {2, {""}}},
            {"Double", {3, {""}}},        {"Bool", {4, {""}}},           {"Vec2", {5, {"x", "y"}}},
            {"Vec3", {6, {"x", "y", "z"}}}, {"Vec4", {7, {"x", "y", "z", "w"}}}, {"Quat", {8, {"x", "y", "z", "w"}}},
            {"Colour", {9, {"r", "g", "b", "a"}}},
        };
        auto found = types.find(name);
        return found != types.end() ? &found->second : nullptr;
    }

    // The script class scripts see of a component of the object, for its members.
    ScriptRuntime::Class* ComponentClass(const CutsceneLevelObject& object, const std::string& className, const TextNode* at)
    {
        // Script behaviours get their class from their script asset, while other components are
        // looked up by name in the engine's image. Null means that the class is not known, and the
        // caller then leaves out the check of the member.
        for (const CutsceneLevelComponent& component : object.components)
        {
            if (component.className != className)
                continue;
            if (className == "ScriptBehaviour")
                return ScriptClassOf(component, at);
            ScriptRuntime::Image* engine = ScriptRuntime::FindImage("OrrinEngine.dll");
            return engine ? engine->FindClass("OrrinEngine", className.c_str()) : nullptr;
        }
        return nullptr;
    }

    // The type the member holds, or null after saying that scripts cannot reach it.
    System::Type* MemberType(ScriptRuntime::Class* klass, const std::string& member, bool property, const TextNode* at)
    {
        // Looks the member up through the runtime's own reflection, so the answer comes from the
        // compiled class and not from its script source.
        System::Type* type = System::Type::GetTypeFromClass(klass);
        System::String* name = System::String::New(member);
        if (property)
        {
            if (System::Reflection::PropertyInfo* found = type->GetProperty(name))
                return found->get_PropertyType();
        }
        else if (System::Reflection::FieldInfo* found = type->GetField(name))
            return found->get_FieldType();
        Error(at, std::string("'") + member + "' is no public " + (property ? "property" : "field") + " of " +
                      klass->name);
        return nullptr;
    }

    // Checks each record against the component it animates before anything is written for it. A
    // faulty record is skipped, and the ones after it are still checked.
    void ExpandProperties(const TextNode& body, TextNode& fields, const CutsceneLevelObject* target,
                          const std::string& affected, const std::string& prefix)
    {
        CheckKeys(body, {"name", "records"});
        TextNode& list = ArrayField(fields, "propertyList");
        const TextNode* records = List(body, "records");
        for (size_t r = 0; records && r < records->items.size(); ++r)
        {
            const TextNode& item = records->items[r];
            CheckKeys(item, {"component", "property", "field", "type", "keys", "useCurrentValue", "tangents"});
            std::string className, member, typeName, tangents = "flat";
            // When both keys are given 'property' wins, because 'field' is only read if the first
            // is not there. The flag also decides later whether propertyName or fieldName is
            // written.
            const bool property = Text(item, "property", member);
            if (!property && !Text(item, "field", member))
            {
                Error(&item, "a property record names its member with 'property' or 'field'");
                continue;
            }
            if (!Text(item, "component", className) || !Text(item, "type", typeName))
            {
                Error(&item, "a property record needs its 'component' class and its value 'type'");
                continue;
            }
            Text(item, "tangents", tangents);
            const CutscenePropertyType* type = PropertyType(typeName);
            if (type == nullptr)
            {
                Error(item.Find("type"), "unknown value type '" + typeName +
                                             "' (Int, Long, Float, Double, Bool, Vec2, Vec3, Vec4, Quat, Colour)");
                continue;
            }
            if (tangents != "flat" && tangents != "linear")
                Error(item.Find("tangents"), "a record's tangents are 'flat' or 'linear'");
            // The checks above need only the source, so they run for a missing object too; from
            // here on the object's components are needed.
            if (target == nullptr)
                continue;
            if (!HasComponent(*target, className))
            {
                Error(item.Find("component"), affected + " has no " + className);
                continue;
            }
            if (ScriptRuntime::Class* klass = ComponentClass(*target, className, item.Find("component")))
                if (System::Type* held = MemberType(klass, member, property, item.Find(property ? "property" : "field")))
                {
                    // Compares the type the member really holds with the one the record states. A
                    // member of type Single needs the record type "Float"; with "Int" it is an
                    // error, as is a member whose type is not in the table.
                    const char* heldName = held->GetRuntimeClass()->name;
                    static const std::map<std::string, std::string> kinds = {
                        {"Int32", "Int"}, {"Int64", "Long"}, {"Single", "Float"}, {"Double", "Double"},
                        {"Boolean", "Bool"}, {"Vector2", "Vec2"}, {"Vector3", "Vec3"}, {"Vector4", "Vec4"},
                        {"Quaternion", "Quat"}, {"Color", "Colour"}};
                    auto kind = kinds.find(heldName);
                    if (kind == kinds.end() || kind->second != typeName)
                        Error(item.Find("type"), "'" + member + "' holds a " + heldName + ", not a " + typeName);
                }
            ExpandRecord(item, *type, className, member, property, affected, prefix + ".Record" + std::to_string(r),
                         tangents == "linear", list);
        }
    }

    // Writes one record with a curve for each channel. A Vec3 record with two keys becomes one
    // CsPropertyInfo, three CsInternalCurve and six CsInternalKeyframe objects, tied together by
    // references.
    void ExpandRecord(const TextNode& item, const CutscenePropertyType& type, const std::string& className,
                      const std::string& member, bool property, const std::string& affected, const std::string& name,
                      bool linear, TextNode& list)
    {
        TextNode& record = AddDataObject(name, "CsPropertyInfo", item);
        list.Append() = RefTo(name, item);
        record.Add("propertyType") = CutsceneScalar(std::to_string(type.value), item, false);
        record.Add("component") = RefTo(affected.substr(1) + ":" + className, *item.Find("component"));
        record.Add("componentType") = CutsceneScalar(className, item);
        record.Add(property ? "propertyName" : "fieldName") = CutsceneScalar(member, item);
        TextNode& curves = ArrayField(record, "curves");
        // Each key's value, channel by channel.
        std::vector<float> times;
        // Indexed by channel first and by key second, because the curves are written channel by
        // channel while the source lists key by key.
        std::vector<std::vector<float>> values(type.channels.size());
        const TextNode* keys = List(item, "keys");
        for (size_t k = 0; keys && k < keys->items.size(); ++k)
        {
            const TextNode& key = keys->items[k];
            CheckKeys(key, {"at", "value"});
            float at = 0.0f;
            if (!Number(key, "at", at))
                Error(&key, "a key needs its time 'at'");
            // The time and one value for each channel are added even when the key is faulty, so
            // the lists keep the same length and the loops below can share one index.
            times.push_back(at);
            const TextNode* value = key.Find("value");
            for (size_t c = 0; c < type.channels.size(); ++c)
                values[c].push_back(KeyValue(value, type, c, key));
        }
        if (times.empty())
            Error(&item, "a property record needs its 'keys'");
        bool useCurrent = false;
        // Only "true" and "1" switch the flag on; without the key it stays off.
        if (const TextNode* flag = item.Find("useCurrentValue"))
            useCurrent = flag->IsScalar() && (flag->value == "true" || flag->value == "1");
        for (size_t c = 0; c < type.channels.size(); ++c)
        {
            const std::string curveName = name + ".Curve" + std::to_string(c);
            TextNode& curve = AddDataObject(curveName, "CsInternalCurve", item);
            curves.Append() = RefTo(curveName, item);
            curve.Add("useCurrentValue") = CutsceneScalar(useCurrent ? "1" : "0", item, false);
            // The curve lasts until its last listed key, so keys belong in order of time. The 10
            // is used only without keys, and that has been reported as an error above.
            curve.Add("duration") = CutsceneScalar(CutsceneNumber(times.empty() ? 10.0f : times.back()), item, false);
            // The same keys are written in two forms: inside animationCurve as plain time, value
            // and slopes, and in internalKeyframes as references to keyframe objects. A change to
            // the values or tangents has to reach both.
            TextNode& engineKeys = ArrayField(curve.Add("animationCurve") = TextNode(), "m_Curve");
            TextNode& internal = ArrayField(curve, "internalKeyframes");
            for (size_t k = 0; k < times.size(); ++k)
            {
                // Flags step; linear keys point at their neighbours; the rest are flat.
                std::string in = "0", out = "0";
                if (type.value == 4)
                    in = out = "inf";
                else if (linear)
                {
                    // The slope is the change of value over the change of time between neighbours.
                    // For the keys (0, 0) and (2, 10) the first gets an out tangent of 10 / 2 = 5
                    // and the second an in tangent of 5. The outer sides have no neighbour and
                    // keep "0".
                    if (k > 0)
                        in = CutsceneNumber((values[c][k] - values[c][k - 1]) / (times[k] - times[k - 1]));
                    if (k + 1 < times.size())
                        out = CutsceneNumber((values[c][k + 1] - values[c][k]) / (times[k + 1] - times[k]));
                }
                const std::string keyName = curveName + ".Key" + std::to_string(k);
                TextNode& keyframe = AddDataObject(keyName, "CsInternalKeyframe", keys->items[k]);
                keyframe.Add("value") = CutsceneScalar(CutsceneNumber(values[c][k]), keys->items[k], false);
                keyframe.Add("time") = CutsceneScalar(CutsceneNumber(times[k]), keys->items[k], false);
                keyframe.Add("inTangent") = CutsceneScalar(in, keys->items[k], false);
                keyframe.Add("outTangent") = CutsceneScalar(out, keys->items[k], false);
                // Points back at the curve that holds the keyframe, so both directions of the link
                // are written here.
                keyframe.Add("curve") = RefTo(curveName, keys->items[k]);
                internal.Append() = RefTo(keyName, keys->items[k]);
                TextNode& engineKey = engineKeys.Append();
                engineKey.kind = TextNode::kMapping;
                engineKey.Add("time") = CutsceneScalar(CutsceneNumber(times[k]), keys->items[k], false);
                engineKey.Add("value") = CutsceneScalar(CutsceneNumber(values[c][k]), keys->items[k], false);
                engineKey.Add("inSlope") = CutsceneScalar(in, keys->items[k], false);
                engineKey.Add("outSlope") = CutsceneScalar(out, keys->items[k], false);
            }
        }
    }

    // One channel of a key's value: a number or flag, or the named component of a mapping.
    float KeyValue(const TextNode* value, const CutscenePropertyType& type, size_t channel, const TextNode& key)
    {
        // For a single-channel type the node stays the value itself. For a Vec3 and channel 1 it
        // becomes the "y" of the value's mapping, or null when the value is no mapping or lacks
        // it.
        const TextNode* node = value;
        if (value != nullptr && type.channels[channel][0] != '\0')
            node = value->IsMapping() ? value->Find(type.channels[channel]) : nullptr;
        if (node == nullptr || !node->IsScalar())
        {
            Error(value ? value : &key, type.channels[channel][0] != '\0'
                                            ? std::string("a key's value needs its '") + type.channels[channel] + "'"
                                            : std::string("a key needs its 'value'"));
            // A reported fault still yields a number, because ExpandRecord needs one value for
            // each key.
            return 0.0f;
        }
        // The words true and false count as 1 and 0, since the curves hold floats even for flags.
        if (node->value == "true" || node->value == "false")
            return node->value == "true" ? 1.0f : 0.0f;
        char* end = nullptr;
        const float number = std::strtof(node->value.c_str(), &end);
        if (end == node->value.c_str() || *end != '\0')
            Error(node, "'" + node->value + "' is no number");
        return number;
    }

    // Builds a container with a single timeline, whose keyframes are the camera cuts. It has no
    // affected object, so the steps of ExpandContainer do not fit it.
    void ExpandObserver(const TextNode& body, TextNode& children, std::set<std::string>& names)
    {
        if (!body.IsMapping())
        {
            Error(&body, "the observer is a mapping (keyframes, layersToIgnore)");
            return;
        }
        CheckKeys(body, {"keyframes", "layersToIgnore"});
        const std::string containerName = Unique(names, "_Timelines for Observer");
        TextNode& container = AddGameObject(children, containerName, body);
        // The index is -1, while containers without an index of their own count from 0, so the
        // observer sorts before those.
        AddBehaviour(container, "CsTimelineContainer", body).Add("index") = CutsceneScalar("-1", body, false);
        TextNode& timelines = container.Add("children");
        timelines.kind = TextNode::kSequence;
        TextNode& timeline = AddGameObject(timelines, "Observer", body);
        TextNode& fields = AddBehaviour(timeline, "CsTimelineObserver", body);
        if (const TextNode* layers = body.Find("layersToIgnore"))
            fields.entries.push_back(TextNode::Entry{"layersToIgnore", layers->line, layers->column, *layers});
        TextNode& keyframes = ArrayField(fields, "observerKeyframes");
        // Each cut refers back to the timeline's behaviour. For a cutscene "/Intro" this is
        // "Intro/_Timelines for Observer/Observer:ScriptBehaviour", and it must follow the names
        // given to the two objects above.
        const std::string observerRef = (m_RootPath + "/" + containerName + "/Observer").substr(1) + ":ScriptBehaviour";
        const TextNode* list = List(body, "keyframes");
        static const std::map<std::string, int> transitions = {{"Cut", 0},      {"Dissolve", 1}, {"WipeLeft", 2},
                                                                {"WipeRight", 3}, {"WipeUp", 4},   {"WipeDown", 5}};
        for (size_t i = 0; list && i < list->items.size(); ++i)
        {
            const TextNode& item = list->items[i];
            CheckKeys(item, {"at", "camera", "transition", "duration"});
            const std::string keyName = m_ObjectPrefix + ".Observer.Cut" + std::to_string(i);
            TextNode& key = AddDataObject(keyName, "CsObserverKeyframe", item);
            keyframes.Append() = RefTo(keyName, item);
            key.Add("observer") = RefTo(observerRef, item);
            std::string camera;
            if (!Text(item, "camera", camera))
                Error(&item, "a cut needs its 'camera', a hierarchy path");
            else if (const CutsceneLevelObject* object = Find(camera, item.Find("camera"), "the camera"))
            {
                // The object has to carry a Camera, because the reference written below names that
                // component.
                if (!HasComponent(*object, "Camera"))
                    Error(item.Find("camera"), "'" + camera + "' has no Camera");
                else
                    key.Add("camera") = RefTo(camera.substr(1) + ":Camera", *item.Find("camera"));
            }
            // The path is written beside the reference, and also when the camera was not found.
            key.Add("cameraPath") = CutsceneScalar(camera, item);
            float at = 0.0f, duration = 0.0f;
            if (!Number(item, "at", at))
                Error(&item, "a cut needs its time 'at'");
            Number(item, "duration", duration);
            std::string transition = "Cut";
            Text(item, "transition", transition);
            auto type = transitions.find(transition);
            if (type == transitions.end())
                Error(item.Find("transition"), "unknown transition '" + transition +
                                                   "' (Cut, Dissolve, WipeLeft, WipeRight, WipeUp, WipeDown)");
            key.Add("fireTime") = CutsceneScalar(CutsceneNumber(at), item, false);
            // An unknown transition falls back to the number of "Cut" just to complete the node;
            // its error keeps the cutscene out.
            key.Add("transitionType") =
                CutsceneScalar(std::to_string(type != transitions.end() ? type->second : 0), item, false);
            key.Add("transitionDuration") = CutsceneScalar(CutsceneNumber(duration), item, false);
        }
    }

    // The expansions join the scene's document only now: the lookups above keep pointers into it.
    void Insert(TextNode& root)
    {
        // The first pass moves the nodes and the second takes their addresses. They cannot be one
        // loop, since a later cutscene may add to the same list and move the nodes already there.
        for (Pending& pending : m_Pending)
        {
            TextNode& into = TreeList(root, pending.parent);
            // Remembers where this cutscene's nodes begin. Two cutscenes under one parent share a
            // list: if it had 3 children and the first adds 1, the second starts at 4.
            pending.treeStart = into.items.size();
            for (TextNode& tree : pending.tree.items)
                into.items.push_back(std::move(tree));
            TextNode& objects = Objects(root);
            if (objects.IsNull())
                objects.kind = TextNode::kSequence;
            pending.objectsStart = objects.items.size();
            for (TextNode& object : pending.objects.items)
                objects.items.push_back(std::move(object));
        }
        // Only once every node is where it stays can their places be kept.
        for (Pending& pending : m_Pending)
        {
            // The list is looked up again because the first pass may have moved it. The nodes were
            // moved out of pending one by one, so its item count still tells how many there are.
            TextNode& into = TreeList(root, pending.parent);
            for (size_t i = pending.treeStart; i < pending.treeStart + pending.tree.items.size(); ++i)
                RecordFields(into.items[i], pending.source);
            TextNode& objects = Objects(root);
            for (size_t i = pending.objectsStart; i < pending.objectsStart + pending.objects.items.size(); ++i)
                RecordFields(objects.items[i], pending.source);
        }
    }
    // The list a tree goes into: the scene's roots, or the children of the object at the path.
    static TextNode& TreeList(TextNode& root, const std::string& parent)
    {
        // An empty parent means the scene's top level. Otherwise the object exists, because Expand
        // stores a parent only after finding it in the index.
        TextNode* into = &GameObjects(root);
        if (!parent.empty())
            into = &Member(*FindNode(*into, parent, ""), "children");
        if (into->IsNull())
            into->kind = TextNode::kSequence;
        return *into;
    }
    // Searches the live document instead of the index, whose pointers may be out of date once
    // nodes have been inserted.
    static TextNode* FindNode(TextNode& list, const std::string& path, const std::string& parent)
    {
        for (TextNode& item : list.items)
        {
            const TextNode* name = item.Find("name");
            if (name == nullptr)
                continue;
            const std::string here = parent + "/" + name->value;
            if (here == path)
                return &item;
            // Goes down only where the path continues with a '/', so that the search for
            // "/StageLeft/Hero" does not enter "/Stage".
            if (path.rfind(here + "/", 0) == 0)
                if (TextNode* children = const_cast<TextNode*>(item.Find("children")))
                    return FindNode(*children, path, here);
        }
        return nullptr;
    }
    // Handles both kinds of node: a data object has its fields directly, while a game object has
    // them in its components and may have children, which are visited in turn.
    void RecordFields(const TextNode& node, const std::string& source)
    {
        if (const TextNode* fields = node.Find("fields"))
            m_SourceNames[fields] = source;
        if (const TextNode* components = node.Find("components"))
            for (const TextNode& component : components->items)
                RecordFields(component, source);
        if (const TextNode* children = node.Find("children"))
            for (const TextNode& child : children->items)
                RecordFields(child, source);
    }

    ContentAsset& m_Scene;
    ContentBuildContext& m_Context;
    // Must stay declared before m_ContentRoot: members are set up in the order of their
    // declaration, and the root is asked from this one.
    ContentSourceReads m_Reads;
    // Source paths are appended to it directly, with no separator put between.
    std::string m_ContentRoot;
    // Keyed by hierarchy path. The pointers handed out by Find stay good during the expansions,
    // because a map does not move its elements.
    std::map<std::string, CutsceneLevelObject> m_Objects;
    std::vector<TextNode> m_Sources;
    std::map<const TextNode*, std::string> m_SourceNames;
    // What one cutscene adds to the scene, held back until the others are expanded: its object
    // tree, its data objects and the parent the tree goes under. The start positions are set by
    // Insert.
    struct Pending
    {
        std::string source;
        std::string parent;
        TextNode tree;
        TextNode objects;
        size_t treeStart = 0;
        size_t objectsStart = 0;
    };
    std::vector<Pending> m_Pending;
    Source m_Source;
    std::string m_RootPath;
    std::string m_ObjectPrefix;
};
} // namespace

// The keys of the result are addresses of nodes in the asset's document and not in the expander,
// so they outlive it. They hold only until nodes of that document are moved, so the caller should
// use the map before changing the document further.
std::map<const TextNode*, std::string> ExpandSceneCutscenes(ContentAsset& asset, ContentBuildContext& context)
{
    CutsceneExpander expander(asset, context);
    expander.Run();
    return std::move(expander.SourceNames());
}
